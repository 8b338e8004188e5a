/*
 * Builds the small parts of the Ball Sort buttons and later changes what they show. The Add
 * methods hang images and labels under a button's node, and give the parts that change fixed
 * names. ShowGoodsStock finds its parts again by those names, while ShowCount is handed the badge
 * and its label directly. No state is kept here: what is on screen lives in the nodes, so the
 * badges must be added before a Show call can have an effect.
 */
#include "ballsort/BallSortBars.h"

#include "engine/Node.h"
#include "engine/Trackable.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kOpaque = 1.f;
engine::Image* AddDisc(engine::Node* parent, const char* name, engine::Color color) {
  engine::Image* disc = ui::AddImage(parent, name, ui::sprites::kCircle, BallSortBars::BADGE_OFFSET,
                                     {BallSortBars::BADGE_SIZE, BallSortBars::BADGE_SIZE});
  disc->SetColor(color);
  return disc;
}

}  // namespace

engine::Button* BallSortBars::AddRoundButton(engine::Node* parent, std::string name, engine::Vec2 position,
                                             float size, engine::Color color, const char* icon,
                                             std::function<void()> onClick) {
  // A null icon leaves the face empty, so a caller can add its own icons with AddIcon under other
  // names.
  engine::Button* button = ui::AddDiscButton(parent, std::move(name), position, size, color, std::move(onClick));
  if (icon) AddIcon(button, ICON_NAME, icon);
  return button;
}

engine::Image* BallSortBars::AddIcon(engine::Button* button, std::string name, const char* sprite) {
  return ui::AddDiscIcon(button->node(), std::move(name), sprite);
}

engine::Label* BallSortBars::AddCaption(engine::Button* button, std::string text) {
  // The caption is centred 96 units below the button's centre and is 48 high, so it spans -72 to
  // -120. A 132-unit button ends at -66, which leaves a gap of 6.
  return ui::AddLabel(button->node(), CAPTION_NAME, std::move(text), ui::palette::kTextSmall, {0.f, CAPTION_Y},
                      CAPTION_SIZE, ui::palette::kNightText);
}

// Both badges sit at the same offset and would overlap if shown together. They start hidden, and
// ShowGoodsStock then switches them on opposite conditions.
void BallSortBars::AddGoodsBadges(engine::Button* button) {
  engine::Node* node = button->node();
  engine::Image* ad = AddDisc(node, AD_SECTION_NAME, ui::palette::kOrange);
  const float iconSide = BADGE_SIZE * BADGE_ICON_SHARE;
  ui::AddImage(ad->node(), ICON_NAME, ui::sprites::kIconPlay, {}, {iconSide, iconSide})->SetPreserveAspect(true);
  ad->node()->SetActive(false);

  engine::Image* amount = AddDisc(node, AMOUNT_SECTION_NAME, ui::palette::kGreen);
  ui::AddLabel(amount->node(), AMOUNT_TEXT_NAME, "", BADGE_FONT_SIZE, {}, {BADGE_SIZE, BADGE_SIZE});
  amount->node()->SetActive(false);
}

void BallSortBars::AddPriceChip(engine::Button* button, int price) {
  engine::Image* chip =
      ui::AddImage(button->node(), PRICE_SECTION_NAME, ui::sprites::kRoundedRect, PRICE_OFFSET, PRICE_SIZE);
  chip->SetNineSlice(ui::PillSlice(PRICE_SIZE.y));
  chip->SetColor(ui::palette::kNightBottom);
  // The coin is centred in the pill's round left end, and the price gets the rest of the width.
  // With a 112 by 52 chip and a 40-unit coin, coinX is -56 + 26 = -30, the text starts at -10 and
  // is 66 wide, so its centre is at 23.
  const float coinX = -PRICE_SIZE.x * 0.5f + PRICE_SIZE.y * 0.5f;
  ui::AddImage(chip->node(), "Coin", ui::sprites::kCoin, {coinX, 0.f}, {PRICE_COIN_SIZE, PRICE_COIN_SIZE})
      ->SetPreserveAspect(true);
  const float textLeft = coinX + PRICE_COIN_SIZE * 0.5f;
  const float textWidth = PRICE_SIZE.x * 0.5f - textLeft;
  ui::AddLabel(chip->node(), AMOUNT_TEXT_NAME, std::to_string(price), PRICE_FONT_SIZE,
               {textLeft + textWidth * 0.5f, 0.f}, {textWidth, PRICE_SIZE.y}, ui::palette::kGold);
}

engine::Label* BallSortBars::AddCountBadge(engine::Button* button) {
  engine::Image* badge = ui::AddImage(button->node(), DAILY_BADGE_NAME, ui::sprites::kBadge, BADGE_OFFSET,
                                      {BADGE_SIZE, BADGE_SIZE});
  badge->node()->SetActive(false);
  return ui::AddLabel(badge->node(), DAILY_BADGE_TEXT_NAME, "", BADGE_FONT_SIZE, {}, {BADGE_SIZE, BADGE_SIZE});
}

void BallSortBars::SetEnabled(engine::Button* button, bool enabled) {
  if (!button) return;
  button->SetInteractable(enabled);
  button->node()->SetAlpha(enabled ? kOpaque : DISABLED_ALPHA);
}

void BallSortBars::ShowGoodsStock(engine::Button* button, int stock) {
  if (!button) return;
  engine::Node* node = button->node();
  // Either section may be absent: a missing one is skipped and the other is still switched. Zero
  // and negative stock both count as none.
  engine::Node* adSec = node->FindChild(AD_SECTION_NAME);
  engine::Node* amountSec = node->FindChild(AMOUNT_SECTION_NAME);
  if (adSec) adSec->SetActive(stock <= 0);
  if (!amountSec) return;
  amountSec->SetActive(stock > 0);
  if (stock > 0)
    if (engine::Node* text = amountSec->FindChild(AMOUNT_TEXT_NAME))
      if (auto* label = text->GetComponent<engine::Label>()) label->SetText(std::to_string(stock));
}

void BallSortBars::ShowCount(engine::Node* badge, engine::Label* text, int count) {
  if (!badge) return;
  badge->SetActive(count > 0);
  // At zero the label keeps its old number, which does not show because its badge is hidden.
  if (count > 0 && text) text->SetText(std::to_string(count));
}
