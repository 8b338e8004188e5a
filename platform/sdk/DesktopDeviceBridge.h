#pragma once
// The desktop's stand-ins for the phone's vibrator, store link and share sheet:
//  - Vibrate rumbles the first connected game controller (SDL), and is silent without one;
//  - OpenUrl hands an http(s) link to xdg-open (started without a shell), or logs it when
//    there is no xdg-open;
//  - ShareText puts the text on the clipboard (SDL), where the player can paste it anywhere.
#include <string>

#include "platform/sdk/DeviceBridge.h"

struct _SDL_GameController;

namespace sdk {

class DesktopDeviceBridge final : public DeviceBridge {
 public:
  // Strength of both rumble motors, 0..0xFFFF: firm enough to feel, not a jolt.
  static constexpr unsigned kRumbleStrength = 0xA000;
  static constexpr const char* kUrlOpener = "xdg-open";

  DesktopDeviceBridge() = default;
  ~DesktopDeviceBridge() override;
  DesktopDeviceBridge(const DesktopDeviceBridge&) = delete;
  DesktopDeviceBridge& operator=(const DesktopDeviceBridge&) = delete;

  void Vibrate(int milliseconds) override;
  bool OpenUrl(const std::string& url) override;
  ShareResult ShareText(const std::string& title, const std::string& subject, const std::string& text) override;
  std::string SharedText() const override { return shared_; }

 private:
  _SDL_GameController* Controller();

  _SDL_GameController* controller_ = nullptr;
  bool controllerSubsystem_ = false;
  bool controllerSubsystemFailed_ = false;
  bool reportedNoOpener_ = false;
  std::string shared_;
};

}  // namespace sdk
