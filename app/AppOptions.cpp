/*
 * Turns the command line into an AppOptions in one left-to-right pass that stops at the first bad
 * argument and returns its message. Options that need a value draw it through one lambda, so
 * "--name VALUE" and "--name=VALUE" go through the same checks. The rule that ties --script to
 * --headless waits until the loop ends, so the two may come in either order. Fields set before an
 * error keep their new values.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/Time.h"
#include "platform/ScreenSize.h"

namespace app {
namespace {

// True only when the whole text is one number that fits T. from_chars stops at the first character
// it cannot use, so "12x" parses as 12 and fails on the end pointer; v may therefore have changed
// even when the result is false. Empty text, a leading space or plus sign, overflow, and a minus
// sign for an unsigned T fail as well.
template <class T>
bool ParseNumber(const std::string& text, T& v) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

// main prints this on standard output for --help and on standard error after a bad command line.
// The parser does not read it, so a new option needs its line added here by hand.
const char* AppUsage() {
  return "usage: zandrel [options]\n"
         "  --headless            no window: virtual clock (1/60 s frames), software rendering,\n"
         "                        commands on standard input, one JSON answer per line\n"
         "  --data-dir DIR        where the store and logs live (an empty folder is a fresh install)\n"
         "  --seed N              random seed\n"
         "  --clock UNIX_SECONDS  headless: wall clock at start (advances with virtual time)\n"
         "  --size WxH            screen pixels (headless default 1080x1920; a window fits the screen)\n"
         "  --script FILE         headless: read commands from FILE instead of standard input\n"
         "  --assets DIR          shipped resources (default: $ZANDREL_ASSETS_DIR, else the installed\n"
         "                        share/zandrel, else the build's assets folder)\n"
         "  --quit-after-frames N window: close after N frames (smoke tests)\n"
         "  --draw-every-frame    headless: draw every frame (timing), not only for screenshots\n"
         "  --version             the version\n"
         "  --help                this text\n"
         "Every option with a value also takes the form --option=VALUE.\n"
         "Environment: ZANDREL_ASSETS_DIR names the shipped resources when --assets does not.\n";
}

std::optional<std::string> ParseAppOptions(const std::vector<std::string>& args, AppOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    // "--seed=5" is "--seed 5": the value after the first "=" of a long option.
    std::string a = args[i];
    // Unset means there was no "=" at all. "--script=" attaches an empty string, which fails that
    // option's own check instead of taking the next argument.
    std::optional<std::string> attached;
    if (a.rfind("--", 0) == 0) {
      if (const auto eq = a.find('='); eq != std::string::npos) {
        // Copied before the resize cuts it off: "--seed=5" leaves "--seed" in a and "5" here.
        attached = a.substr(eq + 1);
        a.resize(eq);
      }
    }
    bool valueTaken = false;
    // Moves i past a separate value, so the loop does not read it again as an option. The next
    // argument is taken as it stands, so in "--clock -5" the "-5" is a value. Returns false only
    // when the arguments have run out.
    auto value = [&](std::string& v) -> bool {
      valueTaken = true;
      if (attached) {
        v = *attached;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      out.dataDir = v;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return "--seed needs a whole number";
      out.seed = seed;
    } else if (a == "--clock") {
      long long secs = 0;
      if (!value(v) || !ParseNumber(v, secs)) return "--clock needs Unix seconds";
      // The game's day and time-stamp arithmetic holds these years and no others.
      if (!engine::WallClock::Holds(static_cast<double>(secs))) {
        return "--clock must be from 0 (1970) to " +
               std::to_string(static_cast<long long>(engine::WallClock::kMaxUnixSeconds)) +
               " (the end of 9999)";
      }
      out.clockUnixSeconds = static_cast<double>(secs);
    } else if (a == "--size") {
      if (!value(v) || !platform::ParseSize(v, out.width, out.height)) return "--size needs WxH, e.g. 1080x1920";
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return "--script needs a file";
      out.scriptFile = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return "--assets needs a folder";
      out.assetsDir = v;
    } else if (a == "--draw-every-frame") {
      out.drawEveryFrame = true;
    } else if (a == "--quit-after-frames") {
      // Parsed straight into the field, so the sign test sees the new number. 0 is accepted and
      // means no limit, as by default.
      if (!value(v) || !ParseNumber(v, out.quitAfterFrames) || out.quitAfterFrames < 0)
        return "--quit-after-frames needs a whole number";
    } else {
      return "unknown option \"" + a + "\"";
    }
    // Only a known option gets here. One that never asked for its value, as in "--headless=1", is
    // refused rather than having the "1" ignored.
    if (attached && !valueTaken) return a + " takes no value";
  }
  // A script is the automation's input, and only a headless run reads commands.
  if (!out.scriptFile.empty() && !out.headless) return "--script needs --headless";
  return std::nullopt;
}

}  // namespace app
