#pragma once
// Where the program finds its shipped resources, and whether they are there at all.
#include <optional>
#include <string>

namespace app {

// The environment variable that names the resources when the command line does not.
inline constexpr const char* ASSETS_ENV_VAR = "ZANDREL_ASSETS_DIR";
// A folder is taken for the resources when it holds this file.
inline constexpr const char* ASSETS_MARKER_FILE = "settings.json";

// In order: the command line's --assets, $ZANDREL_ASSETS_DIR, the installed folder beside the
// program (share/zandrel under the prefix its bin/ lies in), then the build's own assets.
std::string FindAssetsDir(const std::string& fromCommandLine, const std::string& programPath);

// The one-line reason the folder cannot serve as the resources, or nothing when it can.
std::optional<std::string> CheckAssetsDir(const std::string& dir);

// This program's own file (/proc/self/exe), or `argv0` where that cannot be read.
std::string ProgramPath(const char* argv0);

}  // namespace app
