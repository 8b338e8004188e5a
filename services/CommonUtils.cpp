#include "services/CommonUtils.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "meta/UserData.h"
#include "meta/ui/Sprites.h"
#include "meta/ui/Widgets.h"
#include "platform/sdk/DeviceBridge.h"
#include "services/ResumeGuard.h"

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

std::string SettingOrEmpty(const char* key) {
  const engine::Settings& settings = engine::AppSettings();
  if (!settings.Has(key)) {
    engine::Log(engine::LogLevel::Error, "setting %s is missing", key);
    return {};
  }
  return settings.GetString(key);
}

}  // namespace

void CommonUtils::VibrateShort() {
  if (UserData::vibrateEnable) Vibrate(VIBRATE_SHORT_MS);
}

void CommonUtils::VibrateMedium() {
  if (UserData::vibrateEnable) Vibrate(VIBRATE_MEDIUM_MS);
}

void CommonUtils::VibrateLong() {
  if (UserData::vibrateEnable) Vibrate(VIBRATE_LONG_MS);
}

void CommonUtils::Vibrate(int milliseconds) {
  sdk::CurrentDeviceBridge().Vibrate(milliseconds);
  engine::EventLog::Record(EVENT_VIBRATIONS, milliseconds);
}

void CommonUtils::GoToStore() {
  ResumeGuard::Clear();
  const std::string url = SettingOrEmpty(SETTING_STORE_PAGE_URL);
  if (sdk::CurrentDeviceBridge().OpenUrl(url))
    engine::EventLog::Record(EVENT_OPENED, {{"what", "store"}, {"url", url}});
  else
    engine::Log(engine::LogLevel::Warning, "the store page could not be opened: %s", url.c_str());
  UserData::SetVoted(true);
}

std::string CommonUtils::ShareMessage() { return SHARE_TEXT + SettingOrEmpty(SETTING_SHARE_URL); }

void CommonUtils::ShareGame() {
  ResumeGuard::Clear();
  const std::string text = ShareMessage();
  const sdk::ShareResult result = sdk::CurrentDeviceBridge().ShareText(SHARE_TITLE, SHARE_SUBJECT, text);
  if (!result.shared) {
    engine::Log(engine::LogLevel::Warning, "the share message could not be handed over");
    return;
  }
  engine::EventLog::Record(EVENT_OPENED,
                           {{"what", "share"}, {"title", SHARE_TITLE}, {"subject", SHARE_SUBJECT}, {"text", text}});
  if (!result.notice.empty()) ShowSysMessage(result.notice);
}

void CommonUtils::ShowSysMessage(const std::string& message) {
  engine::EventLog::Record(EVENT_TOASTS, message);
  engine::Node* overlay = engine::E().overlayRoot();
  for (const auto& child : overlay->children())
    if (child->name() == TOAST_NAME) child->Destroy();

  engine::Node* toast = overlay->AddChild(TOAST_NAME);
  engine::Node* textNode = toast->AddChild("Text");
  auto* label = textNode->AddComponent<engine::Label>(message, kToastFontSize);
  label->SetColor(engine::Color::White());
  label->SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Middle);
  label->SetWordWrap(true);
  textNode->SetSize({kToastMaxTextWidth, 0.f});
  const engine::Vec2 text = label->PreferredSize();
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
  rimImage->SetNineSlice(ui::RoundedSlice(kToastCorner + kToastRimWidth));
  rimImage->SetColor(engine::Color::FromHex(kToastRimColor, kToastRimOpacity));
  rim->SetAsFirstSibling();  // behind the panel

  const engine::Vec2 visible = engine::E().canvas().VisibleDesignSize();
  toast->SetPosition({0.f, -visible.y * 0.5f + kToastBottomOffset});
  toast->SetAlpha(0.f);

  const float hold = std::max(0.f, TOAST_SECONDS - TOAST_FADE_IN_SECONDS - TOAST_FADE_OUT_SECONDS);
  engine::Sequence& s = engine::Tweens::Sequence();
  s.SetId(kToastTweenId).SetTarget(toast).SetUpdate(true);
  s.Append(engine::Tweens::Fade(toast, 1.f, TOAST_FADE_IN_SECONDS).SetEase(engine::Ease::OutQuad));
  s.AppendInterval(hold);
  s.Append(engine::Tweens::Fade(toast, 0.f, TOAST_FADE_OUT_SECONDS).SetEase(engine::Ease::InQuad));
  engine::WeakRef<engine::Node> ref(toast);
  s.AppendCallback([ref] {
    if (engine::Node* n = ref.get()) n->Destroy();
  });
}
