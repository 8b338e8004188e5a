#pragma once
// A vertical scrolling list. The viewport is the node's rectangle (children are clipped to
// it); the content is a child node whose height is the scrolled length. The normalised
// position is 1 with the content's top at the viewport's top and 0 with its bottom at the
// viewport's bottom.
//
// Dragging moves the content with the finger; released, it keeps its speed and slows down
// (inertia), and pulled past an end it either stretches and springs back (elastic) or stops
// there (clamped). Scrolling runs on unscaled time: lists move while the game is paused.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Trackable.h"

namespace engine {

class Node;
class Tweener;

enum class ScrollMovement : uint8_t { Elastic, Clamped, Unrestricted };

class ScrollView : public Component {
 public:
  // Share of the speed kept after one second of coasting.
  static constexpr float kDefaultDecelerationRate = 0.135f;
  // Seconds an elastic overshoot takes to settle back.
  static constexpr float kDefaultElasticity = 0.1f;
  // Coasting below this speed (design units per second) stops.
  static constexpr float kStopSpeed = 1.f;
  // How far one notch of a mouse wheel moves the content, in design units.
  static constexpr float kWheelStep = 160.f;
  // How fast the measured drag speed follows the finger (per second).
  static constexpr float kVelocitySmoothing = 10.f;
  // Rubber band: how strongly an overshoot resists, as a share of the viewport.
  static constexpr float kRubberBand = 0.55f;

  void SetContent(Node* content);
  Node* content() const { return content_.get(); }

  void SetMovementType(ScrollMovement type) { movement_ = type; }
  ScrollMovement movementType() const { return movement_; }
  void SetInertia(bool on) { inertia_ = on; }
  bool inertia() const { return inertia_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }

  // 1 = top, 0 = bottom; outside 0..1 while stretched past an end. 1 when nothing scrolls.
  float normalizedPosition() const;
  // Jumps there (clamped to 0..1) and stops any movement.
  void SetNormalizedPosition(float position);
  // Glides to a position over `seconds` (on unscaled time unless told otherwise). The tween
  // targets this view: Tweens::KillTarget(view) stops it, destroying the view kills it.
  Tweener& TweenNormalizedPosition(float position, float seconds, bool unscaled = true);
  // Content length minus viewport height (0 when the content fits).
  float ScrollRange() const;
  // Design units per second, up positive (content moving up = scrolling towards the bottom).
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.f; }
  bool dragging() const { return dragging_; }
  // Ends a drag without a release (the press was lost).
  void CancelDrag() { dragging_ = false; }

  // Called with the normalised position whenever the content moved.
  std::function<void(float)> onValueChanged;

  bool HandlesPointer() const override { return true; }
  bool ClipsChildren() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerMove(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  // A notch up shows more of what lies above; the content stops at its ends.
  bool OnWheel(float notches) override;
  void Update(float deltaTime) override;
  void BeginChildren(Renderer& renderer, const DrawState& state) override;
  void EndChildren(Renderer& renderer, const DrawState& state) override;

 private:
  // Content centre y at the top end (position 1) and the bottom end (position 0).
  float TopY() const;
  float BottomY() const;
  float PointerLocalY(const PointerEvent& e) const;
  // How far y lies beyond the ends (negative above the top end, positive past the bottom).
  float Overshoot(float y) const;
  void SetContentY(float y);

  WeakRef<Node> content_;
  ScrollMovement movement_ = ScrollMovement::Elastic;
  bool inertia_ = true;
  float decelerationRate_ = kDefaultDecelerationRate;
  float elasticity_ = kDefaultElasticity;
  float velocity_ = 0.f;
  bool dragging_ = false;
  int pointerId_ = -1;
  float dragStartPointer_ = 0.f;
  float dragStartContent_ = 0.f;
  float lastY_ = 0.f;
};

}  // namespace engine
