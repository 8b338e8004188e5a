#pragma once
// The end of a 2048 tutorial: a pat on the back and a play button that marks the game's
// tutorial done and opens the game afresh. Each game registers what "done, play" means for it
// under its game name, so this dialog, below the games, knows none of them.
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/ButtonShine.h"

namespace engine {
class Node;
}

class DialogGuideDone2048 final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "GuideDoneDialog";
  static constexpr const char* TITLE = "Well Done!";
  static constexpr const char* MESSAGE = "You are ready.\nMerge your way up to 2048!";
  static constexpr const char* PLAY_NAME = "Play";
  static constexpr engine::Vec2 REST_POSITION{0.f, 80.f};
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 760.f};
  static constexpr float SHINE_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-420.f, 460.f, -360.f, 520.f, 1.f, 0.6f};

  // What the play button does for a game: mark its tutorial complete and reopen it.
  static void RegisterGame(const std::string& gameName, std::function<void()> completeAndPlay);
  static void ClearGamesForTests() { Routes().clear(); }

  static DialogGuideDone2048* Create(engine::Node* dialogLayer, std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* btnPlay = nullptr;
  std::string gameName;

  void SetGame(std::string name) { gameName = std::move(name); }
  void OnClickPlay();
  void Start() override;

 private:
  static std::map<std::string, std::function<void()>>& Routes();
  bool played_ = false;
};
