#pragma once
// Where the common dialogs' Home buttons lead. The dialogs sit below the scene router, so the
// shell hands them the route when it registers its scenes (SceneController::GotoIndexScene);
// until then Home only closes nothing and plays its click.
#include <functional>

struct DialogRoutes {
  static inline std::function<void()> goHome;
};
