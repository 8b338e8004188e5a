#pragma once
// The words of one automation command line and the values in them. Everything here checks
// what a script sent before a command acts on it; a bad word throws AutomationError with a
// message that names the argument.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using AutomationArgs = std::vector<std::string>;

// Splits a command line at white space.
AutomationArgs SplitCommand(const std::string& line);

// Exactly `count` arguments, or the usage as the error.
void NeedArgs(const AutomationArgs& args, size_t count, const char* usage);

// A whole decimal number (optional sign, digits only) in [min, max].
long long ParseIntArg(const std::string& text, const char* what, long long min, long long max);
// A finite decimal number (as strtod reads it, nothing after it) in [min, max].
double ParseNumberArg(const std::string& text, const char* what, double min, double max);
// A finite number that a float holds (pointer coordinates, stored floats).
float ParseFloatArg(const std::string& text, const char* what);

// Text that goes into the store or a JSON answer must be UTF-8.
void NeedUtf8(const std::string& text, const char* what);

}  // namespace platform
