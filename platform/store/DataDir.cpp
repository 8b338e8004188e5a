/*
 * Picks the folder for the player's data from the environment and returns its path without
 * creating it or checking that it exists.
 */
#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / kDataFolderName).string();

  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    // Last resort: the result is then relative to the working folder.
    home = ".";
  }
  return (fs::path(home) / ".local" / "share" / kDataFolderName).string();
}

}  // namespace platform
