#pragma once
// Starting a desktop helper program (xdg-open, notify-send) without a shell: the program and
// its arguments are handed over as an argument vector, so no text from the game or the player
// is ever parsed as a command line.
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The full path of an executable named `name` on PATH, or empty when there is none. A name
// containing '/' is taken as a path and checked as it is.
std::string FindProgram(std::string_view name);

// Starts argv[0] (a full path, as FindProgram gives) with the arguments argv[1..] and does not
// wait for it: the program is detached (double fork), so it never becomes a zombie of ours.
// Its standard input is /dev/null and its standard output goes to our standard error, because
// our standard output may carry the automation protocol. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace sdk
