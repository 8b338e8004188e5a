#pragma once
// UTF-8 checks for text that arrives from outside (automation commands, stored rows, files a
// user edits): everything the game shows or writes as JSON must be valid UTF-8.
#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no truncated or overlong
// sequences, no surrogates and nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
