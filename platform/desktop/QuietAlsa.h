#pragma once
// A machine without a sound card makes the ALSA library print a screenful of errors while SDL
// looks for a device; the game says once, in its own words, that it plays silent. This turns
// ALSA's own error printing off for the process (where the library is present at all).
namespace platform {

void QuietAlsaErrors();

}  // namespace platform
