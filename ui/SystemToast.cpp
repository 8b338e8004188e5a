/*
 * Draws a message as a temporary node on the engine overlay. Show measures the wrapped text first,
 * sizes the panel and rim from it, then runs one sequence of fade in, hold and fade out that ends
 * by destroying the node. No state is kept here: a toast is recognised by its node name alone.
 * Install must run before CommonUtils can reach this view.
 */
#include "ui/SystemToast.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/CommonUtils.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// The toast's look: a rounded dark panel with white text in the lower part of the screen.
constexpr float kToastCorner = 40.f;
constexpr uint32_t kToastColor = 0x262A40;
constexpr float kToastOpacity = 0.94f;
// A thin light rim keeps the dark panel apart from the equally dark night background.
constexpr uint32_t kToastRimColor = 0xAEB6E0;
constexpr float kToastRimOpacity = 0.35f;
constexpr float kToastRimWidth = 3.f;
constexpr float kToastFontSize = 44.f;
constexpr float kToastMaxTextWidth = 820.f;
constexpr float kToastPaddingX = 56.f;
constexpr float kToastPaddingY = 34.f;
// Distance of the toast's centre above the bottom of the visible area.
constexpr float kToastBottomOffset = 330.f;
constexpr const char* kToastTweenId = "SysMessage";

}  // namespace

void SystemToast::Show(const std::string& message) {
  engine::Node* overlay = engine::E().overlayRoot();
  for (const auto& child : overlay->children())
    if (child->name() == CommonUtils::TOAST_NAME) child->Destroy();

  engine::Node* toast = overlay->AddChild(CommonUtils::TOAST_NAME);
  engine::Node* textNode = toast->AddChild("Text");
  auto* label = textNode->AddComponent<engine::Label>(message, kToastFontSize);
  label->SetColor(engine::Color::White());
  label->SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Middle);
  label->SetWordWrap(true);
  // The width has to be set before measuring, because the height of wrapped text depends on the
  // width it wraps at.
  textNode->SetSize({kToastMaxTextWidth, 0.f});
  const engine::Vec2 text = label->PreferredSize();
  // Short messages get a narrow panel: text 300 wide gives 300 + 2 * 56 = 412, and the widest
  // possible panel is 820 + 112 = 932.
  const engine::Vec2 textSize{std::min(text.x, kToastMaxTextWidth), text.y};
  textNode->SetSize(textSize);

  const engine::Vec2 panelSize{textSize.x + 2.f * kToastPaddingX, textSize.y + 2.f * kToastPaddingY};
  toast->SetSize(panelSize);
  engine::Node* panel = toast->AddChild("Panel");
  panel->SetSize(panelSize);
  auto* image = panel->AddComponent<engine::Image>(ui::sprites::kRoundedRect);
  image->SetNineSlice(ui::RoundedSlice(kToastCorner));
  image->SetColor(engine::Color::FromHex(kToastColor, kToastOpacity));
  panel->SetAsFirstSibling();  // behind the text
  engine::Node* rim = toast->AddChild("Rim");
  rim->SetSize(panelSize + engine::Vec2{2.f * kToastRimWidth, 2.f * kToastRimWidth});
  auto* rimImage = rim->AddComponent<engine::Image>(ui::sprites::kRoundedRect);
  // The radius grows with the rim, 40 + 3 = 43, so the visible band stays equally wide around the
  // corners.
  rimImage->SetNineSlice(ui::RoundedSlice(kToastCorner + kToastRimWidth));
  rimImage->SetColor(engine::Color::FromHex(kToastRimColor, kToastRimOpacity));
  // Must come after the panel's own call: each call moves its node to the very back, giving the
  // order rim, panel, text.
  rim->SetAsFirstSibling();  // behind the panel

  const engine::Vec2 visible = engine::E().canvas().VisibleDesignSize();
  // Measured from the centre with y upwards: a visible height of 1920 gives -960 + 330 = -630.
  toast->SetPosition({0.f, -visible.y * 0.5f + kToastBottomOffset});
  toast->SetAlpha(0.f);

  // If the two fades alone exceed the total time, the hold becomes zero and both fades still run
  // in full.
  const float hold = std::max(0.f, CommonUtils::TOAST_SECONDS - CommonUtils::TOAST_FADE_IN_SECONDS - CommonUtils::TOAST_FADE_OUT_SECONDS);
  engine::Sequence& s = engine::Tweens::Sequence();
  s.SetId(kToastTweenId).SetTarget(toast).SetUpdate(true);
  s.Append(engine::Tweens::Fade(toast, 1.f, CommonUtils::TOAST_FADE_IN_SECONDS).SetEase(engine::Ease::OutQuad));
  s.AppendInterval(hold);
  s.Append(engine::Tweens::Fade(toast, 0.f, CommonUtils::TOAST_FADE_OUT_SECONDS).SetEase(engine::Ease::InQuad));
  // The toast may already be gone when the callback runs, for example replaced by a newer one; the
  // reference is then null and nothing happens.
  engine::WeakRef<engine::Node> ref(toast);
  s.AppendCallback([ref] {
    if (engine::Node* n = ref.get()) n->Destroy();
  });
}

void SystemToast::Install() { CommonUtils::toastView = &SystemToast::Show; }
