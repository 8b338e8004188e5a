/*
 * Implements the scene tree: ownership, moves between parents, lookups by name, and world values
 * computed by walking up the parent chain. A parent owns its children through children_, and
 * parent_ is a plain back pointer that AddChild and DetachFromParent keep in step with it. World
 * values are not cached, so a query reflects the current local state of the ancestors. Destroy
 * marks the node and queues it with the engine, while the destructor covers nodes freed without
 * that teardown.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // A node freed by its owner without going through Destroy (a scene being dropped, a test
  // fixture) still owes its components their OnDestroy and must not leave tweens or delayed
  // calls pointing at freed memory.
  if (!tornDown_) Engine::TeardownBeforeFree(this);
}

Node* Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
  // The second test matters for a root: its parent_ is null as well, and a null argument must go
  // on to the logged refusal below.
  if (newParent == parent_ && newParent) return;  // already there; its place among siblings stays
  if (!newParent) {
    Log(LogLevel::Error, "Node '%s': SetParent(nullptr) would leave it without an owner; ignored",
        name_.c_str());
    return;
  }
  if (!parent_) {
    Log(LogLevel::Error, "Node '%s' is a root; it cannot be moved under another node", name_.c_str());
    return;
  }
  // Walking up from the new parent meets this node if the move would make it its own ancestor, a
  // cycle cut off from the tree.
  for (const Node* n = newParent; n; n = n->parent_) {
    if (n == this) {
      Log(LogLevel::Error, "Node '%s': cannot move a node under its own descendant '%s'",
          name_.c_str(), newParent->name_.c_str());
      return;
    }
  }
  // Must be read before detaching, while the old parent chain still defines it.
  const Transform2D world = WorldTransform();
  std::unique_ptr<Node> self = DetachFromParent();
  newParent->AddChild(std::move(self));
  if (keepWorldPosition) {
    // world = parent * local, so local = inverse(parent) * world. With the parent at x = 100 and
    // scale 2, a node at world x = 300 gets local x = (300 - 100) / 2 = 100.
    const Transform2D local = newParent->WorldTransform().Inverse() * world;
    position_ = {local.tx, local.ty};
    const float parentRotation = newParent->WorldTransform().RotationDegrees();
    rotation_ = world.RotationDegrees() - parentRotation;
    const Vec2 parentScale = newParent->WorldScale();
    const Vec2 worldScale{world.ScaleX(), world.ScaleY()};
    // World scale 3 under parent scale 2 gives 1.5. A zero parent scale cannot be divided out, so
    // the node keeps its own.
    const float sx = parentScale.x != 0.f ? worldScale.x / std::fabs(parentScale.x) : scale_.x;
    const float sy = parentScale.y != 0.f ? worldScale.y / std::fabs(parentScale.y) : scale_.y;
    // Keep the sign of the node's own scale (mirrored sprites stay mirrored).
    scale_ = {std::copysign(sx, scale_.x), std::copysign(sy, scale_.y)};
  }
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::Find(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct second child.
    if (Node* hit = c->Find(name)) return hit;
  }
  return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // Empty parts are skipped: "/A//B" resolves like "A/B", and an empty path gives this node
    // itself.
    if (!part.empty()) cur = cur->FindChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = SiblingIndex();
  // The parent holds at least this node, so the upper bound is never below 0.
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  // The nodes in between shift by one place and keep their order: in A B C D, moving 0 to 2 gives
  // B C A D, and moving 3 to 1 gives A D B C.
  if (from < to)
    std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
  else
    std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

void Node::Destroy() {
  if (destroyed_) return;
  // Set at once, so that repeated calls queue the node only once.
  destroyed_ = true;
  Engine::Get().QueueDestroy(this);
}

void Node::DestroyChildren() {
  for (const auto& c : children_) c->Destroy();
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

float Node::EffectiveAlpha() const {
  float a = 1.f;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
  return a;
}

Transform2D Node::LocalTransform() const {
  // Without rotation the matrix is just scale and translation, which saves the sine and cosine.
  if (rotation_ == 0.f) return {scale_.x, 0.f, 0.f, scale_.y, position_.x, position_.y};
  return Transform2D::Make(position_, scale_, rotation_);
}

Transform2D Node::WorldTransform() const {
  Transform2D t = LocalTransform();
  // Each ancestor multiplies from the left, because the child's transform applies first.
  for (const Node* n = parent_; n; n = n->parent_) t = n->LocalTransform() * t;
  return t;
}

Vec2 Node::WorldPosition() const {
  // The node's own scale and rotation turn about its centre and do not move it, so only the parent
  // chain applies.
  return parent_ ? parent_->WorldTransform().Apply(position_) : position_;
}

void Node::SetWorldPosition(Vec2 world) {
  // A parent chain scaled to zero has an all-zero inverse, which puts the node at local (0, 0).
  position_ = parent_ ? parent_->WorldTransform().Inverse().Apply(world) : world;
}

Vec2 Node::WorldScale() const {
  Vec2 s = scale_;
  // Multiplied per axis without rotation, so mirroring keeps its sign here, unlike the lengths
  // from Transform2D::ScaleX and ScaleY.
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->scale_.x, s.y * n->scale_.y};
  return s;
}

Vec2 Node::LocalToWorld(Vec2 local) const { return WorldTransform().Apply(local); }

Vec2 Node::WorldToLocal(Vec2 world) const { return WorldTransform().Inverse().Apply(world); }

Rect Node::WorldRect() const {
  const Transform2D t = WorldTransform();
  const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  const Vec2 corners[4] = {t.Apply({-hx, -hy}), t.Apply({hx, -hy}), t.Apply({hx, hy}), t.Apply({-hx, hy})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // Rotation can make any corner the extreme one: a 100 x 100 node turned by 45 degrees has bounds
  // of about 141 x 141.
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}, {maxX - minX, maxY - minY}};
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // Runs last, so Awake can already use the node and find this component on it.
  raw->Awake();
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& sib = parent_->children_;
  for (auto it = sib.begin(); it != sib.end(); ++it) {
    if (it->get() == this) {
      // Ownership moves out before the erase, which would otherwise free this node in the middle
      // of its own method.
      std::unique_ptr<Node> self = std::move(*it);
      sib.erase(it);
      parent_ = nullptr;
      return self;
    }
  }
  parent_ = nullptr;
  return nullptr;
}

}  // namespace engine
