#pragma once
// A scene controller that implements this reports its model to the automation `state`
// command (and to scenario tests), so scripts can check the game without reading pixels.
#include <nlohmann/json.hpp>

namespace engine {

class AutomationState {
 public:
  virtual ~AutomationState() = default;
  virtual nlohmann::json AutomationStateJson() const = 0;
};

}  // namespace engine
