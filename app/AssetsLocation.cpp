/*
 * Chooses the folder of shipped resources and checks it in two separate steps. A folder named by
 * option or environment is returned untested, so a mistyped one is reported by CheckAssetsDir
 * instead of being passed over for the next candidate.
 */
#include "app/AssetsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/TextResources.h"

#ifndef ZANDREL_INSTALLED_ASSETS_FROM_BIN
// Relative to the program's own folder: /opt/z/bin/zandrel gives /opt/z/share/zandrel.
#define ZANDREL_INSTALLED_ASSETS_FROM_BIN "../share/zandrel"
#endif

namespace app {
namespace fs = std::filesystem;

std::string ProgramPath(const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  return argv0 ? fs::absolute(argv0, ec).string() : std::string();
}

std::string FindAssetsDir(const std::string& fromCommandLine, const std::string& programPath) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv(ASSETS_ENV_VAR); env && *env) return env;
  // An installed program carries its resources in its own prefix, wherever that was moved.
  if (!programPath.empty()) {
    std::error_code ec;
    const fs::path installed = fs::path(programPath).parent_path() / ZANDREL_INSTALLED_ASSETS_FROM_BIN;
    // Tested here because a program that was not installed has no such folder and must fall
    // through to the build's own.
    if (fs::is_regular_file(installed / ASSETS_MARKER_FILE, ec)) return fs::weakly_canonical(installed, ec).string();
  }
  return engine::AssetsRoot();  // the build's own folder
}

std::optional<std::string> CheckAssetsDir(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "the game's files are missing: no folder " + dir;
  const fs::path marker = fs::path(dir) / ASSETS_MARKER_FILE;
  if (!fs::is_regular_file(marker, ec))
    return "the game's files are missing: " + dir + " has no " + ASSETS_MARKER_FILE;
  // The tests above need no read permission on the file itself; opening it does.
  if (!std::ifstream(marker)) return "the game's files are unreadable: cannot open " + marker.string();
  return std::nullopt;
}

}  // namespace app
