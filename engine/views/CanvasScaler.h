#pragma once
// On a scene's root: makes the engine canvas follow the screen width (match 0) or height
// (match 1). The game chooses with its screen-shape rule, either once (SetMatch) or as a rule
// of the screen size that is applied every frame, so a resized window keeps the right fit.
#include <functional>

#include "engine/Component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  static constexpr float kMatchWidth = 0.f;
  static constexpr float kMatchHeight = 1.f;

  using Rule = std::function<float(int screenWidth, int screenHeight)>;

  CanvasScaler() = default;
  explicit CanvasScaler(float match) : match_(match) {}
  explicit CanvasScaler(Rule rule) : rule_(std::move(rule)) {}

  void SetMatch(float match);
  float match() const { return match_; }
  void SetRule(Rule rule);

  void Awake() override { Apply(); }
  void Update(float) override { Apply(); }

 private:
  void Apply();
  float match_ = kMatchWidth;
  Rule rule_;
};

}  // namespace engine
