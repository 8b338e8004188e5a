#pragma once
// The coin payout of every scene: a handful of gems burst out over a glow, hang for a moment
// and fly into the scene's coin counter, each paying its share of the bonus as it lands
// (IGameCallback::AddCoinAmount). After the last gem the scene hears OnCoinBonusComplete and
// the dialog is gone.
//
// A scene opens it with DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, ads).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class IGameCallback;

class DialogCoinBonus final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "DialogCoinBonus";
  static constexpr const char* BURST_IMAGE_NAME = "burstImage";
  static constexpr const char* GEM_LIST_NAME = "gemList";
  static constexpr const char* COUNT_LABEL_NAME = "countLabel";
  // The transparency group of the label and its shadow.
  static constexpr const char* COUNT_GROUP_NAME = "countGroup";
  static constexpr const char* COUNT_SHADOW_NAME = "Shadow";

  // Gems: fewer for small bonuses. The gems of gemList are named "1" .. MAX_GEMS.
  static constexpr int MAX_GEMS = 8;
  static constexpr int GEMS_SMALL = 6;
  static constexpr int GEMS_LARGE = 8;
  // A bonus below this uses GEMS_SMALL gems.
  static constexpr int LARGE_BONUS_FROM = 50;
  // Every gem carries at least this much (trailing gems of small bonuses may carry 0).
  static constexpr int MIN_GEM_VALUE = 1;

  // The timeline of gem i (1-based): waits (i - 1) x GEM_STAGGER, pops in, holds, then flies.
  static constexpr float GEM_STAGGER = 0.05f;
  static constexpr float GEM_APPEAR_SECONDS = 0.3f;
  static constexpr float GEM_HOLD_SECONDS = 1.f;
  static constexpr float GEM_FLY_SECONDS = 0.5f;
  // Size a gem shrinks to on its way into the counter.
  static constexpr engine::Vec2 GEM_FLY_SIZE{120.f, 120.f};
  // The glow swells past full size, then shrinks away with a back-swing.
  static constexpr float GLOW_PEAK_SCALE = 1.1f;
  static constexpr float GLOW_GROW_SECONDS = 0.4f;
  static constexpr float GLOW_SHRINK_SECONDS = 1.1f;
  // The label fades after LABEL_FADE_BASE + (gems - 1) x GEM_STAGGER seconds.
  static constexpr float LABEL_FADE_BASE = 0.3f + 1.0f;
  static constexpr float LABEL_FADE_SECONDS = 0.3f;

  // Look, in design units: where the gems hang (a ring around the centre), their size there,
  // the glow and the label.
  static constexpr float GEM_SIZE = 150.f;
  static constexpr float GEM_RING_RADIUS = 190.f;
  static constexpr float GEM_TILT_DEGREES = 18.f;
  static constexpr float GLOW_SIZE = 760.f;
  static constexpr float GLOW_SPIN_DEGREES_PER_SECOND = 40.f;
  static constexpr float LABEL_Y = -330.f;
  static constexpr float LABEL_FONT_SIZE = 110.f;
  static constexpr const char* LABEL_PREFIX = "+";
  static constexpr engine::Vec2 LABEL_SHADOW_OFFSET{5.f, -7.f};
  static constexpr engine::Color LABEL_SHADOW_COLOR{0.f, 0.f, 0.f, 0.45f};

  // How a bonus is split: the number of gems, and each gem's value in gem order. The values
  // always add up to exactly coinAmount.
  static int GemCount(int coinAmount);
  static std::vector<int> SplitGemValues(int coinAmount);

  // Builds the dialog (named NODE_NAME) on a scene's dialog layer.
  static DialogCoinBonus* Create(engine::Node* dialogLayer);

  engine::Node* burstImage = nullptr;
  engine::Node* gemList = nullptr;
  engine::Label* countLabel = nullptr;
  engine::Node* countGroup = nullptr;
  engine::Label* countShadow = nullptr;
  bool showAds = false;
  IGameCallback* dialogCb = nullptr;

  // Plays the payout of `coinAmount` to `cb`'s coin counter.
  void ShowBonus(IGameCallback* cb, int coinAmount, bool showAdsOnComplete);

  // Every gem and the glow at scale zero, the label empty.
  void Awake() override;

 private:
  void OnGemLanded(engine::Node* gem, int value, bool last);
};
