#include "engine/views/Button.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/views/ScrollView.h"

namespace engine {
namespace {
std::function<void(Button&)>& GlobalHook() {
  static std::function<void(Button&)> hook;
  return hook;
}
}  // namespace

void Button::SetGlobalClickHook(std::function<void(Button&)> hook) { GlobalHook() = std::move(hook); }

Button::ListenerId Button::AddOnClick(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Button::RemoveOnClick(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on && pressed_ && !handedOff_) {
    pressed_ = false;
    SetPressedLook(false);
  }
}

void Button::Click() {
  if (!interactable_) return;
  const WeakRef<Button> self(this);
  if (const auto& hook = GlobalHook()) hook(*this);
  if (!self) return;
  // A listener may add or remove listeners, or destroy the button: run a copy.
  const std::vector<Entry> run = listeners_;
  for (const Entry& e : run)
    if (e.fn) e.fn();
}

void Button::SetPressedLook(bool on) {
  if (on == looking_ || !node()) return;
  if (on) {
    baseScale_ = node()->scale();
    baseColor_ = node()->color();
    looking_ = true;
    ApplyLook();
  } else {
    // Something else (a tween) may have moved the node while pressed: its value wins.
    if (node()->scale() == writtenScale_) node()->SetScale(baseScale_);
    if (node()->color() == writtenColor_) node()->SetColor(baseColor_);
    looking_ = false;
  }
  if (onPressedChanged) onPressedChanged(on);
}

void Button::ApplyLook() {
  Node* n = node();
  // A value written by someone else since our last write becomes the new base.
  if (n->scale() != writtenScale_) baseScale_ = n->scale();
  if (!(n->color() == writtenColor_)) baseColor_ = n->color();
  writtenScale_ = baseScale_ * kPressedScale;
  writtenColor_ = {baseColor_.r * kPressedDarken, baseColor_.g * kPressedDarken, baseColor_.b * kPressedDarken,
                   baseColor_.a};
  n->SetScale(writtenScale_);
  n->SetColor(writtenColor_);
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable_ || pressed_) return;
  pressed_ = true;
  pointerId_ = e.pointerId;
  downWorld_ = e.world;
  handedTo_ = {};
  handedOff_ = false;
  writtenScale_ = node()->scale();
  writtenColor_ = node()->color();
  SetPressedLook(true);
}

void Button::OnPointerMove(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  if (handedOff_) {
    if (ScrollView* list = handedTo_.get()) list->OnPointerMove(e);
    return;
  }
  if (!pressed_) return;
  if (node()->parent()) {
    if (ScrollView* list = node()->parent()->GetComponentInParent<ScrollView>()) {
      if ((e.world - downWorld_).Length() > kDragToScrollDistance * std::max(1e-3f, list->node()->WorldScale().y)) {
        pressed_ = false;
        SetPressedLook(false);
        handedTo_ = list;
        handedOff_ = true;
        PointerEvent start = e;
        start.world = downWorld_;
        list->OnPointerDown(start);
        list->OnPointerMove(e);
        return;
      }
    }
  }
  if (!HitTest(e.world)) {
    pressed_ = false;
    SetPressedLook(false);
  }
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = -1;
  if (handedOff_) {
    handedOff_ = false;
    if (ScrollView* list = handedTo_.get()) list->OnPointerUp(e);
    handedTo_ = {};
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  SetPressedLook(false);
  if (HitTest(e.world)) Click();
}

void Button::Update(float) {
  // Keep the look on top of whatever else moved the node this frame.
  if (looking_) ApplyLook();
}

void Button::OnDestroy() {
  // A list that took over this press would otherwise wait for a release that never comes.
  if (handedOff_)
    if (ScrollView* list = handedTo_.get()) list->CancelDrag();
  handedOff_ = false;
}

}  // namespace engine
