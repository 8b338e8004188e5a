/*
 * Works out where a panel waits off screen and brings it in from there. Each entrance derives the
 * starting point from the panel's current size and hands it to Slide, which runs the move and the
 * backdrop's fade side by side.
 */
#include "dialogs/DialogEntrance.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "ui/LayoutUtils.h"

namespace {

void Slide(engine::Node* panel, engine::Vec2 from, engine::Vec2 rest, engine::Node* backdrop, float seconds) {
  // The move starts from where the panel stands, so it is put outside first, whether or not Place
  // was called before.
  panel->SetPosition(from);
  engine::Tweens::LocalMove(panel, rest, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (backdrop) {
    backdrop->SetAlpha(0.f);
    engine::Tweens::Fade(backdrop, 1.f, DialogEntrance::BACKDROP_FADE_SECONDS).SetUpdate(true);
  }
}

}  // namespace

// On a screen 1080 wide a 1000-wide panel waits at -(540 + 500) = -1040, its right edge just
// touching the screen's left edge. Only the height of `rest` matters.
engine::Vec2 DialogEntrance::OffScreenLeft(engine::Vec2 rest, float panelWidth) {
  return {-(LayoutUtils::RealWidth() * 0.5f + panelWidth * 0.5f), rest.y};
}

engine::Vec2 DialogEntrance::OffScreenBelow(engine::Vec2 rest, float panelHeight) {
  return {rest.x, -(LayoutUtils::RealHeight() * 0.5f + panelHeight * 0.5f)};
}

void DialogEntrance::Place(engine::Node* panel, engine::Vec2 rest) {
  panel->SetPosition(OffScreenLeft(rest, panel->size().x));
}

void DialogEntrance::Enter(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop) {
  Enter(panel, rest, backdrop, ENTER_SECONDS);
}

void DialogEntrance::Enter(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop, float seconds) {
  Slide(panel, OffScreenLeft(rest, panel->size().x), rest, backdrop, seconds);
}

void DialogEntrance::EnterFromBelow(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop, float seconds) {
  Slide(panel, OffScreenBelow(rest, panel->size().y), rest, backdrop, seconds);
}
