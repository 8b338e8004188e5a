/*
 * Shows one crushed block's points with a ring and sparks in a matching tint. Create only
 * assembles the parts, with an empty label and an invisible ring; SetScore starts every animation
 * and schedules the node's removal, so an effect that never gets a score stays in its layer.
 */
#include "block1010/CrushEffectSc.h"

#include <string>

#include "block1010/Sprites1010.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "profile/Utils.h"
#include "ui/ParticlePresets.h"
#include "ui/Widgets.h"

namespace {
constexpr float kOpaque = 1.f;
}  // namespace

CrushEffectSc* CrushEffectSc::Create(engine::Node* layer, engine::Vec2 position) {
  engine::Node* node = ui::AddNode(layer, NODE_NAME, position);
  CrushEffectSc* effect = node->AddComponent<CrushEffectSc>();
  effect->aura = ui::AddImage(node, "aura", sprites1010::kAura, {}, {AURA_SIZE, AURA_SIZE});
  effect->aura->node()->SetAlpha(0.f);
  engine::Node* sparks = node->AddChild("particle");
  effect->particle = sparks->AddComponent<engine::ParticleBurst>();
  effect->scoreText = ui::AddLabel(node, "scoreText", "", FONT_SIZE, {}, LABEL_BOX);
  return effect;
}

engine::Color CrushEffectSc::LabelColor(int32_t color) {
  // A colour IsValidColor rejects falls back to entry 0 instead of indexing the table with it.
  const size_t at = Utils1010::IsValidColor(color) ? static_cast<size_t>(color) : 0;
  return Utils::Hex2RgbColor(fontColors[at], kOpaque);
}

void CrushEffectSc::SetScore(int32_t color, int32_t score) {
  colorIndex = color;
  const engine::Color tint = LabelColor(color);
  scoreText->SetText(std::to_string(score));
  scoreText->SetColor(tint);

  // Set before Restart so that the burst begins with this tint.
  particle->settings() = ui::particles::CrushSparks(sprites1010::kParticle, tint);
  particle->Restart();

  engine::Node* ring = aura->node();
  aura->SetColor(tint);
  ring->SetAlpha(1.f);
  ring->SetScale(1.f);
  engine::Tweens::Scale(ring, AURA_SCALE, AURA_SECONDS).SetEase(engine::Ease::OutExpo);
  engine::Tweens::Fade(ring, 0.f, AURA_SECONDS);

  engine::Node* label = scoreText->node();
  engine::Sequence& out = engine::Tweens::Sequence().SetTarget(label);
  // Insert places tweens at absolute times, so all three start together at 1.2 s. The move ends at
  // 1.5 s and the fade at 1.7 s; the growth would last until 3.2 s but is cut short by the removal
  // at 2 s, when the label is already transparent.
  out.AppendInterval(LABEL_OUT_AT);
  out.Append(engine::Tweens::Scale(label, LABEL_GROW_SCALE, LABEL_GROW_SECONDS));
  out.Insert(LABEL_OUT_AT, engine::Tweens::Fade(label, 0.f, LABEL_FADE_SECONDS));
  out.Insert(LABEL_OUT_AT, engine::Tweens::LocalMove(label, LABEL_RISE_TO, LABEL_RISE_SECONDS));

  engine::Node* self = node();
  engine::Tweens::DelayedCall(self, LIFETIME, [self] { self->Destroy(); });
}
