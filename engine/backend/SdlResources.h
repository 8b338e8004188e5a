#pragma once
// Sprites and text as SDL textures of one SDL_Renderer.
//
// Sprites: an SVG is rasterised at the size it is drawn at, quantised (QuantizeRasterSize) so
// that a scaling tween reuses a few rasters; rasters are cached by (sprite, size) and the least
// recently used ones' pixels are freed past a byte budget. A freed raster keeps its size and
// serial, and is made again with both when its pixels are next asked for, so that copies made
// from it (the software renderer's bakes) stay valid without the raster staying in memory.
// A PNG is loaded once and scaled when drawn. A sprite that does not exist draws nothing and
// is logged once per path.
//
// Text: one TrueType font (setting font.path, else the usual system folders), rendered white
// per run and tinted when drawn, cached by (pixel size, text).
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace engine::backend {

struct SdlResourcesConfig {
  static constexpr size_t kDefaultSpriteBudgetBytes = 6u << 20;
  static constexpr size_t kDefaultTextBudgetBytes = 2u << 20;
  static constexpr size_t kDefaultBakeBudgetBytes = 12u << 20;
  // Font file from the settings; empty or missing: the system folders are searched.
  std::string fontPath;
  // Pixels of sprite rasters and of text kept at once (the settings render.spriteCacheMiB
  // and render.textCacheMiB).
  size_t spriteBudgetBytes = kDefaultSpriteBudgetBytes;
  size_t textBudgetBytes = kDefaultTextBudgetBytes;
  // The software renderer's bakes of them at their exact drawn size and tint (the setting
  // render.bakeCacheMiB).
  size_t bakeBudgetBytes = kDefaultBakeBudgetBytes;
  // Texts the first frame will draw, each at its font size in screen pixels (the renderer
  // rounds it to the size it will draw at): the font opens and these render on a worker
  // thread while the program goes on starting, and they join the cache at the first use of
  // text.
  struct PreparedText {
    std::string text;
    float pixels = 0.f;
  };
  std::vector<PreparedText> prepareTexts;
};

// A texture and its pixel size.
struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;
  // Unique per texture ever made: caches built from a texture key on it, not on an address
  // that a later texture may reuse.
  uint64_t serial = 0;
  explicit operator bool() const { return texture != nullptr; }
};

class SdlResources final : public Resources {
 public:
  // The largest raster side; larger draws scale this one up.
  static constexpr int kMaxRasterSide = 4096;
  // Rasters of at least this many pixels are made in bands of at least kMinBandRows rows, on
  // at most kMaxRasterBands threads, each thread taking kBandsPerThread bands in turn: a band
  // is made in a picture of its own before it is copied in, and fewer of them at once keep
  // that second copy of a large raster to a fraction of it.
  static constexpr size_t kBandedRasterPixels = 256u * 256u;
  static constexpr int kMinBandRows = 64;
  static constexpr int kMaxRasterBands = 16;
  static constexpr int kBandsPerThread = 2;
  // Text is measured at this pixel size and scaled linearly.
  static constexpr int kMeasurePixelSize = 100;
  // Open font sizes kept at once (each holds a glyph cache).
  static constexpr size_t kMaxOpenFontSizes = 24;

  SdlResources(SDL_Renderer* renderer, SdlResourcesConfig config);
  // Wraps a new texture of the surface (converted to ARGB8888, for ABGR8888 in place), or an
  // empty one. For the software renderer (`software`) it scales by nearest pixel and its
  // pixels can be read with TexturePixels.
  static Texture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
  // Size, serial, blending and scaling of a texture just made for w x h pixels.
  static void FinishTexture(Texture& t, int w, int h, bool software);
  // The ARGB8888 pixels of a texture made by MakeTexture for the software renderer, valid
  // while the texture lives; null for any other.
  static const uint32_t* TexturePixels(const Texture& t, int& pitchBytes);
  static uint64_t NextSerial();
  ~SdlResources() override;
  SdlResources(const SdlResources&) = delete;
  SdlResources& operator=(const SdlResources&) = delete;

  // --- Resources
  std::optional<Vec2> SpriteSize(SpriteId id) override;
  float MeasureWidth(std::string_view utf8, float fontSize) const override;
  float LineHeight(float fontSize) const override;
  // Different for every instance: layouts measured with another one are redone.
  uint32_t generation() const override { return generation_; }

  // A texture for drawing `id` so that `pixelsPerUnit` texture pixels cover one unit of its
  // natural size (SVG: rasterised to match, quantised; PNG: always the file's pixels, so
  // the caller scales). Null texture when the sprite is missing or cannot be decoded.
  Texture Sprite(SpriteId id, float pixelsPerUnit);
  // The colour of a sprite that is one colour all over (a plain square), which is drawn as a
  // filled rectangle and never rasterised at its drawn size; none for any other sprite.
  std::optional<Color> SpriteFlatColor(SpriteId id);
  // The size and serial of the texture Sprite(id, pixelsPerUnit) gives, without its pixels:
  // `texture` is null unless they happen to be in memory, and using it does not count as a
  // use of the raster. A raster never made before is made once to learn its size.
  Texture SpriteShape(SpriteId id, float pixelsPerUnit);
  // A sprite at the pixels per unit it is drawn at.
  struct SpriteRequest {
    SpriteId sprite = -1;
    float pixelsPerUnit = 0.f;
  };
  // Makes, side by side, the rasters of the requests that are not made yet, so that drawing
  // them then finds them made.
  void PrepareSprites(const std::vector<SpriteRequest>& requests);
  // White text of one line at a pixel size (already quantised by the caller). Empty for empty
  // text or when no font could be found. Like rasters, text past the budget loses its pixels
  // and keeps its size and serial (for the most recent kMaxTextRecords texts).
  Texture Text(std::string_view utf8, int pixelSize);
  // As SpriteShape, for text: size and serial, the pixels only if they are in memory.
  Texture TextShape(std::string_view utf8, int pixelSize);
  static constexpr size_t kMaxTextRecords = 4096;

  bool hasFont() const {
    AwaitTextWorker();
    return !fontFile_.empty();
  }
  const std::string& fontFile() const {
    AwaitTextWorker();
    return fontFile_;
  }
  // The first usable font: `configured` (absolute, or relative to the assets root), then
  // Quicksand Bold, DejaVu Sans Bold, then a scan of the font folders preferring bold sans
  // faces. Empty when there is none.
  static std::string FindFont(const std::string& configured);

  // Called by the renderer at the start of each frame: stamps use, counts rasters made.
  void BeginFrame();
  int rasterisedThisFrame() const { return rasterisedThisFrame_; }

  struct CacheStats {
    uint64_t spriteHits = 0;
    uint64_t spriteRasters = 0;  // SVG rasterisations and PNG loads
    uint64_t spriteEvictions = 0;
    uint64_t textHits = 0;
    uint64_t textRenders = 0;
    uint64_t textPrepared = 0;  // rendered ahead on the worker and taken into the cache
    size_t spriteBytes = 0;
    size_t textBytes = 0;
  };
  const CacheStats& cacheStats() const { return stats_; }
  const SdlResourcesConfig& config() const { return config_; }
  // Frees every raster and text texture (the sprite table and fonts stay).
  void ClearCaches();

 private:
  enum class Kind : uint8_t { Unknown, Missing, Svg, Png, Broken };
  struct Raster {
    int key = 0;  // quantised pixel length of the longer natural side
    Texture tex;  // tex.texture is null while the pixels are freed
    uint64_t lastUsed = 0;
  };
  struct Entry {
    Kind kind = Kind::Unknown;
    Vec2 natural;
    std::string file;
    std::string svg;      // the file's bytes, parsed again per raster size
    std::optional<Color> flat;  // every pixel this colour, at any size
    Texture png;
    std::vector<Raster> rasters;
  };
  struct TextEntry {
    Texture tex;  // tex.texture is null while the pixels are freed
    uint64_t lastUsed = 0;
  };
  // (pixel size, text), looked up without building a string per draw.
  struct TextKey {
    int size = 0;
    std::string text;
  };
  struct TextKeyView {
    int size = 0;
    std::string_view text;
  };
  struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& k) const;
    size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.size, k.text}); }
  };
  struct TextKeyEq {
    using is_transparent = void;
    static TextKeyView View(const TextKey& k) { return {k.size, k.text}; }
    static TextKeyView View(const TextKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const TextKeyView x = View(a), y = View(b);
      return x.size == y.size && x.text == y.text;
    }
  };

  Entry& EntryFor(SpriteId id);
  void Probe(SpriteId id, Entry& e);
  // The raster of `e` for `pixelsPerUnit`, made (with pixels) when there is none yet; null
  // when it cannot be made.
  Raster* RasterFor(Entry& e, float pixelsPerUnit);
  static int RasterKey(const Entry& e, float pixelsPerUnit);
  Texture Rasterise(Entry& e, int key);
  // Fills in the natural size and the one colour of an SVG entry; false when it cannot be read.
  static bool ProbeSvg(Entry& e);
  // The longer side of the preview that rules out one colour before a full-size raster.
  static constexpr int kPreviewSide = 32;
  // A raster being made. A large one is cut in horizontal bands, each the document shown
  // through a shifted view and made on a thread of its own straight into the picture's memory
  // (`made` has one entry per band); where the document's root does not allow it, or the
  // raster is small, the whole document is rasterised at once into `single`.
  struct RasterJob {
    Entry* entry = nullptr;
    int key = 0;
    bool wide = false;
    size_t rootBegin = 0, rootEnd = 0;  // where the root's attributes are, for the bands' views
    float docW = 0.f;
    float scale = 1.f;
    int w = 0, h = 0;
    Texture tex;                   // software: the locked texture the bands go into
    SDL_Surface* whole = nullptr;  // otherwise: the surface the texture is made from
    uint8_t* pixels = nullptr;
    int pitch = 0;
    std::vector<char> made;
    SDL_Surface* single = nullptr;
  };
  RasterJob PlanRaster(Entry& e, int key);
  // Prepares the bands of a large raster; false when it is made whole.
  bool PlanBands(RasterJob& job);
  static void MakeBand(RasterJob& job, int k);
  static SDL_Surface* RasteriseWhole(const Entry& e, int key, bool wide);
  // Makes the pixels of every job on as many threads (no SDL renderer call happens there).
  static void RunRasterJobs(std::vector<RasterJob>& jobs);
  // The job's texture, made on this thread; empty when it could not be made.
  Texture FinishRasterJob(RasterJob& job);
  // Frees raster pixels not drawn this frame, the least recently used first, down to 85 % of
  // the budget (or to `target` bytes).
  void EvictSprites();
  void EvictSprites(size_t target);
  void MakeRoomFor(const Entry& e, int key);
  void EvictText();
  _TTF_Font* FontAt(int pixelSize) const;
  // The open font of `pixelSize` (opened now, the least recently used size closed past
  // kMaxOpenFontSizes), stamped as used at `use`; null when it will not open.
  _TTF_Font* OpenedFont(int pixelSize, uint64_t use) const;
  // A font at `pixelSize` over the font file's bytes read once (no file access per size).
  _TTF_Font* OpenFont(int pixelSize) const;
  // False when it would not open (why is kept for ReportUnopenedFont).
  bool OpenMeasureFont() const;
  // Logs that the font would not open and turns text off, as when no font was found.
  void ReportUnopenedFont() const;
  // The worker's job: the measuring font, then every text of config_.prepareTexts measured
  // (which fills that font's glyph cache for the layout) and rendered.
  void PrepareTexts();
  // Waits for the worker; every use of the fonts comes after it. A font that would not open
  // is reported here and text is then not drawn, as when no font was found.
  void AwaitTextWorker() const;
  // The worker's renders become cache entries.
  void AdoptPreparedTexts();
  // The text rendered afresh; an empty texture when it cannot be.
  Texture RenderText(std::string_view utf8, int pixelSize);

  SDL_Renderer* renderer_;
  SdlResourcesConfig config_;
  bool smooth_ = true;  // linear scaling; the software renderer scales by nearest (see SdlRenderer)
  std::vector<Entry> entries_;
  std::unordered_map<TextKey, TextEntry, TextKeyHash, TextKeyEq> text_;
  mutable std::string fontFile_;
  std::string fontBytes_;  // the font file's content; every open font reads from it
  mutable std::unordered_map<int, std::pair<_TTF_Font*, uint64_t>> fonts_;  // size -> font, last use
  mutable _TTF_Font* measureFont_ = nullptr;
  mutable std::string fontError_;  // why the measuring font would not open
  // Runs PrepareTexts while the program starts; until it is joined, only it touches the
  // fonts (the font engine is not shared between threads).
  mutable std::thread textWorker_;
  struct ReadyText {
    std::string text;
    int pixelSize = 0;
    SDL_Surface* surface = nullptr;
  };
  std::vector<ReadyText> readyTexts_;
  uint64_t frame_ = 1;
  int rasterisedThisFrame_ = 0;
  CacheStats stats_;
  bool ttfStarted_ = false;
  uint32_t generation_ = 0;
};

}  // namespace engine::backend
