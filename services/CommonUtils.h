#pragma once
// The device operations: vibration, the store page, the share sheet and the system toast.
//
// They go through the installed sdk::DeviceBridge (on the desktop: controller rumble, the
// browser, the clipboard) and record what they do on the event log: "vibrations" (ms),
// "opened" (the store page, the share), "toasts" (the message). The system toast is an
// app-level view on the engine overlay, above every scene and dialog, drawn by the view the
// app installs (toastView, the widget kit's SystemToast).
#include <functional>
#include <string>

class CommonUtils {
 public:
  static constexpr int VIBRATE_SHORT_MS = 10;
  static constexpr int VIBRATE_MEDIUM_MS = 50;
  static constexpr int VIBRATE_LONG_MS = 200;

  static constexpr const char* SETTING_STORE_PAGE_URL = "store.pageUrl";
  static constexpr const char* SETTING_SHARE_URL = "share.url";

  static constexpr const char* SHARE_TITLE = "Share your levels";
  static constexpr const char* SHARE_SUBJECT = "Check out this puzzle game";
  // Followed by the share link.
  static constexpr const char* SHARE_TEXT = "Play the best puzzle game.\n Cheers!\n\n";

  // The system toast's node on the overlay, and its timing (real time, so it runs over a
  // paused game). It stays TOAST_SECONDS in all, fades included.
  static constexpr const char* TOAST_NAME = "SysMessage";
  static constexpr float TOAST_SECONDS = 2.0f;
  static constexpr float TOAST_FADE_IN_SECONDS = 0.2f;
  static constexpr float TOAST_FADE_OUT_SECONDS = 0.3f;
  // Shows a toast on screen; installed by the app at start.
  static inline std::function<void(const std::string&)> toastView;

  static constexpr const char* EVENT_VIBRATIONS = "vibrations";
  static constexpr const char* EVENT_OPENED = "opened";
  static constexpr const char* EVENT_TOASTS = "toasts";

  // When vibration is on (UserData::vibrateEnable): 10, 50 and 200 ms.
  static void VibrateShort();
  static void VibrateMedium();
  static void VibrateLong();
  // Vibrates for the given time, whatever the switch says.
  static void Vibrate(int milliseconds);

  // Clears the resume-interstitial flag, opens the store page of the settings and marks the
  // player as having voted.
  static void GoToStore();
  // Clears the resume-interstitial flag and offers the share message (SHARE_TEXT and the share
  // link of the settings) to the share sheet.
  static void ShareGame();
  // The share message: SHARE_TEXT followed by the share link.
  static std::string ShareMessage();

  // A short toast with `message`; a new toast replaces the one showing.
  static void ShowSysMessage(const std::string& message);
};
