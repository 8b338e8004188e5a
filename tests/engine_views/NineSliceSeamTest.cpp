// Nine-sliced panels stretched to fractional pixel sizes and positions must look like one
// piece: where two slices meet, no pixel may be darker or lighter than both its neighbours
// across the seam (a gap shows what is behind; an overlap blends a translucent panel twice).
// Drawn on the software renderer both from bakes and piece by piece through SDL's texture
// copies, which is the path a window's renderer takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/views/Image.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using engine::Color;
using engine::E;
using engine::Node;
using engine::Vec2;

constexpr const char* kRoundedRect = "Images/ui/rounded_rect";
constexpr float kCornerTexels = 32.f;  // the sprite's rounded corners, in its 128-unit square
constexpr int kW = 360;
constexpr int kH = 300;
// Rounding noise between neighbouring pixels of a flat fill, per channel.
constexpr int kTolerance = 3;

struct Placement {
  float scale;   // pixels per design unit
  float dx, dy;  // sub-pixel offset of the view
};

class NineSliceSeamTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    E().Reset();
    platform::HeadlessOptions o;
    o.width = kW;
    o.height = kH;
    host_ = platform::HeadlessHost::Create(o);
    ASSERT_TRUE(host_);
    renderer().SetBaking(GetParam());
    renderer().SetFollowCanvas(false);
    Node* root = E().overlayRoot()->AddChild("Root");
    // A light backdrop larger than the screen, so a gap between slices shows up as light and
    // a translucent slice blended twice as dark.
    Add(root, {0.f, 0.f}, {4000.f, 4000.f}, Color::FromHex(0xE8E0D0), nullptr);
  }
  void TearDown() override {
    E().Reset();
    host_.reset();
  }
  engine::backend::SdlRenderer& renderer() { return host_->sdlRenderer(); }

  static void Add(Node* parent, Vec2 pos, Vec2 size, Color color, const engine::NineSlice* slice) {
    Node* n = parent->AddChild("Panel");
    n->SetPosition(pos);
    n->SetSize(size);
    auto* img = n->AddComponent<engine::Image>(kRoundedRect);
    img->SetColor(color);
    if (slice) img->SetNineSlice(*slice);
  }

  // Draws with design (0, 0) at the screen centre moved by (dx, dy) pixels, y up.
  std::vector<uint32_t> Draw(const Placement& p) {
    renderer().SetViewTransform({p.scale, 0.f, 0.f, -p.scale, kW * 0.5f + p.dx, kH * 0.5f + p.dy});
    host_->DrawFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer().ReadPixels(px, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    return px;
  }

  // Every pixel (x, y) that is darker or lighter than both (x - sx, y - sy) and (x + sx, y + sy)
  // in some channel, within the box; described for the failure message.
  static std::vector<std::string> Ridges(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, int sx,
                                         int sy) {
    std::vector<std::string> found;
    const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)]; };
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint32_t a = at(x - sx, y - sy), m = at(x, y), b = at(x + sx, y + sy);
        for (int shift : {0, 8, 16}) {
          const int ca = static_cast<int>((a >> shift) & 0xFF), cm = static_cast<int>((m >> shift) & 0xFF);
          const int cb = static_cast<int>((b >> shift) & 0xFF);
          const bool darker = cm + kTolerance < std::min(ca, cb);
          const bool lighter = cm > std::max(ca, cb) + kTolerance;
          if (darker || lighter) {
            char line[96];
            std::snprintf(line, sizeof line, "(%d, %d) %06X between %06X and %06X", x, y, m & 0xFFFFFFu,
                          a & 0xFFFFFFu, b & 0xFFFFFFu);
            found.emplace_back(line);
            break;
          }
        }
      }
    }
    return found;
  }

  std::unique_ptr<platform::HeadlessHost> host_;
};

TEST_P(NineSliceSeamTest, StretchedPanelsHaveNoSeamsAtFractionalScalesAndPositions) {
  // An opaque panel and a translucent one (where an overlap would show), with corners drawn
  // near their raster's own size and well away from it.
  engine::NineSlice slice;
  slice.left = slice.right = slice.top = slice.bottom = kCornerTexels;
  const struct Panel {
    Vec2 pos, size;
    float cornerUnits;
    Color color;
  } panels[] = {
      {{-60.f, 20.f}, {137.3f, 91.7f}, 21.f, Color::FromHex(0x203060)},
      {{65.f, -25.f}, {111.1f, 129.9f}, 16.6f, Color::FromHex(0x1A264C, 0.55f)},
  };
  Node* root = E().overlayRoot()->FindChild("Root");
  ASSERT_NE(root, nullptr);
  std::vector<engine::NineSlice> slices;
  slices.reserve(std::size(panels));
  for (const Panel& p : panels) {
    slices.push_back(slice);
    slices.back().scale = p.cornerUnits / kCornerTexels;
    Add(root, p.pos, p.size, p.color, &slices.back());
  }
  const Placement placements[] = {{1.f, 0.f, 0.f},       {1.f, 0.5f, 0.5f},     {0.73f, 0.37f, 0.81f},
                                  {0.913f, 0.21f, 0.6f}, {1.137f, 0.5f, 0.25f}, {1.291f, 0.77f, 0.13f},
                                  {1.333f, 0.f, 0.5f},   {1.06f, 0.44f, 0.93f}};
  for (const Placement& pl : placements) {
    const std::vector<uint32_t> px = Draw(pl);
    for (const Panel& p : panels) {
      // The panel's box on screen, one pixel in so that each pixel has both neighbours.
      const float cx = kW * 0.5f + pl.dx + p.pos.x * pl.scale, cy = kH * 0.5f + pl.dy - p.pos.y * pl.scale;
      const int x0 = static_cast<int>(cx - p.size.x * pl.scale * 0.5f) + 1;
      const int x1 = static_cast<int>(cx + p.size.x * pl.scale * 0.5f);
      const int y0 = static_cast<int>(cy - p.size.y * pl.scale * 0.5f) + 1;
      const int y1 = static_cast<int>(cy + p.size.y * pl.scale * 0.5f);
      ASSERT_TRUE(x0 > 0 && y0 > 0 && x1 < kW && y1 < kH);
      for (const auto& [sx, sy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const std::vector<std::string> ridges = Ridges(px, x0, y0, x1, y1, sx, sy);
        EXPECT_TRUE(ridges.empty()) << "scale " << pl.scale << " offset (" << pl.dx << ", " << pl.dy << "), panel at ("
                                    << p.pos.x << ", " << p.pos.y << "), " << (sx ? "columns" : "rows") << ": "
                                    << ridges.size() << " seam pixels, first " << ridges.front();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, NineSliceSeamTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Baked") : std::string("PieceByPiece");
                         });

}  // namespace
