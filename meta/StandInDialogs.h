#pragma once
// Plain versions of the rating prompt and the daily-task list, so the hub's start-up and its
// buttons open something real until the full dialogs arrive. Each slides in from the left as
// every dialog does and closes itself; the daily list shows each task with its state today.
// The full dialogs replace this file.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

class IGameCallback;

// Shared by both: a dimmed backdrop and a panel that enters from the left of the screen.
class StandInDialog : public engine::Component {
 public:
  static constexpr const char* BACKDROP_NAME = "Backdrop";
  static constexpr const char* PANEL_NAME = "Panel";
  static constexpr const char* TITLE_NAME = "Title";
  static constexpr const char* CLOSE_NAME = "Close";
  // The entrance: from one half-screen plus one half-panel left of its place, on real time.
  static constexpr float ENTER_SECONDS = 0.25f;
  static constexpr float BACKDROP_FADE_SECONDS = 0.25f;

  engine::Node* panel = nullptr;
  engine::Vec2 restPosition;

  void Start() override;

 protected:
  // The root (full screen, with the backdrop) and its panel at `rest`.
  static engine::Node* BuildFrame(engine::Node* dialogLayer, const char* name, engine::Vec2 rest,
                                  engine::Vec2 panelSize, const std::string& title);
};

// The rating prompt: rate the app on its store page, or close.
class StandInVoteDialog final : public StandInDialog {
 public:
  static constexpr const char* NODE_NAME = "DialogVote";
  static constexpr const char* RATE_NAME = "btnVote";
  static constexpr engine::Vec2 REST_POSITION{0.f, 120.f};
  static constexpr engine::Vec2 PANEL_SIZE{880.f, 760.f};
  static constexpr const char* TITLE = "Enjoying Zandrel?";
  static constexpr const char* MESSAGE = "Tell us with a rating.\nIt helps a lot!";
  static constexpr const char* RATE_TEXT = "Rate";
  static constexpr int STARS = 5;

  static StandInVoteDialog* Create(engine::Node* dialogLayer);

  void OnClickRate();
  void OnClickClose();
};

// The day's tasks, each with its progress, its reward and whether it is ready to collect.
class StandInDailyDialog final : public StandInDialog {
 public:
  static constexpr const char* NODE_NAME = "DialogDailyTask";
  static constexpr const char* ROW_PREFIX = "Task";  // followed by the task id
  static constexpr engine::Vec2 REST_POSITION{0.f, 0.f};
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 1180.f};
  static constexpr const char* TITLE = "Daily Tasks";
  static constexpr const char* COMPLETE_TEXT = "COMPLETE!";
  static constexpr const char* READY_TEXT = "READY";
  static constexpr const char* REWARD_PREFIX = "+";
  static constexpr const char* PROGRESS_SEPARATOR = "/";

  // `cb` (may be null) hears OnDialogClosed when the list is closed.
  static StandInDailyDialog* Create(engine::Node* dialogLayer, IGameCallback* cb);

  IGameCallback* dialogCb = nullptr;

  void OnClickClose();
  // The progress text of a task: "COMPLETE!" once collected, else progress "/" need.
  static std::string ProgressText(int tid);
};
