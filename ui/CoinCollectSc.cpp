/*
 * Splits a reward into pieces and flies each one to the coin counter, crediting it on landing.
 * PayReward calls CollectCoinAt for each share, which queues a departure and builds the flight;
 * its end calls CoinMoveComplete, which pays, updates the counter and schedules the piece's
 * removal. Departures share one timestamp, so separate rewards on the same flight also queue
 * behind each other.
 */
#include "ui/CoinCollectSc.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "profile/UserData.h"
#include "profile/Utils.h"
#include "services/AudioManager.h"
#include "ui/CoinItem.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kMillisPerSecond = 1000.f;
constexpr float kLabelFontSize = 40.f;

}  // namespace

CoinCollectSc* CoinCollectSc::Create(engine::Node* parent, engine::Vec2 position) {
  engine::Node* node = parent->AddChild(NODE_NAME);
  node->SetPosition(position);
  auto* piece = node->AddComponent<CoinCollectSc>();
  piece->coinTrail = ui::AddImage(node, "coinTrail", ui::sprites::kGlow, {}, COIN_SIZE)->node();
  piece->coinTrail->SetActive(false);
  piece->coin = ui::AddImage(node, "coin", ui::sprites::kCoin, {}, COIN_SIZE)->node();
  piece->amountText = ui::AddLabel(node, "amountText", "", kLabelFontSize, {}, COIN_SIZE);
  return piece;
}

// The amount is only stored here; CoinMoveComplete reads it on landing, so it must be set before
// then.
void CoinCollectSc::InitCoinItem(int amount) {
  amountAdd = amount;
  if (amountText) amountText->SetText("");
}

void CoinCollectSc::HideCoin() {
  if (coin) coin->SetScale(0.f);
  if (amountText) amountText->SetText("");
}

// The pop scales the inner coin while the flight scales the piece's own node, so the two tweens
// can overlap without overwriting each other.
void CoinCollectSc::Start() {
  if (!coin) return;
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(coin);
  s.Append(engine::Tweens::Scale(coin, POP_SCALE, POP_SECONDS));
  s.Append(engine::Tweens::Scale(coin, 1.f, POP_SECONDS));
}

// The pieces add up to `amount`, and zero or less gives none. The share is rounded down, so there
// can be more than ten: 19 has a share of 1 and flies as 19 pieces.
std::vector<int> CoinFlight::SplitReward(int amount) {
  std::vector<int> pieces;
  if (amount <= 0) return pieces;
  const int share = amount >= SPLIT_PIECES ? amount / SPLIT_PIECES : 1;
  int left = amount;
  while (left >= share) {
    pieces.push_back(share);
    left -= share;
  }
  if (left > 0) pieces.push_back(left);
  return pieces;
}

float CoinFlight::PayReward(CoinFlight* flight, engine::Node* coinIcon, int amount) {
  const std::vector<int> pieces = SplitReward(amount);
  if (flight) {
    // Pieces are children of the flight's node, so the icon's world position is converted to that
    // node's space; without an icon they start at its origin.
    const engine::Vec2 from = coinIcon ? flight->node()->WorldToLocal(coinIcon->WorldPosition()) : engine::Vec2{};
    for (int piece : pieces) flight->CollectCoinAt(from, piece);
  } else {
    // No counter to fly to: the coins are the player's all the same.
    UserData::AddCoin(amount);
  }
  // Matches the last landing when nothing was queued before: ten pieces give 1 + 10 * 0.1 = 2 s,
  // which is 0.9 s of gaps, 0.1 s of start delay and 1 s of flight.
  return SETTLE_BASE_SECONDS + SETTLE_PER_PIECE_SECONDS * static_cast<float>(pieces.size());
}

void CoinFlight::CollectCoinAt(engine::Vec2 position, int amount) {
  // Pieces leave one gap apart: a piece asked for within the gap of the last waits its turn.
  const int64_t now = Utils::CurrentTimeStampMilliSec();
  // The stored time may lie in the future, as it is the last departure booked. With 1000 stored
  // and now 1030, this piece leaves at 1100 (70 ms extra) and another asked for at once leaves at
  // 1200 (170 ms extra).
  const int64_t next = lastCoinCollectTime + coinCollectGap;
  int64_t extraMs = 0;
  if (next <= now) {
    lastCoinCollectTime = now;
  } else {
    lastCoinCollectTime = next;
    extraMs = next - now;
  }

  CoinCollectSc* piece = CoinCollectSc::Create(node(), position);
  piece->InitCoinItem(amount);
  engine::Node* target = counter_ ? counter_->Coin() : nullptr;
  if (!target) return;
  engine::Node* pieceNode = piece->node();
  // The piece may be destroyed before it lands, so the callback checks a weak reference.
  engine::WeakRef<CoinCollectSc> ref(piece);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(pieceNode);
  s.AppendInterval(static_cast<float>(extraMs) / kMillisPerSecond + START_DELAY);
  // The counter's position is read now, in world space; a later move of the counter does not bend
  // the flight.
  s.Append(engine::Tweens::Move(pieceNode, target->WorldPosition(), FLIGHT_SECONDS));
  s.Join(engine::Tweens::Scale(pieceNode, FLIGHT_END_SCALE, FLIGHT_SECONDS));
  s.AppendCallback([this, ref] {
    if (CoinCollectSc* p = ref.get()) CoinMoveComplete(p);
  });
}

void CoinFlight::CoinMoveComplete(CoinCollectSc* coin) {
  AudioManager::Instance().PlayCoinGet();
  // Paid before the counter is refreshed, since its label is written from the balance.
  UserData::AddCoin(coin->amountAdd);
  if (counter_) {
    counter_->RefreshCoinCount();
    counter_->ShowBurst();
  }
  coin->HideCoin();
  RemoveCoinObj(REMOVE_DELAY, coin);
}

// HideCoin has already shrunk the coin to nothing; the node itself goes after `delay`, unless
// something else destroyed it first.
void CoinFlight::RemoveCoinObj(float delay, CoinCollectSc* coin) {
  engine::WeakRef<engine::Node> ref(coin->node());
  engine::E().scheduler().After(this, delay, [ref] {
    if (engine::Node* n = ref.get()) n->Destroy();
  });
}
