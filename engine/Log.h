#pragma once
// Diagnostics go to standard error: standard output belongs to the automation protocol in
// headless mode. A hook lets the automation driver (or a test) see every entry as well.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// printf-style. Entries below the minimum level are dropped before formatting.
void Log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Entries at or above this level are written and passed to the hook (default: Info).
void SetLogMinLevel(LogLevel level);
LogLevel LogMinLevel();

// Receives every entry that passes the level filter, after it was written to stderr.
// An empty function removes the hook.
using LogHook = std::function<void(LogLevel, const std::string&)>;
void SetLogHook(LogHook hook);

// Turns the stderr output off (tests that provoke errors on purpose); the hook still runs.
void SetLogToStderr(bool on);

}  // namespace engine
