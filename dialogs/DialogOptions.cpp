/*
 * Builds the settings dialog of the game scenes and routes its presses. Create lays out the
 * buttons and remembers the scene under two interfaces: dialogCb for restart and closing, and
 * ballSortMenu for the three Ball Sort buttons, null when the scene does not offer that menu. The
 * sound and vibration switches keep no state of their own: a press changes UserData, and
 * RedrawSwitches then picks the faces from it. Start dims the Ball Sort buttons where they lead
 * nowhere and slides the panel in.
 */
#include "dialogs/DialogOptions.h"

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DialogRoutes.h"
#include "dialogs/IBallSortMenu.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kSwitchIconShare = 0.56f;
constexpr float kIconLift = ui::palette::kButtonEdge * 0.5f;

// A round switch with its "On" and "Off" faces and a caption beneath.
engine::Node* AddSwitch(engine::Node* parent, const char* name, engine::Vec2 pos, const char* onIcon,
                        const char* offIcon, const char* caption, std::function<void()> onClick) {
  const float size = DialogOptions::SWITCH_SIZE;
  engine::Button* button = ui::AddIconButton(parent, name, ui::ButtonStyle::Round, onIcon, pos, {size, size},
                                             std::move(onClick));
  engine::Node* node = button->node();
  // The widget's single icon becomes the "On" face; "Off" lies on the same spot.
  if (engine::Node* icon = node->FindChild("Icon")) {
    // Renamed so that ShowFace can find it, and given the size the "Off" face gets below (170 x
    // 0.56 = 95.2), so the icon does not jump when the switch is pressed.
    icon->SetName(DialogOptions::ON_NAME);
    icon->SetSize({size * kSwitchIconShare, size * kSwitchIconShare});
  }
  // A null offIcon leaves the switch with a single face.
  if (offIcon) {
    ui::AddImage(node, DialogOptions::OFF_NAME, offIcon, {0.f, kIconLift},
                 {size * kSwitchIconShare, size * kSwitchIconShare})
        ->SetPreserveAspect(true);
  }
  // The caption hangs on the parent beside the button, not inside it, so its name includes the
  // switch's ("soundBtnCaption") to keep the captions apart. Its centre lies 115 below the
  // switch's centre, which is 30 below the rim of a button with a half-size of 85.
  ui::AddLabel(parent, std::string(name) + DialogOptions::CAPTION_NAME, caption, ui::palette::kTextSmall,
               {pos.x, pos.y - DialogOptions::SWITCH_CAPTION_GAP}, {size * 1.5f, ui::palette::kTextSmall * 1.5f},
               ui::palette::kNightTextSecondary);
  return node;
}

// A square button with its icon above its caption.
engine::Node* AddTile(engine::Node* parent, const char* name, engine::Vec2 pos, const char* icon, const char* caption,
                      std::function<void()> onClick) {
  // The button's own text stays empty because the tile places its label itself. The icon reaches
  // down to 28 - 46 = -18 and the 60-high label up to -52 + 30 = -22, so the two do not overlap.
  engine::Button* button =
      ui::AddButton(parent, name, ui::ButtonStyle::Blue, pos, DialogOptions::TILE_SIZE, "", std::move(onClick));
  engine::Node* node = button->node();
  ui::AddImage(node, "Icon", icon, {0.f, DialogOptions::TILE_ICON_Y},
               {DialogOptions::TILE_ICON_SIZE, DialogOptions::TILE_ICON_SIZE})
      ->SetPreserveAspect(true);
  ui::AddLabel(node, "Text", caption, DialogOptions::TILE_FONT_SIZE, {0.f, DialogOptions::TILE_CAPTION_Y},
               {DialogOptions::TILE_SIZE.x, DialogOptions::TILE_FONT_SIZE * 1.5f});
  return node;
}

// Turns one face on and the other off, since both lie on the same spot. A null button or a face
// that is not there is skipped.
void ShowFace(engine::Node* button, bool on) {
  if (!button) return;
  if (engine::Node* face = button->FindChild(DialogOptions::ON_NAME)) face->SetActive(on);
  if (engine::Node* face = button->FindChild(DialogOptions::OFF_NAME)) face->SetActive(!on);
}

}  // namespace

DialogOptions* DialogOptions::Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, std::move(name), REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogOptions>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  // The scene is borrowed, not owned. This pointer and the menu pointer cast from it are used by
  // later clicks, so the scene has to outlive the dialog. A null `cb` leaves both null.
  dialog->dialogCb = cb;
  // Ball Sort's controller also answers its menu; any other scene's does not.
  dialog->ballSortMenu = dynamic_cast<IBallSortMenu*>(cb);
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  engine::Node* p = frame.panel;

  dialog->soundBtn = AddSwitch(p, SOUND_NAME, {-SWITCH_GAP_X, SWITCH_ROW_Y}, ui::sprites::kIconSoundOn,
                               ui::sprites::kIconSoundOff, SOUND_TEXT, [dialog] { dialog->OnClickSound(); });
  AddSwitch(p, MUSIC_NAME, {0.f, SWITCH_ROW_Y}, DialogParts::SPRITE_MUSIC, nullptr, MUSIC_TEXT,
            [dialog] { dialog->OnClickMusic(); });
  dialog->vibrateBtn = AddSwitch(p, VIBRATE_NAME, {SWITCH_GAP_X, SWITCH_ROW_Y}, ui::sprites::kIconVibrateOn,
                                 ui::sprites::kIconVibrateOff, VIBRATE_TEXT, [dialog] { dialog->OnClickVibrate(); });

  AddTile(p, LEVELS_NAME, {-TILE_GAP_X, TILE_ROW_Y}, ui::sprites::kIconLevels, LEVELS_TEXT,
          [dialog] { dialog->OnClickLevels(); });
  AddTile(p, THEMES_NAME, {0.f, TILE_ROW_Y}, ui::sprites::kIconThemes, THEMES_TEXT,
          [dialog] { dialog->OnClickThemes(); });
  AddTile(p, QUEST_NAME, {TILE_GAP_X, TILE_ROW_Y}, ui::sprites::kIconDaily, QUEST_TEXT,
          [dialog] { dialog->OnClickQuest(); });

  // The two wide buttons reach 205 + 195 = 400 to either side, in line with the 800-wide rating
  // button below, and leave 2 x 205 - 390 = 20 between them.
  ui::AddButton(p, RESTART_NAME, ui::ButtonStyle::Green, {-WIDE_GAP_X, WIDE_ROW_Y}, WIDE_SIZE, RESTART_TEXT,
                [dialog] { dialog->OnClickRestart(); }, ui::sprites::kIconRestart);
  ui::AddButton(p, HOME_NAME, ui::ButtonStyle::Blue, {WIDE_GAP_X, WIDE_ROW_Y}, WIDE_SIZE, HOME_TEXT,
                [dialog] { dialog->OnClickHome(); }, ui::sprites::kIconHome);
  ui::AddButton(p, RATE_NAME, ui::ButtonStyle::Blue, {0.f, RATE_ROW_Y}, RATE_SIZE, RATE_TEXT,
                [dialog] { dialog->OnClickRate(); }, ui::sprites::kIconRate);

  // Up to here neither face of a switch has been hidden, so the right one is chosen before the
  // dialog is handed back.
  dialog->RedrawSwitches();
  return dialog;
}

void DialogOptions::Start() {
  RedrawSwitches();
  // In a scene without Ball Sort its three buttons do nothing, and look it.
  if (!ballSortMenu) {
    // Create keeps no pointers to these tiles, so they are found by name. Besides being dimmed
    // they stop taking presses, and HandToBallSort checks the menu pointer once more.
    for (const char* name : {LEVELS_NAME, THEMES_NAME, QUEST_NAME}) {
      engine::Node* tile = panel->FindChild(name);
      if (!tile) continue;
      tile->SetAlpha(UNAVAILABLE_ALPHA);
      if (auto* button = tile->GetComponent<engine::Button>()) button->SetInteractable(false);
    }
  }
  DialogEntrance::Enter(panel, REST_POSITION, backdrop);
}

void DialogOptions::RedrawSwitches() {
  ShowFace(soundBtn, UserData::soundEnable);
  ShowFace(vibrateBtn, UserData::vibrateEnable);
}

void DialogOptions::OnClickSound() {
  // Stored before the redraw, which reads the switch back from UserData.
  UserData::SetSoundEnable(!UserData::soundEnable);
  RedrawSwitches();
  // After the switch: heard only when sound is now on.
  AudioManager::Instance().PlayClick();
}

void DialogOptions::OnClickVibrate() {
  UserData::SetVibrateEnable(!UserData::vibrateEnable);
  RedrawSwitches();
  // After the switch: felt only when vibration is now on.
  CommonUtils::VibrateMedium();
}

void DialogOptions::OnClickRate() {
  AudioManager::Instance().PlayClick();
  CommonUtils::GoToStore();
}

void DialogOptions::OnClickRestart() {
  AudioManager::Instance().PlayClick();
  // The dialog does not close itself here; what becomes of it is left to the scene.
  if (dialogCb) dialogCb->OnRestart();
}

void DialogOptions::OnClickHome() {
  AudioManager::Instance().PlayClick();
  // goHome may be unset, and then the press only makes its click.
  if (DialogRoutes::goHome) DialogRoutes::goHome();
}

// Each lambda passed in has its own type, hence the template. Its body stands in this file, so a
// call from another source file would find no instance to link to.
template <class F>
void DialogOptions::HandToBallSort(F call) {
  if (!ballSortMenu) return;
  // The menu is called before the dialog goes, so the dialog is still on its layer while the
  // controller handles the press.
  call(*ballSortMenu);
  node()->Destroy();
}

void DialogOptions::OnClickLevels() {
  HandToBallSort([](IBallSortMenu& m) { m.OnClickLevels(); });
}

void DialogOptions::OnClickThemes() {
  HandToBallSort([](IBallSortMenu& m) { m.OnClickThemes(); });
}

void DialogOptions::OnClickQuest() {
  HandToBallSort([](IBallSortMenu& m) { m.OnClickDailyTask(); });
}

void DialogOptions::OnClickClose() {
  AudioManager::Instance().PlayClick();
  // Off the dialog layer first: the scene counts the layer's children to know what is open.
  node()->SetParent(node()->Root(), true);
  // Told after the dialog has left the layer, so that the scene's count no longer includes it, and
  // before Destroy, while this component can still be used.
  if (dialogCb) dialogCb->OnDialogClosed();
  node()->Destroy();
}
