#pragma once
// The scene graph: a tree of named nodes. Position is local, in design units, relative to the
// parent's centre, y up; rotation is in degrees; size is the node's own rectangle (its centre is
// its position). Alpha is a group alpha that multiplies into the children; color is the tint of
// the node's own views. Children draw in sibling order, so the last child is on top.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Trackable.h"

namespace engine {

class Node : public Trackable {
 public:
  explicit Node(std::string name = {});
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() override;

  // --- identity and hierarchy
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Node* parent() const { return parent_; }
  Node* AddChild(std::string name);
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (appended last; no change when it is already that
  // parent's child). keepWorldPosition keeps it where it is on screen. Refused (and logged) for
  // a root, a null parent or a parent inside this node's own subtree.
  void SetParent(Node* newParent, bool keepWorldPosition = false);
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Direct child by name; first match in sibling order.
  Node* FindChild(std::string_view name) const;
  // Depth-first search of the descendants (not this node), first match in draw order.
  Node* Find(std::string_view name) const;
  // Path of child names separated by '/', relative to this node ("Header/AmountText").
  Node* FindPath(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();   // draw above its siblings
  void SetAsFirstSibling();  // draw below its siblings
  // The root of the tree this node is in.
  Node* Root();

  // --- lifetime
  // Deferred: the node stays usable until the end of the frame, then its components get
  // OnDestroy, its tweens and delayed calls (and those of its descendants) are cancelled, and
  // it is removed from its parent and freed.
  void Destroy();
  bool destroyed() const { return destroyed_; }
  // Destroys every child (deferred, as above).
  void DestroyChildren();

  // --- local state
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 p) { position_ = p; }
  Vec2 scale() const { return scale_; }
  void SetScale(Vec2 s) { scale_ = s; }
  void SetScale(float s) { scale_ = {s, s}; }
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool active() const { return active_; }
  void SetActive(bool on) { active_ = on; }

  // --- derived state
  bool ActiveInHierarchy() const;
  float EffectiveAlpha() const;
  Transform2D LocalTransform() const;
  Transform2D WorldTransform() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  Vec2 WorldScale() const;
  Vec2 LocalToWorld(Vec2 local) const;
  Vec2 WorldToLocal(Vec2 world) const;
  // The node's rectangle mapped to world space (axis-aligned bounds).
  Rect WorldRect() const;

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this node first, then descendants depth-first
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {  // this node first, then its ancestors
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void AttachComponent(std::unique_ptr<Component> component);
  std::unique_ptr<Node> DetachFromParent();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 position_;
  Vec2 scale_{1.f, 1.f};
  float rotation_ = 0.f;
  Vec2 size_;
  Color color_;
  float alpha_ = 1.f;
  bool active_ = true;
  bool destroyed_ = false;
  // Set once the engine has run OnDestroy and cancelled what the node owned, so that freeing
  // the node (or its parent) later does not do it twice.
  bool tornDown_ = false;
};

}  // namespace engine
