#include "dialogs/DialogCoinBonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/IGameCallback.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFullTurn = 360.f;
// The first gem hangs straight above the centre; the others follow round the ring.
constexpr float kFirstGemAngle = 90.f;
constexpr float kLabelPopFrom = 0.6f;
constexpr float kLabelPopSeconds = 0.3f;

engine::Vec2 RingPosition(int index, int count) {
  const float degrees = kFirstGemAngle - kFullTurn * static_cast<float>(index) / static_cast<float>(count);
  const float rad = degrees * kPi / 180.f;
  return {std::cos(rad) * DialogCoinBonus::GEM_RING_RADIUS, std::sin(rad) * DialogCoinBonus::GEM_RING_RADIUS};
}

// Alternate tilts, so that the gems straighten up as they fly.
float GemTilt(int index) { return (index % 2 == 0 ? 1.f : -1.f) * DialogCoinBonus::GEM_TILT_DEGREES; }

}  // namespace

int DialogCoinBonus::GemCount(int coinAmount) { return coinAmount < LARGE_BONUS_FROM ? GEMS_SMALL : GEMS_LARGE; }

std::vector<int> DialogCoinBonus::SplitGemValues(int coinAmount) {
  const int gems = GemCount(coinAmount);
  // One more than the even share, so that the gems before the last always cover the bonus and
  // the last takes what is left.
  const int perGem = std::max(MIN_GEM_VALUE, coinAmount / gems + 1);
  std::vector<int> values;
  values.reserve(gems);
  int remaining = coinAmount;
  for (int i = 0; i < gems; ++i) {
    const int value = std::min(perGem, remaining);
    values.push_back(value);
    remaining -= value;
  }
  return values;
}

DialogCoinBonus* DialogCoinBonus::Create(engine::Node* dialogLayer) {
  const engine::Vec2 screen{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  engine::Node* root = ui::AddNode(dialogLayer, NODE_NAME, {}, screen);

  ui::AddImage(root, BURST_IMAGE_NAME, ui::sprites::kGlow, {}, {GLOW_SIZE, GLOW_SIZE});
  engine::Node* gems = ui::AddNode(root, GEM_LIST_NAME);
  for (int i = 0; i < MAX_GEMS; ++i) {
    engine::Image* gem = ui::AddImage(gems, std::to_string(i + 1), ui::sprites::kGem, RingPosition(i, MAX_GEMS),
                                      {GEM_SIZE, GEM_SIZE});
    gem->SetPreserveAspect(true);
    gem->node()->SetRotation(GemTilt(i));
  }
  // The label fades as a group with its shadow, which keeps it readable over any screen.
  engine::Node* group = ui::AddNode(root, COUNT_GROUP_NAME, {0.f, LABEL_Y});
  const engine::Vec2 box{screen.x, LABEL_FONT_SIZE * 1.5f};
  ui::AddLabel(group, COUNT_SHADOW_NAME, "", LABEL_FONT_SIZE, LABEL_SHADOW_OFFSET, box, LABEL_SHADOW_COLOR);
  ui::AddLabel(group, COUNT_LABEL_NAME, "", LABEL_FONT_SIZE, {}, box, ui::palette::kGold);

  // Added last: waking, it finds the parts above by name.
  return root->AddComponent<DialogCoinBonus>();
}

void DialogCoinBonus::Awake() {
  burstImage = node()->FindChild(BURST_IMAGE_NAME);
  gemList = node()->FindChild(GEM_LIST_NAME);
  countGroup = node()->FindChild(COUNT_GROUP_NAME);
  engine::Node* label = countGroup ? countGroup->FindChild(COUNT_LABEL_NAME) : nullptr;
  countLabel = label ? label->GetComponent<engine::Label>() : nullptr;
  engine::Node* shadow = countGroup ? countGroup->FindChild(COUNT_SHADOW_NAME) : nullptr;
  countShadow = shadow ? shadow->GetComponent<engine::Label>() : nullptr;
  if (gemList)
    for (const auto& gem : gemList->children()) gem->SetScale(0.f);
  if (burstImage) burstImage->SetScale(0.f);
  if (countLabel) countLabel->SetText("");
  if (countShadow) countShadow->SetText("");
}

void DialogCoinBonus::ShowBonus(IGameCallback* cb, int coinAmount, bool showAdsOnComplete) {
  AudioManager::Instance().PlayCoinShow();
  showAds = showAdsOnComplete;
  dialogCb = cb;

  const std::vector<int> values = SplitGemValues(coinAmount);
  const int gems = static_cast<int>(values.size());
  const std::string countText = LABEL_PREFIX + std::to_string(coinAmount);
  if (countLabel) countLabel->SetText(countText);
  if (countShadow) countShadow->SetText(countText);

  // The gems fly to the counter's coin; a scene without a counter gets them at the top.
  engine::Vec2 target{0.f, LayoutUtils::RealHeight() * 0.5f};
  if (engine::Node* counter = cb ? cb->GetCoinItem() : nullptr) {
    engine::Node* coin = counter->FindChild(CoinItem::COIN_NAME);
    target = (coin ? coin : counter)->WorldPosition();
  }

  for (int i = 0; i < MAX_GEMS && gemList; ++i) {
    engine::Node* gem = gemList->FindChild(std::to_string(i + 1));
    if (!gem) continue;
    if (i >= gems) {
      gem->SetActive(false);
      continue;
    }
    // The ring is spread over the gems in use, so six gems stand as evenly as eight.
    gem->SetPosition(RingPosition(i, gems));
    gem->SetRotation(GemTilt(i));
    gem->SetSize({GEM_SIZE, GEM_SIZE});
    const int value = values[i];
    const bool last = i == gems - 1;
    engine::Sequence& s = engine::Tweens::Sequence();
    s.SetTarget(gem);
    s.AppendInterval(static_cast<float>(i) * GEM_STAGGER);
    s.Append(engine::Tweens::Scale(gem, 1.f, GEM_APPEAR_SECONDS).SetEase(engine::Ease::OutBack));
    s.AppendInterval(GEM_HOLD_SECONDS);
    s.AppendCallback([] { AudioManager::Instance().PlayCoinMove(); });
    s.Append(engine::Tweens::Size(gem, GEM_FLY_SIZE, GEM_FLY_SECONDS));
    s.Join(engine::Tweens::Rotate(gem, 0.f, GEM_FLY_SECONDS));
    s.Join(engine::Tweens::Move(gem, target, GEM_FLY_SECONDS));
    s.OnComplete([this, gem, value, last] { OnGemLanded(gem, value, last); });
  }

  if (burstImage) {
    engine::Sequence& glow = engine::Tweens::Sequence();
    glow.SetTarget(burstImage);
    glow.Append(engine::Tweens::Scale(burstImage, GLOW_PEAK_SCALE, GLOW_GROW_SECONDS).SetEase(engine::Ease::OutBack));
    glow.Append(engine::Tweens::Scale(burstImage, 0.f, GLOW_SHRINK_SECONDS).SetEase(engine::Ease::InBack));
    // A slow turn keeps the light alive while it shows.
    engine::Tweens::Rotate(burstImage, -kFullTurn, kFullTurn / GLOW_SPIN_DEGREES_PER_SECOND,
                           engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetRelative();
  }

  if (countGroup) {
    engine::Node* label = countGroup;
    label->SetAlpha(1.f);
    label->SetScale(kLabelPopFrom);
    engine::Tweens::Scale(label, 1.f, kLabelPopSeconds).SetEase(engine::Ease::OutBack);
    engine::Sequence& fade = engine::Tweens::Sequence();
    fade.SetTarget(label);
    fade.AppendInterval(LABEL_FADE_BASE + static_cast<float>(gems - 1) * GEM_STAGGER);
    fade.Append(engine::Tweens::Fade(label, 0.f, LABEL_FADE_SECONDS));
  }
}

void DialogCoinBonus::OnGemLanded(engine::Node* gem, int value, bool last) {
  // The gem has gone into the counter's coin.
  gem->SetActive(false);
  AudioManager::Instance().PlayCoinGet();
  CommonUtils::VibrateShort();
  if (dialogCb) dialogCb->AddCoinAmount(value);
  if (!last) return;
  if (dialogCb) dialogCb->OnCoinBonusComplete(showAds);
  node()->Destroy();
}
