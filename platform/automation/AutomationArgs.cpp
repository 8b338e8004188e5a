/*
 * Splits a command line into words and turns them into checked values, throwing AutomationError
 * before a command can act on a bad one. The number readers first refuse text that is not wholly a
 * number, then values outside the limits, so the two faults get different messages. ParseFloatArg
 * leans on ParseNumberArg for both checks.
 */
#include "platform/automation/AutomationArgs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <limits>
#include <sstream>

#include "engine/Utf8.h"
#include "platform/automation/AutomationDriver.h"

namespace platform {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

AutomationArgs SplitCommand(const std::string& line) {
  AutomationArgs words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

void NeedArgs(const AutomationArgs& args, size_t count, const char* usage) {
  if (args.size() != count) throw AutomationError(std::string("usage: ") + usage);
}

long long ParseIntArg(const std::string& text, const char* what, long long min, long long max) {
  // from_chars takes no leading '+'; a script may write one.
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  long long v = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, v);
  // A number too long for long long still has all its digits consumed, so it passes here and gets
  // the range message below: "99999999999999999999" is out of range, "12a" is not an integer.
  if (begin == end || (ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end) {
    throw AutomationError(std::string(what) + " must be an integer, got " + Quoted(text));
  }
  if (ec == std::errc::result_out_of_range || v < min || v > max) {
    throw AutomationError(std::string(what) + " must be from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got " + Quoted(text));
  }
  return v;
}

double ParseNumberArg(const std::string& text, const char* what, double min, double max) {
  char* end = nullptr;
  errno = 0;
  // strtod skips leading white space, so the first character is checked below as well as the end.
  const double v = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
  // strtod also reads "inf", "nan" and hexadecimal floats; only finite values count. A value
  // beyond double's range comes back as infinity (ERANGE) and is refused with the rest.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) ||
      std::isspace(static_cast<unsigned char>(text[0]))) {
    throw AutomationError(std::string(what) + " must be a number, got " + Quoted(text));
  }
  if (v < min || v > max) {
    std::ostringstream range;
    // The default six digits would print 16777217 as 1.67772e+07.
    range.precision(15);
    range << what << " must be from " << min << " to " << max << ", got " << Quoted(text);
    throw AutomationError(range.str());
  }
  return v;
}

float ParseFloatArg(const std::string& text, const char* what) {
  // Limiting to float's range first keeps the cast from overflowing.
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(ParseNumberArg(text, what, -kMax, kMax));
}

void NeedUtf8(const std::string& text, const char* what) {
  if (!engine::IsValidUtf8(text)) throw AutomationError(std::string(what) + " is not valid UTF-8");
}

}  // namespace platform
