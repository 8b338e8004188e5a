#pragma once
// Liveness tokens: a callback that outlives the object it was made for (an ad closing after its
// dialog was destroyed, a delayed call) checks a WeakRef instead of touching a dangling pointer.
#include <memory>

namespace engine {

class Trackable {
 public:
  Trackable() : alive_(std::make_shared<char>(0)) {}
  // A copy is a different object with a life of its own.
  Trackable(const Trackable&) : alive_(std::make_shared<char>(0)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;
  std::weak_ptr<char> LifeToken() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
    if (object) token_ = static_cast<const Trackable*>(object)->LifeToken();
  }
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool Alive() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
