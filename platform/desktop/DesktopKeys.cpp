/*
 * Turns an SDL key code and its modifier bits into an engine key press, and sorts such presses
 * into window actions and back keys. Both tests expect the letter case and ctrl flag that the
 * translation sets. Nothing is kept between calls.
 */
#include "platform/desktop/DesktopKeys.h"

#include <SDL_keyboard.h>

namespace platform {

std::optional<engine::KeyPress> KeyFromSdl(SDL_Keycode code, Uint16 modifiers) {
  using engine::Key;
  using engine::KeyPress;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  std::optional<KeyPress> k;
  // SDL's codes for letters and digits equal their ASCII values, so the cast gives the character,
  // lower case even with Shift held. Keypad codes run from 1 to 9 with 0 after them: SDLK_KP_7
  // gives '1' + 6 = '7', and zero needs its own branch.
  if (code >= SDLK_a && code <= SDLK_z) k = KeyPress::Char(static_cast<char>(code), ctrl);
  else if (code >= SDLK_0 && code <= SDLK_9) k = KeyPress::Char(static_cast<char>(code), ctrl);
  else if (code >= SDLK_KP_1 && code <= SDLK_KP_9) k = KeyPress::Char(static_cast<char>('1' + (code - SDLK_KP_1)), ctrl);
  else if (code == SDLK_KP_0) k = KeyPress::Char('0', ctrl);
  else {
    switch (code) {
      case SDLK_ESCAPE: k = KeyPress::Of(Key::Escape, ctrl); break;
      case SDLK_BACKSPACE: k = KeyPress::Of(Key::Backspace, ctrl); break;
      case SDLK_AC_BACK: k = KeyPress::Of(Key::Escape, ctrl); break;  // a real back key, where there is one
      case SDLK_RETURN:
      case SDLK_RETURN2:
      case SDLK_KP_ENTER: k = KeyPress::Of(Key::Enter, ctrl); break;
      case SDLK_SPACE: k = KeyPress::Of(Key::Space, ctrl); break;
      case SDLK_TAB: k = KeyPress::Of(Key::Tab, ctrl); break;
      case SDLK_LEFT: k = KeyPress::Of(Key::Left, ctrl); break;
      case SDLK_RIGHT: k = KeyPress::Of(Key::Right, ctrl); break;
      case SDLK_UP: k = KeyPress::Of(Key::Up, ctrl); break;
      case SDLK_DOWN: k = KeyPress::Of(Key::Down, ctrl); break;
      case SDLK_F1: k = KeyPress::Of(Key::F1, ctrl); break;
      case SDLK_F11: k = KeyPress::Of(Key::F11, ctrl); break;
      default: break;
    }
  }
  // An unmapped code leaves k empty, and writing through an empty optional is undefined.
  if (k) k->shift = shift;
  return k;
}

HostKeyAction HostActionFor(const engine::KeyPress& key) {
  if (key.Matches(engine::KeyPress::Of(engine::Key::F11))) return HostKeyAction::ToggleFullscreen;
  if (key.Matches(engine::KeyPress::Char('q', true))) return HostKeyAction::QuitNow;
  return HostKeyAction::None;
}

bool IsBackKey(const engine::KeyPress& key) {
  // With Ctrl held neither key means back; Shift makes no difference.
  return !key.ctrl && (key.key == engine::Key::Escape || key.key == engine::Key::Backspace);
}

}  // namespace platform
