#pragma once
// The window's size, position and full-screen state, remembered between runs as settings in
// the data folder's settings.json (window.remembered.*, window.fullscreen), next to whatever
// else the player put there.
#include <string>

#include "platform/desktop/WindowPlacement.h"

namespace platform {

struct RememberedWindow {
  WindowRect windowed;  // the last size and place outside full screen, in screen units
  bool fullscreen = false;
};

// Merges the state into the settings file (made when missing) and replaces it in one rename,
// so a crash leaves the old file or the new one. A file that is not a JSON object is left as
// it is (the player's to mend): false, with the reason logged.
bool SaveWindowState(const std::string& settingsFile, const RememberedWindow& state);

}  // namespace platform
