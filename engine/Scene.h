#pragma once
// Scenes: a named tree that a registered builder fills. Only one scene is active at a time;
// loading another replaces it at a frame boundary, and its nodes are destroyed (components get
// OnDestroy, their tweens and delayed calls are cancelled). The overlay root of the engine is
// not part of any scene and survives every change.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Node.h"

namespace engine {

class Component;

class Scene {
 public:
  static constexpr const char* kContentName = "Content";
  static constexpr const char* kDialogLayerName = "DialogLayer";

  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  // The top node of the scene (named after it). Its two children are the content and, drawn
  // above it, the dialog layer; nothing can end up above the dialogs by being added later.
  Node* top() const { return top_.get(); }
  // Where the scene's views go.
  Node* root() const { return content_; }
  // Where dialogs go: always drawn above the content.
  Node* dialogLayer() const { return dialogLayer_; }
  // Depth-first search of the whole scene (content, then dialogs).
  Node* Find(std::string_view name) const { return top_->Find(name); }

  // The scene's controller (the component that runs it), if the builder set one.
  Component* controller() const { return controller_.get(); }
  template <class T>
  T* controllerAs() const { return dynamic_cast<T*>(controller_.get()); }
  void SetController(Component* controller) { controller_ = controller; }

 private:
  friend class SceneManager;
  std::string name_;
  std::unique_ptr<Node> top_;
  Node* content_ = nullptr;
  Node* dialogLayer_ = nullptr;
  WeakRef<Component> controller_;
};

// Progress of a background load. isDone turns true on the frame the scene becomes active.
class SceneLoad {
 public:
  const std::string& sceneName() const { return sceneName_; }
  bool isDone() const { return done_; }
  // 0 when requested, 0.9 once built and waiting to be activated, 1 when active.
  float progress() const { return progress_; }
  // When false, the built scene waits (progress 0.9) until it is set back to true.
  bool allowSceneActivation = true;
  // True when the name was unknown; the load never completes.
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0.f;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static constexpr float kBuiltProgress = 0.9f;

  SceneManager() = default;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  void Register(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;

  // Replaces the active scene at the next frame boundary: the old scene is destroyed, the new
  // one built and made active before that frame's updates. Returns false (and logs) when the
  // name is unknown; nothing changes then.
  bool LoadScene(std::string_view name);
  // Background load: the scene is built on the next frame boundary while the current scene
  // keeps running, and replaces it on the frame after that (or later, while
  // allowSceneActivation is false). Returns a handle that reports progress. An unknown name
  // logs an error and returns a handle that has failed.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  Scene* ActiveScene() const { return active_.get(); }
  // Empty while no scene is active.
  const std::string& ActiveSceneName() const;
  // The scene a requested load will show (single or background); empty when none is pending.
  const std::string& PendingSceneName() const;
  bool HasPendingChange() const { return !pendingName_.empty() || pendingAsync_ != nullptr; }

  // Called by the engine at the start of a frame: applies a requested change.
  void ApplyPending();
  // The scene built in the background, once: the engine draws it ahead of its first frame so
  // that its pictures are made while the scene before it still shows. Null otherwise.
  Scene* TakeSceneToDrawAhead();
  // True once after a scene has become active: the engine's next draw is that scene's first.
  bool TakeFirstDrawOfActive();
  // Drops the active scene, any pending load and every registration (tests).
  void Reset();

 private:
  std::unique_ptr<Scene> Build(const std::string& name);
  void Activate(std::unique_ptr<Scene> scene);

  std::unordered_map<std::string, Builder> builders_;
  std::unique_ptr<Scene> active_;
  std::string pendingName_;               // single load requested
  std::shared_ptr<SceneLoad> pendingAsync_;  // background load requested or built
  std::unique_ptr<Scene> built_;          // built in the background, waiting for activation
  bool builtDrawnAhead_ = false;
  bool activeDrawn_ = true;
};

}  // namespace engine
