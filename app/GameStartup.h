#pragma once
// Brings the game up on a host: the platform stand-ins for the phone SDKs, the process-wide
// services, the scenes, and (headless) the automation commands that belong to the services.
#include <string>

namespace platform {
class AutomationDriver;
class Host;
}  // namespace platform

namespace app {

// The toasts of a store that cannot write to its disk (full, read-only) and of its recovery.
inline constexpr const char* PROGRESS_NOT_SAVED_TEXT = "Your progress can't be saved right now";
inline constexpr const char* PROGRESS_SAVED_AGAIN_TEXT = "Your progress is saved again";

// `driver` is null for a window run. Loads the first scene (it becomes active on the next
// frame).
void StartGame(platform::Host& host, const std::string& dataDir, platform::AutomationDriver* driver);
// Tells the services that the process ends.
void StopGame();

}  // namespace app
