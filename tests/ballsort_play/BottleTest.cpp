// Bottles and balls: geometry, the move rule, landing, the shine run and the completion effect.
#include "tests/ballsort_play/BallSortFixture.h"

#include "ballsort/ThemeConfig.h"
#include "engine/views/Image.h"
#include "engine/views/ParticleBurst.h"

namespace {

class BottleTest : public BallSortTest {};

struct Geometry {
  int capacity;
  float bottomSlotY, topSlotY, liftedY, capY, glassHeight;
};

TEST_F(BottleTest, GeometryFollowsTheCapacity) {
  const Geometry table[] = {
      {4, -180.f, 180.f, 360.f, 260.f, 540.f},
      {5, -240.f, 240.f, 420.f, 320.f, 660.f},
      {7, -360.f, 360.f, 540.f, 440.f, 900.f},
  };
  OpenBallSort(4);
  WaitPlayable();
  for (const Geometry& g : table) {
    SCOPED_TRACE(g.capacity);
    EXPECT_FLOAT_EQ(BottleSc::SlotPosition(g.capacity, 0).y, g.bottomSlotY);
    EXPECT_FLOAT_EQ(BottleSc::SlotPosition(g.capacity, g.capacity - 1).y, g.topSlotY);
    EXPECT_FLOAT_EQ(BottleSc::LiftedPosition(g.capacity).y, g.liftedY);
    EXPECT_FLOAT_EQ(BottleSc::CapPosition(g.capacity).y, g.capY);
    // A bottle built at that height carries those sizes.
    BottleSc* b = BottleSc::Create(C()->views.bottleLayer, 99, C());
    b->InitBottle(99, g.capacity, 1, 5);
    EXPECT_EQ(b->bottle->node()->size(), engine::Vec2(BottleSc::BOTTLE_WIDTH, g.glassHeight));
    EXPECT_EQ(b->bottleContent->node()->size(), engine::Vec2(160.f, g.glassHeight + 40.f));
    EXPECT_EQ(b->bottleShadow->node()->size(), engine::Vec2(160.f, g.glassHeight + 42.f));
    EXPECT_FLOAT_EQ(b->cap->node()->position().y, g.capY);
    b->node()->Destroy();
  }
  EXPECT_FLOAT_EQ(BottleSc::MyLinearEase(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(BottleSc::MyLinearEase(1.f), 1.f);
}

// 0 (1,1,1,1) complete | 1 (2,1,1) | 2 (1,1,1) | 3 (1) | 4 empty
constexpr const char* kBoard = "0,4,5;1,1,1,1,2,1,1,-1,1,1,1,-1,1,-1,-1,-1";

TEST_F(BottleTest, MoveRuleCapShineAndCompletion) {
  PlayCustomLevel(kBoard);
  BottleSc* complete = Bottle(0);
  BottleSc* mixed = Bottle(1);
  BottleSc* oneColour = Bottle(2);
  BottleSc* empty = Bottle(4);

  // A level that starts with a complete bottle shows its cap at once.
  EXPECT_TRUE(complete->IsBottleComplete());
  EXPECT_TRUE(complete->IsCapShown());
  EXPECT_FALSE(complete->CanBeSource());
  EXPECT_FALSE(complete->IsColorAccepted(1));
  // Empty: any colour, top colour "all".
  EXPECT_EQ(empty->GetTopColor(), BottleSc::ALL_COLOR);
  EXPECT_TRUE(empty->IsColorAccepted(1));
  EXPECT_TRUE(empty->IsColorAccepted(7));
  EXPECT_FALSE(empty->CanBeSource());
  // One colour but not full: not complete, a source, and it takes only its colour.
  EXPECT_FALSE(oneColour->IsBottleComplete());
  EXPECT_TRUE(oneColour->CanBeSource());
  EXPECT_FALSE(oneColour->IsCapShown());
  EXPECT_TRUE(oneColour->IsColorAccepted(1));
  EXPECT_FALSE(oneColour->IsColorAccepted(2));

  // The landed 1 and the run of 1s below it shine; the 2 at the bottom does not.
  PlayMove(3, 1);
  EXPECT_TRUE(mixed->GetBallByPosition(3)->IsShining());
  EXPECT_TRUE(mixed->GetBallByPosition(2)->IsShining());
  EXPECT_TRUE(mixed->GetBallByPosition(1)->IsShining());
  EXPECT_FALSE(mixed->GetBallByPosition(0)->IsShining());
  Run(BallSc::SHINE_DURATION + 0.1);
  EXPECT_FALSE(mixed->GetBallByPosition(3)->IsShining());

  // Full as soon as its last ball is sent, though not complete until it lands.
  engine::EventLog::Clear();
  TapBottle(1);
  TapBottle(2);
  EXPECT_TRUE(oneColour->HasBallMovingIn());
  EXPECT_TRUE(oneColour->IsBottleFull());
  EXPECT_FALSE(oneColour->IsColorAccepted(1));
  EXPECT_FALSE(oneColour->IsBottleComplete());
  EXPECT_EQ(oneColour->GetTopBall()->TargetPosOfBottle, 3);
  WaitNoFlight();
  EXPECT_TRUE(oneColour->IsBottleComplete());
  EXPECT_EQ(oneColour->GetTopBall()->posInBottle, 3);
  EXPECT_FALSE(State()["levelComplete"]);

  // Night completion: the streamers take the bottle's colour; the cap drops on after 0.4 s.
  auto* streamers = oneColour->completeParticleDark->FindChild(BottleSc::STREAMERS_NAME)->GetComponent<engine::ParticleBurst>();
  EXPECT_EQ(streamers->settings().startColor, ThemeConfig::GetBallColor(1, 1));
  EXPECT_GT(streamers->particleCount(), 0);
  EXPECT_EQ(oneColour->completeParticleWhite->GetComponent<engine::ParticleBurst>()->particleCount(), 0);
  EXPECT_TRUE(oneColour->IsCapShown());
  Run(0.7);
  EXPECT_FLOAT_EQ(oneColour->cap->node()->position().y, BottleSc::CapPosition(4).y);
  const nlohmann::json log = engine::EventLog::Drain();
  EXPECT_EQ(CountEvents(log, "sounds", "bottle_complete"), 1);
  EXPECT_EQ(CountEvents(log, "sounds", "put_cap_on"), 1);

  // Taking a ball back out (as an undo does) takes the cap off.
  empty->MoveBallToTop(oneColour->GetTopBall());
  oneColour->RefreshCompleteState();
  EXPECT_FALSE(oneColour->IsCapShown());
}

TEST_F(BottleTest, DayCompletionPlaysTheWhiteBurst) {
  store_.SetInt(DataBallUtils::KEY_DARK_MODE, DataBallUtils::FLAG_OFF);
  PlayCustomLevel("0,4,3;1,1,1,-1,1,-1,-1,-1,2,2,2,2");
  PlayMove(1, 0);
  BottleSc* b = Bottle(0);
  ASSERT_TRUE(b->IsBottleComplete());
  EXPECT_GT(b->completeParticleWhite->GetComponent<engine::ParticleBurst>()->particleCount(), 0);
  EXPECT_EQ(b->completeParticleDark->GetComponent<engine::ParticleBurst>()->particleCount(), 0);
}

}  // namespace
