/*
 * Sets the canvas's match, either fixed or computed by a rule from its dimensions.
 */
#include "engine/views/CanvasScaler.h"

#include "engine/Engine.h"

namespace engine {

void CanvasScaler::SetMatch(float match) {
  match_ = match;
  // A rule left in place would overwrite this value in Apply.
  rule_ = nullptr;
  Apply();
}

void CanvasScaler::SetRule(Rule rule) {
  rule_ = std::move(rule);
  Apply();
}

void CanvasScaler::Apply() {
  Canvas& canvas = E().canvas();
  // With an empty rule the last match stays.
  if (rule_) match_ = rule_(canvas.screenWidth(), canvas.sceneHeight());
  if (canvas.match() != match_) canvas.SetMatch(match_);
}

}  // namespace engine
