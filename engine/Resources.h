#pragma once
// Shipped sprites and fonts, seen from the platform-neutral side. Sprites are addressed by
// path without extension ("Images/ui/button_green"); a path is interned once into a SpriteId so
// that drawing never hashes strings. The back-end behind `Resources` loads, rasterises and
// caches; views only ask for sizes and text metrics.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;

// The id of a sprite path; the same path always gives the same id. An empty path gives
// kNoSprite.
SpriteId InternSprite(std::string_view path);
// The path of an id (empty for kNoSprite or an unknown id).
const std::string& SpritePath(SpriteId id);
// Number of ids handed out so far (back-ends size their tables with it).
int SpriteIdCount();

// Sprite files: <assets root>/<path>.svg is preferred, <path>.png is the fallback. Empty when
// neither exists.
std::string ResolveSpriteFile(std::string_view path);

// The pixel size a picture is rasterised at when it is drawn at `pixels`: rounded up to a step
// that grows with the size (1 px below 32 px, then 1/16 of the power of two below it), so a
// tween that scales a sprite reuses a handful of rasters instead of making one per frame,
// while a raster is never more than about 6 % larger than where it is drawn.
int QuantizeRasterSize(float pixels);

// A text the first screen shows, at its font size in design units: a host can render it
// ahead, while the program is still starting.
struct UpcomingText {
  std::string text;
  float fontSize = 0.f;
};

// Text measurement in design units. Layout happens in design units so that it does not depend
// on the screen, and is redone only when the text, its size or its width changes.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Advance width of one line of UTF-8 text at `fontSize` design units.
  virtual float MeasureWidth(std::string_view utf8, float fontSize) const = 0;
  // Distance between two baselines.
  virtual float LineHeight(float fontSize) const = 0;
  // Changes whenever the measurements may have changed (another font was loaded), so that
  // cached layouts know they are stale.
  virtual uint32_t generation() const { return 0; }
};

// Used before a back-end exists (pure logic tests): a proportional estimate of a rounded sans
// font, 0.55 em per character and lines of 1.25 em.
class EstimatedFontMetrics final : public FontMetrics {
 public:
  static constexpr float kAdvancePerChar = 0.55f;
  static constexpr float kLineHeight = 1.25f;
  float MeasureWidth(std::string_view utf8, float fontSize) const override;
  float LineHeight(float fontSize) const override { return fontSize * kLineHeight; }
};

class Resources : public FontMetrics {
 public:
  // Natural size of a sprite in its own units (SVG view box, PNG pixels), or nullopt when no
  // such sprite ships (which is logged once per path).
  virtual std::optional<Vec2> SpriteSize(SpriteId id) = 0;
  bool HasSprite(std::string_view path) { return SpriteSize(InternSprite(path)).has_value(); }
};

// The resources of this process, installed by the host. Null until then.
Resources* CurrentResources();
void SetCurrentResources(Resources* resources);
// The installed resources' metrics, or the estimate when none are installed.
const FontMetrics& CurrentFontMetrics();

}  // namespace engine
