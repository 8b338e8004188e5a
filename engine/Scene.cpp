/*
 * Builds scenes from registered builders and swaps them when ApplyPending runs. The load calls
 * only record a request, and a new one displaces whatever was pending. ApplyPending completes a
 * single load in one call, but a background load needs at least two: one builds the scene into
 * built_, a later one activates it.
 */
#include "engine/Scene.h"

#include "engine/Log.h"

namespace engine {

// The node takes its name from the member, not the parameter, which has been moved from by then;
// this relies on name_ being declared before top_.
Scene::Scene(std::string name) : name_(std::move(name)), top_(std::make_unique<Node>(name_)) {
  content_ = top_->AddChild(kContentName);
  dialogLayer_ = top_->AddChild(kDialogLayerName);
}

Scene::~Scene() = default;

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders_.find(std::string(name)) != builders_.end();
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log(LogLevel::Error, "LoadScene: no scene named '%.*s' is registered; staying in '%s'",
        static_cast<int>(name.size()), name.data(), ActiveSceneName().c_str());
    return false;
  }
  // A single load supersedes a background load that has not been activated yet.
  if (pendingAsync_) {
    // Whoever still holds the handle learns from this flag that the load will not complete.
    pendingAsync_->failed_ = true;
    pendingAsync_.reset();
  }
  built_.reset();
  pendingName_ = std::string(name);
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = std::string(name);
  if (!IsRegistered(name)) {
    Log(LogLevel::Error, "LoadSceneAsync: no scene named '%.*s' is registered; staying in '%s'",
        static_cast<int>(name.size()), name.data(), ActiveSceneName().c_str());
    load->failed_ = true;
    return load;
  }
  if (pendingAsync_) {
    Log(LogLevel::Warning, "LoadSceneAsync('%s') replaces the pending load of '%s'",
        load->sceneName_.c_str(), pendingAsync_->sceneName_.c_str());
    pendingAsync_->failed_ = true;
  }
  built_.reset();
  pendingName_.clear();
  pendingAsync_ = load;
  return load;
}

const std::string& SceneManager::ActiveSceneName() const {
  static const std::string kNone;
  return active_ ? active_->name() : kNone;
}

const std::string& SceneManager::PendingSceneName() const {
  return pendingAsync_ ? pendingAsync_->sceneName_ : pendingName_;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return nullptr;  // unregistered after the request; logged there
  auto scene = std::make_unique<Scene>(name);
  // Copy: a builder may register scenes itself.
  Builder builder = it->second;
  builder(*scene);
  return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  // The old scene goes first, so its OnDestroy handlers run before anything of the new scene
  // starts, and both never exist as "active" at once.
  active_.reset();
  active_ = std::move(scene);
  activeDrawn_ = false;
}

void SceneManager::ApplyPending() {
  if (!pendingName_.empty()) {
    const std::string name = std::move(pendingName_);
    // Cleared before any handler or builder runs, so a request they make is kept for the next
    // call.
    pendingName_.clear();
    // Destroying the old scene here, ahead of Activate, lets its handlers finish before the
    // builder starts; ActiveScene is null during the build.
    active_.reset();
    std::unique_ptr<Scene> scene = Build(name);
    if (!scene) {
      Log(LogLevel::Error, "LoadScene: scene '%s' disappeared before it could be built", name.c_str());
      return;
    }
    // A builder that itself asked for another scene gets it on the next frame.
    Activate(std::move(scene));
    return;
  }
  if (!pendingAsync_) return;
  if (!built_) {
    // This copy keeps the handle alive and identifies the request, since the builder may replace
    // or drop pendingAsync_.
    std::shared_ptr<SceneLoad> load = pendingAsync_;
    built_ = Build(load->sceneName_);
    // A load call inside the builder resets built_ before the assignment above fills it, so the
    // stale result has to be dropped here.
    if (load != pendingAsync_) {  // the builder requested something else
      built_.reset();
      return;
    }
    if (!built_) {
      load->failed_ = true;
      pendingAsync_.reset();
      return;
    }
    load->progress_ = kBuiltProgress;
    builtDrawnAhead_ = false;
    return;  // activates on a following frame
  }
  if (!pendingAsync_->allowSceneActivation) return;
  // The request is taken out before activation, so a load asked for while the old scene is being
  // destroyed is not wiped afterwards.
  std::shared_ptr<SceneLoad> load = std::move(pendingAsync_);
  pendingAsync_.reset();
  Activate(std::move(built_));
  load->progress_ = 1.f;
  load->done_ = true;
}

// Ownership stays with built_, so the pointer holds only until that scene is activated or
// discarded; once activated, the same object is the active scene.
Scene* SceneManager::TakeSceneToDrawAhead() {
  if (!built_ || builtDrawnAhead_) return nullptr;
  builtDrawnAhead_ = true;
  return built_.get();
}

bool SceneManager::TakeFirstDrawOfActive() {
  if (activeDrawn_ || !active_) return false;
  activeDrawn_ = true;
  return true;
}

void SceneManager::Reset() {
  pendingName_.clear();
  // Handles outlive the manager's own reference, so they are told of the failure before it is
  // released.
  if (pendingAsync_) pendingAsync_->failed_ = true;
  pendingAsync_.reset();
  built_.reset();
  active_.reset();
  builders_.clear();
}

}  // namespace engine
