#pragma once
// The outcome of reading a piece of shipped content (a level line, a stored solution): the
// value, or a message that names the resource and line at fault ("Data/3 line 17: ...").
// Shipped data is produced by our own tools, so a failure means a broken build of the
// content; the caller logs the message and refuses the level instead of crashing or playing
// something that is not the level.
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

template <typename T>
class ContentResult {
 public:
  static ContentResult Ok(T value) {
    ContentResult r;
    r.value_ = std::move(value);
    return r;
  }
  static ContentResult Fail(std::string error) {
    ContentResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Reading the value of a failed result is a programming error (check ok() first); it stops
  // with the content error rather than reading garbage.
  const T& value() const& {
    Require();
    return *value_;
  }
  T& value() & {
    Require();
    return *value_;
  }
  T&& value() && {
    Require();
    return std::move(*value_);
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The value, or `fallback` when reading failed.
  T ValueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  ContentResult() = default;
  void Require() const {
    if (!value_) {
      std::fprintf(stderr, "content error read as a value: %s\n", error_.c_str());
      std::abort();
    }
  }

  std::optional<T> value_;
  std::string error_;
};
