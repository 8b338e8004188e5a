/*
 * Builds the shared widgets by composing small steps: AddNode places a child, AddImage and
 * AddLabel put a view on it, and the buttons, panels and full-screen layers are assembled from
 * those. Positions are relative to the parent's centre with y upwards, and siblings added later
 * are drawn over earlier ones, so the order of the calls matters. The slice helpers all end in
 * CornerSlice, which pairs a sprite's fixed border with a drawing scale.
 */
#include "ui/Widgets.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Trackable.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"

namespace ui {
namespace {

// The icon of a captioned button sits in a square of this share of the button height; an
// icon-only button's icon covers this share of its shorter side.
constexpr float kIconShare = 0.56f;
constexpr float kIconOnlyShare = 0.6f;
// Backdrops and backgrounds overhang the visible area a little, so a screen that is a few
// pixels larger than the design rounding never shows an edge.
constexpr float kFullScreenMargin = 8.f;

}  // namespace

engine::NineSlice CornerSlice(float spriteCorner, float scale) {
  engine::NineSlice s;
  s.left = s.right = s.top = s.bottom = spriteCorner;
  s.scale = scale;
  return s;
}

// The sprite's border stays at 32 units and only the scale changes: a radius of 40 gives 40 / 32 =
// 1.25.
engine::NineSlice RoundedSlice(float cornerRadius) {
  return CornerSlice(sprites::kRoundedRectCorner, cornerRadius / sprites::kRoundedRectCorner);
}

// Half the height as radius makes the upper and lower corners meet, so pass the height the image
// is really drawn at; 64 gives radius 32 and scale 1.
engine::NineSlice PillSlice(float height) { return RoundedSlice(height * 0.5f); }

const char* ButtonSprite(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Green: return sprites::kButtonGreen;
    case ButtonStyle::Blue: return sprites::kButtonBlue;
    case ButtonStyle::Orange: return sprites::kButtonOrange;
    case ButtonStyle::Red: return sprites::kButtonRed;
    case ButtonStyle::Round: return sprites::kButtonRound;
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers can warn
  // when a new style lacks a case.
  return sprites::kButtonBlue;
}

engine::Node* AddNode(engine::Node* parent, std::string name, engine::Vec2 position, engine::Vec2 size) {
  engine::Node* node = parent->AddChild(std::move(name));
  node->SetPosition(position);
  node->SetSize(size);
  return node;
}

engine::Image* AddImage(engine::Node* parent, std::string name, std::string_view sprite,
                        engine::Vec2 position, engine::Vec2 size) {
  engine::Node* node = AddNode(parent, std::move(name), position, size);
  return node->AddComponent<engine::Image>(sprite);
}

engine::Label* AddLabel(engine::Node* parent, std::string name, std::string text, float fontSize,
                        engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::Node* node = AddNode(parent, std::move(name), position, size);
  auto* label = node->AddComponent<engine::Label>(std::move(text), fontSize);
  label->SetColor(color);
  return label;
}

engine::Button* AddButton(engine::Node* parent, std::string name, ButtonStyle style,
                          engine::Vec2 position, engine::Vec2 size, std::string caption,
                          std::function<void()> onClick, std::string_view icon) {
  engine::Image* face = AddImage(parent, std::move(name), ButtonSprite(style), position, size);
  // The round sprite is stretched as a whole instead, so it needs a square size to stay a circle.
  if (style != ButtonStyle::Round) face->SetNineSlice(CornerSlice(palette::kButtonCorner));
  engine::Node* node = face->node();
  auto* button = node->AddComponent<engine::Button>();
  // An empty std::function throws when called, so it is never registered.
  if (onClick) button->AddOnClick(std::move(onClick));

  // The caption sits a little above the centre: the darker bottom edge is part of the face.
  const float lift = palette::kButtonEdge * 0.5f;
  float textLeft = -size.x * 0.5f;
  float textWidth = size.x;
  std::string_view iconSprite = icon;
  // An icon passed by the caller wins; the play triangle only fills the gap on orange buttons.
  if (iconSprite.empty() && style == ButtonStyle::Orange) iconSprite = sprites::kIconPlay;
  if (!iconSprite.empty()) {
    const float side = size.y * kIconShare;
    // Centres the icon in a square as tall as the button at its left end: for 400 x 120, x is -200
    // + 60 = -140 and the icon's side is 67.2.
    const float iconX = -size.x * 0.5f + size.y * 0.5f;
    AddImage(node, "Icon", iconSprite, {iconX, lift}, {side, side})->SetPreserveAspect(true);
    // The caption is centred in what remains to the right of the icon. In the 400 x 120 example
    // that space starts at -106.4 and is 306.4 wide, so its centre is at 46.8; without an icon the
    // centre stays at 0.
    textLeft = iconX + side * 0.5f;
    textWidth = size.x * 0.5f - textLeft;
  }
  // With an empty caption there is no "Text" child, so code that looks it up must allow for that.
  if (!caption.empty()) {
    AddLabel(node, "Text", std::move(caption), palette::kTextButton,
             {textLeft + textWidth * 0.5f, lift}, {textWidth, size.y});
  }
  return button;
}

engine::Button* AddIconButton(engine::Node* parent, std::string name, ButtonStyle style,
                              std::string_view icon, engine::Vec2 position, engine::Vec2 size,
                              std::function<void()> onClick) {
  engine::Image* face = AddImage(parent, std::move(name), ButtonSprite(style), position, size);
  if (style != ButtonStyle::Round) face->SetNineSlice(CornerSlice(palette::kButtonCorner));
  engine::Node* node = face->node();
  auto* button = node->AddComponent<engine::Button>();
  if (onClick) button->AddOnClick(std::move(onClick));
  // The shorter side decides, so the icon fits a wide face too: 200 x 120 gives 120 * 0.6 = 72.
  // Unlike AddButton, this form has no default icon for the orange style.
  const float side = std::min(size.x, size.y) * kIconOnlyShare;
  AddImage(node, "Icon", icon, {0.f, palette::kButtonEdge * 0.5f}, {side, side})->SetPreserveAspect(true);
  return button;
}

engine::Image* AddPanel(engine::Node* parent, std::string name, engine::Vec2 position,
                        engine::Vec2 size, bool day) {
  engine::Image* panel = AddImage(parent, std::move(name), day ? sprites::kPanelDay : sprites::kPanelNight,
                                  position, size);
  // At the default scale of 1 the corners keep their 32 units whatever the panel's size.
  panel->SetNineSlice(CornerSlice(palette::kPanelCorner));
  return panel;
}

engine::Image* AddBackground(engine::Node* parent, std::string name, engine::Vec2 visibleSize, bool day) {
  // The margin is shared by both sides because the image is centred: a width of 1080 becomes 1088,
  // 4 units over at each edge.
  const engine::Vec2 size{visibleSize.x + kFullScreenMargin, visibleSize.y + kFullScreenMargin};
  return AddImage(parent, std::move(name), day ? sprites::kBackgroundDay : sprites::kBackgroundNight,
                  {0.f, 0.f}, size);
}

engine::Image* AddBackdrop(engine::Node* parent, engine::Vec2 visibleSize, std::string name) {
  const engine::Vec2 size{visibleSize.x + kFullScreenMargin, visibleSize.y + kFullScreenMargin};
  engine::Image* backdrop = AddImage(parent, std::move(name), sprites::kSquare, {0.f, 0.f}, size);
  backdrop->SetColor(palette::kBackdrop);
  // Presses are kept only from what lies beneath, so add the backdrop before the dialog's own
  // widgets.
  backdrop->SetBlocksPointer(true);
  return backdrop;
}

engine::Button* AddDiscButton(engine::Node* parent, std::string name, engine::Vec2 position, float size,
                              engine::Color color, std::function<void()> onClick) {
  engine::Node* node = AddNode(parent, std::move(name), position, {size, size});
  const float k = palette::kDiscRimDarken;
  // The rim is added before the face so that the face covers it, leaving a crescent of 8 units
  // visible below.
  AddImage(node, kDiscRimName, sprites::kCircle, {0.f, -palette::kDiscRimDepth}, {size, size})
      ->SetColor({color.r * k, color.g * k, color.b * k, color.a});
  AddImage(node, kDiscFaceName, sprites::kCircle, {}, {size, size})->SetColor(color);
  auto* button = node->AddComponent<engine::Button>();
  if (onClick) button->AddOnClick(std::move(onClick));
  engine::WeakRef<engine::Node> nodeRef(node);
  // Only the children move; the button's node stays in place. The handler holds a weak reference,
  // so it does not keep the node alive and does nothing once it is gone.
  button->onPressedChanged = [nodeRef](bool pressed) {
    engine::Node* n = nodeRef.get();
    if (!n) return;
    // The step is relative, so each child keeps its own offset: one at y 20 goes to 12 and back to
    // 20. This relies on press and release alternating, and on children being added while the
    // button is up.
    const float dy = pressed ? -palette::kDiscRimDepth : palette::kDiscRimDepth;
    for (const auto& child : n->children())
      if (child->name() != kDiscRimName && child->name() != kDiscCaptionName)
        child->SetPosition(child->position() + engine::Vec2{0.f, dy});
  };
  return button;
}

// Expects the node of a disc button that already has its size: a width of 150 gives an icon of 150
// * 0.56 = 84. Avoid the rim and caption names for it, since children with those names do not sink
// with the face.
engine::Image* AddDiscIcon(engine::Node* button, std::string name, std::string_view sprite) {
  const float side = button->size().x * palette::kDiscIconShare;
  engine::Image* icon = AddImage(button, std::move(name), sprite, {}, {side, side});
  icon->SetPreserveAspect(true);
  return icon;
}

}  // namespace ui
