#pragma once
// The balls of one bottle, bottom first. Search positions are copied for every move tried,
// so the balls of a bottle of ordinary height live inline instead of in a heap block of
// their own; taller bottles spill to the heap.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class BallStack {
 public:
  static constexpr uint32_t INLINE_BALLS = 8;

  BallStack() = default;
  BallStack(std::initializer_list<int32_t> balls) {
    for (int32_t b : balls) push_back(b);
  }
  explicit BallStack(const std::vector<int32_t>& balls) {
    for (int32_t b : balls) push_back(b);
  }
  BallStack(const BallStack& o) : size_(o.size_), unpacked_(o.unpacked_), code_(o.code_), inline_(o.inline_) {
    if (o.heap_) heap_ = std::make_unique<std::vector<int32_t>>(*o.heap_);
  }
  BallStack& operator=(const BallStack& o) {
    if (this != &o) {
      size_ = o.size_;
      unpacked_ = o.unpacked_;
      code_ = o.code_;
      inline_ = o.inline_;
      heap_ = o.heap_ ? std::make_unique<std::vector<int32_t>>(*o.heap_) : nullptr;
    }
    return *this;
  }
  BallStack(BallStack&& o) noexcept
      : size_(o.size_), unpacked_(o.unpacked_), code_(o.code_), inline_(o.inline_), heap_(std::move(o.heap_)) {
    o.clear();
  }
  BallStack& operator=(BallStack&& o) noexcept {
    size_ = o.size_;
    unpacked_ = o.unpacked_;
    code_ = o.code_;
    inline_ = o.inline_;
    heap_ = std::move(o.heap_);
    o.clear();
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const int32_t* data() const { return heap_ ? heap_->data() : inline_.data(); }
  const int32_t* begin() const { return data(); }
  const int32_t* end() const { return data() + size_; }
  std::reverse_iterator<const int32_t*> rbegin() const { return std::reverse_iterator<const int32_t*>(end()); }
  std::reverse_iterator<const int32_t*> rend() const { return std::reverse_iterator<const int32_t*>(begin()); }
  int32_t operator[](size_t i) const { return data()[i]; }
  int32_t front() const { return data()[0]; }
  int32_t back() const { return data()[size_ - 1]; }

  void push_back(int32_t ball) {
    Pack(size_, ball, true);
    if (!heap_ && size_ == INLINE_BALLS) heap_ = std::make_unique<std::vector<int32_t>>(inline_.begin(), inline_.end());
    if (heap_) {
      heap_->resize(size_);
      heap_->push_back(ball);
    } else {
      inline_[size_] = ball;
    }
    ++size_;
  }
  void pop_back() {
    --size_;
    Pack(size_, data()[size_], false);
  }
  void clear() {
    size_ = 0;
    unpacked_ = 0;
    code_ = 0;
  }

  // The lowest PACKED_BALLS balls as one number, one byte per ball (colour + 1, 0 above the
  // top), the bottom ball in the most significant byte, so that comparing codes compares
  // the balls bottom first. Valid while Packs() holds.
  static constexpr uint32_t PACKED_BALLS = 8;
  static constexpr int32_t MAX_PACKED_COLOR = 254;
  uint64_t Code() const { return code_; }
  // Every ball is among the lowest PACKED_BALLS and fits a byte.
  bool Packs() const { return unpacked_ == 0; }

  bool operator==(const BallStack& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }
  std::vector<int32_t> ToVector() const { return {begin(), end()}; }

 private:
  // Keeps Code() up to date as ball `index` arrives or leaves.
  void Pack(uint32_t index, int32_t ball, bool arrives) {
    const bool fits = index < PACKED_BALLS && ball >= 0 && ball <= MAX_PACKED_COLOR;
    if (!fits) {
      unpacked_ += arrives ? 1 : -1;
      return;
    }
    const uint64_t byte = static_cast<uint64_t>(static_cast<uint8_t>(ball + 1)) << (8 * (PACKED_BALLS - 1 - index));
    code_ = arrives ? code_ | byte : code_ & ~byte;
  }

  uint32_t size_ = 0;
  int32_t unpacked_ = 0;  // balls that Code() does not hold
  uint64_t code_ = 0;
  std::array<int32_t, INLINE_BALLS> inline_{};
  std::unique_ptr<std::vector<int32_t>> heap_;  // set once more than INLINE_BALLS were held
};
