/*
 * Moves one content node up and down inside the viewport. Drags, wheel turns, glides and coasting
 * all end in SetContentY, which moves the node and reports the new position. OnPointerDown records
 * where the drag began, OnPointerMove places the content from there, and Update measures the drag
 * speed into velocity_. After the release Update spends that speed on coasting or on the spring
 * back past an end.
 */
#include "engine/views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"

namespace engine {
namespace {

// Critically damped approach of `target` (Game Programming Gems 4, 1.10): no overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(1e-4f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that crosses the target lands on it and drops the speed, so the spring cannot swing out
  // to the other side.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = 0.f;
  }
  return out;
}

// An overshoot shrinks the further it goes, approaching the viewport size.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // A pull of 200 in a view 1000 high gives k = 1 - 1 / 1.11, about 0.1, so the content shows
  // about 99 past its end.
  const float k = 1.f - 1.f / ((std::fabs(overStretch) * ScrollView::kRubberBand / viewSize) + 1.f);
  return k * viewSize * (overStretch < 0.f ? -1.f : 1.f);
}

}  // namespace

void ScrollView::SetContent(Node* content) {
  content_ = content;
  velocity_ = 0.f;
  if (content) lastY_ = content->position().y;
}

float ScrollView::TopY() const {
  const Node* c = content_.get();
  if (!c || !node()) return 0.f;
  const float view = std::fabs(node()->size().y);
  const float len = std::fabs(c->size().y * c->scale().y);
  // Content 1600 long in a view of 1000 gives -300, and the range of 600 then puts BottomY at 300.
  // Content that fits, say 600 long, gives 200 for both ends and so rests at the top.
  return (view - len) * 0.5f;
}

float ScrollView::BottomY() const {
  return TopY() + ScrollRange();
}

float ScrollView::ScrollRange() const {
  const Node* c = content_.get();
  if (!c || !node()) return 0.f;
  return std::max(0.f, std::fabs(c->size().y * c->scale().y) - std::fabs(node()->size().y));
}

float ScrollView::normalizedPosition() const {
  const Node* c = content_.get();
  const float range = ScrollRange();
  if (!c || range <= 0.f) return 1.f;
  return (BottomY() - c->position().y) / range;
}

void ScrollView::SetNormalizedPosition(float position) {
  if (!content_) return;
  const float n = std::clamp(position, 0.f, 1.f);
  velocity_ = 0.f;
  SetContentY(BottomY() - n * ScrollRange());
}

bool ScrollView::OnWheel(float notches) {
  const float range = ScrollRange();
  if (!content_ || range <= 0.f || dragging_) return false;
  Tweens::KillTarget(this);  // a wheel turn takes over from a glide in progress
  SetNormalizedPosition(normalizedPosition() + notches * kWheelStep / range);
  return true;
}

Tweener& ScrollView::TweenNormalizedPosition(float position, float seconds, bool unscaled) {
  const WeakRef<ScrollView> self(this);
  // Both lambdas hold a weak reference, so a step after the view is gone touches nothing. Each
  // step also zeroes velocity_, which keeps leftover coasting from adding to the glide.
  Tweener& t = Tweens::To([self] { return self ? self->normalizedPosition() : 0.f; },
                          [self](float v) {
                            if (ScrollView* view = self.get()) view->SetNormalizedPosition(v);
                          },
                          std::clamp(position, 0.f, 1.f), seconds);
  t.SetTarget(this);
  t.SetUpdate(unscaled);
  return t;
}

float ScrollView::Overshoot(float y) const {
  if (y < TopY()) return y - TopY();
  if (y > BottomY()) return y - BottomY();
  return 0.f;
}

void ScrollView::SetContentY(float y) {
  Node* c = content_.get();
  if (!c) return;
  const Vec2 p = c->position();
  // Update comes through here on idle frames too, so an unchanged y must not reach the callback.
  if (p.y == y) return;
  c->SetPosition({p.x, y});
  if (onValueChanged) onValueChanged(normalizedPosition());
}

float ScrollView::PointerLocalY(const PointerEvent& e) const { return node()->WorldToLocal(e.world).y; }

void ScrollView::OnPointerDown(const PointerEvent& e) {
  if (!content_) return;
  dragging_ = true;
  pointerId_ = e.pointerId;
  velocity_ = 0.f;
  dragStartPointer_ = PointerLocalY(e);
  dragStartContent_ = content_->position().y;
  lastY_ = dragStartContent_;
}

void ScrollView::OnPointerMove(const PointerEvent& e) {
  if (!dragging_ || e.pointerId != pointerId_ || !content_) return;
  // Measured from the start of the drag, not from the last move, so the rubber band applies once
  // to the whole pull and does not compound.
  float y = dragStartContent_ + (PointerLocalY(e) - dragStartPointer_);
  const float over = Overshoot(y);
  if (over != 0.f) {
    if (movement_ == ScrollMovement::Elastic) y = y - over + RubberDelta(over, std::fabs(node()->size().y));
    if (movement_ == ScrollMovement::Clamped) y -= over;
  }
  SetContentY(y);
}

void ScrollView::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  dragging_ = false;
  pointerId_ = -1;
}

void ScrollView::Update(float) {
  Node* c = content_.get();
  if (!c) return;
  const float dt = E().time().unscaledDeltaTime();
  if (dt <= 0.f) return;
  float y = c->position().y;
  if (dragging_) {
    // The speed of the finger, smoothed, so a release carries on at the speed it had.
    const float measured = (y - lastY_) / dt;
    // At 60 frames per second each frame takes in a sixth of the difference; from 0.1 s up the cap
    // takes the measured speed whole.
    velocity_ += (measured - velocity_) * std::min(1.f, dt * kVelocitySmoothing);
  } else {
    const float over = Overshoot(y);
    if (movement_ == ScrollMovement::Elastic && over != 0.f) {
      const float target = y - over;
      y = SmoothDamp(y, target, velocity_, elasticity_, dt);
      if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0.f;
    } else if (inertia_ && velocity_ != 0.f) {
      // Raising the rate to dt makes the loss independent of the frame rate: at the default, 1000
      // falls to 135 after one second.
      velocity_ *= std::pow(decelerationRate_, dt);
      if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0.f;
      y += velocity_ * dt;
    } else {
      velocity_ = 0.f;
    }
    if (movement_ == ScrollMovement::Clamped) {
      const float o = Overshoot(y);
      if (o != 0.f) {
        y -= o;
        velocity_ = 0.f;
      }
    }
    SetContentY(y);
  }
  lastY_ = c->position().y;
}

void ScrollView::BeginChildren(Renderer& renderer, const DrawState& state) {
  renderer.PushClipRect(state.world, Rect{{0.f, 0.f}, node()->size()});
}

void ScrollView::EndChildren(Renderer& renderer, const DrawState&) { renderer.PopClipRect(); }

}  // namespace engine
