/*
 * Serves vibration, links and text sharing on a desktop through SDL and an external opener
 * program. Controller support starts with the first vibration that needs it, and the opened
 * controller is kept until it is found detached. Trouble goes to the log and, where there is a
 * result, into the return value.
 */
#include "platform/sdk/DesktopDeviceBridge.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "platform/sdk/Process.h"

namespace sdk {

DesktopDeviceBridge::~DesktopDeviceBridge() {
  // The controller must be closed before its subsystem stops. The subsystem is released only if
  // this object started it, which keeps SDL's count balanced.
  if (controller_) SDL_GameControllerClose(controller_);
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* DesktopDeviceBridge::Controller() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controllerSubsystem_) {
    // A failed start is remembered, so it is logged once and not tried again.
    if (controllerSubsystemFailed_) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      engine::Log(engine::LogLevel::Info, "no game controller support (%s): vibrations are not felt", SDL_GetError());
      controllerSubsystemFailed_ = true;
      return nullptr;
    }
    controllerSubsystem_ = true;
  }
  // Takes the first controller that opens. Finding none is not remembered, so the next vibration
  // looks again.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_) break;
  }
  return controller_;
}

void DesktopDeviceBridge::Vibrate(int milliseconds) {
  // Checked before the cast, which would turn -1 into a huge unsigned duration.
  if (milliseconds <= 0) return;
  SDL_GameController* controller = Controller();
  if (!controller) return;
  if (SDL_GameControllerRumble(controller, kRumbleStrength, kRumbleStrength, static_cast<Uint32>(milliseconds)) != 0)
    engine::Log(engine::LogLevel::Debug, "controller cannot rumble: %s", SDL_GetError());
}

bool DesktopDeviceBridge::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    engine::Log(engine::LogLevel::Warning, "not a web link, not opened: %s", url.c_str());
    return false;
  }
  const std::string opener = FindProgram(kUrlOpener);
  if (opener.empty()) {
    // The missing opener is warned about once, but each unopened link is still logged.
    if (!reportedNoOpener_)
      engine::Log(engine::LogLevel::Warning, "no %s on this system: links cannot be opened", kUrlOpener);
    reportedNoOpener_ = true;
    engine::Log(engine::LogLevel::Info, "link not opened: %s", url.c_str());
    return false;
  }
  return SpawnDetached({opener, url});
}

ShareResult DesktopDeviceBridge::ShareText(const std::string& /*title*/, const std::string& /*subject*/,
                                           const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log(engine::LogLevel::Warning, "cannot copy to the clipboard: %s", SDL_GetError());
    return {};
  }
  // Stored only after the copy succeeds, so a failure leaves the previous shared text in place.
  shared_ = text;
  return {true, kSharedToClipboardNotice};
}

}  // namespace sdk
