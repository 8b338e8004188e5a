/*
 * Sends device requests through the current device bridge and records them on the event log. The
 * three fixed-length vibrations check the player's switch and then meet in one unconditional call.
 * The store and share actions clear the resume flag before they leave the app, and record an
 * "opened" event only when the bridge reports success. The links come from the app settings, read
 * anew on each call.
 */
#include "services/CommonUtils.h"

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/sdk/DeviceBridge.h"
#include "profile/UserData.h"
#include "services/ResumeGuard.h"

namespace {

// A missing key is logged as an error and gives an empty string, which is the only sign the caller
// gets.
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
  // Built once, so the text handed to the bridge and the text recorded below are the same.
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
  // Calling an empty std::function throws std::bad_function_call, so before a view is installed
  // the message is only recorded.
  if (toastView) toastView(message);
}
