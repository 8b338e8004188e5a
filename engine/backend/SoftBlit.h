#pragma once
// A fast path for the software renderer: copying a prepared picture onto an ARGB8888 surface.
// The picture is stored premultiplied and cut, row by row, into runs of transparent, opaque
// and translucent pixels, so that opaque runs are plain copies, transparent runs cost
// nothing, and only the translucent ones are blended (four pixels at a time with SSE2).
// The result equals SDL's alpha blend (dst = src * a + dst * (1 - a), alpha likewise) to
// within rounding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::backend {

class SpanImage {
 public:
  // From straight-alpha ARGB8888 pixels, `pitch` bytes per row.
  SpanImage(const uint32_t* pixels, int width, int height, int pitchBytes);

  int width() const { return w_; }
  int height() const { return h_; }
  size_t bytes() const { return premul_.size() * 4u + runs_.size() * 4u + rowStart_.size() * 4u; }

  // Blends the picture with its top left at (x, y) of the surface, only inside the clip
  // [clipX0, clipX1) x [clipY0, clipY1) (which must lie within the surface), with an overall
  // opacity of alpha / 255.
  void BlendOnto(uint32_t* surface, int surfacePitchBytes, int x, int y, int clipX0, int clipY0, int clipX1,
                 int clipY1, uint8_t alpha) const;

 private:
  enum Kind : uint32_t { kClear = 0, kOpaque = 1, kBlend = 2 };
  static constexpr int kStartBits = 15;
  static constexpr uint32_t kFieldMask = (1u << kStartBits) - 1u;

  int w_ = 0, h_ = 0;
  std::vector<uint32_t> premul_;
  // Per run: kind << 30 | start << 15 | length. Transparent runs are not stored.
  std::vector<uint32_t> runs_;
  std::vector<uint32_t> rowStart_;  // index of each row's first run; one extra at the end
};

}  // namespace engine::backend

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::backend {

// Runs fn(0) ... fn(count - 1) spread over a few worker threads and the caller, and returns
// when all are done. The software renderer blends horizontal bands of the screen this way.
class BandRunner {
 public:
  // `workers` threads besides the caller (0: everything on the caller).
  explicit BandRunner(int workers);
  ~BandRunner();
  BandRunner(const BandRunner&) = delete;
  BandRunner& operator=(const BandRunner&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  void Run(int count, const std::function<void(int)>& fn);

 private:
  void Work();
  bool TakeAndRun();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int finished_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine::backend
