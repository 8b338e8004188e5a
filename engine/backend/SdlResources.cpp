#include "engine/backend/SdlResources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace engine::backend {
namespace {

constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
// When over budget, evict down to this share of it, so the next few inserts do not evict again.
constexpr float kEvictToShare = 0.85f;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Lower is better: a rounded bold face first, then DejaVu's bold, then any bold sans face.
int FontRank(const std::string& fileName) {
  const std::string n = Lower(fileName);
  const bool bold = n.find("bold") != std::string::npos && n.find("oblique") == std::string::npos &&
                    n.find("italic") == std::string::npos;
  if (n.find("quicksand") != std::string::npos && bold) return 0;
  if (n == "dejavusans-bold.ttf") return 1;
  const bool sans = n.find("sans") != std::string::npos && n.find("mono") == std::string::npos;
  if (bold && sans) return 2;
  if (bold) return 3;
  if (sans) return 4;
  return 5;
}

std::string ScanFontFolders() {
  namespace fs = std::filesystem;
  std::vector<std::string> dirs(std::begin(kSystemFontDirs), std::end(kSystemFontDirs));
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dirs.push_back(std::string(xdg) + "/fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    dirs.push_back(std::string(home) + "/.local/share/fonts");
    dirs.push_back(std::string(home) + "/.fonts");
  }
  std::string best;
  int bestRank = 1 << 30;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string ext = Lower(it->path().extension().string());
      if (ext != ".ttf" && ext != ".otf") continue;
      const std::string path = it->path().string();
      const int rank = FontRank(it->path().filename().string());
      if (rank < bestRank || (rank == bestRank && path < best)) {
        best = path;
        bestRank = rank;
      }
    }
  }
  return best;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

size_t Bytes(const Texture& t) { return static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4u; }

// The colour of a picture whose pixels are all the same.
std::optional<Color> UniformColor(SDL_Surface* s) {
  if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return std::nullopt;
  if (SDL_LockSurface(s) != 0) return std::nullopt;
  const auto* base = static_cast<const uint8_t*>(s->pixels);
  const uint32_t first = *reinterpret_cast<const uint32_t*>(base);
  bool uniform = true;
  for (int y = 0; y < s->h && uniform; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
    uniform = std::all_of(row, row + s->w, [first](uint32_t p) { return p == first; });
  }
  SDL_UnlockSurface(s);
  if (!uniform) return std::nullopt;
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(first, s->format, &r, &g, &b, &a);
  return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
}

void Free(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {};
}

}  // namespace

uint64_t SdlResources::NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

// Textures are kept in the renderer's native 32-bit layout so that blits take the fast path.
Texture SdlResources::MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool software) {
  Texture t;
  if (!surface) return t;
  SDL_Surface* converted = surface;
  if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
    // The SVG rasteriser's layout: red and blue trade places in place, rather than in a
    // second copy of a picture that may be as large as the screen.
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        const uint32_t p = row[x];
        row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
      }
    }
    converted = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32, surface->pitch,
                                                   SDL_PIXELFORMAT_ARGB8888);
    if (!converted) return t;
  } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return t;
  }
  if (software) {
    // Streaming, so that the renderer can read the pixels (TexturePixels); in software a
    // texture of either kind is the same plain memory.
    t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, converted->w,
                                  converted->h);
    if (t.texture && SDL_UpdateTexture(t.texture, nullptr, converted->pixels, converted->pitch) != 0) {
      SDL_DestroyTexture(t.texture);
      t.texture = nullptr;
    }
  } else {
    t.texture = SDL_CreateTextureFromSurface(renderer, converted);
  }
  if (t.texture) {
    t.w = converted->w;
    t.h = converted->h;
    t.serial = NextSerial();
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (converted != surface) SDL_FreeSurface(converted);
  return t;
}

const uint32_t* SdlResources::TexturePixels(const Texture& t, int& pitchBytes) {
  void* pixels = nullptr;
  if (!t.texture || SDL_LockTexture(t.texture, nullptr, &pixels, &pitchBytes) != 0) return nullptr;
  // The software renderer hands out the texture's own memory, which stays where it is until
  // the texture goes; there is nothing to write back.
  SDL_UnlockTexture(t.texture);
  return static_cast<const uint32_t*>(pixels);
}

size_t SdlResources::TextKeyHash::operator()(const TextKeyView& k) const {
  return std::hash<std::string_view>{}(k.text) * 31u + static_cast<size_t>(k.size);
}

SdlResources::SdlResources(SDL_Renderer* renderer, SdlResourcesConfig config)
    : renderer_(renderer), config_(std::move(config)) {
  static uint32_t instances = 0;
  generation_ = ++instances;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) smooth_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log(LogLevel::Error, "Text: cannot start the font engine (%s); text is not drawn", TTF_GetError());
      return;
    }
    ttfStarted_ = true;
  }
  if (!config_.fontPath.empty()) {
    std::string configured = config_.fontPath;
    if (std::filesystem::path(configured).is_relative()) configured = AssetsRoot() + "/" + configured;
    if (!IsFile(configured) && !IsFile(config_.fontPath))
      Log(LogLevel::Warning, "Text: font \"%s\" not found; using a system font", config_.fontPath.c_str());
  }
  fontFile_ = FindFont(config_.fontPath);
  if (!fontFile_.empty()) {
    measureFont_ = TTF_OpenFont(fontFile_.c_str(), kMeasurePixelSize);
    if (!measureFont_) {
      Log(LogLevel::Error, "Text: cannot open font %s (%s); text is not drawn", fontFile_.c_str(), TTF_GetError());
      fontFile_.clear();
    }
  }
  if (fontFile_.empty())
    Log(LogLevel::Warning, "Text: no font found; text is not drawn and is measured by estimate");
  else
    Log(LogLevel::Info, "Text: font %s", fontFile_.c_str());
}

SdlResources::~SdlResources() {
  ClearCaches();
  for (Entry& e : entries_) Free(e.png);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font.first);
  fonts_.clear();
  if (measureFont_) TTF_CloseFont(measureFont_);
  if (ttfStarted_) TTF_Quit();
}

std::string SdlResources::FindFont(const std::string& configured) {
  if (!configured.empty()) {
    if (std::filesystem::path(configured).is_relative()) {
      const std::string inAssets = AssetsRoot() + "/" + configured;
      if (IsFile(inAssets)) return inAssets;
    }
    if (IsFile(configured)) return configured;
  }
  for (const char* f : {kQuicksandBold, kDejaVuSansBold})
    if (IsFile(f)) return f;
  return ScanFontFolders();
}

void SdlResources::BeginFrame() {
  ++frame_;
  rasterisedThisFrame_ = 0;
}

SdlResources::Entry& SdlResources::EntryFor(SpriteId id) {
  if (static_cast<size_t>(id) >= entries_.size())
    entries_.resize(std::max<size_t>(static_cast<size_t>(SpriteIdCount()), static_cast<size_t>(id) + 1));
  Entry& e = entries_[static_cast<size_t>(id)];
  if (e.kind == Kind::Unknown) Probe(id, e);
  return e;
}

void SdlResources::Probe(SpriteId id, Entry& e) {
  const std::string& path = SpritePath(id);
  e.file = ResolveSpriteFile(path);
  if (e.file.empty()) {
    e.kind = Kind::Missing;
    Log(LogLevel::Warning, "Sprite \"%s\" not found (no .svg or .png under %s)", path.c_str(), AssetsRoot().c_str());
    return;
  }
  if (e.file.size() > 4 && Lower(e.file.substr(e.file.size() - 4)) == ".svg") {
    e.svg = ReadFile(e.file);
    // Natural size: the document's own size at scale 1.
    SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
      e.kind = Kind::Broken;
      Log(LogLevel::Error, "Sprite \"%s\": cannot read %s (%s)", path.c_str(), e.file.c_str(), IMG_GetError());
      return;
    }
    e.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
    // One colour at its own size and at twice it (so that detail finer than a pixel is not
    // missed): one colour at any size.
    if (const std::optional<Color> flat = UniformColor(s)) {
      SDL_RWops* twice = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
      SDL_Surface* big = twice ? IMG_LoadSizedSVG_RW(twice, 2 * s->w, 2 * s->h) : nullptr;
      if (twice) SDL_RWclose(twice);
      if (big && UniformColor(big) == flat) e.flat = flat;
      if (big) SDL_FreeSurface(big);
    }
    SDL_FreeSurface(s);
    e.kind = Kind::Svg;
    return;
  }
  SDL_Surface* s = IMG_Load(e.file.c_str());
  if (!s) {
    e.kind = Kind::Broken;
    Log(LogLevel::Error, "Sprite \"%s\": cannot read %s (%s)", path.c_str(), e.file.c_str(), IMG_GetError());
    return;
  }
  e.png = MakeTexture(renderer_, s, !smooth_);
  SDL_FreeSurface(s);
  if (!e.png) {
    e.kind = Kind::Broken;
    Log(LogLevel::Error, "Sprite \"%s\": cannot make a texture (%s)", path.c_str(), SDL_GetError());
    return;
  }
  e.natural = {static_cast<float>(e.png.w), static_cast<float>(e.png.h)};
  e.kind = Kind::Png;
  ++stats_.spriteRasters;
  ++rasterisedThisFrame_;
}

std::optional<Vec2> SdlResources::SpriteSize(SpriteId id) {
  if (id < 0) return std::nullopt;
  Entry& e = EntryFor(id);
  if (e.kind == Kind::Svg || e.kind == Kind::Png) return e.natural;
  return std::nullopt;
}

SdlResources::Raster* SdlResources::RasterFor(Entry& e, float pixelsPerUnit) {
  const float longer = std::max(e.natural.x, e.natural.y);
  const int key = std::min(QuantizeRasterSize(longer * pixelsPerUnit), kMaxRasterSide);
  for (Raster& r : e.rasters)
    if (r.key == key) return &r;
  MakeRoomFor(e, key);
  Texture t = Rasterise(e, key);
  if (!t) return nullptr;
  e.rasters.push_back({key, t, frame_});
  stats_.spriteBytes += Bytes(t);
  // The new raster is stamped with this frame, so eviction leaves it (and `e.rasters`) alone.
  if (stats_.spriteBytes > config_.spriteBudgetBytes) EvictSprites();
  return &e.rasters.back();
}

Texture SdlResources::Sprite(SpriteId id, float pixelsPerUnit) {
  if (id < 0) return {};
  Entry& e = EntryFor(id);
  if (e.kind == Kind::Png) {
    ++stats_.spriteHits;
    return e.png;
  }
  if (e.kind != Kind::Svg) return {};
  const size_t before = e.rasters.size();
  Raster* r = RasterFor(e, pixelsPerUnit);
  if (!r) return {};
  if (e.rasters.size() == before) {
    if (!r->tex) {
      // Freed earlier: the same size again, under the same serial (the pixels are the same).
      r->lastUsed = frame_;
      MakeRoomFor(e, r->key);
      Texture t = Rasterise(e, r->key);
      if (!t) return {};
      t.serial = r->tex.serial;
      r->tex = t;
      stats_.spriteBytes += Bytes(t);
      r->lastUsed = frame_;
      if (stats_.spriteBytes > config_.spriteBudgetBytes) EvictSprites();
    } else {
      ++stats_.spriteHits;
    }
  }
  r->lastUsed = frame_;
  return r->tex;
}

std::optional<Color> SdlResources::SpriteFlatColor(SpriteId id) {
  if (id < 0) return std::nullopt;
  const Entry& e = EntryFor(id);
  return e.kind == Kind::Svg ? e.flat : std::nullopt;
}

Texture SdlResources::SpriteShape(SpriteId id, float pixelsPerUnit) {
  if (id < 0) return {};
  Entry& e = EntryFor(id);
  if (e.kind == Kind::Png) return e.png;
  if (e.kind != Kind::Svg) return {};
  const Raster* r = RasterFor(e, pixelsPerUnit);
  return r ? r->tex : Texture{};
}

Texture SdlResources::Rasterise(Entry& e, int key) {
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
  if (!rw) return {};
  // One side fixed, the other follows the document's aspect.
  const bool wide = e.natural.x >= e.natural.y;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, wide ? key : 0, wide ? 0 : key);
  SDL_RWclose(rw);
  if (!s) return {};
  Texture t = MakeTexture(renderer_, s, !smooth_);
  SDL_FreeSurface(s);
  ++stats_.spriteRasters;
  ++rasterisedThisFrame_;
  return t;
}

void SdlResources::MakeRoomFor(const Entry& e, int key) {
  // Old rasters go before a new one is made rather than after, so that a large sprite
  // scaling in does not hold its old size and its new one at once.
  const float longer = std::max(e.natural.x, e.natural.y);
  const float shorter = std::min(e.natural.x, e.natural.y);
  const auto expected = static_cast<size_t>(static_cast<float>(key) * static_cast<float>(key) * shorter / longer) * 4u;
  if (stats_.spriteBytes + expected <= config_.spriteBudgetBytes) return;
  const auto target = static_cast<size_t>(static_cast<float>(config_.spriteBudgetBytes) * kEvictToShare);
  EvictSprites(target > expected ? target - expected : 0u);
}

void SdlResources::EvictSprites() {
  EvictSprites(static_cast<size_t>(static_cast<float>(config_.spriteBudgetBytes) * kEvictToShare));
}

void SdlResources::EvictSprites(size_t target) {
  struct Ref {
    uint64_t lastUsed;
    size_t entry;
    int key;
  };
  std::vector<Ref> refs;
  for (size_t i = 0; i < entries_.size(); ++i)
    for (const Raster& r : entries_[i].rasters)
      if (r.tex && r.lastUsed != frame_) refs.push_back({r.lastUsed, i, r.key});  // never what this frame draws
  std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.lastUsed < b.lastUsed; });
  for (const Ref& ref : refs) {
    if (stats_.spriteBytes <= target) break;
    for (Raster& r : entries_[ref.entry].rasters) {
      if (r.key != ref.key) continue;
      // The pixels go; the size and serial stay for SpriteShape and a later Sprite.
      stats_.spriteBytes -= Bytes(r.tex);
      SDL_DestroyTexture(r.tex.texture);
      r.tex.texture = nullptr;
      ++stats_.spriteEvictions;
      break;
    }
  }
}

_TTF_Font* SdlResources::FontAt(int pixelSize) const {
  if (fontFile_.empty()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
    it->second.second = frame_;
    return it->second.first;
  }
  if (fonts_.size() >= kMaxOpenFontSizes) {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second.second < oldest->second.second) oldest = it;
    TTF_CloseFont(oldest->second.first);
    fonts_.erase(oldest);
  }
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) return nullptr;
  fonts_[pixelSize] = {font, frame_};
  return font;
}

Texture SdlResources::RenderText(std::string_view utf8, int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return {};
  const std::string text(utf8);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  Texture t = MakeTexture(renderer_, s, !smooth_);
  if (s) SDL_FreeSurface(s);
  ++stats_.textRenders;
  ++rasterisedThisFrame_;
  return t;
}

Texture SdlResources::Text(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0 || fontFile_.empty()) return {};
  auto it = text_.find(TextKeyView{pixelSize, utf8});
  if (it != text_.end() && it->second.tex) {
    it->second.lastUsed = frame_;
    ++stats_.textHits;
    return it->second.tex;
  }
  Texture t = RenderText(utf8, pixelSize);
  if (!t) return {};
  if (it != text_.end()) {
    t.serial = it->second.tex.serial;  // freed earlier: the same text under the same serial
    it->second = TextEntry{t, frame_};
  } else {
    text_.emplace(TextKey{pixelSize, std::string(utf8)}, TextEntry{t, frame_});
  }
  stats_.textBytes += Bytes(t);
  if (stats_.textBytes > config_.textBudgetBytes || text_.size() > kMaxTextRecords) EvictText();
  return t;
}

Texture SdlResources::TextShape(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0 || fontFile_.empty()) return {};
  if (auto it = text_.find(TextKeyView{pixelSize, utf8}); it != text_.end()) {
    ++stats_.textHits;
    return it->second.tex;
  }
  return Text(utf8, pixelSize);
}

void SdlResources::EvictText() {
  std::vector<std::pair<uint64_t, const TextKey*>> refs;
  for (const auto& [key, entry] : text_)
    if (entry.lastUsed != frame_) refs.emplace_back(entry.lastUsed, &key);
  std::sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto target = static_cast<size_t>(static_cast<float>(config_.textBudgetBytes) * kEvictToShare);
  const auto keepRecords = static_cast<size_t>(static_cast<float>(kMaxTextRecords) * kEvictToShare);
  std::vector<TextKey> forget;
  size_t records = text_.size();
  for (const auto& [used, key] : refs) {
    TextEntry& entry = text_.find(*key)->second;
    if (entry.tex && stats_.textBytes > target) {
      stats_.textBytes -= Bytes(entry.tex);
      SDL_DestroyTexture(entry.tex.texture);
      entry.tex.texture = nullptr;
    }
    // Past the record limit the oldest texts go altogether (their bakes are then never found
    // again and age out of the bake cache).
    if (!entry.tex && records > keepRecords) {
      forget.push_back(*key);
      --records;
    }
    if (stats_.textBytes <= target && records <= keepRecords) break;
  }
  for (const TextKey& key : forget) text_.erase(text_.find(key));
}

float SdlResources::MeasureWidth(std::string_view utf8, float fontSize) const {
  if (!measureFont_) return EstimatedFontMetrics().MeasureWidth(utf8, fontSize);
  if (utf8.empty()) return 0.f;
  int w = 0, h = 0;
  const std::string text(utf8);
  if (TTF_SizeUTF8(measureFont_, text.c_str(), &w, &h) != 0) return 0.f;
  return static_cast<float>(w) * fontSize / static_cast<float>(kMeasurePixelSize);
}

float SdlResources::LineHeight(float fontSize) const {
  if (!measureFont_) return EstimatedFontMetrics().LineHeight(fontSize);
  return static_cast<float>(TTF_FontLineSkip(measureFont_)) * fontSize / static_cast<float>(kMeasurePixelSize);
}

void SdlResources::ClearCaches() {
  for (Entry& e : entries_) {
    for (Raster& r : e.rasters) Free(r.tex);
    e.rasters.clear();
  }
  for (auto& [key, entry] : text_) Free(entry.tex);
  text_.clear();
  stats_.spriteBytes = 0;
  stats_.textBytes = 0;
}

}  // namespace engine::backend
