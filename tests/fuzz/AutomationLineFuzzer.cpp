// The automation line without a game behind it: splitting into words, every argument parser,
// and the answer line that echoes the words back. Each must either accept a value inside its
// limits or refuse with AutomationError, and the answer must always be valid JSON.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/AutomationArgs.h"
#include "platform/automation/AutomationDriver.h"

namespace {

using nlohmann::json;
using platform::AutomationError;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The answer line parses back as JSON whatever the words held.
void CheckAnswer(const json& answer) { Check(json::accept(platform::AutomationDriver::AnswerLine(answer))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const platform::AutomationArgs words = platform::SplitCommand(line);
  json echoed = json::array();
  for (const std::string& word : words) {
    Check(!word.empty());
    echoed.push_back(word);
    try {
      const long long v = platform::ParseIntArg(word, "N", 0, platform::AutomationDriver::kMaxCommandFrames);
      Check(v >= 0 && v <= platform::AutomationDriver::kMaxCommandFrames);
    } catch (const AutomationError& e) {
      CheckAnswer(json{{"ok", false}, {"error", e.what()}});
    }
    try {
      const double v = platform::ParseNumberArg(word, "S", 0.0, platform::AutomationDriver::kMaxCommandSeconds);
      Check(std::isfinite(v) && v >= 0.0 && v <= platform::AutomationDriver::kMaxCommandSeconds);
    } catch (const AutomationError& e) {
      CheckAnswer(json{{"ok", false}, {"error", e.what()}});
    }
    try {
      const float v = platform::ParseFloatArg(word, "X");
      Check(std::isfinite(v));
    } catch (const AutomationError& e) {
      CheckAnswer(json{{"ok", false}, {"error", e.what()}});
    }
    try {
      platform::NeedUtf8(word, "VALUE");
      Check(json::accept(json(word).dump()));
    } catch (const AutomationError&) {
    }
  }
  CheckAnswer(json{{"ok", true}, {"words", echoed}, {"line", line}});
  return 0;
}
