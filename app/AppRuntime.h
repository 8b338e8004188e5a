#pragma once
// Start-up of the whole program: settings, the player's store, the engine, the host (window
// or headless), the game's scenes and services, then the frame loop or the automation loop.
#include <string>

#include "app/AppOptions.h"

namespace app {

// Returns the process exit code: 0, or 1 when the program cannot start (one line on standard
// error says why). `programPath` is this program's file, which an installed copy finds its
// resources beside.
int RunApp(const AppOptions& options, const std::string& programPath);

}  // namespace app
