#pragma once
// The plus-points text that pops out of a merged block and fades away: "+" and the points,
// rising (or sinking) from where the merge happened, growing, then gone.
//
//   ScoreAddText::Create(effectLayer)->ShowScore(blockPos, 64);                         // rises
//   ScoreAddText::Create(effectLayer)->ShowScore(blockPos, 64, ScoreDirection::DOWN);   // sinks
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

enum class ScoreDirection { UP = 0, DOWN = 1 };

class ScoreAddText final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "ScoreAddText";
  static constexpr const char* PREFIX = "+";
  static constexpr float FONT_SIZE = 64.f;
  static constexpr engine::Vec2 BOX{360.f, 100.f};
  // Both forms grow to GROW_SCALE over GROW_SECONDS from the start, while moving.
  static constexpr float GROW_SCALE = 1.5f;
  static constexpr float GROW_SECONDS = 0.5f;
  // The rising form (no direction given).
  static constexpr float RISE_DISTANCE = 125.f;
  static constexpr float RISE_SECONDS = 1.f;
  static constexpr float RISE_FADE_AT = 0.8f;
  static constexpr float RISE_FADE_SECONDS = 0.2f;
  // The directed form.
  static constexpr float DIRECTED_DISTANCE = 100.f;
  static constexpr float DIRECTED_SECONDS = 0.6f;
  static constexpr float DIRECTED_FADE_AT = 0.5f;
  static constexpr float DIRECTED_FADE_SECONDS = 0.3f;

  // A new text on `layer`, waiting for ShowScore.
  static ScoreAddText* Create(engine::Node* layer);

  // "+" and `score` at `pos` (the layer's local space); each destroys the text when done.
  void ShowScore(engine::Vec2 pos, int score);
  void ShowScore(engine::Vec2 pos, int score, ScoreDirection direction);

  engine::Label* label = nullptr;

 private:
  void Play(engine::Vec2 pos, int score, engine::Vec2 offset, float moveSeconds, float fadeAt, float fadeSeconds);
};
