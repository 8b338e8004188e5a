#pragma once
// A pressable view. A press on it (while interactable) shows the pressed look: the node is
// scaled to kPressedScale and its colour darkened. Releasing inside is a click; dragging off
// cancels the press. Inside a ScrollView, a press that moves farther than
// kDragToScrollDistance becomes a drag of the list instead, as on a phone.
//
// Every click runs the global click hook first (the game plays its click sound there), then
// the button's listeners in the order they were added.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Trackable.h"

namespace engine {

class ScrollView;

class Button : public Component {
 public:
  static constexpr float kPressedScale = 0.92f;
  static constexpr float kPressedDarken = 0.85f;        // colour (not alpha) multiplier
  static constexpr float kDragToScrollDistance = 24.f;  // design units

  using Listener = std::function<void()>;
  using ListenerId = int;

  ListenerId AddOnClick(Listener listener);
  void RemoveOnClick(ListenerId id);
  void RemoveAllListeners();
  size_t listenerCount() const { return listeners_.size(); }

  void SetInteractable(bool on);
  bool interactable() const { return interactable_; }
  bool pressed() const { return pressed_; }

  // Runs on every click of every button, before the button's own listeners.
  static void SetGlobalClickHook(std::function<void(Button&)> hook);

  // Told when the pressed look turns on and off (art that changes with the press).
  std::function<void(bool pressed)> onPressedChanged;

  // A click as if tapped: the hook, then the listeners. Nothing when not interactable.
  void Click();

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerMove(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void SetPressedLook(bool on);
  void ApplyLook();

  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  bool interactable_ = true;
  bool pressed_ = false;       // the press is live (may still become a click)
  int pointerId_ = -1;
  Vec2 downWorld_;
  bool looking_ = false;       // the pressed look is applied
  Vec2 baseScale_, writtenScale_;
  Color baseColor_, writtenColor_;
  WeakRef<ScrollView> handedTo_;  // the list that took over this press
  bool handedOff_ = false;
};

}  // namespace engine
