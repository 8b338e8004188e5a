#pragma once
// The phone's activity bridge as the game sees it: the vibrator, opening a link outside the
// app (the store page) and handing a text to the share sheet. A phone build installs the real
// bridge; the desktop installs DesktopDeviceBridge (controller rumble, xdg-open, the
// clipboard); headless runs and tests use HeadlessDeviceBridge, which leaves the machine alone.
#include <string>
#include <string_view>

namespace sdk {

// What became of a text handed to the share sheet.
struct ShareResult {
  bool shared = false;
  // What the player should be told, when the stand-in did something other than a share sheet
  // would ("copied to the clipboard"); empty when the system's own sheet says it all.
  std::string notice;
};

// The notice of the stand-ins that copy the share text to the clipboard.
inline constexpr const char* kSharedToClipboardNotice = "Share text copied to the clipboard.";

class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;
  // Vibrates for `milliseconds`; nothing when the device cannot.
  virtual void Vibrate(int milliseconds) = 0;
  // Opens an http(s) link outside the app. False when it could not be opened (a link that is
  // not http(s) is refused).
  virtual bool OpenUrl(const std::string& url) = 0;
  // Offers `text` to the share sheet titled `title` (the desktop copies it to the clipboard).
  virtual ShareResult ShareText(const std::string& title, const std::string& subject, const std::string& text) = 0;
  // What the last ShareText handed over (the clipboard, on the desktop); empty when nothing.
  virtual std::string SharedText() const = 0;
};

// True for an absolute http:// or https:// link with a host and no white space or control
// characters: the only links the game opens.
bool IsWebUrl(std::string_view url);

// Records what it is asked in memory and does nothing else.
class HeadlessDeviceBridge final : public DeviceBridge {
 public:
  void Vibrate(int milliseconds) override { lastVibration_ = milliseconds; }
  bool OpenUrl(const std::string& url) override;
  // Keeps the text, as a clipboard would.
  ShareResult ShareText(const std::string& title, const std::string& subject, const std::string& text) override;
  std::string SharedText() const override { return shared_; }

  int lastVibration() const { return lastVibration_; }
  const std::string& lastUrl() const { return lastUrl_; }

 private:
  int lastVibration_ = 0;
  std::string lastUrl_;
  std::string shared_;
};

// The bridge of this process: the installed one, or a process-wide HeadlessDeviceBridge.
DeviceBridge& CurrentDeviceBridge();
// Installs `bridge` (not owned; it must outlive its use). nullptr goes back to the headless one.
void SetDeviceBridge(DeviceBridge* bridge);

}  // namespace sdk
