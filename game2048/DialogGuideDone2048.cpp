/*
 * Shows the end of a tutorial and passes the play button on to whatever the game registered.
 * RegisterGame fills a table shared by all instances, and OnClickPlay looks up gameName in it, so
 * both the registration and SetGame must come before the press.
 */
#include "game2048/DialogGuideDone2048.h"

#include "dialogs/DialogEntrance.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "game2048/Dialog2048Parts.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

constexpr float kMessageY = 40.f;
constexpr float kPlayY = -220.f;
constexpr engine::Vec2 kPlaySize{520.f, 160.f};

}  // namespace

std::map<std::string, std::function<void()>>& DialogGuideDone2048::Routes() {
  // Built on the first call, so a game may register even during static initialisation.
  static std::map<std::string, std::function<void()>> routes;
  return routes;
}

void DialogGuideDone2048::RegisterGame(const std::string& gameName, std::function<void()> completeAndPlay) {
  Routes()[gameName] = std::move(completeAndPlay);
}

DialogGuideDone2048* DialogGuideDone2048::Create(engine::Node* dialogLayer, std::string name) {
  DialogParts::Frame frame = Dialog2048Parts::Build(dialogLayer, std::move(name), TITLE, PANEL_SIZE, {});
  auto* d = frame.root->AddComponent<DialogGuideDone2048>();
  d->panel = frame.panel;
  d->backdrop = frame.backdrop;
  // Parked below the screen so the panel is not seen at rest before Start slides it in.
  frame.panel->SetPosition(DialogEntrance::OffScreenBelow(REST_POSITION, PANEL_SIZE.y));
  ui::AddLabel(frame.panel, "Message", MESSAGE, ui::palette::kTextBody, {0.f, kMessageY}, {PANEL_SIZE.x - 80.f, 160.f},
               ui::palette::kNightTextSecondary);
  engine::Button* play =
      ui::AddButton(frame.panel, PLAY_NAME, ui::ButtonStyle::Green, {0.f, kPlayY}, kPlaySize, "Play", [d] { d->OnClickPlay(); });
  ButtonShine::AddMask(play, SHINE.line1From);
  d->btnPlay = play->node();
  return d;
}

void DialogGuideDone2048::Start() {
  DialogEntrance::EnterFromBelow(panel, REST_POSITION, backdrop, Dialog2048Parts::ENTER_SECONDS);
  engine::Tweens::DelayedCall(this, SHINE_DELAY, [this] { ButtonShine::Play(btnPlay, SHINE); });
}

void DialogGuideDone2048::OnClickPlay() {
  AudioManager::Instance().PlayClick();
  if (played_) return;
  const auto it = Routes().find(gameName);
  if (it == Routes().end() || !it->second) return;
  // Set before the call, so a second press cannot start the game twice. A game that is not
  // registered returns earlier and leaves the button usable.
  played_ = true;
  it->second();
}
