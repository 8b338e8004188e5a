// Particle bursts on the virtual clock.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/ParticleBurst.h"

namespace {

using engine::E;

constexpr float kFrame = 1.f / 60.f;

class ParticleTest : public ::testing::Test {
 protected:
  // The engine is shared by all tests in the process, so it is reset on both sides: no burst or
  // clock time carries over from one test to another.
  void SetUp() override { E().Reset(); }
  void TearDown() override { E().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) E().Tick(kFrame);
  }
  // Settings are taken by value, so a test can go on changing its own copy and make a second burst
  // from it.
  static engine::ParticleBurst* Make(engine::ParticleSettings s) {
    return E().overlayRoot()->AddChild("Burst")->AddComponent<engine::ParticleBurst>(std::move(s));
  }
};

TEST_F(ParticleTest, ABurstEmitsItsCountAndEveryParticleDiesWithinItsLifetime) {
  engine::ParticleSettings s;
  s.burstCount = 25;
  s.lifetimeMin = 0.4f;
  s.lifetimeMax = 0.8f;
  auto* burst = Make(s);
  EXPECT_FALSE(burst->alive());
  burst->Play();
  EXPECT_EQ(burst->particleCount(), 25);
  for (const auto& p : burst->particles()) {
    EXPECT_GE(p.lifetime, 0.4f);
    EXPECT_LE(p.lifetime, 0.8f);
  }
  Frames(23);  // 0.383 s: younger than the shortest life
  EXPECT_EQ(burst->particleCount(), 25);
  Frames(26);  // 0.817 s: older than the longest
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_TRUE(burst->alive());  // still within its emission time (1 s by default)
  // 61 frames in all, 1.017 s: just past the emission time, with a frame to spare for rounding.
  Frames(12);
  EXPECT_FALSE(burst->alive());
}

TEST_F(ParticleTest, RestartClearsTheLiveOnesAndStopLetsThemFinish) {
  engine::ParticleSettings s;
  s.burstCount = 10;
  s.lifetimeMin = s.lifetimeMax = 1.f;
  auto* burst = Make(s);
  burst->Play();
  // Half of the 1 s life, so the old ten are still alive at the restart; 20 afterwards would mean
  // they were kept.
  Frames(30);
  burst->Restart();
  EXPECT_EQ(burst->particleCount(), 10);
  EXPECT_FLOAT_EQ(burst->particles()[0].age, 0.f);
  burst->SetEmitting(false);
  EXPECT_FALSE(burst->emitting());
  EXPECT_EQ(burst->particleCount(), 10);
  burst->SetEmitting(true);  // off and on: a fresh burst
  EXPECT_EQ(burst->particleCount(), 10);
  burst->Stop(true);
  EXPECT_EQ(burst->particleCount(), 0);
}

TEST_F(ParticleTest, RateEmitsForTheDurationOnlyAndTheCapHolds) {
  engine::ParticleSettings s;
  s.burstCount = 0;
  s.emissionRate = 30.f;
  s.duration = 1.f;
  // Longer than the 2 s run, so no particle dies and the count is everything emitted.
  s.lifetimeMin = s.lifetimeMax = 5.f;
  auto* burst = Make(s);
  burst->Play();
  // Twice the duration: 30 per second gives 30 if emission ends after 1 s, 60 if it does not.
  Frames(120);
  EXPECT_NEAR(burst->particleCount(), 30, 1);
  EXPECT_FALSE(burst->emitting());

  // The rate and lifetime carry over. Looping for 2 s would give about 60, so 12 can only come
  // from the cap.
  s.maxParticles = 12;
  s.looping = true;
  auto* capped = Make(s);
  capped->Play();
  Frames(120);
  EXPECT_EQ(capped->particleCount(), 12);
  EXPECT_TRUE(capped->emitting());
}

TEST_F(ParticleTest, GravityPullsAndMotionFollowsSpeed) {
  engine::ParticleSettings s;
  s.burstCount = 1;
  // Equal limits and no spread leave nothing to chance, so the path can be worked out.
  s.speedMin = s.speedMax = 600.f;
  s.directionDegrees = 90.f;
  s.spreadDegrees = 0.f;
  s.gravity = {0.f, -1200.f};
  s.lifetimeMin = s.lifetimeMax = 2.f;
  auto* burst = Make(s);
  burst->Play();
  Frames(30);  // half a second: up at 600/s against 1200/s^2 is at its highest
  const auto& p = burst->particles().at(0);
  EXPECT_NEAR(p.velocity.y, 0.f, 25.f);
  // 600 * 0.5 - 1200 * 0.5^2 / 2 = 150. Stepping by frames may miss that by about 5, and one frame
  // changes the velocity by 20, hence the tolerances.
  EXPECT_NEAR(p.position.y, 150.f, 12.f);
  EXPECT_NEAR(p.position.x, 0.f, 1e-3f);
}

TEST_F(ParticleTest, EffectsDoNotDrawFromTheGameRandomSource) {
  // The first number of an untouched generator; a single draw by the burst would shift the
  // engine's sequence and the comparison would fail.
  const uint32_t expected = engine::Random(engine::Random::kDefaultSeed).NextU32();
  engine::ParticleSettings s;
  s.burstCount = 50;
  Make(s)->Play();
  Frames(5);
  EXPECT_EQ(E().random().NextU32(), expected);
}

}  // namespace
