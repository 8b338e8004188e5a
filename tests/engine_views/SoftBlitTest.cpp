// The software renderer's picture blend: a span image (transparent, opaque and translucent
// runs, stretches of one repeated pixel kept once) blended onto a surface must match a plain
// per-pixel alpha blend, whatever the clip, the overall opacity and the tint; so must a
// colour fill.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/backend/SoftBlit.h"

namespace {

using engine::backend::SpanImage;

// dst = src * a + dst * (1 - a) on every channel, alpha included, with a = src alpha x opacity
// and the source's colour first multiplied by `tint` (0xRRGGBB).
uint32_t ReferenceOver(uint32_t src, uint32_t dst, uint32_t opacity, uint32_t tint = 0xFFFFFF) {
  const double a = ((src >> 24) / 255.0) * (opacity / 255.0);
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const double s = ((src >> shift) & 0xFF) * (((tint >> shift) & 0xFF) / 255.0), d = (dst >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(s * a + d * (1.0 - a))) << shift;
  }
  const double da = (dst >> 24) / 255.0;
  out |= static_cast<uint32_t>(std::lround((a + da * (1.0 - a)) * 255.0)) << 24;
  return out;
}

bool Close(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16, 24}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// A picture with every kind of run: transparent margins, a flat opaque band long enough to
// be kept as one pixel, a flat translucent band, short repeats, and varied pixels of both kinds.
std::vector<uint32_t> Picture(int w, int h, std::mt19937& rng) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
  std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFF), alpha(1, 254);
  for (int y = 0; y < h; ++y) {
    const uint32_t flat = any(rng), glass = (alpha(rng) << 24) | any(rng);
    for (int x = 0; x < w; ++x) {
      uint32_t& px = p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (x < 5 || x >= w - 5) continue;  // transparent
      if (x < 5 + SpanImage::kMinRepeat + 3) {
        px = 0xFF000000u | flat;
      } else if (x < 5 + 2 * SpanImage::kMinRepeat + 6) {
        px = glass;
      } else if ((x / 3) % 4 == 0) {
        px = 0xFF000000u | (y % 2 ? flat : any(rng));  // a few equal pixels, too few to repeat
      } else {
        px = (x % 2 ? 0xFF000000u : alpha(rng) << 24) | any(rng);
      }
    }
  }
  return p;
}

TEST(SpanImage, BlendsLikeAPlainAlphaBlendUnderAnyClipAndOpacity) {
  std::mt19937 rng(7);
  constexpr int kW = 3 * SpanImage::kMinRepeat + 40, kH = 9;
  constexpr int kSurfaceW = kW + 20, kSurfaceH = kH + 6;
  const std::vector<uint32_t> picture = Picture(kW, kH, rng);
  const SpanImage image(picture.data(), kW, kH, kW * 4);
  EXPECT_LT(image.bytes(), picture.size() * 4u);  // the flat band and the margins cost little

  struct Case {
    int x, y;                      // where the picture goes
    int cx0, cy0, cx1, cy1;        // the clip
    uint8_t opacity;
    uint32_t tint = 0xFFFFFF;
  };
  const std::vector<Case> cases = {
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 255},
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 128},
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 1},
      {-7, -2, 0, 0, kSurfaceW, kSurfaceH, 255},                         // hanging off the top left
      {10, 3, 20, 4, 20 + SpanImage::kMinRepeat / 2, 7, 200},            // a clip inside the flat band
      {10, 3, 40, 0, kSurfaceW - 3, kSurfaceH, 255},
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 255, 0x3FA7E0},                // tinted: opaque runs too
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 90, 0xFF2060},                 // tinted and translucent
      {-7, -2, 20, 4, kSurfaceW - 3, 7, 255, 0x000000},                  // black, clipped
      {10, 3, 0, 0, kSurfaceW, kSurfaceH, 255, 0xFFFF00},                // one channel left alone
  };
  std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " opacity " << int(c.opacity) << " tint "
                                    << std::hex << c.tint);
    std::vector<uint32_t> surface(static_cast<size_t>(kSurfaceW) * kSurfaceH);
    for (uint32_t& p : surface) p = any(rng);
    const std::vector<uint32_t> before = surface;
    image.BlendOnto(surface.data(), kSurfaceW * 4, c.x, c.y, c.cx0, c.cy0, c.cx1, c.cy1, c.opacity, c.tint);
    for (int y = 0; y < kSurfaceH; ++y) {
      for (int x = 0; x < kSurfaceW; ++x) {
        const size_t i = static_cast<size_t>(y) * kSurfaceW + static_cast<size_t>(x);
        const int px = x - c.x, py = y - c.y;
        const bool inside = x >= c.cx0 && x < c.cx1 && y >= c.cy0 && y < c.cy1 && px >= 0 && px < kW && py >= 0 && py < kH;
        const uint32_t expected =
            inside ? ReferenceOver(picture[static_cast<size_t>(py) * kW + static_cast<size_t>(px)], before[i], c.opacity,
                                   c.tint)
                   : before[i];
        // A tint is one more rounded product.
        ASSERT_TRUE(Close(surface[i], expected, c.tint == 0xFFFFFF ? 1 : 2)) << x << "," << y << ": " << std::hex << surface[i] << " not "
                                                    << expected;
      }
    }
  }
}

// Built rows at a time, or cut in pieces (as threads cut a large bake) and joined.
TEST(SpanImage, ABandBuiltRowsAtATimeOrJoinedFromPiecesIsTheSamePicture) {
  std::mt19937 rng(11);
  constexpr int kW = 2 * SpanImage::kMinRepeat + 30, kH = 7;
  const std::vector<uint32_t> picture = Picture(kW, kH, rng);
  const SpanImage whole(picture.data(), kW, kH, kW * 4);
  SpanImage banded(kW, kH);
  banded.AppendRows(picture.data(), 3, kW * 4);
  banded.AppendRows(picture.data() + 3 * kW, kH - 3, kW * 4);
  banded.Finish();
  std::vector<SpanImage> pieces;
  pieces.emplace_back(kW, 3);
  pieces.emplace_back(kW, kH - 3);
  pieces[0].AppendRows(picture.data(), 3, kW * 4);
  pieces[1].AppendRows(picture.data() + 3 * kW, kH - 3, kW * 4);
  const SpanImage joined = SpanImage::Joined(std::move(pieces));
  std::vector<uint32_t> a(static_cast<size_t>(kW) * kH, 0xFF204060u), b = a, c = a;
  whole.BlendOnto(a.data(), kW * 4, 0, 0, 0, 0, kW, kH, 255);
  banded.BlendOnto(b.data(), kW * 4, 0, 0, 0, 0, kW, kH, 255);
  joined.BlendOnto(c.data(), kW * 4, 0, 0, 0, 0, kW, kH, 255);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(whole.bytes(), banded.bytes());
  EXPECT_EQ(whole.bytes(), joined.bytes());
}

TEST(BlendMappedOnto, AMapThatTurnsAQuarterSamplesEachTexelOnceAndTintsIt) {
  std::mt19937 rng(5);
  constexpr int kW = 12, kH = 7;
  const std::vector<uint32_t> picture = Picture(kW, kH, rng);
  // The surface pixel (x, y) takes texel (y - 2, 2 + kH - x): the picture turned a quarter,
  // covering x 3 .. 3 + kH and y 2 .. 2 + kW.
  engine::backend::MappedPicture m;
  m.pixels = picture.data();
  m.pitchBytes = kW * 4;
  m.s1x = kW;
  m.s1y = kH;
  m.x0 = -2.f;  // tx = py - 2
  m.xdy = 1.f;
  m.y0 = 3.f + kH;  // ty = 3 + kH - px
  m.ydx = -1.f;
  m.tint = 0x80FF8040u;
  constexpr int kSurfaceW = 24, kSurfaceH = 20;
  std::vector<uint32_t> surface(static_cast<size_t>(kSurfaceW) * kSurfaceH, 0xFF203040u);
  engine::backend::BlendMappedOnto(surface.data(), kSurfaceW * 4, 0, 0, kSurfaceW, kSurfaceH, m);
  for (int y = 0; y < kSurfaceH; ++y) {
    for (int x = 0; x < kSurfaceW; ++x) {
      const int tx = y - 2, ty = 3 + kH - x - 1;
      uint32_t expected = 0xFF203040u;
      if (tx >= 0 && tx < kW && ty >= 0 && ty < kH) {
        const uint32_t t = picture[static_cast<size_t>(ty) * kW + static_cast<size_t>(tx)];
        const auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
        const uint32_t tinted = (mul(t >> 24, 0x80) << 24) | (mul((t >> 16) & 0xFF, 0xFF) << 16) |
                                (mul((t >> 8) & 0xFF, 0x80) << 8) | mul(t & 0xFF, 0x40);
        expected = ReferenceOver(tinted, 0xFF203040u, 255);
      }
      ASSERT_TRUE(Close(surface[static_cast<size_t>(y) * kSurfaceW + static_cast<size_t>(x)], expected, 2))
          << x << "," << y;
    }
  }
}

// A bake scaled straight from its source's pixels must be the picture SDL's software renderer
// makes of it with linear filtering, piece by piece of a nine-slice: down a little (a
// backdrop a few pixels larger than the screen), up, a piece of one source pixel, and one with
// none (left transparent).
TEST(LinearStretch, ScalesAsTheSoftwareRendererScalesSmoothly) {
  struct Case {
    const char* name;
    int tw, th;          // source
    int us[4], vs[4];    // source pieces
    int xs[4], ys[4];    // result pieces
  };
  const Case cases[] = {
      {"down", 116, 98, {0, 0, 116, 116}, {0, 0, 98, 98}, {0, 0, 112, 112}, {0, 0, 95, 95}},
      {"up", 30, 20, {0, 0, 30, 30}, {0, 0, 20, 20}, {0, 0, 97, 97}, {0, 0, 61, 61}},
      {"nine-slice", 48, 40, {0, 12, 36, 48}, {0, 10, 30, 40}, {0, 9, 91, 100}, {0, 8, 62, 70}},
      {"thin pieces", 40, 40, {0, 1, 39, 40}, {0, 0, 40, 40}, {0, 3, 57, 60}, {0, 5, 20, 25}},
  };
  std::mt19937 rng(7);
  std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFFFFu);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> source(static_cast<size_t>(c.tw) * static_cast<size_t>(c.th));
    for (uint32_t& px : source) px = any(rng);
    const int w = c.xs[3], h = c.ys[3];

    // What the renderer used to do: copy each piece onto a cleared target texture, read back.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.tw, c.th);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    ASSERT_TRUE(tex && target);
    SDL_UpdateTexture(tex, nullptr, source.data(), c.tw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{c.us[i], c.vs[j], c.us[i + 1] - c.us[i], c.vs[j + 1] - c.vs[j]};
        const SDL_Rect dst{c.xs[i], c.ys[j], c.xs[i + 1] - c.xs[i], c.ys[j + 1] - c.ys[j]};
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer, tex, &src, &dst);
      }
    }
    std::vector<uint32_t> expected(static_cast<size_t>(w) * static_cast<size_t>(h));
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, expected.data(), w * 4), 0);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);

    const engine::backend::LinearStretch stretch(source.data(), c.tw * 4, c.us, c.vs, c.xs, c.ys);
    ASSERT_EQ(stretch.width(), w);
    ASSERT_EQ(stretch.height(), h);
    std::vector<uint32_t> made(expected.size());
    stretch.Rows(0, h / 2, made.data(), w);  // in two runs of rows, as the threads share them
    stretch.Rows(h / 2, h, made.data() + static_cast<size_t>(h / 2) * static_cast<size_t>(w), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        ASSERT_TRUE(Close(made[i], expected[i], 1)) << x << "," << y << std::hex << " made " << made[i] << " SDL "
                                                    << expected[i];
      }
  }
}

TEST(FillOnto, FillsOpaqueAndBlendsTranslucentColoursInsideTheRectangleOnly) {
  constexpr int kW = 40, kH = 6;
  for (const uint32_t colour : {0xFF336699u, 0x80FFFFFFu, 0x01000000u}) {
    SCOPED_TRACE(testing::Message() << std::hex << colour);
    std::vector<uint32_t> surface(static_cast<size_t>(kW) * kH, 0xFF102030u);
    engine::backend::FillOnto(surface.data(), kW * 4, 3, 1, 37, 5, colour);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool inside = x >= 3 && x < 37 && y >= 1 && y < 5;
        const uint32_t expected = inside ? ReferenceOver(colour, 0xFF102030u, 255) : 0xFF102030u;
        ASSERT_TRUE(Close(surface[static_cast<size_t>(y) * kW + static_cast<size_t>(x)], expected, 1)) << x << "," << y;
      }
    }
  }
}

}  // namespace
