/*
 * Draws 32-bit ARGB pictures onto a surface in memory. SpanImage turns a picture into rows of
 * runs, premultiplied and split by opacity and repetition, so that BlendOnto can skip, copy, fill
 * or blend whole stretches; AppendRows and then Finish must have run before it draws. Runs go
 * through BlendRun, BlendRepeat and ModulateRun, which pick a vector or scalar version once.
 * LinearStretch makes scaled pixels from tables computed up front, and BlendMappedOnto samples a
 * picture through an affine map. BandRunner shares numbered pieces of work between its threads and
 * the caller.
 */
#include "engine/backend/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Where this is not defined, the #if tests below read it as 0 and the scalar versions are used.
#define ZEN_X86_SIMD 1
#endif

namespace engine::backend {
namespace {

// x / 255, rounded, for x in 0..65025.
inline uint32_t Div255(uint32_t x) {
  // Adding 128 rounds to nearest, and adding the high byte back corrects a division by 256 to one
  // by 255. For 255 * 255 = 65025: 65153 + 254 = 65407, and >> 8 gives 255, so full times full
  // stays full.
  x += 128u;
  return (x + (x >> 8)) >> 8;
}

// All four channels of p, alpha included, times a / 255; a must be 0..255 to keep each product in
// the range of Div255.
inline uint32_t Scale(uint32_t p, uint32_t a) {
  return (Div255(((p >> 24) & 0xFFu) * a) << 24) | (Div255(((p >> 16) & 0xFFu) * a) << 16) |
         (Div255(((p >> 8) & 0xFFu) * a) << 8) | Div255((p & 0xFFu) * a);
}

// Each channel of p times the same channel of `mod` (ARGB), / 255.
inline uint32_t Modulate(uint32_t p, uint32_t mod) {
  return (Div255((p >> 24) * (mod >> 24)) << 24) | (Div255(((p >> 16) & 0xFFu) * ((mod >> 16) & 0xFFu)) << 16) |
         (Div255(((p >> 8) & 0xFFu) * ((mod >> 8) & 0xFFu)) << 8) | Div255((p & 0xFFu) * (mod & 0xFFu));
}

// Full in every channel: modulating by it changes nothing, since Div255(255 * c) is c. The test
// against it only saves work.
constexpr uint32_t kNoModulate = 0xFFFFFFFFu;

// dst = src + dst * (1 - src.a), all four channels, src premultiplied.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  // The packed addition must not carry from one channel into the next. It cannot while src is
  // premultiplied: no channel is above src.a, and the scaled dst is at most 255 - src.a, so each
  // sum stays within 255.
  const uint32_t inv = 255u - (src >> 24);
  return src + Scale(dst, inv);
}

// `mod`: what each channel of the source is multiplied by first (ARGB; the opacity in every
// channel, and the tint's colour times the opacity in the colour channels).
void BlendRunScalar(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  for (int i = 0; i < n; ++i) dst[i] = Over(mod == kNoModulate ? src[i] : Modulate(src[i], mod), dst[i]);
}

// An opaque run under a tint at full opacity stays opaque: each pixel is tinted and stored.
void ModulateRunScalar(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  for (int i = 0; i < n; ++i) dst[i] = Modulate(src[i], mod);
}

// One premultiplied pixel over n pixels (opacity already applied to it).
void BlendRepeatScalar(uint32_t src, uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = Over(src, dst[i]);
}

#if ZEN_X86_SIMD
// Both vector widths use the same arithmetic on 16-bit lanes: x / 255 rounded is
// mulhi(x + 128, 257), exactly as Div255 above.

// Four pixels (SSE2, always there on x86-64): src premultiplied over dst.
inline __m128i Over4(__m128i src, __m128i dst) {
  // The bytes are widened to 16-bit lanes, two pixels per half. The largest value before the high
  // multiply is 255 * 255 + 128 = 65153, which still fits an unsigned lane.
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128), c257 = _mm_set1_epi16(257);
  const __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
  const __m128i dLo = _mm_unpacklo_epi8(dst, zero), dHi = _mm_unpackhi_epi8(dst, zero);
  // Shuffle 0xFF copies lane 3, the alpha of each pixel, over all four of its lanes, so that one
  // subtraction gives 255 - a for every channel.
  const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
  const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
  const __m128i tLo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo)), c128), c257);
  const __m128i tHi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi)), c128), c257);
  // The pack saturates at 255 where Over would carry; for premultiplied sources neither happens
  // and both give the same pixel.
  return _mm_packus_epi16(_mm_add_epi16(sLo, tLo), _mm_add_epi16(sHi, tHi));
}

// Modulate for four pixels: mod16 holds the multiplier's channels twice, as Mod16 lays them out,
// in the same lane order as the unpacked pixels.
inline __m128i Scale4(__m128i p, __m128i mod16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128), c257 = _mm_set1_epi16(257);
  const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), mod16), c128), c257);
  const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), mod16), c128), c257);
  return _mm_packus_epi16(lo, hi);
}

// The channels of `mod` in the 16-bit lanes of two unpacked pixels.
inline __m128i Mod16(uint32_t mod) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod)), _mm_setzero_si128());
}

// Loads and stores are the unaligned kind because a run may start at any column, which guarantees
// only 4-byte alignment.
void BlendRunSse2(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  int i = 0;
  const __m128i mod16 = Mod16(mod);
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (mod != kNoModulate) s = Scale4(s, mod16);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
  }
  // The last 0 to 3 pixels. The scalar version rounds identically, so where a run is clipped or
  // cut into groups does not show in the result.
  BlendRunScalar(src + i, dst + i, n - i, mod);
}

// Eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) void BlendRunAvx2(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  const __m256i mod16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(mod)), zero);
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (mod != kNoModulate) {
      const __m256i lo = _mm256_mulhi_epu16(
          _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod16), c128), c257);
      const __m256i hi = _mm256_mulhi_epu16(
          _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod16), c128), c257);
      s = _mm256_packus_epi16(lo, hi);
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // AVX2 unpacks and packs within each 128-bit half, so the pixel order is mixed here, but the
    // pack at the end mixes it back; no permute is needed as long as both are used in pairs.
    const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF);
    const __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF);
    const __m256i tLo =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dLo, _mm256_sub_epi16(c255, aLo)), c128), c257);
    const __m256i tHi =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dHi, _mm256_sub_epi16(c255, aHi)), c128), c257);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_packus_epi16(_mm256_add_epi16(sLo, tLo), _mm256_add_epi16(sHi, tHi)));
  }
  // Up to 7 pixels are left: SSE2 takes four of them if it can and passes the rest to the scalar
  // loop.
  BlendRunSse2(src + i, dst + i, n - i, mod);
}

// Stores without reading dst, so it is right only where the result is opaque: opaque source pixels
// and a `mod` whose alpha is 255.
void ModulateRunSse2(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  int i = 0;
  const __m128i mod16 = Mod16(mod);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Scale4(s, mod16));
  }
  ModulateRunScalar(src + i, dst + i, n - i, mod);
}

__attribute__((target("avx2"))) void ModulateRunAvx2(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  const __m256i mod16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(mod)), zero);
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i lo =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod16), c128), c257);
    const __m256i hi =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod16), c128), c257);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  ModulateRunSse2(src + i, dst + i, n - i, mod);
}

void BlendRepeatSse2(uint32_t src, uint32_t* dst, int n) {
  int i = 0;
  const __m128i s = _mm_set1_epi32(static_cast<int>(src));
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
  }
  BlendRepeatScalar(src, dst + i, n - i);
}

__attribute__((target("avx2"))) void BlendRepeatAvx2(uint32_t src, uint32_t* dst, int n) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  const __m256i s = _mm256_set1_epi32(static_cast<int>(src));
  // The source is the same for every group, so its widened channels and 255 - alpha are worked out
  // once, before the loop.
  const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
  const __m256i invLo = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF));
  const __m256i invHi = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF));
  for (; i + 8 <= n; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i tLo = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dLo, invLo), c128), c257);
    const __m256i tHi = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(dHi, invHi), c128), c257);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_packus_epi16(_mm256_add_epi16(sLo, tLo), _mm256_add_epi16(sHi, tHi)));
  }
  BlendRepeatSse2(src, dst + i, n - i);
}

using BlendFn = void (*)(const uint32_t*, uint32_t*, int, uint32_t);
using BlendRepeatFn = void (*)(uint32_t, uint32_t*, int);
bool HasAvx2() {
  // Fills in the processor data that __builtin_cpu_supports reads; it is needed when this may run
  // before the program's constructors have, and costs little otherwise.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
BlendFn PickBlend() { return HasAvx2() ? BlendRunAvx2 : BlendRunSse2; }
BlendFn PickModulate() { return HasAvx2() ? ModulateRunAvx2 : ModulateRunSse2; }
BlendRepeatFn PickBlendRepeat() { return HasAvx2() ? BlendRepeatAvx2 : BlendRepeatSse2; }
#else
using BlendFn = void (*)(const uint32_t*, uint32_t*, int, uint32_t);
using BlendRepeatFn = void (*)(uint32_t, uint32_t*, int);
BlendFn PickBlend() { return BlendRunScalar; }
BlendFn PickModulate() { return ModulateRunScalar; }
BlendRepeatFn PickBlendRepeat() { return BlendRepeatScalar; }
#endif

void BlendRun(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  // Picked at the first call and then kept; the language makes this initialisation happen once
  // even when several threads arrive together.
  static const BlendFn blend = PickBlend();
  blend(src, dst, n, mod);
}

void BlendRepeat(uint32_t src, uint32_t* dst, int n, uint32_t mod) {
  static const BlendRepeatFn blend = PickBlendRepeat();
  // The single source pixel is modulated here, once, which is why the repeat versions take no
  // `mod`.
  blend(mod == kNoModulate ? src : Modulate(src, mod), dst, n);
}

void ModulateRun(const uint32_t* src, uint32_t* dst, int n, uint32_t mod) {
  static const BlendFn modulate = PickModulate();
  modulate(src, dst, n, mod);
}

// Straight alpha to premultiplied. The colour channels end up no larger than alpha, which Over
// depends on: half-transparent white 0x80FFFFFF becomes 0x80808080.
uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255u) return p;
  return (a << 24) | (Div255(((p >> 16) & 0xFFu) * a) << 16) | (Div255(((p >> 8) & 0xFFu) * a) << 8) |
         Div255((p & 0xFFu) * a);
}

}  // namespace

// The whole picture in one go. Pictures that arrive in parts use the other constructor, then
// AppendRows as often as needed, then Finish.
SpanImage::SpanImage(const uint32_t* pixels, int width, int height, int pitchBytes) : SpanImage(width, height) {
  AppendRows(pixels, height, pitchBytes);
  Finish();
}

SpanImage::SpanImage(int width, int height) : w_(width), h_(height) {
  // One entry more than there are rows: entry y and entry y + 1 bound the runs of row y, and the
  // last row needs an end too.
  rowStart_.reserve(static_cast<size_t>(h_) + 1u);
}

// Continues below the rows already appended; rows past the height given to the constructor are
// ignored. The input has straight alpha.
void SpanImage::AppendRows(const uint32_t* pixels, int rows, int pitchBytes) {
  // Scratch for one row, indexed by column like the row itself, so AddRuns can take either one
  // with the same start and end.
  std::vector<uint32_t> premul(static_cast<size_t>(w_));
  for (int y = 0; y < rows && static_cast<int>(rowStart_.size()) < h_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                        static_cast<size_t>(y) * static_cast<size_t>(pitchBytes));
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    // Stretches of transparent, opaque and translucent pixels; only the translucent ones
    // need premultiplying (an opaque pixel is its own premultiplied form).
    int x = 0;
    while (x < w_) {
      const uint32_t a = row[x] >> 24;
      int end = x + 1;
      // Transparent stretches make no run at all, so drawing never touches the surface beneath
      // them.
      if (a == 0) {
        while (end < w_ && (row[end] >> 24) == 0) ++end;
      } else if (a == 255) {
        while (end < w_ && (row[end] >> 24) == 255) ++end;
        AddRuns(row, x, end, true);
      } else {
        premul[static_cast<size_t>(x)] = Premultiply(row[x]);
        // Stops at the first transparent or opaque pixel, which begins a stretch of its own.
        for (uint32_t ea; end < w_ && (ea = row[end] >> 24) != 0 && ea != 255; ++end)
          premul[static_cast<size_t>(end)] = Premultiply(row[end]);
        AddRuns(premul.data(), x, end, false);
      }
      x = end;
    }
  }
}

namespace {

// SDL's linear scaler works in 16.16 fixed point and weighs with 7 bits.
constexpr int kFixedOne = 1 << 16;
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

}  // namespace

LinearStretch::LinearStretch(const uint32_t* pixels, int pitchBytes, const int us[4], const int vs[4],
                             const int xs[4], const int ys[4])
    : pixels_(pixels), pitch_(pitchBytes / 4) {
  // Three source segments map to three target segments on each axis, and the axes are independent.
  // With both tables made here, Rows only reads the object, so separate row ranges can be made on
  // separate threads into separate memory.
  Axis(us, xs, col_);
  Axis(vs, ys, row_);
}

// One tap per target pixel, counted from dst[0]: the two source pixels to mix and the weight of
// the second, out of kWeightOne.
void LinearStretch::Axis(const int src[4], const int dst[4], std::vector<Tap>& taps) {
  taps.assign(static_cast<size_t>(std::max(0, dst[3] - dst[0])), Tap{});
  for (int k = 0; k < 3; ++k) {
    const int n = src[k + 1] - src[k], m = dst[k + 1] - dst[k];
    if (m <= 0) continue;
    Tap* out = taps.data() + (dst[k] - dst[0]);
    if (n <= 0) {
      // Nothing to take from: SDL draws nothing there, which a bake leaves transparent.
      for (int i = 0; i < m; ++i) out[i] = {-1, -1, 0};
      continue;
    }
    if (n == m) {
      // Same length: each pixel is taken as it is, with no filtering.
      for (int i = 0; i < m; ++i) out[i] = {src[k] + i, src[k] + i, 0};
      continue;
    }
    // The first sample at half a step, less half a pixel, rounded as SDL rounds it; samples
    // before the first pixel hold it, past the next to last one take the last.
    const int step = kFixedOne * n / m;
    const int64_t half = static_cast<int64_t>(step) * (kFixedOne / 2);
    // For n = 2 and m = 4 the step is 32768 and fp starts at 16384 - 32768 = -16384, then runs
    // 16384, 49152, 81920. The weights of the second pixel become 0, 32, 96 and 128 out of 128.
    int fp = static_cast<int>((half + 0x8000) >> 16) - kFixedOne / 2;
    for (int i = 0; i < m; ++i, fp += step) {
      Tap t;
      // With a single source pixel there is no second one to mix; pointing both taps at it keeps
      // the next segment's pixels out.
      if (n == 1) {
        t = {0, 0, 0};
      } else if (fp < 0) {
        t = {0, 1, 0};
      } else if ((fp >> 16) > n - 2) {
        // Full weight on the last pixel. Using n - 2 and n - 1 keeps both indices inside the
        // segment, so segments never bleed into each other.
        t = {n - 2, n - 1, static_cast<uint16_t>(kWeightOne)};
      } else {
        t = {fp >> 16, (fp >> 16) + 1, static_cast<uint16_t>((fp >> (16 - kWeightBits)) & (kWeightOne - 1))};
      }
      // The indices so far count from the segment's start; adding src[k] makes them positions in
      // the whole picture.
      out[i] = {src[k] + t.i0, src[k] + t.i1, t.frac};
    }
  }
}

// Makes target rows y0 up to but not including y1, with `out` pointing at where row y0 goes.
// outPitch counts pixels, not bytes.
void LinearStretch::Rows(int y0, int y1, uint32_t* out, int outPitch) const {
  const int w = width();
  for (int y = y0; y < y1; ++y, out += outPitch) {
    const Tap& r = row_[static_cast<size_t>(y)];
    if (r.i0 < 0) {
      std::memset(out, 0, static_cast<size_t>(w) * 4u);
      continue;
    }
    const uint32_t* a = pixels_ + static_cast<ptrdiff_t>(r.i0) * pitch_;
    const uint32_t* b = pixels_ + static_cast<ptrdiff_t>(r.i1) * pitch_;
    // The two weights add up to 128, so a weighted sum is at most 255 * 128 = 32640 and fits a
    // 16-bit lane.
    const uint32_t fh = r.frac, gh = kWeightOne - r.frac;
#if ZEN_X86_SIMD
    const __m128i zero = _mm_setzero_si128();
    const __m128i wv = _mm_set1_epi16(static_cast<short>(gh)), wv1 = _mm_set1_epi16(static_cast<short>(fh));
#endif
    for (int x = 0; x < w; ++x) {
      const Tap& c = col_[static_cast<size_t>(x)];
      // A column whose source segment is empty is transparent, like the rows above.
      if (c.i0 < 0) {
        out[x] = 0;
        continue;
      }
#if ZEN_X86_SIMD
      // Vertical first (both columns at once, in 16-bit lanes), then horizontal.
      const __m128i top = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a[c.i0])), _mm_cvtsi32_si128(static_cast<int>(a[c.i1]))),
          zero);
      const __m128i bottom = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(b[c.i0])), _mm_cvtsi32_si128(static_cast<int>(b[c.i1]))),
          zero);
      // The fraction is dropped after this pass and again after the horizontal one. Swapping the
      // passes, or shifting once at the end, would change some pixels and part from the scalar
      // branch.
      const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wv), _mm_mullo_epi16(bottom, wv1)), kWeightBits);
      // The low four lanes hold the left column's pixel and the high four the right one's, so each
      // half gets its own weight.
      const __m128i hw = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(kWeightOne - c.frac)),
                                            _mm_set1_epi16(static_cast<short>(c.frac)));
      const __m128i m = _mm_mullo_epi16(v, hw);
      // Moving the high half down by 8 bytes adds the right column to the left; only the low four
      // lanes mean anything afterwards.
      const __m128i sum = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), kWeightBits);
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
      const uint32_t fw = c.frac, gw = kWeightOne - c.frac;
      uint32_t p = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t t0 = (((a[c.i0] >> shift) & 0xFFu) * gh + ((b[c.i0] >> shift) & 0xFFu) * fh) >> kWeightBits;
        const uint32_t t1 = (((a[c.i1] >> shift) & 0xFFu) * gh + ((b[c.i1] >> shift) & 0xFFu) * fh) >> kWeightBits;
        p |= ((t0 * gw + t1 * fw) >> kWeightBits) << shift;
      }
      out[x] = p;
#endif
    }
  }
}

// Stacks the pieces top to bottom in vector order. They must share one width, as the last piece's
// is taken for the result; no pieces give an empty picture.
SpanImage SpanImage::Joined(std::vector<SpanImage>&& pieces) {
  int w = 0, h = 0;
  size_t runs = 0, pixels = 0;
  for (const SpanImage& piece : pieces) {
    w = piece.w_;
    h += piece.h_;
    runs += piece.runs_.size();
    pixels += piece.pixels_.size();
  }
  SpanImage joined(w, h);
  joined.runs_.reserve(runs);
  joined.pixels_.reserve(pixels);
  for (SpanImage& piece : pieces) {
    // Row starts and pixel offsets count from the beginning of their own piece, so they move by
    // what is already joined: if the first piece has 5 runs, the second piece's row 0 starts at
    // run 5.
    const auto runBase = static_cast<uint32_t>(joined.runs_.size());
    const auto pixelBase = static_cast<uint32_t>(joined.pixels_.size());
    // Takes h_ entries only, leaving out the closing entry that Finish gave the piece; a row the
    // piece never received gets an empty range.
    for (int y = 0; y < piece.h_; ++y)
      joined.rowStart_.push_back(
          runBase + (static_cast<size_t>(y) < piece.rowStart_.size() ? piece.rowStart_[static_cast<size_t>(y)]
                                                                      : static_cast<uint32_t>(piece.runs_.size())));
    for (Run run : piece.runs_) {
      run.pixel += pixelBase;
      joined.runs_.push_back(run);
    }
    joined.pixels_.insert(joined.pixels_.end(), piece.pixels_.begin(), piece.pixels_.end());
    // Empties each piece once it is copied, so the source shrinks while the joined picture fills.
    piece = SpanImage(0, 0);
  }
  pieces.clear();
  joined.Finish();
  return joined;
}

// Gives rows that were never appended an empty range and adds the closing entry that BlendOnto
// reads as the end of the last row. No rows can be appended after it, because the row count has
// then reached the height.
void SpanImage::Finish() {
  while (static_cast<int>(rowStart_.size()) < h_) rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
  rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
  pixels_.shrink_to_fit();
  runs_.shrink_to_fit();
}

void SpanImage::AddRuns(const uint32_t* premul, int start, int end, bool opaque) {
  // Within one stretch: repeats of kMinRepeat or more keep one pixel, the rest are stored.
  const auto add = [&](int from, int to, bool repeat) {
    Run r;
    // Columns are kept in 16 bits, so a picture may be at most 65535 pixels wide.
    r.start = static_cast<uint16_t>(from);
    r.length = static_cast<uint16_t>(to - from);
    r.kind = repeat ? (opaque ? kOpaqueRepeat : kBlendRepeat) : (opaque ? kOpaque : kBlend);
    r.pixel = static_cast<uint32_t>(pixels_.size());
    runs_.push_back(r);
    if (repeat) {
      pixels_.push_back(premul[from]);
    } else {
      pixels_.insert(pixels_.end(), premul + from, premul + to);
    }
  };
  // Start of the pixels not yet put in a run. Short repeats stay in it: for X, Y, a long stretch
  // of Z, then W, the runs are a literal X Y, a repeat of Z and a literal W.
  int literal = start;
  int x = start;
  while (x < end) {
    int same = x + 1;
    while (same < end && premul[same] == premul[x]) ++same;
    if (same - x >= kMinRepeat) {
      if (literal < x) add(literal, x, false);
      add(x, same, true);
      literal = same;
    }
    x = same;
  }
  if (literal < end) add(literal, end, false);
}

// x and y may be negative or reach past the clip, but the clip rectangle itself must lie inside
// the surface, since nothing else bounds the writes.
void SpanImage::BlendOnto(uint32_t* surface, int surfacePitchBytes, int x, int y, int clipX0, int clipY0,
                          int clipX1, int clipY1, uint8_t alpha, uint32_t rgb) const {
  if (alpha == 0) return;
  const int y0 = std::max(y, clipY0), y1 = std::min(y + h_, clipY1);
  const int x0 = std::max(x, clipX0), x1 = std::min(x + w_, clipX1);
  if (y0 >= y1 || x0 >= x1) return;
  // The pixels are premultiplied, so opacity scales every channel and the tint's colour
  // (times the opacity) scales the colour channels: one multiplier per channel.
  rgb &= 0xFFFFFFu;
  const uint32_t a = alpha;
  // For alpha 128 and rgb 0xFF8000 this gives 0x80804000. No colour multiplier exceeds the alpha
  // one, so modulated pixels are still validly premultiplied for Over.
  const uint32_t mod = rgb == 0xFFFFFFu ? (a << 24) | (a << 16) | (a << 8) | a
                                        : (a << 24) | (Div255(((rgb >> 16) & 0xFFu) * a) << 16) |
                                              (Div255(((rgb >> 8) & 0xFFu) * a) << 8) | Div255((rgb & 0xFFu) * a);
  const bool plain = mod == kNoModulate;
  // The visible columns in the picture's own coordinates.
  const int cx0 = x0 - x, cx1 = x1 - x;
  for (int sy = y0 - y; sy < y1 - y; ++sy) {
    // The pointer is moved by x so that picture columns index it directly. With x negative it
    // points before the row, but clipped columns start at cx0, which is back inside the clip.
    auto* dstRow = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(surface) +
                                               static_cast<size_t>(sy + y) * static_cast<size_t>(surfacePitchBytes)) +
                   x;
    for (uint32_t i = rowStart_[static_cast<size_t>(sy)]; i < rowStart_[static_cast<size_t>(sy) + 1]; ++i) {
      const Run& run = runs_[i];
      // The part of the run that is visible. Literal runs then skip l - run.start stored pixels,
      // while repeats have just one pixel and must not.
      const int l = std::max<int>(run.start, cx0), r = std::min<int>(run.start + run.length, cx1);
      if (l >= r) continue;
      const uint32_t* src = pixels_.data() + run.pixel;
      switch (run.kind) {
        case kOpaque:
          // Opaque pixels replace the surface: copied when nothing changes them, tinted and stored
          // at full opacity, and blended only when the opacity makes them translucent.
          if (plain) {
            std::memcpy(dstRow + l, src + (l - run.start), static_cast<size_t>(r - l) * 4u);
          } else if (alpha == 255) {
            ModulateRun(src + (l - run.start), dstRow + l, r - l, mod);
          } else {
            BlendRun(src + (l - run.start), dstRow + l, r - l, mod);
          }
          break;
        case kBlend:
          BlendRun(src + (l - run.start), dstRow + l, r - l, mod);
          break;
        case kOpaqueRepeat:
          if (alpha == 255) {
            // At full opacity the multiplier's alpha is 255, so the tinted pixel is still opaque
            // and can be filled in without reading the surface.
            std::fill(dstRow + l, dstRow + r, plain ? *src : Modulate(*src, mod));
          } else {
            BlendRepeat(*src, dstRow + l, r - l, mod);
          }
          break;
        // kBlendRepeat, the remaining kind.
        default:
          BlendRepeat(*src, dstRow + l, r - l, mod);
          break;
      }
    }
  }
}

// Takes a straight-alpha colour. There is no clipping here: the rectangle must already lie within
// the surface, and an empty one draws nothing.
void FillOnto(uint32_t* surface, int surfacePitchBytes, int x0, int y0, int x1, int y1, uint32_t argb) {
  if ((argb >> 24) == 0 || x0 >= x1) return;
  const uint32_t premul = Premultiply(argb);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(surface) +
                                            static_cast<size_t>(y) * static_cast<size_t>(surfacePitchBytes));
    if ((argb >> 24) == 255) {
      std::fill(row + x0, row + x1, premul);
    } else {
      BlendRepeat(premul, row + x0, x1 - x0, kNoModulate);
    }
  }
}

namespace {

// The pixel centres px + 0.5 for px in [lo, hi) at which `start + step * (px + 0.5)` lies in
// [from, to), narrowed into [lo, hi).
void NarrowTo(float start, float step, float from, float to, int& lo, int& hi) {
  // The value is the same along the whole row, so either every pixel qualifies or none does; hi =
  // lo makes the range empty.
  if (step == 0.f) {
    if (start < from || start >= to) hi = lo;
    return;
  }
  // Solved for px. With start 0, step 0.5 and the range [2, 4), a is 3.5 and b is 7.5; after the
  // slack below the range is 2 to 9, of which pixels 4 to 7 truly qualify.
  float a = (from - start) / step - 0.5f, b = (to - start) / step - 0.5f;
  // A falling value meets `to` first; the swap keeps a <= b, so lo does not pass hi and the next
  // call can clamp to them.
  if (step < 0.f) std::swap(a, b);
  // One pixel of slack each way; the texel index is clamped below, so this only widens the
  // test, it never reads outside the picture. A step near zero gives bounds far outside the
  // row, which are kept to it before they become integers.
  const auto rowLo = static_cast<float>(lo), rowHi = static_cast<float>(hi);
  lo = std::max(lo, static_cast<int>(std::floor(std::clamp(a, rowLo, rowHi))) - 1);
  hi = std::min(hi, static_cast<int>(std::ceil(std::clamp(b, rowLo, rowHi))) + 1);
}

}  // namespace

// Works backwards from the target: each pixel centre in the clip is mapped into the picture and
// takes the one texel it falls in, without filtering. The clip must lie inside the surface.
void BlendMappedOnto(uint32_t* surface, int surfacePitchBytes, int clipX0, int clipY0, int clipX1, int clipY1,
                     const MappedPicture& p) {
  if (!p.pixels || p.s1x <= p.s0x || p.s1y <= p.s0y) return;
  const uint32_t ta = p.tint >> 24, tr = (p.tint >> 16) & 0xFFu, tg = (p.tint >> 8) & 0xFFu, tb = p.tint & 0xFFu;
  if (ta == 0) return;
  const auto fx0 = static_cast<float>(p.s0x), fx1 = static_cast<float>(p.s1x);
  const auto fy0 = static_cast<float>(p.s0y), fy1 = static_cast<float>(p.s1y);
  for (int y = clipY0; y < clipY1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    // The part of the map that depends on y alone is constant along a row, so it is added once
    // here.
    const float rowX = p.x0 + p.xdy * cy, rowY = p.y0 + p.ydy * cy;
    int lo = clipX0, hi = clipX1;
    // The second call narrows what the first one left, so only columns within the source rectangle
    // on both axes, give or take the slack, are visited.
    NarrowTo(rowX, p.xdx, fx0, fx1, lo, hi);
    NarrowTo(rowY, p.ydx, fy0, fy1, lo, hi);
    if (lo >= hi) continue;
    auto* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(surface) +
                                            static_cast<size_t>(y) * static_cast<size_t>(surfacePitchBytes));
    for (int x = lo; x < hi; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      const float tx = rowX + p.xdx * cx, ty = rowY + p.ydx * cx;
      // The exact test, needed because NarrowTo leaves extra pixels at both ends.
      if (tx < fx0 || tx >= fx1 || ty < fy0 || ty >= fy1) continue;
      const int ix = std::clamp(static_cast<int>(tx), p.s0x, p.s1x - 1);
      const int iy = std::clamp(static_cast<int>(ty), p.s0y, p.s1y - 1);
      const uint32_t texel = *reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p.pixels) +
                                                                static_cast<size_t>(iy) * static_cast<size_t>(p.pitchBytes) +
                                                                static_cast<size_t>(ix) * 4u);
      const uint32_t a = Div255((texel >> 24) * ta);
      if (a == 0) continue;
      // Tinted first, then multiplied by the final alpha, because the texels have straight alpha
      // while Over needs a premultiplied source.
      const uint32_t r = Div255(Div255(((texel >> 16) & 0xFFu) * tr) * a);
      const uint32_t g = Div255(Div255(((texel >> 8) & 0xFFu) * tg) * a);
      const uint32_t b = Div255(Div255((texel & 0xFFu) * tb) * a);
      dst[x] = Over((a << 24) | (r << 16) | (g << 8) | b, dst[x]);
    }
  }
}

}  // namespace engine::backend

namespace engine::backend {

// The thread that calls Run works too, so up to workers + 1 pieces run at once.
BandRunner::BandRunner(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

BandRunner::~BandRunner() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so that a worker between testing its condition and going to sleep cannot
    // miss it.
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Takes the next index and runs it; false when no job is posted or every index is taken. Workers
// and the caller of Run both loop on it.
bool BandRunner::TakeAndRun() {
  int index;
  const std::function<void(int)>* job;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!job_ || next_ >= count_) return false;
    index = next_++;
    job = job_;
  }
  (*job)(index);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts finished pieces rather than taken ones; whichever thread completes the last piece
    // wakes the caller.
    if (++finished_ == count_) done_.notify_all();
  }
  return true;
}

void BandRunner::Work() {
  // The last job this worker woke for. Comparing it with generation_ lets it sleep after running
  // out of indices and ignore spurious wake-ups. Waking late does no harm, as TakeAndRun then
  // finds nothing left.
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    while (TakeAndRun()) {
    }
  }
}

// Calls fn once for each index from 0 to count - 1 and returns when all calls are done. There is
// one job slot, so fn must not call Run on the same runner, nor may two threads do so together.
// Except in the inline case, calls can overlap and come in no fixed order of completion.
void BandRunner::Run(int count, const std::function<void(int)>& fn) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) fn(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &fn;
    count_ = count;
    next_ = 0;
    finished_ = 0;
    // The job's fields are reset and the generation raised under one lock, so a worker sees either
    // the old job or the complete new one.
    ++generation_;
  }
  wake_.notify_all();
  while (TakeAndRun()) {
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // Every index is taken by now, but workers may still be running theirs. Returning earlier would
  // let fn, which is held only by pointer, go away under them.
  done_.wait(lock, [&] { return finished_ == count_; });
  job_ = nullptr;
}

}  // namespace engine::backend
