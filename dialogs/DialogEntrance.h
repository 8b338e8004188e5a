#pragma once
// How every dialog comes on screen: its panel waits outside the screen on the left (one
// half-screen plus one half-panel left of the centre, at the height it will rest at) and
// slides to its resting place with an overshooting ease-out, while the dimmed backdrop behind
// it fades in. Both run on real time, so a dialog opened over a paused game still arrives.
#include "engine/Math.h"

namespace engine {
class Node;
}

struct DialogEntrance {
  static constexpr float ENTER_SECONDS = 0.25f;
  static constexpr float BACKDROP_FADE_SECONDS = 0.25f;

  // Where a panel of this width waits before it enters towards `rest`.
  static engine::Vec2 OffScreenLeft(engine::Vec2 rest, float panelWidth);
  // Puts the panel at its waiting place (done when the dialog is built, so that no frame
  // shows it anywhere else).
  static void Place(engine::Node* panel, engine::Vec2 rest);
  // From the waiting place to `rest`; the backdrop (may be null) fades in from transparent.
  static void Enter(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop);
  // The same over `seconds` (dialogs that take their time to arrive).
  static void Enter(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop, float seconds);
  // Where a panel of this height waits below the screen, and the rise from there to `rest`.
  static engine::Vec2 OffScreenBelow(engine::Vec2 rest, float panelHeight);
  static void EnterFromBelow(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop, float seconds);
};
