#pragma once
// The desktop keyboard as the game's keys: SDL key codes to engine::KeyPress, and what the
// host itself does with a key before (or instead of) the game.
#include <SDL_keycode.h>

#include <optional>

#include "engine/Keys.h"

namespace platform {

// Null for keys the game has no use for (Shift alone, media keys, ...). The numeric keypad
// counts as the digits, its Enter as Enter.
std::optional<engine::KeyPress> KeyFromSdl(SDL_Keycode code, Uint16 modifiers);

enum class HostKeyAction { None, ToggleFullscreen, QuitNow };
// The keys that belong to the window, not to the game: F11, Ctrl+Q.
HostKeyAction HostActionFor(const engine::KeyPress& key);

// A key no screen took: Escape and Backspace are the phone's back key.
bool IsBackKey(const engine::KeyPress& key);

}  // namespace platform
