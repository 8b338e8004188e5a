/*
 * Filters printf-style entries by level, formats them and passes each to stderr and then to an
 * optional hook. The settings share one function-local static, so they are initialised on first
 * use, even when another file logs during static initialisation.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
  LogLevel minLevel = LogLevel::Info;
  bool toStderr = true;
  LogHook hook;
  bool inHook = false;  // a hook that logs must not recurse into itself
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log(LogLevel level, const char* fmt, ...) {
  LogState& st = State();
  if (level < st.minLevel) return;
  char small[512];
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass over long text needs its own copy.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  std::string text;
  if (n < 0) {
    text = fmt;
  } else if (static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else {
    // n leaves out the terminator: for n = 600 the buffer gets 601 bytes and is then cut back to
    // 600.
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, copy);
    text.resize(static_cast<size_t>(n));
  }
  va_end(copy);
  if (st.toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  if (st.hook && !st.inHook) {
    st.inHook = true;
    st.hook(level, text);
    st.inHook = false;
  }
}

void SetLogMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel LogMinLevel() { return State().minLevel; }
void SetLogHook(LogHook hook) { State().hook = std::move(hook); }
void SetLogToStderr(bool on) { State().toStderr = on; }

}  // namespace engine
