/*
 * Runs one bottle whose contents are the live ball nodes under its ball layer; the queries recount
 * those nodes, so no colour list has to be kept in step. A move enters through MoveBallToTop on
 * the receiving bottle, which takes the ball over at once and starts its flight. The end of that
 * flight calls OnBallMoveComplete, which settles the slot, plays the effects and reports to the
 * controller. Balls in flight are listed in ballsMovingIn, and completion waits until that list is
 * empty. Create must build the views before InitBottle sizes and fills them.
 */
#include "ballsort/BottleSc.h"

#include <algorithm>

#include "ballsort/BallSc.h"
#include "ballsort/DataBallUtils.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/SortLevelInfo.h"
#include "ballsort/ThemeConfig.h"
#include "ballsort/UtilsBall.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/ParticleBurst.h"
#include "profile/Utils.h"
#include "ui/ParticlePresets.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"

namespace {

constexpr float kOpaque = 1.f;
constexpr float kHalf = 0.5f;

// The completion bursts: streamers thrown up out of the bottle's mouth, falling back.
constexpr int kStreamerCount = 26;
constexpr int kSparkCount = 14;

engine::Node* AddBurst(engine::Node* parent, const char* name, engine::Color sparkColor,
                       engine::Color streamerColor) {
  // The sparks sit on the burst node itself and the streamers on a named child, so
  // ShowBottleCompleteEffect can find the streamers and recolour them alone.
  engine::Node* node = parent->AddChild(name);
  node->AddComponent<engine::ParticleBurst>(ui::particles::Streamers(BottleSc::STREAMER_SPRITE, kSparkCount, sparkColor));
  engine::Node* streamers = node->AddChild(BottleSc::STREAMERS_NAME);
  streamers->AddComponent<engine::ParticleBurst>(
      ui::particles::Streamers(BottleSc::STREAMER_SPRITE, kStreamerCount, streamerColor));
  return node;
}

void RestartBursts(engine::Node* node) {
  for (const auto& c : node->components())
    if (auto* burst = dynamic_cast<engine::ParticleBurst*>(c.get())) burst->Restart();
  // The streamers live one level down, so restarting the top node's own components would replay
  // the sparks without them.
  for (const auto& child : node->children()) RestartBursts(child.get());
}

engine::NineSlice VerticalSlice(float top, float bottom) {
  engine::NineSlice s;
  s.top = top;
  s.bottom = bottom;
  return s;
}

// The day burst keeps its own colours whatever the bottle held.
constexpr uint32_t kDaySparkColor = 0x2F8CF0;
constexpr uint32_t kDayStreamerColor = 0xFFA630;

}  // namespace

float BottleSc::GlassHeight(int capacity) {
  return DEFAULT_GLASS_HEIGHT + static_cast<float>((capacity - DEFAULT_CAPACITY) * UtilsBall::BALL_SIZE);
}

engine::Vec2 BottleSc::SlotPosition(int capacity, int slot) {
  return {0.f, (static_cast<float>(slot) - static_cast<float>(capacity - 1) * kHalf) * UtilsBall::BALL_SIZE};
}

// This is 1.5 ball sizes above the top slot at any capacity: with four slots, 3 ball sizes above
// the centre against 1.5 for slot 3.
engine::Vec2 BottleSc::LiftedPosition(int capacity) {
  return {0.f, (1.f + static_cast<float>(capacity) * kHalf) * UtilsBall::BALL_SIZE};
}

// The glass grows around its centre, so its mouth rises by half the added height: a fifth slot
// adds one ball size to the glass and half a ball size to the cap's y.
engine::Vec2 BottleSc::CapPosition(int capacity) {
  return {0.f, CAP_REST_Y + static_cast<float>((capacity - DEFAULT_CAPACITY) * UtilsBall::BALL_SIZE) * kHalf};
}

// Halfway through the time the ball has covered an eighth of the way (0.5 cubed is 0.125), so it
// hangs first and then drops fast.
float BottleSc::MyLinearEase(float t01) { return t01 * t01 * t01; }

BottleSc* BottleSc::Create(engine::Node* parent, int index, GameBallSortController* controller) {
  engine::Node* node = parent->AddChild(NAME_PREFIX + std::to_string(index));
  BottleSc* b = node->AddComponent<BottleSc>();
  b->bottleIndex = index;
  b->gameController = controller;
  // The views come first because ApplyGeometry dereferences the images and burst nodes they
  // create. The geometry is for the default capacity until InitBottle sets another.
  b->BuildViews();
  b->ApplyGeometry();
  return b;
}

void BottleSc::BuildViews() {
  engine::Node* self = node();
  engine::Node* shadow = self->AddChild("Shadow");
  bottleShadow = shadow->AddComponent<engine::Image>(SHADOW_SPRITE);
  bottleShadow->SetNineSlice(VerticalSlice(SHADOW_SLICE_TOP, SHADOW_SLICE_BOTTOM));

  engine::Node* body = self->AddChild("Body");
  bottleContent = body->AddComponent<engine::Image>(BODY_SPRITE);
  bottleContent->SetNineSlice(VerticalSlice(BODY_SLICE_TOP, BODY_SLICE_BOTTOM));

  ballLayer = self->AddChild("BallLayer");

  engine::Node* glass = self->AddChild("Glass");
  bottle = glass->AddComponent<engine::Image>(GLASS_SPRITE);
  bottle->SetNineSlice(VerticalSlice(GLASS_SLICE_TOP, GLASS_SLICE_BOTTOM));

  engine::Node* capNode = self->AddChild("Cap");
  capNode->SetSize({CAP_WIDTH, CAP_HEIGHT});
  cap = capNode->AddComponent<engine::Image>(CAP_SPRITE);
  capNode->SetActive(false);

  completeParticleDark = AddBurst(self, "CompleteDark", engine::Color::White(), engine::Color::White());
  completeParticleWhite = AddBurst(self, "CompleteWhite", Utils::Hex2RgbColor(kDaySparkColor, kOpaque),
                                   Utils::Hex2RgbColor(kDayStreamerColor, kOpaque));
}

// Derives sizes and positions from capacity, so it has to run again whenever capacity changes. The
// balls are not moved here; ResetBalls places them.
void BottleSc::ApplyGeometry() {
  const float glassH = GlassHeight(capacity);
  bottle->node()->SetSize({BOTTLE_WIDTH, glassH});
  bottleContent->node()->SetSize({BODY_WIDTH, glassH + BODY_EXTRA_HEIGHT});
  bottleShadow->node()->SetSize({SHADOW_WIDTH, glassH + SHADOW_EXTRA_HEIGHT});
  node()->SetSize({BODY_WIDTH, glassH + BODY_EXTRA_HEIGHT});
  const engine::Vec2 capPos = CapPosition(capacity);
  cap->node()->SetPosition(capPos);
  completeParticleDark->SetPosition(capPos);
  completeParticleWhite->SetPosition(capPos);
}

void BottleSc::InitBottle(int index, int c, int themeId, const std::vector<int32_t>& balls, int lv) {
  // Capacity, theme and level are stored before ApplyGeometry and ResetBalls, which read them from
  // the fields.
  capacity = c;
  bottleIndex = index;
  theme = themeId;
  level = lv;
  ballsMovingIn.clear();
  IsSelected = false;
  node()->SetName(NAME_PREFIX + std::to_string(index));
  ApplyGeometry();
  ResetBalls(balls, false);
  UpdateDayNightMode();
}

void BottleSc::InitBottle(int index, int height, int themeId, int lv) {
  // A height of 3 gives three empty entries, from which ResetBalls creates no balls. The clamp
  // keeps a negative height from turning into a huge size_t.
  InitBottle(index, height, themeId, std::vector<int32_t>(static_cast<size_t>(std::max(height, 0)),
                                                          SortLevelInfo::EMPTY_SLOT),
             lv);
}

void BottleSc::ResetBalls(const std::vector<int32_t>& balls, bool animation) {
  // Balls() returns a separate list, so destroying nodes does not disturb this loop. Destroyed
  // nodes are skipped by the queries, so the old balls stop counting before the new ones are
  // added.
  for (BallSc* ball : Balls()) ball->node()->Destroy();
  ballsMovingIn.clear();
  // Entries beyond the capacity are ignored, and a list shorter than the capacity leaves the upper
  // slots empty.
  const int slots = std::min(static_cast<int>(balls.size()), capacity);
  for (int k = 0; k < slots; ++k) {
    const int32_t color = balls[static_cast<size_t>(k)];
    if (color == SortLevelInfo::EMPTY_SLOT) continue;
    BallSc* ball = BallSc::Create(ballLayer, k);
    ball->InitBlock(k, theme, color, capacity, level);
    ball->node()->SetPosition(SlotPosition(capacity, k));
    if (animation) {
      ball->node()->SetAlpha(0.f);
      engine::Tweens::Fade(ball->node(), 1.f, BALL_FADE_IN_DURATION);
    }
  }
  // A bottle that is dealt complete gets its cap at rest straight away, without bursts, sound or a
  // report to the controller.
  cap->node()->SetActive(IsBottleComplete());
  if (cap->node()->active()) cap->node()->SetPosition(CapPosition(capacity));
}

// --- queries -------------------------------------------------------------------------------

std::vector<BallSc*> BottleSc::Balls() const {
  std::vector<BallSc*> out;
  out.reserve(ballLayer->ChildCount());
  for (const auto& child : ballLayer->children()) {
    if (child->destroyed()) continue;
    if (auto* ball = child->GetComponent<BallSc>()) out.push_back(ball);
  }
  return out;
}

int BottleSc::BallCount() const {
  int n = 0;
  for (const auto& child : ballLayer->children())
    if (!child->destroyed() && child->GetComponent<BallSc>()) ++n;
  return n;
}

bool BottleSc::IsBottleEmpty() const { return BallCount() == 0; }

bool BottleSc::IsBottleFull() const { return BallCount() == capacity; }

bool BottleSc::HasBallMovingIn() const { return !ballsMovingIn.empty(); }

bool BottleSc::IsBottleComplete() const {
  if (!IsBottleFull() || HasBallMovingIn()) return false;
  const std::vector<BallSc*> balls = Balls();
  // With a capacity of 0 an empty bottle counts as full, so this check keeps front() off an empty
  // list and such a bottle from being complete.
  if (balls.empty()) return false;
  const int32_t color = balls.front()->colorType;
  return std::all_of(balls.begin(), balls.end(), [color](const BallSc* b) { return b->colorType == color; });
}

// Relies on the slots being filled from the bottom without gaps: if two balls had targets 0 and 2,
// the search for slot 1 would find nothing and GetTopColor would give NONE_COLOR.
BallSc* BottleSc::GetTopBall() const { return GetBallByPosition(BallCount() - 1); }

int BottleSc::GetTopColor() const {
  if (IsBottleEmpty()) return ALL_COLOR;
  const BallSc* top = GetTopBall();
  return top ? top->colorType : NONE_COLOR;
}

// Matches the slot a ball is heading for, not the one it last rested in, so a ball in flight is
// already found at its destination.
BallSc* BottleSc::GetBallByPosition(int pos) const {
  for (const auto& child : ballLayer->children()) {
    if (child->destroyed()) continue;
    auto* ball = child->GetComponent<BallSc>();
    if (ball && ball->TargetPosOfBottle == pos) return ball;
  }
  return nullptr;
}

std::vector<int32_t> BottleSc::SlotColors() const {
  std::vector<int32_t> slots(static_cast<size_t>(std::max(capacity, 0)), SortLevelInfo::EMPTY_SLOT);
  // A ball whose target lies outside the capacity is left out, which keeps the write inside the
  // vector.
  for (const BallSc* ball : Balls())
    if (ball->TargetPosOfBottle >= 0 && ball->TargetPosOfBottle < capacity)
      slots[static_cast<size_t>(ball->TargetPosOfBottle)] = ball->colorType;
  return slots;
}

// --- move rule -----------------------------------------------------------------------------

bool BottleSc::IsColorAccepted(int color) const {
  if (IsBottleFull()) return false;
  const int top = GetTopColor();
  if (top == ALL_COLOR) return true;
  // The NONE_COLOR test is needed besides the comparison: a caller passing on the top colour of a
  // bottle whose top ball was not found would otherwise match it here.
  return top != NONE_COLOR && color == top;
}

// A finished bottle is locked and gives up no ball. While its last ball is still flying in it does
// not count as complete yet.
bool BottleSc::CanBeSource() const { return !IsBottleComplete() && !IsBottleEmpty(); }

// --- selection and moves -------------------------------------------------------------------

void BottleSc::OnSelected() {
  AudioManager::Instance().PlayBallSelect();
  engine::Tweens::Kill(this);
  IsSelected = true;
  node()->SetAsLastSibling();
  if (BallSc* top = GetTopBall()) {
    // The tween carries the bottle as its id, so a later select or unselect can stop it, while
    // MoveBallToTop on another bottle stops it through the ball's node.
    engine::Tweens::LocalMove(top->node(), LiftedPosition(capacity), LIFT_DURATION)
        .SetEase(engine::Ease::OutBack, LIFT_OVERSHOOT)
        .SetId(this);
  }
}

void BottleSc::OnUnSelected(bool playSound, bool animation) {
  IsSelected = false;
  // A lift still running would pull the ball up again after it was put back, which matters most
  // for the instant placement below.
  engine::Tweens::Kill(this);
  if (playSound) AudioManager::Instance().PlayBallSelect();
  BallSc* top = GetTopBall();
  if (!top) return;
  const engine::Vec2 slot = SlotPosition(capacity, top->posInBottle);
  if (animation) {
    engine::Tweens::LocalMove(top->node(), slot, DROP_BACK_DURATION).SetEase(engine::Ease::OutExpo).SetId(this);
  } else {
    top->node()->SetPosition(slot);
  }
}

// Checks neither room nor colour; the caller must have asked CanBeDestination first. A null ball
// is ignored.
void BottleSc::MoveBallToTop(BallSc* ball) {
  if (!ball) return;
  // Must be read before SetParent, since the ball counts for this bottle once it is a child of the
  // layer. With two balls inside, the new one gets slot 2.
  const int slot = BallCount();
  ballsMovingIn.push_back(ball);
  ball->TargetPosOfBottle = slot;
  ball->NameAfterSlot(slot);
  engine::Node* ballNode = ball->node();
  // Whatever moved the ball so far (the source's lift) gives way to the flight.
  engine::Tweens::KillTarget(ballNode);
  engine::Tweens::Kill(ball);
  ballNode->SetParent(ballLayer, true);

  // The ball rises for 0.15 s and drops for 0.2 s, reaching the slot at 0.35 s; the punch then
  // runs until 0.85 s. The sound is placed by absolute time at 0.3 s, just before the landing, and
  // the ball counts as moving in until the punch ends.
  engine::Sequence& s = engine::Tweens::Sequence().SetId(ball).SetTarget(ballNode);
  s.Append(engine::Tweens::LocalMove(ballNode, LiftedPosition(capacity), FLY_UP_DURATION));
  s.Append(engine::Tweens::LocalMove(ballNode, SlotPosition(capacity, slot), FLY_DOWN_DURATION)
               .SetEase(engine::EaseFunction(&BottleSc::MyLinearEase)));
  s.Append(engine::Tweens::PunchPosition(ballNode, {0.f, LAND_PUNCH}, LAND_PUNCH_DURATION, LAND_PUNCH_VIBRATO,
                                         LAND_PUNCH_ELASTICITY));
  s.InsertCallback(LAND_SOUND_TIME, [] { AudioManager::Instance().PlayBallSelect(); });
  // ResetBalls may destroy the ball during its flight; the weak reference then gives null and the
  // landing is skipped.
  engine::WeakRef<BallSc> landed(ball);
  s.OnComplete([this, landed] {
    if (BallSc* b = landed.get()) OnBallMoveComplete(b);
  });
}

void BottleSc::OnBallMoveComplete(BallSc* ball) {
  // The slot is settled and the ball taken off the moving list before the completion test, which
  // fails as long as the list holds a ball.
  ball->posInBottle = ball->TargetPosOfBottle;
  ballsMovingIn.erase(std::remove(ballsMovingIn.begin(), ballsMovingIn.end(), ball), ballsMovingIn.end());

  // The landed ball and the run of its colour below it shine together.
  for (int k = ball->posInBottle; k >= 0; --k) {
    // With red, blue, blue from the bottom and a blue ball landing in slot 3, slots 3, 2 and 1
    // shine and the loop stops at the red one.
    BallSc* below = GetBallByPosition(k);
    if (!below || below->colorType != ball->colorType) break;
    below->ShineForMatch(0.f);
  }

  if (!HasBallMovingIn() && IsBottleComplete()) {
    ShowBottleCompleteEffect();
    if (gameController) gameController->OnBottleComplete(this);
  }
  // Sent for each landing, and after OnBottleComplete, so the controller already knows of a
  // completion when it handles the landing.
  if (gameController) gameController->OnBallMoveComplete();
}

void BottleSc::ShowBottleCompleteEffect() {
  if (DataBallUtils::darkMode) {
    BallSc* top = GetTopBall();
    const engine::Color color = ThemeConfig::GetBallColor(theme, top ? top->colorType : 0);
    if (engine::Node* streamers = completeParticleDark->FindChild(STREAMERS_NAME)) {
      if (auto* burst = streamers->GetComponent<engine::ParticleBurst>()) {
        burst->settings().startColor = color;
        // The end colour keeps the ball's red, green and blue and drops alpha to 0, so the
        // streamers fade out without changing hue. The settings are written before the restart so
        // the new burst uses them.
        burst->settings().endColor = engine::Color(color.r, color.g, color.b, 0.f);
      }
    }
    RestartBursts(completeParticleDark);
  } else {
    RestartBursts(completeParticleWhite);
  }

  engine::Node* capNode = cap->node();
  engine::Tweens::KillTarget(capNode);
  const engine::Vec2 rest = CapPosition(capacity);
  capNode->SetActive(true);
  // The cap is active from the start, hovering 50 units above its rest. It waits 0.4 s and falls
  // for 0.2 s, so its sound comes at 0.6 s; with four slots it goes from y 310 to 260.
  capNode->SetPosition({rest.x, rest.y + CAP_DROP_HEIGHT});
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(capNode);
  s.AppendInterval(CAP_DROP_DELAY);
  s.Append(engine::Tweens::LocalMove(capNode, rest, CAP_DROP_DURATION));
  s.AppendCallback([] { AudioManager::Instance().PlayPutCapOn(); });

  AudioManager::Instance().PlayBottleComplete();
}

// Hides the cap but does not show it. The drop is killed first, so a cap still on its way neither
// moves on nor plays its sound.
void BottleSc::RefreshCompleteState() {
  if (IsBottleComplete()) return;
  engine::Tweens::KillTarget(cap->node());
  cap->node()->SetActive(false);
}

bool BottleSc::IsCapShown() const { return cap->node()->active(); }

// --- look ----------------------------------------------------------------------------------

void BottleSc::ShowShadow(bool show) {
  for (BallSc* ball : Balls()) ball->ShowShadow(show);
}

void BottleSc::UpdateBallTheme() {
  for (BallSc* ball : Balls()) ball->UpdateTheme();
}

void BottleSc::UpdateColorBlindMode() {
  for (BallSc* ball : Balls()) ball->UpdateColorBlindMode();
}

void BottleSc::UpdateDayNightMode() {
  bottle->SetColor(Utils::Hex2RgbColor(DataBallUtils::darkMode ? GLASS_COLOR_NIGHT : GLASS_COLOR_DAY, kOpaque));
}

// --- touch ---------------------------------------------------------------------------------

engine::Rect BottleSc::HitRect() const {
  // The area runs from the foot of the body to the upper edge of a lifted ball, so it is not
  // symmetric about the bottle and its centre is computed from both ends. Its width is 160 + 16 =
  // 176, 8 units extra on each side.
  const float bottom = -(GlassHeight(capacity) + BODY_EXTRA_HEIGHT) * kHalf;
  const float top = LiftedPosition(capacity).y + UtilsBall::BALL_SIZE * kHalf;
  return {{0.f, (top + bottom) * kHalf}, {BODY_WIDTH + HIT_EXTRA_WIDTH, top - bottom}};
}

bool BottleSc::HitTest(engine::Vec2 worldPoint) const {
  return HitRect().Contains(node()->WorldToLocal(worldPoint));
}

void BottleSc::OnPointerDown(const engine::PointerEvent& /*e*/) {
  if (gameController) gameController->OnTouchBottle(this);
}
