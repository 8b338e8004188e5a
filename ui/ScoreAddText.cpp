/*
 * Shows a score as a short-lived label that moves, grows and fades. Create builds the node and its
 * label, both ShowScore forms only choose an offset and timings, and Play turns those into one
 * tween sequence. The sequence ends by destroying the node, so a text serves for one showing and
 * its pointer must not be kept afterwards.
 */
#include "ui/ScoreAddText.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Label.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

ScoreAddText* ScoreAddText::Create(engine::Node* layer) {
  engine::Node* node = layer->AddChild(NODE_NAME);
  auto* text = node->AddComponent<ScoreAddText>();
  text->label = ui::AddLabel(node, "Text", "", FONT_SIZE, {}, BOX, ui::palette::kNightText);
  return text;
}

void ScoreAddText::ShowScore(engine::Vec2 pos, int score) {
  Play(pos, score, {0.f, RISE_DISTANCE}, RISE_SECONDS, RISE_FADE_AT, RISE_FADE_SECONDS);
}

void ScoreAddText::ShowScore(engine::Vec2 pos, int score, ScoreDirection direction) {
  const float dy = direction == ScoreDirection::DOWN ? -DIRECTED_DISTANCE : DIRECTED_DISTANCE;
  Play(pos, score, {0.f, dy}, DIRECTED_SECONDS, DIRECTED_FADE_AT, DIRECTED_FADE_SECONDS);
}

void ScoreAddText::Play(engine::Vec2 pos, int score, engine::Vec2 offset, float moveSeconds, float fadeAt,
                        float fadeSeconds) {
  engine::Node* self = node();
  label->SetText(PREFIX + std::to_string(score));
  self->SetPosition(pos);
  self->SetScale(1.f);
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(self);
  s.Insert(0.f, engine::Tweens::LocalMove(self, pos + offset, moveSeconds).SetEase(engine::Ease::OutExpo));
  s.Insert(0.f, engine::Tweens::Scale(self, GROW_SCALE, GROW_SECONDS));
  // Fades to transparent white.
  s.Insert(fadeAt, engine::Tweens::Color(label->node(), engine::Color(1.f, 1.f, 1.f, 0.f), fadeSeconds));
  engine::WeakRef<engine::Node> ref(self);
  // Runs after the last tween: at 0.8 + 0.2 = 1 second when rising, and at 0.5 + 0.3 = 0.8 when
  // directed, where the fade outlasts the 0.6 second move.
  s.AppendCallback([ref] {
    if (engine::Node* n = ref.get()) n->Destroy();
  });
}
