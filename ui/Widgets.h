#pragma once
// Building blocks of every screen, so that the hub, the games and the dialogs look like one
// product: backgrounds, panels, labels, images and the four button styles. Each returns the
// component it made; its node is component->node(), named as asked.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {
class Node;
class Image;
class Label;
class Button;
}  // namespace engine

namespace ui {

enum class ButtonStyle {
  Green,   // go on
  Blue,    // information
  Orange,  // paid by a rewarded break (carries the play triangle)
  Red,     // close, give up
  Round,   // a neutral round icon button
};

// A bare container node.
engine::Node* AddNode(engine::Node* parent, std::string name, engine::Vec2 position = {},
                      engine::Vec2 size = {});

engine::Image* AddImage(engine::Node* parent, std::string name, std::string_view sprite,
                        engine::Vec2 position, engine::Vec2 size);

engine::Label* AddLabel(engine::Node* parent, std::string name, std::string text, float fontSize,
                        engine::Vec2 position, engine::Vec2 size,
                        engine::Color color = engine::Color::White());

// A styled button with a centred caption (child "Text") and, optionally, an icon on its left
// (child "Icon"). `onClick` may be empty.
engine::Button* AddButton(engine::Node* parent, std::string name, ButtonStyle style,
                          engine::Vec2 position, engine::Vec2 size, std::string caption,
                          std::function<void()> onClick, std::string_view icon = {});

// A button that is only an icon on a styled face (child "Icon").
engine::Button* AddIconButton(engine::Node* parent, std::string name, ButtonStyle style,
                              std::string_view icon, engine::Vec2 position, engine::Vec2 size,
                              std::function<void()> onClick);

// A rounded panel of the night or day look, 9-sliced to any size.
engine::Image* AddPanel(engine::Node* parent, std::string name, engine::Vec2 position,
                        engine::Vec2 size, bool day = false);

// The full-screen background gradient of the night or day look, sized to `visibleSize`.
engine::Image* AddBackground(engine::Node* parent, std::string name, engine::Vec2 visibleSize,
                             bool day = false);

// A dimmed full-screen layer that keeps presses from reaching what lies beneath (dialogs).
engine::Image* AddBackdrop(engine::Node* parent, engine::Vec2 visibleSize,
                           std::string name = "Backdrop");

// Disc buttons (the round buttons of the hub and the game bars): a face disc over a darker rim
// that it sinks onto while pressed. Everything added to the button later (icons, badges) sinks
// with the face, except a label named kDiscCaptionName under it.
inline constexpr const char* kDiscRimName = "Edge";
inline constexpr const char* kDiscFaceName = "Face";
inline constexpr const char* kDiscCaptionName = "Caption";
engine::Button* AddDiscButton(engine::Node* parent, std::string name, engine::Vec2 position, float size,
                              engine::Color color, std::function<void()> onClick);
// An icon on a disc button's face, sized for it.
engine::Image* AddDiscIcon(engine::Node* button, std::string name, std::string_view sprite);

const char* ButtonSprite(ButtonStyle style);

// Nine-slices. CornerSlice: the same border on every side, in the sprite's units, times
// `scale`. RoundedSlice: kRoundedRect drawn with corners of `cornerRadius` design units.
// PillSlice: kRoundedRect with fully round ends at `height`.
engine::NineSlice CornerSlice(float spriteCorner, float scale = 1.f);
engine::NineSlice RoundedSlice(float cornerRadius);
engine::NineSlice PillSlice(float height);

}  // namespace ui
