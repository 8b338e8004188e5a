#include "engine/backend/SdlResources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace engine::backend {
namespace {

constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
// When over budget, evict down to this share of it, so the next few inserts do not evict again.
constexpr float kEvictToShare = 0.85f;

// ABGR8888 (the SVG rasteriser's byte order) to ARGB8888 or back: red and blue trade places.
void SwapRedAndBlue(const uint32_t* from, uint32_t* to, int n) {
  for (int x = 0; x < n; ++x) {
    const uint32_t p = from[x];
    to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
  }
}

// The rows of `part` as ARGB8888 into `to` (`toPitch` bytes per row); false for a layout
// that cannot be converted.
bool CopyAsArgb(SDL_Surface* part, uint8_t* to, int toPitch) {
  const auto* from = static_cast<const uint8_t*>(part->pixels);
  const Uint32 format = part->format->format;
  if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888)
    return SDL_ConvertPixels(part->w, part->h, format, from, part->pitch, SDL_PIXELFORMAT_ARGB8888, to, toPitch) == 0;
  for (int y = 0; y < part->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(y) * static_cast<size_t>(part->pitch));
    auto* out = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * static_cast<size_t>(toPitch));
    if (format == SDL_PIXELFORMAT_ABGR8888) {
      SwapRedAndBlue(row, out, part->w);
    } else {
      std::memcpy(out, row, static_cast<size_t>(part->w) * 4u);
    }
  }
  return true;
}

// Threads for `work` pieces of raster work that can run side by side: no more than the
// machine has, nor than SdlResources::kMaxRasterBands; at least one.
int RasterThreads(int work) {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(std::min(hardware, work), 1, SdlResources::kMaxRasterBands);
}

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

// The whole file in one read (empty when it cannot be read).
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return {};
  return bytes;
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


// An attribute's value in the tag `tag` (empty when it has none).
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const size_t eq = at + name.size();
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || tag.substr(eq, 2) != "=\"") continue;
    const size_t end = tag.find('"', eq + 2);
    if (end == std::string_view::npos) return {};
    return tag.substr(eq + 2, end - eq - 2);
  }
  return {};
}

bool ParseFloats(std::string_view text, float* out, int count) {
  std::string copy(text);
  const char* p = copy.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == ',') ++p;
  }
  return *p == '\0';
}

// The document with its root showing only the rows [y, y + h) of its own units.
std::string BandOf(const std::string& svg, size_t rootBegin, size_t rootEnd, float docW, float y, float h) {
  char size[160];
  std::snprintf(size, sizeof size, " width=\"%.9g\" height=\"%.9g\" viewBox=\"0 %.9g %.9g %.9g\"", docW, h, y, docW, h);
  std::string root = svg.substr(rootBegin, rootEnd - rootBegin);
  for (const char* name : {"width", "height", "viewBox"}) {
    const std::string_view value = AttributeOf(root, name);
    const size_t at = static_cast<size_t>(value.data() - root.data()) - std::strlen(name) - 2;
    root.erase(at - 1, std::strlen(name) + 3 + value.size() + 1);
  }
  return svg.substr(0, rootBegin) + root + size + svg.substr(rootEnd);
}

// The root of an SVG document that gives its size in plain numbers and shows all of it from
// the origin: where the root's attributes are (after "<svg" up to its ">") and the size.
struct PlainRoot {
  size_t begin = 0, end = 0;
  float w = 0.f, h = 0.f;
};
std::optional<PlainRoot> PlainRootOf(const std::string& svg) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  PlainRoot r;
  r.begin = open + 4;
  r.end = svg[close - 1] == '/' ? close - 1 : close;
  const std::string_view root(svg.data() + open, r.end - open);
  float box[4] = {};
  if (!ParseFloats(AttributeOf(root, "width"), &r.w, 1) || !ParseFloats(AttributeOf(root, "height"), &r.h, 1) ||
      !ParseFloats(AttributeOf(root, "viewBox"), box, 4) || box[0] != 0.f || box[1] != 0.f || box[2] != r.w ||
      box[3] != r.h || r.w <= 0.f || r.h <= 0.f)
    return std::nullopt;
  return r;
}

// Whether the pixels of `s` inside its last row and column, which a document whose size is
// not a whole number of pixels covers only in part, are all one colour.
bool InteriorUniform(SDL_Surface* s) {
  if (!s || s->w < 2 || s->h < 2 || s->format->BytesPerPixel != 4) return false;
  const auto* base = static_cast<const uint8_t*>(s->pixels);
  const uint32_t first = *reinterpret_cast<const uint32_t*>(base);
  for (int y = 0; y + 1 < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
    if (!std::all_of(row, row + s->w - 1, [first](uint32_t p) { return p == first; })) return false;
  }
  return true;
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
      SwapRedAndBlue(row, row, surface->w);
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
  if (t.texture) FinishTexture(t, converted->w, converted->h, software);
  if (converted != surface) SDL_FreeSurface(converted);
  return t;
}

void SdlResources::FinishTexture(Texture& t, int w, int h, bool software) {
  t.w = w;
  t.h = h;
  t.serial = NextSerial();
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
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
    fontBytes_ = ReadFile(fontFile_);
    if (fontBytes_.empty()) {
      Log(LogLevel::Error, "Text: cannot read font %s; text is not drawn", fontFile_.c_str());
      fontFile_.clear();
    }
  }
  if (fontFile_.empty()) {
    Log(LogLevel::Warning, "Text: no font found; text is not drawn and is measured by estimate");
    return;
  }
  Log(LogLevel::Info, "Text: font %s", fontFile_.c_str());
  if (config_.prepareTexts.empty()) {
    if (!OpenMeasureFont()) ReportUnopenedFont();
  } else {
    textWorker_ = std::thread([this] {
      PrepareTexts();
      // SDL keeps an error message per thread; a thread SDL did not start must free its own.
      SDL_TLSCleanup();
    });
  }
}

_TTF_Font* SdlResources::OpenFont(int pixelSize) const {
  SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

bool SdlResources::OpenMeasureFont() const {
  measureFont_ = OpenFont(kMeasurePixelSize);
  if (!measureFont_) fontError_ = TTF_GetError();
  return measureFont_ != nullptr;
}

void SdlResources::ReportUnopenedFont() const {
  Log(LogLevel::Error, "Text: cannot open font %s (%s); text is not drawn", fontFile_.c_str(), fontError_.c_str());
  fontFile_.clear();
}

void SdlResources::PrepareTexts() {
  // The main thread reports a failure when it joins (AwaitTextWorker).
  if (!OpenMeasureFont()) return;
  for (const SdlResourcesConfig::PreparedText& t : config_.prepareTexts) {
    const int size = static_cast<int>(std::lround(t.pixels));
    if (t.text.empty() || size <= 0) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(measureFont_, t.text.c_str(), &w, &h);
    // Stamped 0, not with the frame: the game's thread advances that meanwhile.
    TTF_Font* font = OpenedFont(size, 0);
    if (!font) continue;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255}))
      readyTexts_.push_back(ReadyText{t.text, size, surface});
  }
}

void SdlResources::AwaitTextWorker() const {
  if (!textWorker_.joinable()) return;
  textWorker_.join();
  if (!measureFont_ && !fontFile_.empty()) ReportUnopenedFont();
}

void SdlResources::AdoptPreparedTexts() {
  AwaitTextWorker();
  for (ReadyText& r : readyTexts_) {
    if (!fontFile_.empty() && !text_.contains(TextKeyView{r.pixelSize, r.text})) {
      Texture t = MakeTexture(renderer_, r.surface, !smooth_);
      if (t) {
        stats_.textBytes += Bytes(t);
        ++stats_.textPrepared;
        text_.emplace(TextKey{r.pixelSize, std::move(r.text)}, TextEntry{t, frame_});
      }
    }
    SDL_FreeSurface(r.surface);
  }
  readyTexts_.clear();
}

SdlResources::~SdlResources() {
  AdoptPreparedTexts();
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
    e.kind = ProbeSvg(e) ? Kind::Svg : Kind::Broken;
    if (e.kind == Kind::Broken)
      Log(LogLevel::Error, "Sprite \"%s\": cannot read %s (%s)", path.c_str(), e.file.c_str(), IMG_GetError());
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

int SdlResources::RasterKey(const Entry& e, float pixelsPerUnit) {
  const float longer = std::max(e.natural.x, e.natural.y);
  return std::min(QuantizeRasterSize(longer * pixelsPerUnit), kMaxRasterSide);
}

SdlResources::Raster* SdlResources::RasterFor(Entry& e, float pixelsPerUnit) {
  const int key = RasterKey(e, pixelsPerUnit);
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

// The document's natural size (its own size at scale 1), and whether it is one colour all
// over: one colour at its own size and at twice it (so that detail finer than a pixel is not
// missed). A document whose root gives its size in whole numbers is not rasterised at its own
// size unless a small preview of it is one colour inside: a large background would otherwise
// be rasterised whole just to learn that it is not.
bool SdlResources::ProbeSvg(Entry& e) {
  const auto load = [&e](int w, int h) -> SDL_Surface* {
    SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
  };
  const std::optional<PlainRoot> root = PlainRootOf(e.svg);
  if (root && root->w == std::floor(root->w) && root->h == std::floor(root->h) &&
      std::max(root->w, root->h) > static_cast<float>(kPreviewSide)) {
    const bool wide = root->w >= root->h;
    SDL_Surface* preview = load(wide ? kPreviewSide : 0, wide ? 0 : kPreviewSide);
    if (!preview) return false;
    const bool mayBeFlat = InteriorUniform(preview);
    SDL_FreeSurface(preview);
    if (!mayBeFlat) {
      e.natural = {root->w, root->h};
      return true;
    }
  }
  SDL_Surface* s = load(0, 0);
  if (!s) return false;
  e.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
  if (const std::optional<Color> flat = UniformColor(s)) {
    SDL_Surface* big = load(2 * s->w, 2 * s->h);
    if (big && UniformColor(big) == flat) e.flat = flat;
    if (big) SDL_FreeSurface(big);
  }
  SDL_FreeSurface(s);
  return true;
}

bool SdlResources::PlanBands(RasterJob& job) {
  // A band is the same picture, only shifted: the root must give its size plainly.
  const std::optional<PlainRoot> root = PlainRootOf(job.entry->svg);
  if (!root) return false;
  job.rootBegin = root->begin;
  job.rootEnd = root->end;
  job.docW = root->w;
  const float docW = root->w, docH = root->h;
  // The size the image library gives the whole document for this key, the other side
  // rounded up.
  job.scale = static_cast<float>(job.key) / (job.wide ? docW : docH);
  job.w = job.wide ? job.key : static_cast<int>(std::ceil(docW * job.scale));
  job.h = job.wide ? static_cast<int>(std::ceil(docH * job.scale)) : job.key;
  if (static_cast<size_t>(job.w) * static_cast<size_t>(job.h) < kBandedRasterPixels) return false;
  const int threadCount = RasterThreads(job.h / kMinBandRows);
  if (threadCount < 2) return false;
  const int bands = std::min(threadCount * kBandsPerThread, std::max(threadCount, job.h / kMinBandRows));

  // Each band goes straight into the picture's memory, converted there on its own thread: the
  // texture's own memory where the renderer hands it out (software), else a surface the
  // texture is then made from. No second copy of a picture as large as the screen is made.
  if (!smooth_) {
    job.tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, job.w, job.h);
    void* locked = nullptr;
    if (!job.tex.texture || SDL_LockTexture(job.tex.texture, nullptr, &locked, &job.pitch) != 0) {
      if (job.tex.texture) SDL_DestroyTexture(job.tex.texture);
      job.tex = {};
      return false;
    }
    job.pixels = static_cast<uint8_t*>(locked);
  } else {
    job.whole = SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!job.whole) return false;
    job.pixels = static_cast<uint8_t*>(job.whole->pixels);
    job.pitch = job.whole->pitch;
  }
  job.made.assign(static_cast<size_t>(bands), 0);
  return true;
}

void SdlResources::MakeBand(RasterJob& job, int k) {
  const int bands = static_cast<int>(job.made.size());
  const int y0 = job.h * k / bands, y1 = job.h * (k + 1) / bands;
  const std::string band = BandOf(job.entry->svg, job.rootBegin, job.rootEnd, job.docW,
                                  static_cast<float>(y0) / job.scale, static_cast<float>(y1 - y0) / job.scale);
  SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
  SDL_Surface* part = rw ? IMG_LoadSizedSVG_RW(rw, job.w, y1 - y0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (part && part->w == job.w && part->h == y1 - y0 && !SDL_MUSTLOCK(part))
    job.made[static_cast<size_t>(k)] =
        CopyAsArgb(part, job.pixels + static_cast<size_t>(y0) * static_cast<size_t>(job.pitch), job.pitch);
  if (part) SDL_FreeSurface(part);
}

SDL_Surface* SdlResources::RasteriseWhole(const Entry& e, int key, bool wide) {
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, wide ? key : 0, wide ? 0 : key);
  SDL_RWclose(rw);
  return s;
}

void SdlResources::RunRasterJobs(std::vector<RasterJob>& jobs) {
  // Every band of every job, and each job that is not cut in bands whole, shared by one set of
  // threads: the rasters a frame needs are made side by side rather than one after another.
  struct Task {
    size_t job;
    int band;  // -1: the whole document
  };
  std::vector<Task> tasks;
  for (size_t j = 0; j < jobs.size(); ++j) {
    if (jobs[j].made.empty()) {
      tasks.push_back({j, -1});
    } else {
      for (int k = 0; k < static_cast<int>(jobs[j].made.size()); ++k) tasks.push_back({j, k});
    }
  }
  const auto run = [&](const Task& task) {
    RasterJob& job = jobs[task.job];
    if (task.band < 0) {
      job.single = RasteriseWhole(*job.entry, job.key, job.wide);
    } else {
      MakeBand(job, task.band);
    }
  };
  const int threadCount = RasterThreads(static_cast<int>(tasks.size()));
  if (threadCount < 2) {
    for (const Task& task : tasks) run(task);
    return;
  }
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(threadCount));
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&] {
      for (size_t i; (i = next.fetch_add(1)) < tasks.size();) run(tasks[i]);
      SDL_TLSCleanup();  // the error message SDL may have kept for this thread
    });
  }
  for (std::thread& thread : threads) thread.join();
}

Texture SdlResources::FinishRasterJob(RasterJob& job) {
  Texture t;
  if (!job.made.empty()) {
    const bool allMade = std::all_of(job.made.begin(), job.made.end(), [](char m) { return m != 0; });
    if (!smooth_) {
      SDL_UnlockTexture(job.tex.texture);
      if (allMade) {
        t = job.tex;
        FinishTexture(t, job.w, job.h, true);
      } else {
        SDL_DestroyTexture(job.tex.texture);
      }
    } else {
      if (allMade) t = MakeTexture(renderer_, job.whole, false);
      SDL_FreeSurface(job.whole);
    }
    job.tex = {};
    job.whole = nullptr;
    // A band that could not be made: the whole document at once, as for a small raster.
    if (!t) job.single = RasteriseWhole(*job.entry, job.key, job.wide);
  }
  if (!t && job.single) t = MakeTexture(renderer_, job.single, !smooth_);
  if (job.single) SDL_FreeSurface(job.single);
  job.single = nullptr;
  if (!t) return {};
  ++stats_.spriteRasters;
  ++rasterisedThisFrame_;
  return t;
}

SdlResources::RasterJob SdlResources::PlanRaster(Entry& e, int key) {
  RasterJob job;
  job.entry = &e;
  job.key = key;
  // One side fixed, the other follows the document's aspect.
  job.wide = e.natural.x >= e.natural.y;
  PlanBands(job);
  return job;
}

void SdlResources::PrepareSprites(const std::vector<SpriteRequest>& requests) {
  // Every entry looked up first: looking one up may grow the table the jobs point into.
  for (const SpriteRequest& r : requests)
    if (r.sprite >= 0) EntryFor(r.sprite);
  std::vector<std::pair<Entry*, int>> wanted;
  for (const SpriteRequest& r : requests) {
    if (r.sprite < 0) continue;
    Entry& e = EntryFor(r.sprite);
    if (e.kind != Kind::Svg || e.flat) continue;
    const int key = RasterKey(e, r.pixelsPerUnit);
    // One whose pixels were freed keeps its serial: it is made again where it is drawn.
    if (std::any_of(e.rasters.begin(), e.rasters.end(), [key](const Raster& made) { return made.key == key; }) ||
        std::find(wanted.begin(), wanted.end(), std::pair{&e, key}) != wanted.end())
      continue;
    wanted.emplace_back(&e, key);
  }
  if (wanted.empty()) return;
  std::vector<RasterJob> jobs;
  jobs.reserve(wanted.size());
  for (const auto& [e, key] : wanted) {
    MakeRoomFor(*e, key);
    jobs.push_back(PlanRaster(*e, key));
  }
  RunRasterJobs(jobs);
  for (RasterJob& job : jobs) {
    const Texture t = FinishRasterJob(job);
    if (!t) continue;
    job.entry->rasters.push_back({job.key, t, frame_});
    stats_.spriteBytes += Bytes(t);
  }
  // The new rasters are stamped with this frame, so eviction leaves them alone.
  if (stats_.spriteBytes > config_.spriteBudgetBytes) EvictSprites();
}

Texture SdlResources::Rasterise(Entry& e, int key) {
  std::vector<RasterJob> jobs;
  jobs.push_back(PlanRaster(e, key));
  RunRasterJobs(jobs);
  return FinishRasterJob(jobs[0]);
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
  AwaitTextWorker();
  if (fontFile_.empty()) return nullptr;
  return OpenedFont(pixelSize, frame_);
}

_TTF_Font* SdlResources::OpenedFont(int pixelSize, uint64_t use) const {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
    it->second.second = use;
    return it->second.first;
  }
  if (fonts_.size() >= kMaxOpenFontSizes) {
    auto oldest = fonts_.begin();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second.second < oldest->second.second) oldest = it;
    TTF_CloseFont(oldest->second.first);
    fonts_.erase(oldest);
  }
  TTF_Font* font = OpenFont(pixelSize);
  if (!font) return nullptr;
  fonts_[pixelSize] = {font, use};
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
  AdoptPreparedTexts();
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
  AdoptPreparedTexts();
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
  AwaitTextWorker();
  if (!measureFont_) return EstimatedFontMetrics().MeasureWidth(utf8, fontSize);
  if (utf8.empty()) return 0.f;
  int w = 0, h = 0;
  const std::string text(utf8);
  if (TTF_SizeUTF8(measureFont_, text.c_str(), &w, &h) != 0) return 0.f;
  return static_cast<float>(w) * fontSize / static_cast<float>(kMeasurePixelSize);
}

float SdlResources::LineHeight(float fontSize) const {
  AwaitTextWorker();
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
