/*
 * Builds the coin counter and keeps its label and sparkle burst up to date. AddCoinItem assembles
 * the child nodes and hands the label and burst to the component, whose methods then redraw from
 * UserData::coinAmount. The counter holds no balance of its own, so whoever changes the coins must
 * call RefreshCoinCount afterwards, as AddLandedCoins does.
 */
#include "ui/CoinItem.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "profile/UserData.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// The rounded-rectangle sprite has 32-unit corners in its 128-unit box; the counter is a pill,
// so its corners are half its height.
constexpr float kBackgroundAlpha = 0.92f;
// The coin overhangs the pill's left end, the plus sits inside its right end.
constexpr float kCoinX = -CoinItem::SIZE.x * 0.5f + 8.f;
// With the current sizes this is 150 - 30 - 14 = 106, so the plus ends 14 short of the pill's
// right end.
constexpr float kPlusX = CoinItem::SIZE.x * 0.5f - CoinItem::PLUS_SIZE * 0.5f - 14.f;
// The amount gets the space between coin and plus: the coin centre at -142 plus 54 gives -88, and
// the plus's left edge is 76, so the label is 164 wide, centred at -6.
constexpr float kAmountLeft = kCoinX + CoinItem::COIN_SIZE * 0.5f;
constexpr float kAmountRight = kPlusX - CoinItem::PLUS_SIZE * 0.5f;
constexpr float kPlusIconShare = 0.62f;


}  // namespace

void CoinItem::RefreshCoinCount() {
  if (coinAmountText) coinAmountText->SetText(std::to_string(UserData::coinAmount));
}

// The flag drops requests until BURST_SECONDS have passed. Ten pieces landing 100 ms apart span
// 0.9 s and so show a single burst.
void CoinItem::ShowBurst() {
  if (particlePlaying || !burstEffect) return;
  burstEffect->Stop(true);
  burstEffect->Play();
  particlePlaying = true;
  engine::E().scheduler().After(this, BURST_SECONDS, [this] { particlePlaying = false; });
}

// Looked up by name at each call, so renaming the child breaks the flights aimed at it.
engine::Node* CoinItem::Coin() const { return node()->FindChild(COIN_NAME); }

// The balance may have changed since the label was built, so it is read again; the burst is held
// until ShowBurst asks for it.
void CoinItem::Start() {
  RefreshCoinCount();
  if (burstEffect) burstEffect->Stop(true);
}

// Measured from the screen's centre, so the parent's origin is expected there. A visible size of
// 1080 x 1920 gives (540 - 190, 960 - 96) = (350, 864).
engine::Vec2 CoinItemTopRightPosition() {
  const float w = LayoutUtils::RealWidth();
  const float h = LayoutUtils::RealHeight();
  return {w * 0.5f - CoinItem::TOP_RIGHT_INSET.x, h * 0.5f - CoinItem::TOP_RIGHT_INSET.y};
}

CoinItem* AddCoinItem(engine::Node* parent, engine::Vec2 position, std::function<void()> onClick) {
  engine::Node* root = ui::AddNode(parent, CoinItem::NODE_NAME, position, CoinItem::SIZE);

  engine::Image* bg = ui::AddImage(root, CoinItem::BACKGROUND_NAME, ui::sprites::kRoundedRect, {}, CoinItem::SIZE);
  bg->SetNineSlice(ui::PillSlice(CoinItem::SIZE.y));
  // A copy, so changing the alpha leaves the palette's colour as it is.
  engine::Color bgColor = ui::palette::kNightPanel;
  bgColor.a = kBackgroundAlpha;
  bg->SetColor(bgColor);

  const engine::Vec2 amountCenter{(kAmountLeft + kAmountRight) * 0.5f, 0.f};
  engine::Label* amount = ui::AddLabel(root, CoinItem::AMOUNT_TEXT_NAME, std::to_string(UserData::coinAmount),
                                       CoinItem::AMOUNT_FONT_SIZE, amountCenter,
                                       {kAmountRight - kAmountLeft, CoinItem::SIZE.y});

  engine::Image* plus = ui::AddImage(root, CoinItem::PLUS_NAME, ui::sprites::kCircle, {kPlusX, 0.f},
                                     {CoinItem::PLUS_SIZE, CoinItem::PLUS_SIZE});
  plus->SetColor(ui::palette::kGreen);
  const float plusIcon = CoinItem::PLUS_SIZE * kPlusIconShare;
  ui::AddImage(plus->node(), "Icon", ui::sprites::kIconPlus, {}, {plusIcon, plusIcon})->SetPreserveAspect(true);

  ui::AddImage(root, CoinItem::COIN_NAME, ui::sprites::kCoin, {kCoinX, 0.f}, {CoinItem::COIN_SIZE, CoinItem::COIN_SIZE})
      ->SetPreserveAspect(true);

  // Shares the coin's x, so the sparkles come from where the pieces land.
  engine::Node* burstNode = ui::AddNode(root, CoinItem::BURST_NAME, {kCoinX, 0.f});
  auto* burst = burstNode->AddComponent<engine::ParticleBurst>(ui::particles::CoinBurst());

  auto* item = root->AddComponent<CoinItem>();
  item->coinAmountText = amount;
  item->burstEffect = burst;
  // The button goes on the root, which makes the whole pill clickable; an empty callback adds no
  // button at all.
  if (onClick) root->AddComponent<engine::Button>()->AddOnClick(std::move(onClick));
  return item;
}

CoinItem* AddCoinItem(engine::Node* parent, std::function<void()> onClick) {
  return AddCoinItem(parent, CoinItemTopRightPosition(), std::move(onClick));
}

// The coins are added before the redraw, or the label would show the old balance.
void CoinItem::AddLandedCoins(int amount) {
  UserData::AddCoin(amount);
  ShowBurst();
  RefreshCoinCount();
}
