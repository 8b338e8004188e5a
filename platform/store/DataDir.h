#pragma once
// Where the player's data lives when the command line names no folder.
#include <string>

namespace platform {

// The folder name under the user's data home.
inline constexpr const char* kDataFolderName = "zandrel";

// $XDG_DATA_HOME/zandrel, or ~/.local/share/zandrel when XDG_DATA_HOME is unset, empty or
// relative (relative values are invalid by the XDG rules and are ignored).
std::string DefaultDataDir();

}  // namespace platform
