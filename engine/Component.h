#pragma once
// Behaviour and views attach to nodes as components. The engine calls Awake when a component is
// added, Start before its first Update, Update once per frame while its node is active in the
// hierarchy, and OnDestroy when its node is destroyed at the end of a frame.
#include <vector>

#include "engine/Math.h"
#include "engine/Trackable.h"

namespace engine {

class Node;
class Renderer;
struct KeyHelp;
struct KeyPress;
struct PointerEvent;

// What the draw pass hands to a component: its node's world transform (design units) and the
// product of the group alphas above it.
struct DrawState {
  Transform2D world;
  float alpha = 1.f;
};

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float /*deltaTime*/) {}
  virtual void OnDestroy() {}

  // Drawing. Draw paints this component in its node's space before the node's children;
  // BeginChildren/EndChildren bracket the children (clips and masks use them).
  virtual void Draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
  virtual void BeginChildren(Renderer& /*renderer*/, const DrawState& /*state*/) {}
  virtual void EndChildren(Renderer& /*renderer*/, const DrawState& /*state*/) {}

  // Pointer handling. The input router offers a press to the topmost active node whose
  // component answers true to HandlesPointer and HitTest; that component then receives the
  // moves and the release of that pointer.
  virtual bool HandlesPointer() const { return false; }
  // Default: the node's rectangle (its size around its position) in world space.
  virtual bool HitTest(Vec2 worldPoint) const;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerMove(const PointerEvent& /*e*/) {}
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  // Children outside this component's clip area must not receive presses.
  virtual bool ClipsChildren() const { return false; }

  // Keyboard (engine/Keys.h): true when this component took the press; the router then stops.
  virtual bool OnKey(const KeyPress& /*key*/) { return false; }
  // The lines a help screen shows for the keys this component answers right now.
  virtual void DescribeKeys(std::vector<KeyHelp>& /*out*/) const {}
  // A mouse wheel over this component or its children, in notches (up positive). True when
  // taken; the router offers it from the component under the pointer up to the root.
  virtual bool OnWheel(float /*notches*/) { return false; }

  bool started() const { return started_; }

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
};

}  // namespace engine
