/*
 * Turns sprite paths into small integer ids and back, finds the file behind a path, and chooses
 * raster sizes and text metrics. Ids are indexes into one process-wide table that only grows, so
 * an id keeps its meaning while the program runs. Text metrics come from the installed Resources
 * when there is one, otherwise from a built-in estimate.
 */
#include "engine/Resources.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/TextResources.h"

namespace engine {
namespace {

// The transparent hash, paired with equal_to<>, lets find take a string_view, so looking up a
// known path builds no temporary string.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct SpriteTable {
  std::vector<std::string> paths;
  std::unordered_map<std::string, SpriteId, StringHash, std::equal_to<>> ids;
};

SpriteTable& Table() {
  static SpriteTable table;
  return table;
}

Resources* g_resources = nullptr;

// Below this many pixels every whole pixel is its own raster size.
constexpr int kExactRasterBelow = 32;
constexpr int kStepsPerOctave = 16;

}  // namespace

SpriteId InternSprite(std::string_view path) {
  if (path.empty()) return kNoSprite;
  SpriteTable& t = Table();
  if (auto it = t.ids.find(path); it != t.ids.end()) return it->second;
  const auto id = static_cast<SpriteId>(t.paths.size());
  t.paths.emplace_back(path);
  t.ids.emplace(std::string(path), id);
  return id;
}

// The reference points into the table, so a later InternSprite that adds a path can invalidate it.
const std::string& SpritePath(SpriteId id) {
  static const std::string empty;
  const SpriteTable& t = Table();
  if (id < 0 || static_cast<size_t>(id) >= t.paths.size()) return empty;
  return t.paths[static_cast<size_t>(id)];
}

int SpriteIdCount() { return static_cast<int>(Table().paths.size()); }

std::string ResolveSpriteFile(std::string_view path) {
  namespace fs = std::filesystem;
  if (path.empty()) return {};
  const std::string base = AssetsRoot() + "/" + std::string(path);
  for (const char* ext : {".svg", ".png"}) {
    std::error_code ec;
    std::string file = base + ext;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return {};
}

int QuantizeRasterSize(float pixels) {
  if (!(pixels > 1.f)) return 1;  // also catches NaN
  // The small slack absorbs float noise: 20.0005 stays 20 instead of becoming 21.
  const int whole = static_cast<int>(std::ceil(pixels - 1e-3f));
  if (whole < kExactRasterBelow) return whole;
  int octave = 1;
  while (octave * 2 <= whole) octave *= 2;
  // Here whole is at least 32, so step is at least 2 and never zero. For 101 the octave is 64 and
  // the step 4, which gives 104.
  const int step = octave / kStepsPerOctave;
  return (whole + step - 1) / step * step;
}

float EstimatedFontMetrics::MeasureWidth(std::string_view utf8, float fontSize) const {
  int codepoints = 0;
  for (unsigned char ch : utf8)
    if ((ch & 0xC0) != 0x80) ++codepoints;  // count lead bytes only
  return static_cast<float>(codepoints) * fontSize * kAdvancePerChar;
}

Resources* CurrentResources() { return g_resources; }
void SetCurrentResources(Resources* resources) { g_resources = resources; }

const FontMetrics& CurrentFontMetrics() {
  static const EstimatedFontMetrics estimate;
  if (g_resources) return *g_resources;
  return estimate;
}

}  // namespace engine
