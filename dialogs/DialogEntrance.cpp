#include "dialogs/DialogEntrance.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "ui/LayoutUtils.h"

engine::Vec2 DialogEntrance::OffScreenLeft(engine::Vec2 rest, float panelWidth) {
  return {-(LayoutUtils::RealWidth() * 0.5f + panelWidth * 0.5f), rest.y};
}

void DialogEntrance::Place(engine::Node* panel, engine::Vec2 rest) {
  panel->SetPosition(OffScreenLeft(rest, panel->size().x));
}

void DialogEntrance::Enter(engine::Node* panel, engine::Vec2 rest, engine::Node* backdrop) {
  Place(panel, rest);
  engine::Tweens::LocalMove(panel, rest, ENTER_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
  if (backdrop) {
    backdrop->SetAlpha(0.f);
    engine::Tweens::Fade(backdrop, 1.f, BACKDROP_FADE_SECONDS).SetUpdate(true);
  }
}
