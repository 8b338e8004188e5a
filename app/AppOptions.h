#pragma once
// The command line of the zandrel program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string dataDir;                 // empty: the default data folder
  std::optional<uint64_t> seed;        // random seed; default: from the clock (headless: 1)
  std::optional<double> clockUnixSeconds;  // headless wall clock at start
  int width = 0;                       // screen pixels; 0: the setting
  int height = 0;
  std::string scriptFile;              // headless: commands from this file, not stdin
  std::string assetsDir;               // shipped resources; empty: the built-in path
  int quitAfterFrames = 0;             // desktop: close by itself after N frames (smoke tests)
  bool drawEveryFrame = false;         // headless: draw each frame, not only for screenshots
};

// Parses argv. Returns an error message for a bad command line.
std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out);

const char* AppUsage();

}  // namespace app
