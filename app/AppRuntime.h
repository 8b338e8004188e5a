#pragma once
// Start-up of the whole program: settings, the player's store, the engine, the host (window
// or headless), the game's scenes and services, then the frame loop or the automation loop.
#include "app/AppOptions.h"

namespace app {

// Returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
