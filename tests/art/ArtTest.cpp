// The shipped sprites, checked through the loader the game draws them with (SDL2_image's SVG
// rasteriser): every file loads and draws something, uses only what that loader renders, every
// name the screens ask for has its file, the balls keep their colours apart, and the sliced
// sprites keep their curves inside the borders they are sliced with.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/Palette.h"

namespace fs = std::filesystem;

namespace {

const fs::path kImages = fs::path(ZANDREL_ASSETS_DIR) / "Images";
const fs::path kSpriteTable = fs::path(ZANDREL_SOURCE_DIR) / "ui" / "Sprites.h";

constexpr int kBallThemes = 8;
constexpr int kBallColours = 14;
constexpr int kBackgrounds = 6;
constexpr int kBallSlot = 120;  // ball sprites are drawn into a 120 x 120 slot
constexpr int kTypicalSide = 128;
constexpr int kScreenW = 1080, kScreenH = 1920;
// The bottle sprites are sliced vertically with these borders (top, bottom) in their own units.
constexpr int kGlassSlice[2] = {48, 72};
constexpr int kBodySlice[2] = {56, 80};
// Two ball colours of one theme must differ at least this much (mean colour, RGB 0..255).
constexpr double kMinColourDistance = 24.0;
constexpr int kColourTolerance = 3;
constexpr int kAlphaTolerance = 3;

// The colour of every colour id in the first ball theme: the same table colours the completion
// burst of a bottle, so the sprite and the burst agree.
constexpr std::array<uint32_t, kBallColours> kThemeOneColours = {
    0xFFE200, 0x2FC700, 0x0078FF, 0xFF8800, 0xE81D00, 0xFF89E3, 0xDDDDDD,
    0xB496FF, 0x774760, 0x4BD0F0, 0xBB4BE2, 0x404281, 0x8342D0, 0x414141};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises an SVG document: w = h = 0 gives its natural size.
Surface Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(raw);
  return s;
}

struct Rgba {
  int r, g, b, a;
};

Rgba PixelAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
  const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool AnyVisible(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (PixelAt(s, x, y).a > 0) return true;
  return false;
}

// Every element `<tag ...>` of a document, as its text up to the closing '>'.
std::vector<std::string> Elements(const std::string& doc, const std::string& tag) {
  std::vector<std::string> out;
  const std::string open = "<" + tag;
  for (size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at + 1)) {
    const size_t after = at + open.size();
    if (after < doc.size() && doc[after] != ' ' && doc[after] != '>' && doc[after] != '/' && doc[after] != '\n')
      continue;  // a longer tag name
    const size_t end = doc.find('>', at);
    out.push_back(doc.substr(at, end == std::string::npos ? std::string::npos : end - at + 1));
  }
  return out;
}

std::vector<fs::path> AllSvgs() {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(kImages))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

fs::path SpriteFile(const std::string& resource) { return fs::path(ZANDREL_ASSETS_DIR) / (resource + ".svg"); }

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }

  // The sprite `resource` rasterised at w x h; fails the test when it cannot be read.
  static Surface Load(const std::string& resource, int w, int h) {
    const fs::path file = SpriteFile(resource);
    if (!fs::exists(file)) {
      ADD_FAILURE() << resource << ": no file " << file;
      return nullptr;
    }
    Surface s = Rasterise(ReadFile(file), w, h);
    if (!s) ADD_FAILURE() << resource << ": " << IMG_GetError();
    return s;
  }
};

TEST_F(ArtTest, EverySvgLoadsAtItsOwnAndAtATypicalSizeAndDrawsSomething) {
  const auto files = AllSvgs();
  ASSERT_FALSE(files.empty()) << "no SVG under " << kImages;
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    const std::string svg = ReadFile(f);
    Surface natural = Rasterise(svg, 0, 0);
    ASSERT_TRUE(natural) << IMG_GetError();
    EXPECT_GT(natural->w, 0);
    EXPECT_GT(natural->h, 0);
    const bool wide = natural->w >= natural->h;
    Surface typical = Rasterise(svg, wide ? kTypicalSide : 0, wide ? 0 : kTypicalSide);
    ASSERT_TRUE(typical) << IMG_GetError();
    EXPECT_TRUE(AnyVisible(typical.get())) << "fully transparent";
  }
}

// The loader silently skips what it does not draw, so a file using it would show wrong.
TEST_F(ArtTest, EverySvgUsesOnlyWhatTheLoaderDraws) {
  const std::vector<std::string> unsupported = {"<filter", "<mask", "<clipPath", "<text", "<style", "<image",
                                                "<use", "<pattern", "<symbol", "<foreignObject", "href=",
                                                "style=", " fx=", " fy="};
  for (const auto& f : AllSvgs()) {
    SCOPED_TRACE(f.string());
    const std::string svg = ReadFile(f);
    const auto root = Elements(svg, "svg");
    ASSERT_EQ(root.size(), 1u);
    for (const char* attr : {" width=\"", " height=\"", " viewBox=\"0 0 "})
      EXPECT_NE(root[0].find(attr), std::string::npos) << "the root needs" << attr;
    for (const auto& word : unsupported) EXPECT_EQ(svg.find(word), std::string::npos) << "uses " << word;
    for (const auto& stop : Elements(svg, "stop"))
      EXPECT_NE(stop.find(" offset=\""), std::string::npos) << "gradient stop without an offset: " << stop;
  }
}

TEST_F(ArtTest, EverySpriteOfTheSharedTableHasItsFile) {
  const std::string table = ReadFile(kSpriteTable);
  ASSERT_FALSE(table.empty()) << kSpriteTable;
  std::set<std::string> names;
  const std::string quote = "\"Images/";
  for (size_t at = table.find(quote); at != std::string::npos; at = table.find(quote, at + 1)) {
    const size_t end = table.find('"', at + 1);
    if (end != std::string::npos) names.insert(table.substr(at + 1, end - at - 1));
  }
  ASSERT_GT(names.size(), 10u) << "the table's names were not found";
  for (const auto& n : names) {
    const fs::path base = fs::path(ZANDREL_ASSETS_DIR) / n;
    EXPECT_TRUE(fs::exists(base.string() + ".svg") || fs::exists(base.string() + ".png")) << n;
  }
}

TEST_F(ArtTest, EveryBallThemeHasEveryColourAndAShadowCentredInTheSlot) {
  for (int t = 1; t <= kBallThemes; ++t) {
    for (int c = 1; c <= kBallColours + 1; ++c) {
      const std::string res = "Images/game_zandrel/theme/" + std::to_string(t) + "/" +
                              (c <= kBallColours ? std::to_string(c) : std::string("shadow"));
      SCOPED_TRACE(res);
      Surface s = Load(res, kBallSlot, kBallSlot);
      if (!s) continue;
      ASSERT_EQ(s->w, kBallSlot);
      ASSERT_EQ(s->h, kBallSlot);
      EXPECT_GT(PixelAt(s.get(), kBallSlot / 2, kBallSlot / 2).a, 0) << "nothing at the centre";
      for (auto [x, y] : {std::pair{0, 0}, {kBallSlot - 1, 0}, {0, kBallSlot - 1}, {kBallSlot - 1, kBallSlot - 1}})
        EXPECT_EQ(PixelAt(s.get(), x, y).a, 0) << "corner " << x << "," << y << " is not clear";
    }
  }
}

TEST_F(ArtTest, FirstBallThemeShowsTheTableColourAtTheCentre) {
  for (int c = 1; c <= kBallColours; ++c) {
    SCOPED_TRACE(c);
    Surface s = Load("Images/game_zandrel/theme/1/" + std::to_string(c), kBallSlot, kBallSlot);
    if (!s) continue;
    const uint32_t want = kThemeOneColours[static_cast<size_t>(c - 1)];
    const Rgba got = PixelAt(s.get(), kBallSlot / 2, kBallSlot / 2);
    EXPECT_NEAR(got.r, static_cast<int>(want >> 16 & 0xFF), kColourTolerance);
    EXPECT_NEAR(got.g, static_cast<int>(want >> 8 & 0xFF), kColourTolerance);
    EXPECT_NEAR(got.b, static_cast<int>(want & 0xFF), kColourTolerance);
    EXPECT_EQ(got.a, 255);
  }
}

// Within every theme, no two colour ids may come out alike.
TEST_F(ArtTest, BallColoursOfEachThemeStayApart) {
  for (int t = 1; t <= kBallThemes; ++t) {
    std::vector<std::array<double, 3>> mean;
    for (int c = 1; c <= kBallColours; ++c) {
      Surface s = Load("Images/game_zandrel/theme/" + std::to_string(t) + "/" + std::to_string(c), kBallSlot, kBallSlot);
      std::array<double, 3> m{0, 0, 0};
      double weight = 0;
      if (s) {
        for (int y = 0; y < s->h; ++y)
          for (int x = 0; x < s->w; ++x) {
            const Rgba p = PixelAt(s.get(), x, y);
            m[0] += p.r * p.a;
            m[1] += p.g * p.a;
            m[2] += p.b * p.a;
            weight += p.a;
          }
      }
      if (weight > 0)
        for (double& v : m) v /= weight;
      mean.push_back(m);
    }
    for (size_t i = 0; i < mean.size(); ++i)
      for (size_t j = i + 1; j < mean.size(); ++j) {
        const double d = std::sqrt(std::pow(mean[i][0] - mean[j][0], 2) + std::pow(mean[i][1] - mean[j][1], 2) +
                                   std::pow(mean[i][2] - mean[j][2], 2));
        EXPECT_GE(d, kMinColourDistance) << "theme " << t << ": colours " << i + 1 << " and " << j + 1;
      }
  }
}

TEST_F(ArtTest, BackgroundsCoverTheWholePortraitScreen) {
  std::vector<std::string> names = {"Images/ui/bg_night", "Images/ui/bg_day"};
  for (int b = 1; b <= kBackgrounds; ++b) names.push_back("Images/bg/" + std::to_string(b));
  for (const auto& res : names) {
    SCOPED_TRACE(res);
    Surface natural = Load(res, 0, 0);
    if (!natural) continue;
    EXPECT_EQ(natural->w, kScreenW);
    EXPECT_EQ(natural->h, kScreenH);
    Surface s = Load(res, kScreenW / 8, kScreenH / 8);
    if (!s) continue;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        ASSERT_EQ(PixelAt(s.get(), x, y).a, 255) << "see-through at " << x << "," << y;
  }
}

// Alpha of one row (or column) of a surface, for comparing the stretched bands of a sliced sprite.
std::vector<int> AlphaLine(const SDL_Surface* s, int index, bool row) {
  std::vector<int> out;
  const int len = row ? s->w : s->h;
  for (int k = 0; k < len; ++k) out.push_back(row ? PixelAt(s, k, index).a : PixelAt(s, index, k).a);
  return out;
}

// Every row (and, when `columns`, every column) between the borders has the outline of the
// first one: what is stretched is straight, so slicing keeps the curves whole.
void ExpectStraightBetween(const SDL_Surface* s, int top, int bottom, bool columns, int side) {
  const auto first = AlphaLine(s, top, true);
  for (int y = top + 1; y < s->h - bottom; ++y) {
    const auto line = AlphaLine(s, y, true);
    for (size_t k = 0; k < line.size(); ++k)
      ASSERT_NEAR(line[k], first[k], kAlphaTolerance) << "row " << y << " differs at x " << k;
  }
  if (!columns) return;
  const auto firstCol = AlphaLine(s, side, false);
  for (int x = side + 1; x < s->w - side; ++x) {
    const auto line = AlphaLine(s, x, false);
    for (size_t k = 0; k < line.size(); ++k)
      ASSERT_NEAR(line[k], firstCol[k], kAlphaTolerance) << "column " << x << " differs at y " << k;
  }
}

TEST_F(ArtTest, PanelsAndButtonsKeepTheirCornersWithinTheSliceBorders) {
  const int panel = static_cast<int>(ui::palette::kPanelCorner);
  const int button = static_cast<int>(ui::palette::kButtonCorner);
  const std::vector<std::pair<std::string, int>> sliced = {
      {"Images/ui/panel_night", panel},  {"Images/ui/panel_day", panel},     {"Images/ui/button_green", button},
      {"Images/ui/button_blue", button}, {"Images/ui/button_orange", button}, {"Images/ui/button_red", button}};
  for (const auto& [res, border] : sliced) {
    SCOPED_TRACE(res);
    Surface s = Load(res, 0, 0);
    if (!s) continue;
    ExpectStraightBetween(s.get(), border, border, true, border);
  }
}

TEST_F(ArtTest, BottlePartsKeepTheirCapsWithinTheSliceBorders) {
  const std::vector<std::pair<std::string, const int*>> sliced = {
      {"Images/game_zandrel/bottle_glass", kGlassSlice},
      {"Images/game_zandrel/bottle_body", kBodySlice},
      {"Images/game_zandrel/bottle_shadow", kBodySlice}};
  for (const auto& [res, border] : sliced) {
    SCOPED_TRACE(res);
    Surface s = Load(res, 0, 0);
    if (!s) continue;
    ExpectStraightBetween(s.get(), border[0], border[1], false, 0);
  }
}

}  // namespace
