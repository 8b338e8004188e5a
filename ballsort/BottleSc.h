#pragma once
// One bottle of the Ball Sort board. The board lives in the views: the balls of a bottle are
// the children of its ball layer, each resting in (or flying to) one slot. The bottle answers
// the questions of the move rule, lifts its top ball when selected, receives the ball another
// bottle gives up, plays the landing and completion effects and reports landings and its
// completion to the controller.
//
// A ball sent to a bottle counts for it from the moment it is sent (for fullness and for the
// top ball), so moves can be chained while balls are still flying.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Node;
class ParticleBurst;
}  // namespace engine

class BallSc;
class GameBallSortController;

class BottleSc : public engine::Component {
 public:
  // Top colour of an empty bottle (it accepts any colour) and of a bottle whose top ball
  // cannot be found (it accepts none).
  static constexpr int32_t ALL_COLOR = -1;
  static constexpr int32_t NONE_COLOR = -2;

  // --- geometry, design units relative to the bottle's centre, y up
  static constexpr float BOTTLE_WIDTH = 144.f;  // the glass
  static constexpr int DEFAULT_CAPACITY = 4;
  static constexpr float DEFAULT_GLASS_HEIGHT = 540.f;  // for four slots
  static constexpr float BODY_WIDTH = 160.f;
  static constexpr float BODY_EXTRA_HEIGHT = 40.f;
  static constexpr float SHADOW_WIDTH = 160.f;
  static constexpr float SHADOW_EXTRA_HEIGHT = 42.f;
  static constexpr float CAP_REST_Y = 260.f;  // for four slots
  static constexpr float CAP_WIDTH = 170.f;
  static constexpr float CAP_HEIGHT = 80.f;
  // Presses a little beside the glass and on the lifted ball still count as this bottle.
  static constexpr float HIT_EXTRA_WIDTH = 16.f;

  // --- timings
  static constexpr float LIFT_DURATION = 0.15f;
  static constexpr float LIFT_OVERSHOOT = 1.1f;
  static constexpr float DROP_BACK_DURATION = 0.1f;
  static constexpr float FLY_UP_DURATION = 0.15f;
  static constexpr float FLY_DOWN_DURATION = 0.2f;
  static constexpr float LAND_PUNCH = 60.f;
  static constexpr float LAND_PUNCH_DURATION = 0.5f;
  static constexpr int LAND_PUNCH_VIBRATO = 15;
  static constexpr float LAND_PUNCH_ELASTICITY = 0.f;
  static constexpr float LAND_SOUND_TIME = 0.3f;
  static constexpr float BALL_FADE_IN_DURATION = 0.5f;
  static constexpr float CAP_DROP_HEIGHT = 50.f;
  static constexpr float CAP_DROP_DELAY = 0.4f;
  static constexpr float CAP_DROP_DURATION = 0.2f;

  // --- glass colours of the night and day looks
  static constexpr uint32_t GLASS_COLOR_NIGHT = 0xEAEAEA;
  static constexpr uint32_t GLASS_COLOR_DAY = 0x797979;

  // --- art
  static constexpr const char* GLASS_SPRITE = "Images/game_zandrel/bottle_glass";
  static constexpr const char* BODY_SPRITE = "Images/game_zandrel/bottle_body";
  static constexpr const char* SHADOW_SPRITE = "Images/game_zandrel/bottle_shadow";
  static constexpr const char* CAP_SPRITE = "Images/game_zandrel/bottle_cap";
  static constexpr const char* STREAMER_SPRITE = "Images/game_zandrel/streamer";
  // Vertical slice borders of the glass, in the sprite's own units: the rim and the rounded
  // bottom keep their shape while the tube stretches with the capacity.
  static constexpr float GLASS_SLICE_TOP = 48.f;
  static constexpr float GLASS_SLICE_BOTTOM = 72.f;
  static constexpr float BODY_SLICE_TOP = 56.f;
  static constexpr float BODY_SLICE_BOTTOM = 80.f;
  static constexpr float SHADOW_SLICE_TOP = 56.f;
  static constexpr float SHADOW_SLICE_BOTTOM = 80.f;

  static constexpr const char* NAME_PREFIX = "Bottle";
  static constexpr const char* STREAMERS_NAME = "Streamers";

  static float GlassHeight(int capacity);
  static engine::Vec2 SlotPosition(int capacity, int slot);
  static engine::Vec2 LiftedPosition(int capacity);
  static engine::Vec2 CapPosition(int capacity);
  // The cubic ease-in of the drop into the slot: t^3 / d^3 on normalised time.
  static float MyLinearEase(float t01);

  // Builds a bottle (its node and views) under `parent`, named "Bottle" + index.
  static BottleSc* Create(engine::Node* parent, int index, GameBallSortController* controller);

  // --- parts
  GameBallSortController* gameController = nullptr;
  engine::Image* bottleContent = nullptr;
  engine::Image* bottle = nullptr;
  engine::Image* bottleShadow = nullptr;
  engine::Image* cap = nullptr;
  engine::Node* ballLayer = nullptr;
  engine::Node* completeParticleDark = nullptr;
  engine::Node* completeParticleWhite = nullptr;

  // --- state
  std::vector<BallSc*> ballsMovingIn;
  int32_t capacity = DEFAULT_CAPACITY;
  int32_t bottleIndex = 0;
  int32_t theme = 1;
  int32_t level = 1;
  bool IsSelected = false;


  void InitBottle(int index, int c, int themeId, const std::vector<int32_t>& balls, int lv);
  // An empty bottle of `height` slots.
  void InitBottle(int index, int height, int themeId, int lv);
  void ResetBalls(const std::vector<int32_t>& balls, bool animation);

  // --- queries
  // The balls of this bottle, flying-in ones included, in child order.
  std::vector<BallSc*> Balls() const;
  int BallCount() const;
  bool IsBottleEmpty() const;
  bool IsBottleFull() const;
  bool HasBallMovingIn() const;
  bool IsBottleComplete() const;
  int GetTopColor() const;
  BallSc* GetTopBall() const;
  BallSc* GetBallByPosition(int pos) const;
  int GetBottleIndex() const { return bottleIndex; }
  // Colour ids bottom to top, flying-in balls at the slot they are flying to (-1 for a slot
  // no ball rests in or flies to).
  std::vector<int32_t> SlotColors() const;

  // --- move rule
  bool IsColorAccepted(int color) const;
  bool CanBeDestination(int color) const { return IsColorAccepted(color); }
  bool CanBeSource() const;

  // --- selection and moves
  void OnSelected();
  void OnUnSelected(bool playSound, bool animation);
  // Called on the destination: `ball` (still shown where it was) flies into the next slot.
  void MoveBallToTop(BallSc* ball);
  void OnBallMoveComplete(BallSc* ball);
  void ShowBottleCompleteEffect();
  // Hides the cap once the bottle is no longer complete (a ball was taken back out).
  void RefreshCompleteState();
  bool IsCapShown() const;

  // --- look
  void ShowShadow(bool show);
  void UpdateBallTheme();
  void UpdateColorBlindMode();
  void UpdateDayNightMode();

  // --- touch
  bool HandlesPointer() const override { return true; }
  bool HitTest(engine::Vec2 worldPoint) const override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  // The area a tap picks this bottle in, in the bottle's own space (the keyboard's focus ring
  // marks it).
  engine::Rect HitRect() const;

 private:
  void BuildViews();
  void ApplyGeometry();
};
