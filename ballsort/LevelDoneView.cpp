/*
 * Builds the level-end layer as a tree of named parts and replays its animations on demand. Build
 * lays out the rays, confetti, banner, reward pill and buttons, passes the caller's callbacks to
 * the buttons and returns the layer inactive, with the reward label empty. The caller has to fill
 * that label and activate the layer. RestartEffects then walks a part's subtree and restarts the
 * bursts and rays in it, while LevelDoneRays turns its own node on every update.
 */
#include "ballsort/LevelDoneView.h"

#include <string>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// Layout, design units relative to the screen centre.
constexpr engine::Vec2 kHeaderSize{900.f, 330.f};
constexpr engine::Vec2 kRaysSize{1100.f, 1100.f};
constexpr float kRaysAlpha = 0.55f;
// The title sits on the banner's ribbon.
constexpr float kTitleY = -66.f;
constexpr float kTitleFont = 64.f;
constexpr engine::Vec2 kTitleSize{560.f, 90.f};
constexpr float kGemSectionY = -470.f;
constexpr engine::Vec2 kGemPillSize{420.f, 150.f};
constexpr float kGemPillAlpha = 0.92f;
constexpr engine::Vec2 kGemIconSize{120.f, 120.f};
constexpr float kGemIconX = -100.f;
constexpr float kAmountX = 50.f;
constexpr engine::Vec2 kAmountSize{220.f, 130.f};
constexpr float kButtonRowY = -690.f;
constexpr engine::Vec2 kNextSize{440.f, 156.f};
constexpr engine::Vec2 kRoundSize{156.f, 156.f};
// Next reaches 440 / 2 = 220 from the centre and a round button begins at 340 - 156 / 2 = 262, so
// 42 units stay free between them.
constexpr float kRoundButtonX = 340.f;

// Confetti thrown in from both upper corners.
constexpr float kConfettiY = 560.f;
constexpr float kConfettiX = 560.f;
constexpr int kConfettiCount = 12;
constexpr uint32_t kConfettiColors[] = {0xFFC83D, 0x36C26B, 0x2F8CF0, 0xF0524F, 0xFF89E3};

// Adds one burst per colour, five a call, because a burst takes a single colour. Numbering starts
// at 0 in both calls, so the shared parent gets two children of each name, Confetti0 to Confetti4.
void AddConfetti(engine::Node* effect, float x, float direction) {
  int i = 0;
  for (uint32_t hex : kConfettiColors) {
    engine::Node* n = effect->AddChild("Confetti" + std::to_string(i++));
    n->SetPosition({x, kConfettiY});
    n->AddComponent<engine::ParticleBurst>(ui::particles::Confetti(LevelDoneView::STREAMER_SPRITE, kConfettiCount, direction, engine::Color::FromHex(hex)));
  }
}

}  // namespace

void LevelDoneRays::Restart() {
  engine::Node* n = node();
  // A swell still running from an earlier restart would go on writing the scale against the new
  // one. The spin is no tween, so it carries on from its present angle.
  engine::Tweens::KillTarget(n);
  n->SetScale(0.f);
  engine::Tweens::Scale(n, 1.f, SWELL_DURATION).SetEase(engine::Ease::OutBack);
}

void LevelDoneRays::Update(float deltaTime) {
  // Scaling by deltaTime keeps the speed independent of the frame rate: 24 degrees a second is a
  // full turn in 15 seconds.
  node()->SetRotation(node()->rotation() + SPIN_DEGREES_PER_SECOND * deltaTime);
}

engine::Node* LevelDoneView::Build(engine::Node* parent, engine::Vec2 visibleSize, const LevelDoneActions& actions) {
  engine::Node* layer = ui::AddNode(parent, LAYER_NAME, {}, visibleSize);

  // Rays behind the banner turn with it; confetti comes from both sides.
  engine::Node* effect1 = ui::AddNode(layer, EFFECT1_NAME);
  engine::Node* effect2 = ui::AddNode(layer, EFFECT2_NAME);
  // The two directions mirror each other about 90, as the two x positions do about 0.
  AddConfetti(effect2, -kConfettiX, 60.f);
  AddConfetti(effect2, kConfettiX, 120.f);

  // The rays below repeat this 700, since they hang under another parent; move both together to
  // keep them centred on the banner.
  engine::Node* header = ui::AddNode(layer, HEADER_NAME, {0.f, 700.f}, kHeaderSize);
  engine::Image* rays = ui::AddImage(effect1, "Rays", EFFECT_SPRITE, {0.f, 700.f}, kRaysSize);
  rays->node()->SetAlpha(kRaysAlpha);
  rays->node()->AddComponent<LevelDoneRays>();
  ui::AddImage(header, "Banner", HEADER_SPRITE, {}, kHeaderSize)->SetPreserveAspect(true);
  ui::AddLabel(header, "Title", TITLE_TEXT, kTitleFont, {0.f, kTitleY}, kTitleSize, ui::palette::kNightText);

  engine::Node* gems = ui::AddNode(layer, GEM_SECTION_NAME, {0.f, kGemSectionY}, kGemPillSize);
  engine::Image* pill = ui::AddImage(gems, "Pill", ui::sprites::kRoundedRect, {}, kGemPillSize);
  pill->SetNineSlice(ui::PillSlice(kGemPillSize.y));
  // The panel colour of the coin counter, which reads the same on both backgrounds.
  engine::Color pillColor = ui::palette::kNightPanel;
  pillColor.a = kGemPillAlpha;
  pill->SetColor(pillColor);
  ui::AddImage(gems, "Gem", ui::sprites::kGem, {kGemIconX, 0.f}, kGemIconSize)->SetPreserveAspect(true);
  engine::Label* amount =
      ui::AddLabel(gems, AMOUNT_TEXT_NAME, "", ui::palette::kTextHuge * 0.8f, {kAmountX, 0.f}, kAmountSize,
                   ui::palette::kGold);
  // Left alignment starts the number at 50 - 220 / 2 = -60 however many digits it has, so it stays
  // beside the gem.
  amount->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);

  engine::Node* buttons = ui::AddNode(layer, BUTTON_SECTION_NAME, {0.f, kButtonRowY}, {visibleSize.x, kNextSize.y});
  ui::AddIconButton(buttons, HOME_NAME, ui::ButtonStyle::Blue, ui::sprites::kIconHome, {-kRoundButtonX, 0.f},
                    kRoundSize, actions.home);
  ui::AddButton(buttons, NEXT_NAME, ui::ButtonStyle::Green, {0.f, 0.f}, kNextSize, NEXT_CAPTION, actions.next);
  ui::AddIconButton(buttons, SHARE_NAME, ui::ButtonStyle::Blue, ui::sprites::kIconShare, {kRoundButtonX, 0.f},
                    kRoundSize, actions.share);

  layer->SetActive(false);
  return layer;
}

// A null part is ignored, so a failed lookup can be passed straight in.
void LevelDoneView::RestartEffects(engine::Node* part) {
  if (!part) return;
  for (const auto& c : part->components()) {
    if (auto* burst = dynamic_cast<engine::ParticleBurst*>(c.get())) burst->Restart();
    if (auto* rays = dynamic_cast<LevelDoneRays*>(c.get())) rays->Restart();
  }
  // Recursion is needed because the bursts and rays sit on children of the effect nodes, not on
  // those nodes themselves.
  for (const auto& child : part->children()) RestartEffects(child.get());
}
