// The SDL renderer on the software path: sprite and text caches, what lands in the pixels
// (clips, masks, fills), screenshots, and missing sprites.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/RectClip.h"
#include "engine/views/ShapeMask.h"
#include "platform/HostColors.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine_views/ViewsTestScene.h"

namespace {

using engine::Color;
using engine::E;
using engine::Node;
using engine::Vec2;
using engine::backend::SdlRenderer;

constexpr const char* kRoundedRect = "Images/ui/rounded_rect";
constexpr const char* kCircle = "Images/ui/circle";
constexpr const char* kSquare = "Images/ui/square";  // one colour all over

TEST(RasterSize, QuantisesToStepsThatGrowWithTheSize) {
  struct Case {
    float px;
    int expected;
  };
  const Case cases[] = {{0.f, 1},      {0.4f, 1},     {1.f, 1},      {17.3f, 18},  {31.f, 31},
                        {32.f, 32},    {33.f, 34},    {64.f, 64},    {65.f, 68},   {100.f, 100},
                        {101.f, 104},  {129.f, 136},  {1000.f, 1024}, {1100.f, 1152}};
  for (const Case& c : cases) EXPECT_EQ(engine::QuantizeRasterSize(c.px), c.expected) << c.px;
  // Never more than one step (1/16 of the octave) larger than asked.
  for (float px = 32.f; px < 4000.f; px *= 1.013f) {
    const int q = engine::QuantizeRasterSize(px);
    EXPECT_GE(static_cast<float>(q), px - 1e-3f);
    EXPECT_LE(static_cast<float>(q), px * 1.0625f + 1.f);
  }
}

TEST(HostOptions, ParsesScreenSizes) {
  int w = 0, h = 0;
  EXPECT_TRUE(platform::ParseSize("1080x1920", w, h));
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
  EXPECT_TRUE(platform::ParseSize("720X1280", w, h));
  EXPECT_EQ(w, 720);
  for (const char* bad : {"", "x", "1080", "1080x", "x1920", "0x10", "-5x10", "10x10x", "10 x 10", "99999x10"})
    EXPECT_FALSE(platform::ParseSize(bad, w, h)) << bad;
}

// A headless host of its own per test: the engine, the canvas and the resources are reset.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 216;  // a fifth of the design size
  static constexpr int kH = 384;

  void SetUp() override {
    E().Reset();
    platform::HeadlessOptions o;
    o.width = kW;
    o.height = kH;
    host_ = platform::HeadlessHost::Create(o);
    ASSERT_TRUE(host_);
    root_ = E().overlayRoot()->AddChild("Root");
  }
  void TearDown() override {
    E().Reset();
    host_.reset();
    engine::SetLogHook({});
  }
  SdlRenderer& renderer() { return host_->sdlRenderer(); }
  uint32_t Pixel(int x, int y) {
    if (pixels_.empty()) {
      int w = 0, h = 0;
      EXPECT_TRUE(renderer().ReadPixels(pixels_, w, h));
    }
    return pixels_[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] & 0xFFFFFFu;
  }
  // The pixel under a design-space point.
  uint32_t At(Vec2 design) {
    const Vec2 px = E().canvas().DesignToScreen(design);
    return Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
  void Draw() {
    pixels_.clear();
    host_->DrawFrame();
  }
  Node* Sprite(Node* parent, const char* sprite, Vec2 pos, Vec2 size, uint32_t rgb) {
    Node* n = parent->AddChild(sprite);
    n->SetPosition(pos);
    n->SetSize(size);
    n->AddComponent<engine::Image>(sprite)->SetColor(Color::FromHex(rgb));
    return n;
  }
  static uint32_t ToByte(float v) { return static_cast<uint32_t>(v * 255.f + 0.5f); }
  static uint32_t Rgb(Color c) { return (ToByte(c.r) << 16) | (ToByte(c.g) << 8) | ToByte(c.b); }
  static uint32_t Clear() { return Rgb(platform::kClearColor); }

  std::unique_ptr<platform::HeadlessHost> host_;
  Node* root_ = nullptr;
  std::vector<uint32_t> pixels_;
};

bool Near(uint32_t a, uint32_t b, int tolerance = 6) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

TEST_F(RenderTest, SameSizeHitsTheCacheAndNearbySizesShareARaster) {
  auto& res = renderer().resources();
  const engine::SpriteId id = engine::InternSprite(kCircle);
  const auto natural = res.SpriteSize(id);
  ASSERT_TRUE(natural);
  EXPECT_EQ(*natural, Vec2(128.f, 128.f));
  const auto before = res.cacheStats();
  const auto a = res.Sprite(id, 1.f);
  const auto b = res.Sprite(id, 1.f);
  const auto c = res.Sprite(id, 1.02f);  // 130.6 px -> the 136 px step, like 1.05
  const auto d = res.Sprite(id, 1.05f);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.w, 128);
  EXPECT_EQ(c.texture, d.texture);
  EXPECT_EQ(c.w, 136);
  EXPECT_EQ(res.cacheStats().spriteRasters - before.spriteRasters, 2u);
  EXPECT_EQ(res.cacheStats().spriteHits - before.spriteHits, 2u);

  // Doubling in size over 61 frames (60 to 120 pixels here) rasterises one size per step of
  // the ladder, not one per frame.
  Node* n = Sprite(root_, kCircle, {0.f, 0.f}, {300.f, 300.f}, 0xFFFFFF);
  const auto start = res.cacheStats().spriteRasters;
  for (int f = 0; f <= 60; ++f) {
    n->SetScale(1.f + static_cast<float>(f) / 60.f);
    Draw();
  }
  EXPECT_EQ(res.cacheStats().spriteRasters - start, 17u);  // 60, 62, 64, then 68 ... 120 by 4
}

TEST_F(RenderTest, TextRastersAreCachedByPixelSizeAndText) {
  auto& res = renderer().resources();
  ASSERT_TRUE(res.hasFont()) << "a font is needed for text";
  Node* n = root_->AddChild("Label");
  n->SetSize({800.f, 200.f});
  n->AddComponent<engine::Label>("Hello <color=#ff0000>red</color> world", 80.f);
  Draw();
  const auto first = res.cacheStats().textRenders;
  EXPECT_EQ(first, 3u);  // three runs
  n->SetColor(Color::FromHex(0x00FF00));  // a new tint is not a new raster
  Draw();
  Draw();
  EXPECT_EQ(res.cacheStats().textRenders, first);
  EXPECT_GE(res.cacheStats().textHits, 6u);
}

TEST_F(RenderTest, HeadlessScreenshotIsAPngOfTheScreenSize) {
  Sprite(root_, kRoundedRect, {0.f, 0.f}, {600.f, 600.f}, 0xFF0000);
  const std::string path = (std::filesystem::temp_directory_path() / "zen_views_shot.png").string();
  std::remove(path.c_str());
  ASSERT_TRUE(host_->Screenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, kW);
  EXPECT_EQ(argb->h, kH);
  auto px = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch + x * 4) &
           0xFFFFFFu;
  };
  EXPECT_EQ(px(kW / 2, kH / 2), 0xFF0000u);
  EXPECT_EQ(px(2, 2), Clear());
  SDL_FreeSurface(argb);
  std::remove(path.c_str());
}

TEST_F(RenderTest, TintRotationAndGroupAlphaReachThePixels) {
  Node* group = root_->AddChild("Group");
  Node* bar = Sprite(group, kRoundedRect, {0.f, 0.f}, {900.f, 100.f}, 0xFFFFFF);
  bar->SetRotation(90.f);  // now tall and thin
  bar->SetColor(Color::FromHex(0x00FF00));
  Draw();
  EXPECT_TRUE(Near(At({0.f, 400.f}), 0x00FF00));
  EXPECT_TRUE(Near(At({300.f, 0.f}), Clear()));
  group->SetAlpha(0.5f);
  Draw();
  const uint32_t half = At({0.f, 400.f});
  EXPECT_TRUE(Near(half, Rgb(Color::Lerp(platform::kClearColor, Color(0.f, 1.f, 0.f), 0.5f)), 8)) << std::hex << half;
}

TEST_F(RenderTest, RectClipCutsChildrenAtTheRectangle) {
  Node* clip = root_->AddChild("Clip");
  clip->SetSize({400.f, 400.f});
  clip->AddComponent<engine::RectClip>();
  Sprite(clip, kRoundedRect, {0.f, 0.f}, {1000.f, 300.f}, 0x0000FF);
  Draw();
  EXPECT_TRUE(Near(At({150.f, 0.f}), 0x0000FF));
  EXPECT_TRUE(Near(At({300.f, 0.f}), Clear()));
  EXPECT_TRUE(Near(At({-300.f, 0.f}), Clear()));
}

TEST_F(RenderTest, ShapeMaskKeepsChildrenInsideTheShapeOnly) {
  Node* mask = root_->AddChild("Mask");
  mask->SetSize({800.f, 800.f});
  mask->AddComponent<engine::ShapeMask>(kCircle);
  Sprite(mask, kRoundedRect, {0.f, 0.f}, {2000.f, 2000.f}, 0xFFFF00);
  Draw();
  EXPECT_TRUE(Near(At({0.f, 0.f}), 0xFFFF00));
  EXPECT_TRUE(Near(At({0.f, 370.f}), 0xFFFF00));       // inside the circle near its edge
  EXPECT_TRUE(Near(At({370.f, 370.f}), Clear()));      // the square's corner, outside the circle
  EXPECT_TRUE(Near(At({0.f, 600.f}), Clear()));        // outside the mask altogether
  EXPECT_EQ(renderer().stats().masks, 1);
}

TEST_F(RenderTest, NestedMasksAndAClippedMaskStayBalanced) {
  Node* outer = root_->AddChild("Outer");
  outer->SetSize({800.f, 800.f});
  outer->AddComponent<engine::ShapeMask>(kCircle);
  Node* inner = outer->AddChild("Inner");
  inner->SetPosition({200.f, 0.f});
  inner->SetSize({400.f, 400.f});
  inner->AddComponent<engine::ShapeMask>(kRoundedRect);
  Sprite(inner, kRoundedRect, {0.f, 0.f}, {1000.f, 1000.f}, 0xFF00FF);
  Node* offscreen = root_->AddChild("Off");
  offscreen->SetPosition({5000.f, 0.f});
  offscreen->SetSize({100.f, 100.f});
  offscreen->AddComponent<engine::ShapeMask>(kCircle);
  Sprite(offscreen, kCircle, {0.f, 0.f}, {100.f, 100.f}, 0xFFFFFF);
  Draw();
  EXPECT_TRUE(Near(At({200.f, 0.f}), 0xFF00FF));
  EXPECT_TRUE(Near(At({-200.f, 0.f}), Clear()));  // inside the outer shape, outside the inner
  EXPECT_EQ(renderer().stats().masks, 3);
  Draw();  // nothing was left open: a second frame draws the same
  EXPECT_TRUE(Near(At({200.f, 0.f}), 0xFF00FF));
}

TEST_F(RenderTest, RadialAndHorizontalFillsDrawTheirShare) {
  Node* n = Sprite(root_, kRoundedRect, {0.f, 0.f}, {800.f, 800.f}, 0xFFFFFF);
  auto* img = n->GetComponent<engine::Image>();
  img->SetType(engine::ImageType::Filled);
  img->SetFillMethod(engine::FillMethod::Radial360);
  img->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
  Draw();
  EXPECT_TRUE(Near(At({200.f, 200.f}), 0xFFFFFF));
  EXPECT_TRUE(Near(At({-200.f, 200.f}), Clear()));
  EXPECT_TRUE(Near(At({200.f, -200.f}), Clear()));
  img->SetFillAmount(0.75f);
  Draw();
  EXPECT_TRUE(Near(At({-200.f, -200.f}), 0xFFFFFF));
  EXPECT_TRUE(Near(At({-200.f, 200.f}), Clear()));
  img->SetFillMethod(engine::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Near(At({-200.f, 0.f}), 0xFFFFFF));
  EXPECT_TRUE(Near(At({200.f, 0.f}), Clear()));
  img->SetFillOrigin(1);
  Draw();
  EXPECT_TRUE(Near(At({200.f, 0.f}), 0xFFFFFF));
  EXPECT_TRUE(Near(At({-200.f, 0.f}), Clear()));
}

TEST_F(RenderTest, NineSlicedPanelsKeepTheirCorners) {
  Node* n = Sprite(root_, kRoundedRect, {0.f, 0.f}, {1000.f, 500.f}, 0xFFFFFF);
  engine::NineSlice s;
  s.left = s.right = s.top = s.bottom = 32.f;
  s.scale = 100.f / 32.f;  // 100-unit corners
  n->GetComponent<engine::Image>()->SetNineSlice(s);
  Draw();
  EXPECT_TRUE(Near(At({-490.f, 240.f}), Clear()));      // cut off by the rounded corner
  EXPECT_TRUE(Near(At({-490.f, 0.f}), 0xFFFFFF));       // the straight edge
  EXPECT_TRUE(Near(At({0.f, 240.f}), 0xFFFFFF));
}

TEST_F(RenderTest, AMissingSpriteDrawsNothingAndIsLoggedOnce) {
  int reports = 0;
  engine::SetLogToStderr(false);
  engine::SetLogHook([&](engine::LogLevel, const std::string& msg) {
    if (msg.find("Images/nowhere/to_be_found") != std::string::npos) ++reports;
  });
  Sprite(root_, "Images/nowhere/to_be_found", {0.f, 0.f}, {500.f, 500.f}, 0xFFFFFF);
  Sprite(root_, "Images/nowhere/to_be_found", {100.f, 0.f}, {500.f, 500.f}, 0xFFFFFF);
  Draw();
  Draw();
  Draw();
  engine::SetLogToStderr(true);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(At({0.f, 0.f}), Clear());
  EXPECT_FALSE(renderer().resources().HasSprite("Images/nowhere/to_be_found"));
}

TEST_F(RenderTest, APngIsTheFallbackAndSizesComeFromTheFile) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "zen_views_png_assets";
  fs::remove_all(root);
  fs::create_directories(root / "Images");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xFF00FF00u);
  ASSERT_EQ(IMG_SavePNG(s, (root / "Images" / "green.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  const std::string previous = engine::AssetsRoot();
  engine::SetAssetsRoot(root.string());
  Node* n = Sprite(root_, "Images/green", {0.f, 0.f}, {0.f, 0.f}, 0xFFFFFF);
  auto* img = n->GetComponent<engine::Image>();
  img->SetNativeSize();
  EXPECT_EQ(n->size(), Vec2(40.f, 20.f));
  n->SetSize({500.f, 500.f});
  img->SetPreserveAspect(true);
  EXPECT_EQ(img->DrawRect().size, Vec2(500.f, 250.f));
  Draw();
  engine::SetAssetsRoot(previous);
  fs::remove_all(root);
  EXPECT_TRUE(Near(At({0.f, 100.f}), 0x00FF00));
  EXPECT_TRUE(Near(At({0.f, 200.f}), Clear()));  // above the fitted picture
}

TEST_F(RenderTest, TheSpriteCacheStaysWithinItsBudgetAndKeepsWhatThisFrameUses) {
  engine::backend::SdlResourcesConfig config;
  config.spriteBudgetBytes = 512u * 1024u;  // two 256-pixel squares
  auto small = SdlRenderer::CreateSoftware(64, 64, config);
  ASSERT_TRUE(small);
  auto& res = small->resources();
  const engine::SpriteId id = engine::InternSprite(kCircle);
  small->BeginFrame(Color::Black());
  const auto kept = res.Sprite(id, 2.f);  // 256 px
  for (float ppu = 0.5f; ppu < 2.f; ppu += 0.1f) res.Sprite(id, ppu);
  EXPECT_EQ(res.cacheStats().spriteEvictions, 0u);  // all of it is in use this frame
  small->EndFrame();
  small->BeginFrame(Color::Black());
  EXPECT_EQ(res.Sprite(id, 2.f).texture, kept.texture);
  res.Sprite(id, 0.3f);  // a new size: over budget, the older frame's rasters go
  small->EndFrame();
  EXPECT_GT(res.cacheStats().spriteEvictions, 0u);
  EXPECT_LE(res.cacheStats().spriteBytes, config.spriteBudgetBytes);
  EXPECT_EQ(res.Sprite(id, 2.f).texture, kept.texture);  // in use when the others went: kept
}

TEST_F(RenderTest, ABakeOutlivesItsRasterAndNeedsNoNewOne) {
  engine::backend::SdlResourcesConfig config;
  config.spriteBudgetBytes = 256u * 1024u;  // one 256-pixel square
  auto own = SdlRenderer::CreateSoftware(kW, kH, config);
  ASSERT_TRUE(own);
  auto& res = own->resources();
  const engine::SpriteId id = engine::InternSprite(kCircle);
  Sprite(root_, kCircle, {0.f, 0.f}, {500.f, 500.f}, 0x00FF00);  // 100 pixels across
  const auto frame = [&](const std::function<void()>& also = {}) {
    own->BeginFrame(Color::Black());
    E().Draw(*own);
    if (also) also();
    own->EndFrame();
  };
  frame();
  const uint64_t rasters = res.cacheStats().spriteRasters;
  const auto shape = res.SpriteShape(id, 100.f / 128.f);
  ASSERT_TRUE(shape.texture);
  frame([&] { res.Sprite(id, 2.f); });  // a 256-pixel raster pushes the drawn one's pixels out
  EXPECT_EQ(res.SpriteShape(id, 100.f / 128.f).texture, nullptr);
  EXPECT_EQ(res.SpriteShape(id, 100.f / 128.f).serial, shape.serial);
  frame();
  EXPECT_EQ(own->stats().rasterised, 0);  // the bake was drawn; no raster was made for it
  EXPECT_EQ(res.cacheStats().spriteRasters, rasters + 1);  // only the 256-pixel one
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(own->ReadPixels(px, w, h));
  EXPECT_TRUE(Near(px[static_cast<size_t>(kH / 2) * kW + kW / 2] & 0xFFFFFFu, 0x00FF00));
  // Asked for again, the freed raster comes back under its serial: its bakes still match.
  EXPECT_EQ(res.Sprite(id, 100.f / 128.f).serial, shape.serial);
}

TEST_F(RenderTest, BakesKeepWithinTheirBudgetAndTakeATextureOnlyInsideAMask) {
  engine::backend::SdlResourcesConfig config;
  config.bakeBudgetBytes = 48u * 1024u;
  auto own = SdlRenderer::CreateSoftware(kW, kH, config);
  ASSERT_TRUE(own);
  Node* n = Sprite(root_, kCircle, {0.f, 0.f}, {200.f, 200.f}, 0x000000);
  constexpr int kSizes = 30;
  for (int i = 1; i <= kSizes; ++i) {
    n->SetScale(1.f + 0.1f * static_cast<float>(i));
    for (int twice = 0; twice < 2; ++twice) {  // a size held for a second frame is baked
      own->BeginFrame(Color::Black());
      E().Draw(*own);
      own->EndFrame();
    }
    EXPECT_LE(own->bakeBytes(), config.bakeBudgetBytes) << "size " << i;
  }
  EXPECT_LT(own->bakeCount(), static_cast<size_t>(kSizes));
  EXPECT_EQ(own->bakeTextures(), 0u);  // drawn straight onto the surface: spans only

  Node* mask = root_->AddChild("Mask");
  mask->SetSize({800.f, 800.f});
  mask->AddComponent<engine::ShapeMask>(kCircle);
  n->SetParent(mask);
  own->BeginFrame(Color::Black());
  E().Draw(*own);
  own->EndFrame();
  EXPECT_GE(own->bakeTextures(), 1u);
}

TEST_F(RenderTest, AOneColourSpriteIsAFillAtAnySizeWithNoRaster) {
  auto& res = renderer().resources();
  ASSERT_TRUE(res.SpriteFlatColor(engine::InternSprite(kSquare)).has_value());
  EXPECT_FALSE(res.SpriteFlatColor(engine::InternSprite(kCircle)).has_value());
  const uint64_t rasters = res.cacheStats().spriteRasters;
  Node* n = Sprite(root_, kSquare, {0.f, 0.f}, {1000.f, 1800.f}, 0xFF0000);
  Draw();
  EXPECT_TRUE(Near(At({0.f, 0.f}), 0xFF0000));
  EXPECT_TRUE(Near(At({-480.f, 880.f}), 0xFF0000));
  EXPECT_TRUE(Near(At({0.f, 940.f}), Clear()));
  auto* img = n->GetComponent<engine::Image>();
  img->SetType(engine::ImageType::Filled);
  img->SetFillMethod(engine::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  img->SetColor(Color::FromHex(0xFFFFFF, 0.5f));
  Draw();
  const uint32_t clear = Clear();
  const uint32_t half = (((((clear >> 16) & 0xFF) + 255 + 1) / 2) << 16) | (((((clear >> 8) & 0xFF) + 255 + 1) / 2) << 8) |
                        (((clear & 0xFF) + 255 + 1) / 2);
  EXPECT_TRUE(Near(At({-200.f, 0.f}), half, 2));
  EXPECT_TRUE(Near(At({200.f, 0.f}), clear));
  EXPECT_EQ(res.cacheStats().spriteRasters, rasters);
}

TEST_F(RenderTest, ALargeRotatedSpriteIsDrawnTurnedAndTinted) {
  // 400 x 200 pixels, past the size that is mapped by the renderer itself.
  Node* n = Sprite(root_, kRoundedRect, {0.f, 0.f}, {2000.f, 1000.f}, 0xFF0000);
  n->SetRotation(90.f);
  Draw();
  EXPECT_TRUE(Near(At({0.f, 0.f}), 0xFF0000));
  EXPECT_TRUE(Near(At({0.f, 900.f}), 0xFF0000));
  EXPECT_TRUE(Near(At({530.f, 0.f}), Clear()));  // half its height, 500, out from the middle
  n->SetRotation(45.f);
  n->GetComponent<engine::Image>()->SetColor(Color::FromHex(0x00FF00));
  Draw();
  EXPECT_TRUE(Near(At({500.f, 500.f}), 0x00FF00));   // along the long side, turned up and right
  EXPECT_TRUE(Near(At({-500.f, 500.f}), Clear()));
}

TEST_F(RenderTest, IdleMaskLayersPastTheirBudgetAreFreedAfterTheFrame) {
  constexpr int kSide = 2048;
  auto big = SdlRenderer::CreateSoftware(kSide, kSide, {});
  ASSERT_TRUE(big);
  big->SetFollowCanvas(false);
  big->SetViewTransform({10.f, 0.f, 0.f, -10.f, kSide * 0.5f, kSide * 0.5f});  // 10 pixels a unit
  Node* mask = root_->AddChild("Mask");
  mask->SetSize({200.f, 200.f});  // the whole surface
  mask->AddComponent<engine::ShapeMask>(kCircle);
  Sprite(mask, kRoundedRect, {0.f, 0.f}, {200.f, 200.f}, 0xFFFF00);
  big->BeginFrame(Color::Black());
  E().Draw(*big);
  big->EndFrame();
  EXPECT_EQ(big->stats().masks, 1);
  EXPECT_LE(big->pooledBytes(), SdlRenderer::kPooledLayerBudgetBytes);
}

TEST(RenderSettings, TheWindowRendererComesFromTheSettingsAndAnUnknownOneIsAuto) {
  const std::vector<std::pair<const char*, platform::WindowRenderer>> cases = {
      {"auto", platform::WindowRenderer::Auto},
      {"software", platform::WindowRenderer::Software},
      {"accelerated", platform::WindowRenderer::Accelerated},
      {"gpu", platform::WindowRenderer::Auto},
  };
  engine::SetLogToStderr(false);
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    engine::LoadAppSettings("");
    engine::AppSettings().Override("window.renderer", value, "test");
    EXPECT_EQ(platform::DesktopOptionsFromSettings().renderer, expected);
  }
  engine::SetLogToStderr(true);
  engine::LoadAppSettings("");
  EXPECT_TRUE(platform::DrawsInSoftware(platform::WindowRenderer::Software));
  EXPECT_FALSE(platform::DrawsInSoftware(platform::WindowRenderer::Accelerated));
}

TEST(RenderSettings, TheCacheBudgetsComeFromTheSettingsAndANegativeOneKeepsTheDefault) {
  E().Reset();
  engine::LoadAppSettings("");
  engine::Settings& settings = engine::AppSettings();
  settings.Override("render.spriteCacheMiB", 3, "test");
  settings.Override("render.bakeCacheMiB", 5, "test");
  settings.Override("render.textCacheMiB", -1, "test");
  engine::SetLogToStderr(false);
  platform::HeadlessOptions o;
  o.width = 64;
  o.height = 64;
  auto host = platform::HeadlessHost::Create(o);
  engine::SetLogToStderr(true);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->sdlRenderer().resources().config().spriteBudgetBytes, 3u << 20);
  EXPECT_EQ(host->sdlRenderer().bakeBudgetBytes(), 5u << 20);
  EXPECT_EQ(host->sdlRenderer().resources().config().textBudgetBytes,
            engine::backend::SdlResourcesConfig::kDefaultTextBudgetBytes);
  host.reset();
  E().Reset();
  engine::LoadAppSettings("");
}

TEST_F(RenderTest, AMissingFontFallsBackAndSaysSoOnce) {
  int reports = 0;
  engine::SetLogToStderr(false);
  engine::SetLogHook([&](engine::LogLevel level, const std::string& msg) {
    if (level == engine::LogLevel::Warning && msg.find("Fonts/NoSuchFont.ttf") != std::string::npos) ++reports;
  });
  engine::backend::SdlResourcesConfig config;
  config.fontPath = "Fonts/NoSuchFont.ttf";
  auto r = SdlRenderer::CreateSoftware(64, 64, config);
  engine::SetLogToStderr(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(r->resources().hasFont());
  EXPECT_GT(r->resources().MeasureWidth("abc", 40.f), 0.f);
  EXPECT_EQ(engine::backend::SdlResources::FindFont(r->resources().fontFile()), r->resources().fontFile());
}

// Texts handed to the host at its start render on a worker; the frame that shows them finds
// them ready and draws exactly what it would have rendered itself.
TEST_F(RenderTest, TextsPreparedAtTheStartDrawAsTextRenderedInTheFrame) {
  const std::vector<engine::UpcomingText> texts = {{"Zandrel", 150.f}, {"Puzzle collection", 52.f}};
  auto build = [&] {
    float y = 100.f;
    for (const engine::UpcomingText& t : texts) {
      Node* n = root_->AddChild(t.text);
      n->SetPosition({0.f, y});
      n->SetSize({1000.f, 200.f});
      n->AddComponent<engine::Label>(t.text, t.fontSize)->SetColor(Color::FromHex(0xAEB6E0));
      y -= 200.f;
    }
  };
  build();
  Draw();
  std::vector<uint32_t> rendered;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer().ReadPixels(rendered, w, h));
  ASSERT_EQ(renderer().resources().cacheStats().textRenders, texts.size());

  host_.reset();
  E().Reset();
  platform::HeadlessOptions o;
  o.width = kW;
  o.height = kH;
  o.firstTexts = texts;
  host_ = platform::HeadlessHost::Create(o);
  ASSERT_TRUE(host_);
  root_ = E().overlayRoot()->AddChild("Root");
  build();
  Draw();
  std::vector<uint32_t> prepared;
  ASSERT_TRUE(renderer().ReadPixels(prepared, w, h));
  EXPECT_EQ(renderer().resources().cacheStats().textPrepared, texts.size());
  EXPECT_EQ(renderer().resources().cacheStats().textRenders, 0u);
  EXPECT_EQ(prepared, rendered);
}

// A font file that is no font, found only on the worker: reported once, and text is then
// measured by estimate and not drawn, as with no font at all.
TEST_F(RenderTest, AFontThatWillNotOpenOnTheWorkerIsReportedAndTextFallsBack) {
  int errors = 0;
  engine::SetLogToStderr(false);
  engine::SetLogHook([&](engine::LogLevel level, const std::string& msg) {
    if (level == engine::LogLevel::Error && msg.find("cannot open font") != std::string::npos) ++errors;
  });
  engine::backend::SdlResourcesConfig config;
  config.fontPath = "settings.json";
  config.prepareTexts = {{"Zandrel", 40.f}};
  auto r = SdlRenderer::CreateSoftware(64, 64, config);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->resources().hasFont());
  EXPECT_EQ(errors, 1);
  EXPECT_FLOAT_EQ(r->resources().MeasureWidth("abc", 40.f), engine::EstimatedFontMetrics().MeasureWidth("abc", 40.f));
  EXPECT_FALSE(r->resources().Text("abc", 40));
  EXPECT_EQ(errors, 1);
  engine::SetLogToStderr(true);
}

TEST_F(RenderTest, TheShowcaseDrawsEveryKindOfView) {
  views_test::BuildShowcase(root_);
  host_->Step(10);
  Draw();
  EXPECT_GT(renderer().stats().drawCalls, 30);
  EXPECT_GE(renderer().stats().masks, 1);
  EXPECT_GT(renderer().stats().culled, 0);  // list rows scrolled out of view
}

}  // namespace

// A large raster is made in bands on several threads; it must be the picture the image library
// draws of the whole document at that size, for a wide and for a tall document.
TEST_F(RenderTest, ALargeSpriteRasterisedInBandsIsTheWholeDocumentsPicture) {
  auto& res = renderer().resources();
  for (const auto& [sprite, pixelsPerUnit] : {std::pair{"Images/ui/bg_night", 1.f},
                                              std::pair{"Images/game_zandrel/bottle_shadow", 2.f}}) {
    SCOPED_TRACE(sprite);
    const engine::SpriteId id = engine::InternSprite(sprite);
    const auto natural = res.SpriteSize(id);
    ASSERT_TRUE(natural);
    const engine::backend::Texture banded = res.Sprite(id, pixelsPerUnit);
    ASSERT_TRUE(banded);
    ASSERT_GE(static_cast<size_t>(banded.w) * static_cast<size_t>(banded.h),
              engine::backend::SdlResources::kBandedRasterPixels);
    int pitch = 0;
    const uint32_t* pixels = engine::backend::SdlResources::TexturePixels(banded, pitch);
    ASSERT_NE(pixels, nullptr);

    const std::string file = (std::filesystem::path(engine::AssetsRoot()) / (std::string(sprite) + ".svg")).string();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    const bool wide = natural->x >= natural->y;
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, wide ? banded.w : 0, wide ? 0 : banded.h);
    SDL_RWclose(rw);
    ASSERT_NE(whole, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(whole);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, banded.w);
    ASSERT_EQ(argb->h, banded.h);
    int worst = 0;
    for (int y = 0; y < argb->h; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      const auto* b = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < argb->w; ++x)
        for (int shift : {0, 8, 16, 24})
          worst = std::max(worst, std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF)));
    }
    SDL_FreeSurface(argb);
    // A band sees the document through a view shifted by a fraction of a unit: an edge's
    // anti-aliasing may round differently by a level or two, a seam would show far more.
    EXPECT_LE(worst, 2) << "the seams between bands show";
  }
}

// A bake costs more than drawing its source once: it is made when a size is drawn again in the
// next frame, so a sprite scaling through a tween leaves no bakes behind.
TEST_F(RenderTest, OnlySizesDrawnAgainSoonAreBaked) {
  Node* n = Sprite(root_, kCircle, {0.f, 0.f}, {300.f, 300.f}, 0xFFFFFF);
  const size_t before = renderer().bakeCount();
  constexpr int kTweenFrames = 10;
  const auto tween = [&](float from) {
    for (int f = 0; f < kTweenFrames; ++f) {
      n->SetScale(from + 0.05f * static_cast<float>(f));
      Draw();
    }
  };
  tween(1.f);
  EXPECT_EQ(renderer().bakeCount(), before) << "a tween's sizes were baked";
  const uint32_t direct = At({0.f, 0.f});
  Draw();
  EXPECT_EQ(renderer().bakeCount(), before + 1) << "the size held for a second frame is baked";
  EXPECT_TRUE(Near(At({0.f, 0.f}), direct, 1)) << "the bake draws what the direct draw did";

  // The same animation again a moment later: its sizes are baked this time.
  tween(2.f);
  n->SetScale(0.5f);
  Draw();
  const size_t once = renderer().bakeCount();
  tween(2.f);
  EXPECT_EQ(renderer().bakeCount(), once + kTweenFrames) << "an animation that came back was not baked";
  // A size that comes back only after a long while is a one-off again.
  n->SetScale(0.4f);
  Draw();
  n->SetScale(0.7f);
  // Held: baked, and the 0.4 size's first draw grows old.
  for (uint64_t f = 0; f <= SdlRenderer::kBakeAgainFrames; ++f) Draw();
  const size_t held = renderer().bakeCount();
  n->SetScale(0.4f);
  Draw();
  EXPECT_EQ(renderer().bakeCount(), held) << "a size seen long ago was baked on its return";
}

// On a screen-sized memory surface a large sprite's bake costs less than drawing it scaled
// through SDL, so it is made on the first draw, on trial: kept when the next frame draws it
// again, dropped when it does not (a step of a tween), and the same picture either way.
TEST_F(RenderTest, ALargeBakeIsMadeOnItsFirstDrawAndKeptOnlyWhenTheNextFrameDrawsItToo) {
  E().Reset();
  host_.reset();
  platform::HeadlessOptions o;  // the design size: 1080 x 1920 pixels
  host_ = platform::HeadlessHost::Create(o);
  ASSERT_TRUE(host_);
  root_ = E().overlayRoot()->AddChild("Root");
  Node* n = Sprite(root_, kCircle, {0.f, 0.f}, {700.f, 700.f}, 0x3366CC);
  const size_t before = renderer().bakeCount();
  const auto frame = [&] {
    host_->DrawFrame();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer().ReadPixels(pixels, w, h));
    return pixels;
  };
  const std::vector<uint32_t> first = frame();
  EXPECT_EQ(renderer().bakeCount(), before + 1) << "not baked on its first draw";
  const std::vector<uint32_t> second = frame();
  EXPECT_EQ(renderer().bakeCount(), before + 1);
  EXPECT_EQ(first, second) << "the bake on trial and the kept one differ";
  frame();
  EXPECT_EQ(renderer().bakeCount(), before + 1) << "a bake drawn again was dropped";

  // The steps of a tween: each size is baked on trial and gone once the next size is drawn.
  for (int f = 1; f <= 5; ++f) {
    n->SetScale(1.f - 0.05f * static_cast<float>(f));
    frame();
  }
  // The first size's bake, this step's, and the one before it (dropped as the next frame begins).
  EXPECT_LE(renderer().bakeCount(), before + 3) << "a tween's sizes were kept";
  frame();  // the last size held
  frame();
  EXPECT_EQ(renderer().bakeCount(), before + 2) << "the sizes a tween passed through were kept";
}

// A gathering pass draws nothing and makes, side by side, the rasters the draw after it uses,
// inside a mask too: that draw makes none of its own, and draws them where they belong.
TEST_F(RenderTest, AGatheringPassMakesTheRastersTheDrawAfterItUses) {
  std::vector<std::string> errors;
  engine::SetLogHook([&](engine::LogLevel level, const std::string& msg) {
    if (level == engine::LogLevel::Error) errors.push_back(msg);
  });
  Sprite(root_, kCircle, {-300.f, 500.f}, {300.f, 300.f}, 0x3366CC);
  Sprite(root_, kRoundedRect, {300.f, 500.f}, {300.f, 500.f}, 0xCC6633);
  Node* mask = root_->AddChild("Mask");
  mask->SetPosition({0.f, -400.f});
  mask->SetSize({300.f, 300.f});
  mask->AddComponent<engine::ShapeMask>(kCircle);
  Sprite(mask, kRoundedRect, {0.f, 0.f}, {400.f, 400.f}, 0x33CC66);
  auto& res = renderer().resources();
  const uint64_t before = res.cacheStats().spriteRasters;

  pixels_.clear();
  renderer().BeginFrame(platform::kClearColor);
  renderer().BeginGathering();
  E().Draw(renderer());
  renderer().EndGathering();
  EXPECT_EQ(res.cacheStats().spriteRasters - before, 3u) << "the circle and both rounded rectangles";
  for (Vec2 p : {Vec2{-300.f, 500.f}, Vec2{300.f, 500.f}, Vec2{0.f, -400.f}}) EXPECT_EQ(At(p), Clear());
  pixels_.clear();
  E().Draw(renderer());
  renderer().EndFrame();
  // The mask's own shape is the circle at the first sprite's size: made already.
  EXPECT_EQ(res.cacheStats().spriteRasters - before, 3u) << "the draw made a raster the pass had not";
  EXPECT_TRUE(Near(At({-300.f, 500.f}), 0x3366CC));
  EXPECT_TRUE(Near(At({300.f, 500.f}), 0xCC6633));
  EXPECT_TRUE(Near(At({0.f, -400.f}), 0x33CC66));
  EXPECT_TRUE(Near(At({140.f, -260.f}), Clear())) << "the masked sprite shows outside its circle";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A scene loaded in the background is drawn once, unseen, in the frame it is built: the frame
// still shows the scene before it, and the new scene's first frame makes no picture at all.
TEST_F(RenderTest, ASceneBuiltInTheBackgroundHasItsPicturesMadeBeforeItsFirstFrame) {
  E().Reset();
  host_.reset();
  platform::HeadlessOptions o;  // the design size, so that the large sprite is baked on trial
  host_ = platform::HeadlessHost::Create(o);
  ASSERT_TRUE(host_);
  E().scenes().Register("Before", [](engine::Scene&) {});
  E().scenes().Register("Next", [this](engine::Scene& scene) {
    Sprite(scene.root(), kCircle, {0.f, 0.f}, {700.f, 700.f}, 0x3366CC);
    Sprite(scene.root(), kRoundedRect, {0.f, 600.f}, {300.f, 120.f}, 0xCC6633);
  });
  const auto& res = renderer().resources();
  // Rasters and bakes made by a frame.
  const auto frame = [&] {
    const uint64_t rasters = res.cacheStats().spriteRasters;
    const size_t bakes = renderer().bakeCount();
    E().Tick(1.f / 60.f);
    Draw();
    return std::pair{res.cacheStats().spriteRasters - rasters, renderer().bakeCount() - bakes};
  };
  // The pixel under a design point, on this host's screen.
  const auto at = [&](Vec2 design) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer().ReadPixels(pixels, w, h));
    const Vec2 px = E().canvas().DesignToScreen(design);
    return pixels[static_cast<size_t>(px.y) * static_cast<size_t>(w) + static_cast<size_t>(px.x)] & 0xFFFFFFu;
  };
  ASSERT_TRUE(E().scenes().LoadScene("Before"));
  frame();
  E().scenes().LoadSceneAsync("Next");
  EXPECT_EQ(frame(), (std::pair{uint64_t{2}, size_t{1}})) << "built, but not drawn ahead";
  EXPECT_EQ(E().scenes().ActiveSceneName(), "Before");
  EXPECT_EQ(at({0.f, 0.f}), Clear()) << "the scene drawn ahead shows";
  EXPECT_EQ(at({0.f, 600.f}), Clear()) << "the scene drawn ahead shows";

  // Its first frame keeps the large bake and bakes the small sprite, drawn for the second time.
  EXPECT_EQ(frame(), (std::pair{uint64_t{0}, size_t{1}}));
  EXPECT_EQ(E().scenes().ActiveSceneName(), "Next");
  EXPECT_TRUE(Near(at({0.f, 0.f}), 0x3366CC));
  EXPECT_TRUE(Near(at({0.f, 600.f}), 0xCC6633));
  EXPECT_EQ(frame(), (std::pair{uint64_t{0}, size_t{0}})) << "drawn ahead once more, or a bake dropped";
}

// A bake is made untinted and the tint multiplied in as it is blended, where it used to be
// baked in by SDL's colour modulation, one bake per colour: on a sample of tints and opacities
// both give the same pixels, to within rounding; and one bake serves every colour.
TEST_F(RenderTest, ATintAppliedAsABakeIsBlendedMatchesABakeMadeInThatTint) {
  SDL_Renderer* sdl = renderer().sdl();
  const auto tex = renderer().resources().Sprite(engine::InternSprite(kRoundedRect), 1.f);
  ASSERT_TRUE(tex.texture);
  constexpr int kBakeW = 93, kBakeH = 71;  // scaled on the way in, as a bake is
  const auto bake = [&](SDL_Color tint) {
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kBakeW, kBakeH);
    EXPECT_TRUE(target);
    SDL_SetRenderTarget(sdl, target);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex.texture, tint.r, tint.g, tint.b);
    SDL_RenderCopy(sdl, tex.texture, nullptr, nullptr);
    std::vector<uint32_t> px(static_cast<size_t>(kBakeW) * kBakeH);
    EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kBakeW * 4), 0);
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    return engine::backend::SpanImage(px.data(), kBakeW, kBakeH, kBakeW * 4);
  };
  const auto untinted = bake({255, 255, 255, 255});
  constexpr int kSurfW = kBakeW + 10, kSurfH = kBakeH + 10;
  std::vector<uint32_t> backdrop(static_cast<size_t>(kSurfW) * kSurfH);
  for (size_t i = 0; i < backdrop.size(); ++i)
    backdrop[i] = 0xFF000000u | (static_cast<uint32_t>(i * 2654435761u) >> 8);
  for (const uint32_t tint : {0x3FA7E0u, 0xFF2060u, 0x000000u, 0x808080u, 0xFFFFFFu}) {
    for (const uint8_t alpha : {uint8_t{255}, uint8_t{140}}) {
      SCOPED_TRACE(testing::Message() << std::hex << "tint " << tint << std::dec << " opacity " << int(alpha));
      const SDL_Color c{static_cast<uint8_t>(tint >> 16), static_cast<uint8_t>(tint >> 8), static_cast<uint8_t>(tint),
                        255};
      std::vector<uint32_t> old = backdrop, now = backdrop;
      bake(c).BlendOnto(old.data(), kSurfW * 4, 5, 5, 0, 0, kSurfW, kSurfH, alpha);
      untinted.BlendOnto(now.data(), kSurfW * 4, 5, 5, 0, 0, kSurfW, kSurfH, alpha, tint);
      for (size_t i = 0; i < old.size(); ++i) ASSERT_TRUE(Near(old[i], now[i], 2)) << "pixel " << i;
    }
  }

  Node* n = Sprite(root_, kCircle, {0.f, 0.f}, {300.f, 300.f}, 0xFF0000);
  Draw();
  const size_t bakes = renderer().bakeCount();
  Draw();
  EXPECT_EQ(renderer().bakeCount(), bakes + 1);
  for (const uint32_t rgb : {0x00FF00u, 0x0000FFu, 0x808080u}) {
    n->GetComponent<engine::Image>()->SetColor(Color::FromHex(rgb));
    Draw();
    EXPECT_TRUE(Near(At({0.f, 0.f}), rgb, 1)) << std::hex << rgb;
  }
  EXPECT_EQ(renderer().bakeCount(), bakes + 1) << "a new colour is not a new bake";
}
