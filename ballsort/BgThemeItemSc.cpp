#include "ballsort/BgThemeItemSc.h"

#include "ballsort/DataBallUtils.h"
#include "ballsort/DialogThemes.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// The preview: a portrait picture of the background with rounded corners, in the card's top.
constexpr float kPreviewTopInset = 20.f;
constexpr engine::Vec2 kPreviewSize{230.f, 409.f};
// Corners of 24 units: the rounded sprite's 32-unit corners at three quarters, and the frame's
// own 24-unit corners.
constexpr float kShapeCorner = 32.f;
constexpr float kShapeCornerScale = 0.75f;
constexpr float kFrameCorner = 24.f;
constexpr const char* kFrameSprite = "Images/ballsort_dialogs/preview_frame";
// The button line below the preview.
constexpr float kActionBottomInset = 62.f;
constexpr engine::Vec2 kActionSize{236.f, 92.f};
constexpr float kActionFont = 44.f;
constexpr float kUsingTickSize = 56.f;
constexpr float kUsingGap = 10.f;
// A locked preview is dimmed under its lock.
constexpr engine::Color kLockCover = engine::Color(0.04f, 0.05f, 0.12f, 0.55f);
constexpr float kLockIconSize = 110.f;

}  // namespace

BgThemeItemSc* BgThemeItemSc::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                     DialogThemes* dialog) {
  engine::Node* card =
      DialogParts::AddSliced(parent, std::move(name), DialogParts::SPRITE_ROW, position, SIZE, DialogParts::ROW_CORNER)
          ->node();
  auto* item = card->AddComponent<BgThemeItemSc>();
  item->themeDialog = dialog;

  // The picture is square; its frame rounds it (the frame's corners are the card's colour)
  // and gives it a light rim, so that a dark background still reads as a picture on the dark
  // card. Cheaper than masking six large pictures every frame.
  const engine::Vec2 previewPos{0.f, SIZE.y * 0.5f - kPreviewTopInset - kPreviewSize.y * 0.5f};
  item->bgImage = ui::AddImage(card, BG_IMAGE_NAME, "", previewPos, kPreviewSize);
  ui::AddImage(card, FRAME_NAME, kFrameSprite, previewPos, kPreviewSize)->SetNineSlice(ui::CornerSlice(kFrameCorner));

  const engine::Vec2 actionPos{0.f, -SIZE.y * 0.5f + kActionBottomInset};

  item->secLock = ui::AddNode(card, SEC_LOCK_NAME);
  engine::Image* cover = ui::AddImage(item->secLock, "Cover", ui::sprites::kRoundedRect, previewPos, kPreviewSize);
  cover->SetNineSlice(ui::CornerSlice(kShapeCorner, kShapeCornerScale));
  cover->SetColor(kLockCover);
  ui::AddImage(item->secLock, "Lock", ui::sprites::kIconLock, previewPos, {kLockIconSize, kLockIconSize})
      ->SetPreserveAspect(true);
  engine::Button* unlock = ui::AddButton(item->secLock, BTN_UNLOCK_NAME, ui::ButtonStyle::Blue, actionPos, kActionSize,
                                         "", [item] { item->OnClickUnlock(); }, ui::sprites::kCoin);
  const float lift = ui::palette::kButtonEdge * 0.5f;
  const float iconRight = -kActionSize.x * 0.5f + kActionSize.y * 0.5f + kActionSize.y * 0.28f;
  const float priceWidth = kActionSize.x * 0.5f - iconRight;
  item->priceLabel = ui::AddLabel(unlock->node(), PRICE_LABEL_NAME, "", kActionFont,
                                  {iconRight + priceWidth * 0.5f, lift}, {priceWidth, kActionSize.y});

  item->secUnlock = ui::AddNode(card, SEC_UNLOCK_NAME);
  engine::Button* use = ui::AddButton(item->secUnlock, BTN_USE_NAME, ui::ButtonStyle::Green, actionPos, kActionSize,
                                      USE_TEXT, [item] { item->OnClickUse(); });
  DialogParts::SetCaptionSize(use, kActionFont);
  item->btnUse = use;
  item->labelUsing = ui::AddNode(item->secUnlock, LABEL_USING_NAME, actionPos, kActionSize);
  const float tickX = -kActionSize.x * 0.5f + kUsingTickSize * 0.5f + kUsingGap;
  ui::AddImage(item->labelUsing, "Tick", DialogParts::SPRITE_TICK, {tickX, 0.f}, {kUsingTickSize, kUsingTickSize})
      ->SetPreserveAspect(true);
  const float textLeft = tickX + kUsingTickSize * 0.5f + kUsingGap;
  const float textWidth = kActionSize.x * 0.5f - textLeft;
  DialogParts::AddLeftLabel(item->labelUsing, "Text", USING_TEXT, ui::palette::kTextBody,
                            {textLeft + textWidth * 0.5f, 0.f}, {textWidth, ui::palette::kTextBody * 1.4f},
                            ui::palette::kGreen);
  return item;
}

bool BgThemeItemSc::IsOwned() const { return DataBallUtils::IsBgUnlocked(themeInfo.bid); }

void BgThemeItemSc::SetThemeInfo(const BgTheme& info) {
  themeInfo = info;
  priceLabel->SetText(PRICE_PREFIX + std::to_string(info.price));
  bgImage->SetSprite(ThemeConfig::BgSprite(info.bid));
  RefreshStatus();
}

void BgThemeItemSc::RefreshStatus() {
  const bool owned = IsOwned();
  secLock->SetActive(!owned);
  secUnlock->SetActive(owned);
  // The screen always shows the first background, so that one is the background in use.
  const bool inUse = themeInfo.bid == ThemeConfig::DEFAULT_BG;
  labelUsing->SetActive(inUse);
  btnUse->node()->SetActive(!inUse);
}

void BgThemeItemSc::OnClickUnlock() {
  if (!UserData::UseCoin(themeInfo.price)) {
    AudioManager::Instance().PlayClick();
    if (themeDialog) themeDialog->ShowNoMoney();
    return;
  }
  AudioManager::Instance().PlayMagic();
  secLock->SetActive(false);
  secUnlock->SetActive(true);
  engine::Node* preview = bgImage->node();
  engine::Tweens::KillTarget(preview);
  preview->SetAlpha(0.f);
  engine::Tweens::Fade(preview, 1.f, UNLOCK_FADE_SECONDS).SetUpdate(true);
  btnUse->node()->SetActive(true);
  labelUsing->SetActive(false);
  DataBallUtils::UnlockBg(themeInfo.bid);
  if (themeDialog) themeDialog->OnBoughtTheme();
}

void BgThemeItemSc::OnClickUse() {
  AudioManager::Instance().PlayClick();
  if (IsOwned() && themeDialog) themeDialog->OnChangeBg(themeInfo.bid);
}
