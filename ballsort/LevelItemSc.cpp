#include "ballsort/LevelItemSc.h"

#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogLevelList.h"
#include "ballsort/GameBallSortController.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/Utils.h"
#include "services/AudioManager.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kTileSprite = "Images/ballsort_dialogs/tile";
constexpr const char* kControllerNodeName = "GameController";
constexpr float kOpaque = 1.f;
// A pressed tile darkens its face a little (the button's own look only scales it: its colour
// belongs to the face, a child).
constexpr float kPressedShade = 0.82f;
// The number sits a little above the centre: the tile's darker bottom edge is part of its face.
constexpr float kTextLift = 4.f;
// The number's shadow, so white digits read on the light gold of the current level.
constexpr engine::Vec2 kTextShadowOffset{0.f, -4.f};
constexpr engine::Color kTextShadow = engine::Color(0.f, 0.f, 0.f, 0.22f);

}  // namespace

LevelItemSc* LevelItemSc::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                 DialogLevelList* dialog) {
  engine::Node* tile = ui::AddNode(parent, std::move(name), position, SIZE);
  auto* item = tile->AddComponent<LevelItemSc>();
  item->dialogParent = dialog;

  item->bgImage = ui::AddImage(tile, BG_IMAGE_NAME, kTileSprite, {}, SIZE);
  engine::Label* shadow = ui::AddLabel(tile, SHADOW_TEXT_NAME, "", FONT_SIZE,
                                       {kTextShadowOffset.x, kTextLift + kTextShadowOffset.y}, SIZE, kTextShadow);
  item->levelShadowTxt = shadow;
  item->levelTxt = ui::AddLabel(tile, LEVEL_TEXT_NAME, "", FONT_SIZE, {0.f, kTextLift}, SIZE);
  item->tickImgRect = ui::AddImage(tile, TICK_NAME, DialogParts::SPRITE_TICK, TICK_POSITION, TICK_SIZE)->node();

  auto* button = tile->AddComponent<engine::Button>();
  button->AddOnClick([item] { item->OnClickLevel(); });
  const engine::WeakRef<engine::Node> face(item->bgImage->node());
  button->onPressedChanged = [face](bool pressed) {
    if (engine::Node* f = face.get()) {
      const float shade = pressed ? kPressedShade : 1.f;
      f->SetColor(engine::Color(shade, shade, shade, 1.f));
    }
  };
  return item;
}

uint32_t LevelItemSc::TileColor(int lv, int currentLevel) {
  if (lv < currentLevel) return COLOR_COMPLETED;
  if (lv == currentLevel) return COLOR_CURRENT;
  return COLOR_LOCKED;
}

void LevelItemSc::SetLevel(int lv, int index) {
  level = lv;
  const std::string text = std::to_string(lv);
  levelTxt->SetText(text);
  if (levelShadowTxt) levelShadowTxt->SetText(text);
  const int current = DataBallUtils::currentLevel;
  bgImage->SetColor(Utils::Hex2RgbColor(TileColor(lv, current), kOpaque));
  tickImgRect->SetScale(lv < current ? 1.f : 0.f);

  // Rows appear one after another, top to bottom, whichever page the tile shows.
  engine::Node* tile = node();
  engine::Tweens::KillTarget(tile);
  tile->SetAlpha(0.f);
  const int row = (index % DialogLevelList::DISPLAY_AMOUNT) / DialogLevelList::TILES_PER_ROW;
  engine::Tweens::Fade(tile, 1.f, FADE_SECONDS)
      .SetDelay(static_cast<float>(row) * ROW_FADE_STAGGER)
      .SetUpdate(true);
}

bool LevelItemSc::IsCurrentLevel() const { return level == DataBallUtils::currentLevel; }

void LevelItemSc::OnClickLevel() {
  // Levels ahead of the player are not offered.
  if (level > DataBallUtils::currentLevel) return;
  AudioManager::Instance().PlayClick();
  engine::Node* root = node()->Root();
  engine::Node* controllerNode = root ? root->Find(kControllerNodeName) : nullptr;
  if (auto* controller = controllerNode ? controllerNode->GetComponent<GameBallSortController>() : nullptr)
    controller->OnPlayLevel(level);
  // The opener is not told: starting a level is the list's answer, not a close.
  if (dialogParent) dialogParent->node()->Destroy();
}
