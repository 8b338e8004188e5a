#pragma once
// A fast path for the software renderer: copying a prepared picture onto an ARGB8888 surface.
// The picture is stored premultiplied and cut, row by row, into runs of transparent, opaque
// and translucent pixels, so that opaque runs are plain copies, transparent runs cost
// nothing, and only the translucent ones are blended (four or eight pixels at a time with
// SSE2 or AVX2). Stretches of one repeated pixel (flat panels, backdrops, the middle of a
// nine-slice) keep that pixel once and are filled or blended from it. The result equals SDL's
// alpha blend (dst = src * a + dst * (1 - a), alpha likewise) to within rounding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::backend {

class SpanImage {
 public:
  // A stretch of at least this many equal pixels keeps one of them.
  static constexpr int kMinRepeat = 64;

  // From straight-alpha ARGB8888 pixels, `pitch` bytes per row.
  SpanImage(const uint32_t* pixels, int width, int height, int pitchBytes);
  // Empty; the rows follow through AppendRows, top first, until `height` are in.
  SpanImage(int width, int height);
  void AppendRows(const uint32_t* pixels, int rows, int pitchBytes);
  // The pieces (equally wide, not finished) one under the other, finished: a picture cut in
  // pieces on several threads is joined this way. Each piece is freed as soon as it is in, so
  // that a picture as large as the screen is never held twice.
  static SpanImage Joined(std::vector<SpanImage>&& pieces);
  // Gives back what growing took beyond the rows' needs; call once all rows are in.
  void Finish();

  int width() const { return w_; }
  int height() const { return h_; }
  size_t bytes() const { return pixels_.size() * 4u + runs_.size() * sizeof(Run) + rowStart_.size() * 4u; }

  // Blends the picture with its top left at (x, y) of the surface, only inside the clip
  // [clipX0, clipX1) x [clipY0, clipY1) (which must lie within the surface), with an overall
  // opacity of alpha / 255 and its colour multiplied by `rgb` (0xRRGGBB; white leaves it as
  // it is, and costs nothing more), so that one picture serves every tint.
  void BlendOnto(uint32_t* surface, int surfacePitchBytes, int x, int y, int clipX0, int clipY0, int clipX1,
                 int clipY1, uint8_t alpha, uint32_t rgb = 0xFFFFFFu) const;

 private:
  enum Kind : uint8_t { kOpaque, kBlend, kOpaqueRepeat, kBlendRepeat };
  // Transparent runs are not stored.
  struct Run {
    uint16_t start = 0;
    uint16_t length = 0;
    uint32_t kind : 2;
    uint32_t pixel : 30;  // index into pixels_ of the run's first (or only) pixel
  };
  void AddRuns(const uint32_t* premul, int start, int end, bool opaque);

  int w_ = 0, h_ = 0;
  std::vector<uint32_t> pixels_;    // premultiplied
  std::vector<Run> runs_;
  std::vector<uint32_t> rowStart_;  // index of each row's first run; one extra at the end
};

// A picture scaled smoothly to another size in up to three pieces along each axis (a
// nine-slice: the corners keep their size, the edges and the middle stretch), as SDL's
// software renderer scales with linear filtering: the same sample positions and 7-bit weights
// per piece, so that the result is the picture SDL would have made (to within a level of a
// channel), without a texture to make it in or to read it back from.
class LinearStretch {
 public:
  // `pixels`: the straight-alpha ARGB8888 source, `pitchBytes` per row. Piece k along x takes
  // source columns [us[k], us[k+1]) to columns [xs[k], xs[k+1]) of the result; likewise rows.
  LinearStretch(const uint32_t* pixels, int pitchBytes, const int us[4], const int vs[4], const int xs[4],
                const int ys[4]);
  int width() const { return static_cast<int>(col_.size()); }
  int height() const { return static_cast<int>(row_.size()); }
  // Rows [y0, y1) of the result into `out`, `outPitch` pixels per row.
  void Rows(int y0, int y1, uint32_t* out, int outPitch) const;

 private:
  struct Tap {
    int i0 = 0, i1 = 0;   // the two source pixels
    uint16_t frac = 0;    // weight of i1, of 128
  };
  static void Axis(const int src[4], const int dst[4], std::vector<Tap>& taps);

  const uint32_t* pixels_;
  int pitch_;  // pixels
  std::vector<Tap> col_, row_;
};

// Blends one straight-alpha ARGB8888 colour over [x0, x1) x [y0, y1) of the surface (which
// must lie within it), as BlendOnto blends a picture: a plain fill where it is opaque.
void FillOnto(uint32_t* surface, int surfacePitchBytes, int x0, int y0, int x1, int y1, uint32_t argb);

// A straight-alpha ARGB8888 picture drawn through an affine map (a rotated sprite): the surface
// pixel whose centre is (px, py) takes the texel at (tx, ty) = (x0 + xdx * px + xdy * py,
// y0 + ydx * px + ydy * py), nearest, if that lies within [s0x, s1x) x [s0y, s1y); the texel is
// tinted (colour and alpha multiplied by `tint`, ARGB) and blended over the pixel.
struct MappedPicture {
  const uint32_t* pixels = nullptr;
  int pitchBytes = 0;
  int s0x = 0, s0y = 0, s1x = 0, s1y = 0;
  float x0 = 0.f, xdx = 0.f, xdy = 0.f;
  float y0 = 0.f, ydx = 0.f, ydy = 0.f;
  uint32_t tint = 0xFFFFFFFFu;
};
// Draws `picture` within the clip [clipX0, clipX1) x [clipY0, clipY1), which must lie within
// the surface.
void BlendMappedOnto(uint32_t* surface, int surfacePitchBytes, int clipX0, int clipY0, int clipX1, int clipY1,
                     const MappedPicture& picture);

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
