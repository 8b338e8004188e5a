#include "engine/backend/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::backend {
namespace {

constexpr float kPi = 3.14159265358979f;
// Below this many pixels a quad side is not drawn at all.
constexpr float kMinQuadPixels = 0.01f;
// Tolerance (pixels) for treating a quad as upright and axis-aligned.
constexpr float kAxisEpsilon = 1e-3f;
// Relative tolerance for treating a quad's sides as perpendicular (a rotation, no shear).
constexpr float kShearEpsilon = 1e-3f;
// Offscreen layers are allocated in steps of this many pixels so that they can be reused.
constexpr int kLayerGranularity = 64;
constexpr size_t kMaxPooledTextures = 12;
// Text is not rasterised larger than this; larger sizes scale it up.
constexpr int kMaxTextPixels = 512;
// The system's page size, or a divisor of it: the step at which the surface's pages are touched.
constexpr size_t kSurfacePageBytes = 4096;
constexpr uintptr_t kCacheLineBytes = 64;
constexpr uintptr_t kHugePageBytes = 2 * 1024 * 1024;  // the system's, where it has them
// Once more keys than this wait for their second draw, those not drawn within the last
// kBakeAgainFrames are forgotten.
constexpr size_t kDrawnOnceKeys = 1024;
// Rotated quads of more pixels than this are mapped onto the memory surface by the renderer.
constexpr float kMapRotatedPixels = 256.f * 256.f;
// Bakes are made a band of about this many pixels at a time: read back from their texture,
// or scaled from their source's pixels on each thread.
constexpr size_t kBakeBandPixels = 64u * 1024u;

uint8_t ToByte(float v) {
  if (!(v > 0.f)) return 0;
  if (v >= 1.f) return 255;
  return static_cast<uint8_t>(v * 255.f + 0.5f);
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Pixel bounds of a local rectangle under a pixel transform.
PixelRect Bounds(const Transform2D& px, const Rect& local) {
  const Vec2 c = px.Apply(local.center);
  const Vec2 u = px.ApplyVector({local.size.x, 0.f});
  const Vec2 v = px.ApplyVector({0.f, local.size.y});
  const float ex = (std::fabs(u.x) + std::fabs(v.x)) * 0.5f;
  const float ey = (std::fabs(u.y) + std::fabs(v.y)) * 0.5f;
  const int x0 = static_cast<int>(std::floor(c.x - ex)), y0 = static_cast<int>(std::floor(c.y - ey));
  const int x1 = static_cast<int>(std::ceil(c.x + ex)), y1 = static_cast<int>(std::ceil(c.y + ey));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color c, float u, float v) {
  SDL_Vertex out;
  out.position = {p.x, p.y};
  out.color = c;
  out.tex_coord = {u, v};
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// creation

namespace {

// Makes `bytes` of fresh zeroed memory at `block` resident without changing what it holds.
// `block` and `bytes` are whole huge pages where the surface is that large.
void MakeResident(void* block, size_t bytes) {
  auto* p = static_cast<uint8_t*>(block);
#if defined(__linux__)
  // In huge pages where the system offers them: four faults for a phone screen, not 2,000.
  // Only a range of whole huge pages can have them (advice on part of a mapping splits it).
  if (reinterpret_cast<uintptr_t>(p) % kHugePageBytes == 0 && bytes % kHugePageBytes == 0)
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
  // One write per page, not the system's populate call: that holds the process's whole map
  // while it works, and the game's thread, which maps and grows memory as it starts, would
  // wait for it; a fault on one page holds only the surface's own mapping.
  volatile auto* v = p;
  for (size_t off = 0; off < bytes; off += kSurfacePageBytes) v[off] = 0;
}

// Rasters, bakes and layers are large blocks that come and go as scenes change. By default the
// C library raises its threshold for mapping a block of its own with every large block freed,
// so that later ones come from its heap, whose freed middle it cannot give back: the process
// would keep its highest level of pixels resident. A fixed threshold maps each large block on
// its own and returns it when freed.
void ReturnFreedPixelBlocks() {
#if defined(__GLIBC__)
  static const bool once = [] {
    constexpr int kMapBlocksFromBytes = 128 * 1024;  // the library's own starting threshold
    mallopt(M_MMAP_THRESHOLD, kMapBlocksFromBytes);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, void* surfacePixels, bool software,
                         SdlResourcesConfig config)
    : renderer_(renderer),
      surface_(surface),
      surfacePixels_(surfacePixels),
      bakeBudgetBytes_(config.bakeBudgetBytes),
      software_(software) {
  ReturnFreedPixelBlocks();
  for (SdlResourcesConfig::PreparedText& t : config.prepareTexts) t.pixels = static_cast<float>(TextPixels(t.pixels));
  resources_ = std::make_unique<SdlResources>(renderer_, std::move(config));
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    blendMulAlpha_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    blendPremultiplied_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4)) {
      deviceMasksSupported_ =
          SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(blendMulAlpha_)) == 0 &&
          SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(blendPremultiplied_)) == 0;
      SDL_DestroyTexture(probe);
    }
  }
  deviceMasks_ = deviceMasksSupported_;
  baking_ = software_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  width_ = w;
  height_ = h;
  // Until a canvas says otherwise: the design origin at the centre, one unit per pixel.
  view_ = {1.f, 0.f, 0.f, -1.f, w * 0.5f, h * 0.5f};
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync, bool software,
                                                          SdlResourcesConfig config) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = software ? nullptr : SDL_CreateRenderer(window, -1, flags);
  if (!r && !software)
    Log(LogLevel::Warning, "Renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    Log(LogLevel::Error, "Renderer: cannot create a renderer (%s)", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  Log(LogLevel::Info, "Renderer: %s", info.name ? info.name : "?");
  const bool drawsInSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, nullptr, drawsInSoftware, std::move(config)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height, SdlResourcesConfig config,
                                                         bool drawsSoon) {
  if (width <= 0 || height <= 0) {
    Log(LogLevel::Error, "Renderer: invalid surface size %dx%d", width, height);
    return nullptr;
  }
  // The pixels come zeroed from calloc, which for a block this size leaves them to the system's
  // fresh pages: nothing is written before the first frame draws there (SDL's own surface
  // would clear them all at once, on the way to the first frame). They start on a boundary
  // the block is made larger for, and only that part is ever touched: a huge page where the
  // screen is larger than one, else a cache line. The C library's own block starts 16 bytes
  // into a page, and rows that start off a cache line cost SDL's streaming clear about half
  // as much again (1.0 ms against 0.7 for a phone screen).
  const int pitch = width * 4;
  const size_t bytes = static_cast<size_t>(height) * static_cast<size_t>(pitch);
  const uintptr_t align = bytes >= kHugePageBytes ? kHugePageBytes : kCacheLineBytes;
  const size_t reserved = (bytes + align - 1) / align * align;
  void* block = std::calloc(1, reserved + align);
  void* pixels =
      block ? reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(block) + align - 1) / align * align) : nullptr;
  SDL_Surface* surface =
      pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (!surface) {
    Log(LogLevel::Error, "Renderer: cannot create a %dx%d surface (%s)", width, height, SDL_GetError());
    std::free(block);
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log(LogLevel::Error, "Renderer: cannot create the software renderer (%s)", SDL_GetError());
    SDL_FreeSurface(surface);
    std::free(block);
    return nullptr;
  }
  auto renderer = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, block, true, std::move(config)));
  // Each first write to a fresh page costs the system a fault, all of them on the first
  // frame's clear. A thread makes the pages resident while the app starts; the first frame
  // waits for it, which on a normal start finds it done.
  if (drawsSoon) renderer->surfaceFaults_ = std::thread([reserved, pixels] { MakeResident(pixels, reserved); });
  return renderer;
}

void SdlRenderer::WaitForSurfacePages() {
  if (surfaceFaults_.joinable()) surfaceFaults_.join();
}

SdlRenderer::~SdlRenderer() {
  WaitForSurfacePages();
  resources_.reset();  // its textures belong to the renderer: free them first
  for (auto& [key, bake] : bakes_)
    if (bake.tex.texture) SDL_DestroyTexture(bake.tex.texture);
  for (Pooled& p : pool_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (Texture& t : corners_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  std::free(surfacePixels_);
}

// ---------------------------------------------------------------------------------------------
// frame

Vec2 SdlRenderer::RenderTargetSize() const {
  int w = 0, h = 0;
  if (surface_) {
    w = surface_->w;
    h = surface_->h;
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(Color clearColor) {
  WaitForSurfacePages();
  stats_ = {};
  ++frame_;
  resources_->BeginFrame();
  const Vec2 size = RenderTargetSize();
  width_ = static_cast<int>(size.x);
  height_ = static_cast<int>(size.y);
  if (followCanvas_) view_ = ViewFromCanvas(size);
  clearColor_ = clearColor;
  StartOver("were left open last frame");  // an unfinished frame is dropped with its blends
  DropBakesOnTrial();
  if (drawnOnce_.size() > kDrawnOnceKeys) {
    // Keys not drawn again in time are forgotten: they were one-off sizes.
    std::erase_if(drawnOnce_, [this](const auto& entry) { return frame_ - entry.second > kBakeAgainFrames; });
  }
}

void SdlRenderer::DiscardDrawn() { StartOver("were open when the frame was discarded"); }

void SdlRenderer::BeginGathering() {
  gathering_ = true;
  gathered_.clear();
}

void SdlRenderer::EndGathering() {
  gathering_ = false;
  resources_->PrepareSprites(gathered_);
  gathered_.clear();
}

void SdlRenderer::StartOver(const char* openWhen) {
  if (!layers_.empty() || !clips_.empty()) {
    Log(LogLevel::Error, "Renderer: %zu masks and %zu clips %s", layers_.size(), clips_.size(), openWhen);
    for (Layer& l : layers_) Release(l.content);
    layers_.clear();
    clips_.clear();
  }
  // The blends gathered for the surface have not run yet: dropped, they never reach it.
  blits_.clear();
  mapped_.clear();
  blitPixels_ = 0;
  SetTarget(nullptr);
  originX_ = originY_ = 0.f;
  ApplyClip();
  const SDL_Color c = ToSdl(clearColor_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
  if (!layers_.empty() || !clips_.empty()) {
    Log(LogLevel::Error, "Renderer: frame ended with %zu masks and %zu clips open", layers_.size(), clips_.size());
    while (!layers_.empty()) EndMask();
    clips_.clear();
    ApplyClip();
  }
  FlushSurfaceBlits();
  stats_.rasterised += resources_->rasterisedThisFrame();
  SDL_RenderFlush(renderer_);
  TrimPool();

}

size_t SdlRenderer::pooledBytes() const {
  size_t bytes = 0;
  for (const Pooled& p : pool_) bytes += static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4u;
  return bytes;
}

size_t SdlRenderer::bakeTextures() const {
  size_t n = 0;
  for (const auto& [key, bake] : bakes_) n += bake.tex ? 1u : 0u;
  return n;
}

void SdlRenderer::TrimPool() {
  // Between frames every layer is idle; keep the small ones for the next frame's masks.
  size_t bytes = pooledBytes();
  while (bytes > kPooledLayerBudgetBytes) {
    auto largest = pool_.end();
    for (auto it = pool_.begin(); it != pool_.end(); ++it)
      if (!it->inUse && (largest == pool_.end() || it->w * it->h > largest->w * largest->h)) largest = it;
    if (largest == pool_.end()) break;
    bytes -= static_cast<size_t>(largest->w) * static_cast<size_t>(largest->h) * 4u;
    SDL_DestroyTexture(largest->texture);
    pool_.erase(largest);
  }
}

void SdlRenderer::Present() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

// ---------------------------------------------------------------------------------------------
// transforms and clipping

Transform2D SdlRenderer::ViewFromCanvas(Vec2 /*targetSize*/) {
  // Exactly the canvas' own mapping, so that what is drawn and what a press hits agree.
  const Canvas& canvas = E().canvas();
  const Vec2 o = canvas.DesignToScreen({0.f, 0.f});
  const Vec2 x = canvas.DesignToScreen({1.f, 0.f}) - o;
  const Vec2 y = canvas.DesignToScreen({0.f, 1.f}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Transform2D SdlRenderer::PixelTransform(const Transform2D& world) const {
  Transform2D p = view_ * world;
  p.tx -= originX_;
  p.ty -= originY_;
  return p;
}

PixelRect SdlRenderer::CurrentClip() const {
  if (!clips_.empty()) return clips_.back();
  return {0, 0, width_, height_};
}

void SdlRenderer::ApplyClip() {
  const PixelRect c = CurrentClip();
  clipEmpty_ = c.empty();
  SDL_Rect r{c.x - static_cast<int>(originX_), c.y - static_cast<int>(originY_), std::max(c.w, 0), std::max(c.h, 0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::Culled(float cx, float cy, float ex, float ey) {
  if (clipEmpty_) return true;
  const PixelRect c = CurrentClip();
  const float ax = cx + originX_, ay = cy + originY_;
  if (ax + ex <= static_cast<float>(c.x) || ax - ex >= static_cast<float>(c.x + c.w) ||
      ay + ey <= static_cast<float>(c.y) || ay - ey >= static_cast<float>(c.y + c.h))
    return true;
  return false;
}

void SdlRenderer::PushClipRect(const Transform2D& world, const Rect& local) {
  PixelRect r = Bounds(PixelTransform(world), local);
  r.x += static_cast<int>(originX_);
  r.y += static_cast<int>(originY_);
  clips_.push_back(Intersect(r, CurrentClip()));
  ApplyClip();
}

void SdlRenderer::PopClipRect() {
  if (clips_.empty()) {
    Log(LogLevel::Error, "Renderer: PopClipRect without a clip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

// ---------------------------------------------------------------------------------------------
// quads

void SdlRenderer::DrawQuad(const Texture& tex, int sx, int sy, int sw, int sh, const Transform2D& px,
                           const Rect& local, Color color, bool fitTexels) {
  ++stats_.sprites;
  if (!tex || sw <= 0 || sh <= 0) return;
  const Vec2 c = px.Apply(local.center);
  const Vec2 u = px.ApplyVector({local.size.x, 0.f});
  const Vec2 v = px.ApplyVector({0.f, local.size.y});
  const float ex = (std::fabs(u.x) + std::fabs(v.x)) * 0.5f;
  const float ey = (std::fabs(u.y) + std::fabs(v.y)) * 0.5f;
  if (Culled(c.x, c.y, ex, ey)) {
    ++stats_.culled;
    return;
  }
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  const float lu = Len(u.x, u.y), lv = Len(v.x, v.y);
  if (lu < kMinQuadPixels || lv < kMinQuadPixels) return;
  BeforeSdlDraw();
  SDL_SetTextureColorMod(tex.texture, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(tex.texture, sc.a);
  const SDL_Rect src{sx, sy, sw, sh};
  ++stats_.drawCalls;

  if (std::fabs(u.y) < kAxisEpsilon && std::fabs(v.x) < kAxisEpsilon && u.x > 0.f && v.y < 0.f) {
    // Upright: snap the edges (not the size) to whole pixels, so neighbours meet without seams.
    const float x0 = std::round(c.x - u.x * 0.5f), x1 = std::round(c.x + u.x * 0.5f);
    const float y0 = std::round(c.y + v.y * 0.5f), y1 = std::round(c.y - v.y * 0.5f);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // Within a pixel of the texels' own size: copy 1:1 (crisper, and a plain copy in software).
    if (fitTexels && std::fabs(dst.w - static_cast<float>(sw)) <= 1.f &&
        std::fabs(dst.h - static_cast<float>(sh)) <= 1.f) {
      dst.w = static_cast<float>(sw);
      dst.h = static_cast<float>(sh);
    }
    SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    return;
  }
  if (std::fabs(u.x * v.x + u.y * v.y) <= kShearEpsilon * lu * lv) {
    // SDL's software renderer rotates through scratch copies as large as the rotated quad,
    // made and freed on every draw; onto the memory surface a large one is mapped straight
    // from the texture's pixels instead.
    int pitch = 0;
    const uint32_t* pixels =
        surface_ && !target_ && lu * lv > kMapRotatedPixels ? SdlResources::TexturePixels(tex, pitch) : nullptr;
    if (pixels) {
      MapOntoSurface(pixels, pitch, sx, sy, sw, sh, c, u, v, sc);
      return;
    }
    // A rotation (possibly mirrored): SDL rotates clockwise on screen about the rect centre.
    // The texture's x axis goes along u; its y axis (downwards) must go along -v.
    const float angle = std::atan2(u.y, u.x);
    const float sn = std::sin(angle), cs = std::cos(angle);
    const bool flipV = (-v.x) * (-sn) + (-v.y) * cs < 0.f;
    const SDL_FRect dst{c.x - lu * 0.5f, c.y - lv * 0.5f, lu, lv};
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, angle * 180.f / kPi, nullptr,
                      flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // Sheared (a rotated child of a non-uniformly scaled parent): two textured triangles.
  const float u0 = static_cast<float>(sx) / static_cast<float>(tex.w);
  const float u1 = static_cast<float>(sx + sw) / static_cast<float>(tex.w);
  const float v0 = static_cast<float>(sy) / static_cast<float>(tex.h);
  const float v1 = static_cast<float>(sy + sh) / static_cast<float>(tex.h);
  const Vec2 hu = u * 0.5f, hv = v * 0.5f;
  const SDL_Vertex verts[4] = {Vertex(c - hu + hv, sc, u0, v0), Vertex(c + hu + hv, sc, u1, v0),
                               Vertex(c + hu - hv, sc, u1, v1), Vertex(c - hu - hv, sc, u0, v1)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  SDL_RenderGeometry(renderer_, tex.texture, verts, 4, indices, 6);
}

void SdlRenderer::MapOntoSurface(const uint32_t* pixels, int pitch, int sx, int sy, int sw, int sh, Vec2 c, Vec2 u,
                                 Vec2 v, SDL_Color tint) {
  // The texture's x runs along u and its y down along -v: the pixel centre p = c + a u + b v
  // (a, b in -1/2 .. 1/2) takes texel (sx + (a + 1/2) sw, sy + (1/2 - b) sh).
  const float det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) < kMinQuadPixels) return;
  MappedPicture m;
  m.pixels = pixels;
  m.pitchBytes = pitch;
  m.s0x = sx;
  m.s0y = sy;
  m.s1x = sx + sw;
  m.s1y = sy + sh;
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  m.xdx = fw * v.y / det;
  m.xdy = -fw * v.x / det;
  m.x0 = static_cast<float>(sx) + 0.5f * fw - (m.xdx * c.x + m.xdy * c.y);
  m.ydx = fh * u.y / det;
  m.ydy = -fh * u.x / det;
  m.y0 = static_cast<float>(sy) + 0.5f * fh - (m.ydx * c.x + m.ydy * c.y);
  m.tint = (static_cast<uint32_t>(tint.a) << 24) | (static_cast<uint32_t>(tint.r) << 16) |
           (static_cast<uint32_t>(tint.g) << 8) | tint.b;
  const float ex = (std::fabs(u.x) + std::fabs(v.x)) * 0.5f, ey = (std::fabs(u.y) + std::fabs(v.y)) * 0.5f;
  const PixelRect box{static_cast<int>(std::floor(c.x - ex)), static_cast<int>(std::floor(c.y - ey)),
                      static_cast<int>(std::ceil(2.f * ex)) + 1, static_cast<int>(std::ceil(2.f * ey)) + 1};
  const PixelRect clip = Intersect(Intersect(CurrentClip(), {0, 0, surface_->w, surface_->h}), box);
  if (clip.empty()) return;
  mapped_.push_back(m);
  blits_.push_back({nullptr, clip.x, clip.y, clip, 255, 0, static_cast<int>(mapped_.size()) - 1});
  blitPixels_ += static_cast<size_t>(clip.w) * static_cast<size_t>(clip.h);
}

void SdlRenderer::DrawSprite(const SpriteCommand& cmd) { DrawSpriteIn(cmd, PixelTransform(cmd.world)); }

void SdlRenderer::DrawSpriteIn(const SpriteCommand& cmd, const Transform2D& px) {
  if (cmd.sprite == kNoSprite || cmd.color.a <= 0.f) return;
  // Cull before the lookup, so sprites scrolled out of view are never rasterised.
  {
    const Vec2 c = px.Apply(cmd.local.center);
    const Vec2 u = px.ApplyVector({cmd.local.size.x, 0.f});
    const Vec2 v = px.ApplyVector({0.f, cmd.local.size.y});
    if (Culled(c.x, c.y, (std::fabs(u.x) + std::fabs(v.x)) * 0.5f, (std::fabs(u.y) + std::fabs(v.y)) * 0.5f)) {
      if (gathering_) return;
      ++stats_.sprites;
      ++stats_.culled;
      return;
    }
  }
  const std::optional<Vec2> natural = resources_->SpriteSize(cmd.sprite);
  if (!natural || natural->x <= 0.f || natural->y <= 0.f) return;
  if (const std::optional<Color> flat = resources_->SpriteFlatColor(cmd.sprite)) {
    // One colour all over: a filled rectangle (of the filled part), at any size, with no raster.
    const Rect& l = cmd.local;
    const SpriteFill* fill = cmd.fill;
    const float f = fill ? std::clamp(fill->amount, 0.f, 1.f) : 1.f;
    if (!fill || f >= 1.f || fill->method != FillMethod::Radial360) {
      if (f <= 0.f) return;
      Rect part = l;
      if (fill && f < 1.f && fill->method == FillMethod::Horizontal) {
        const float w = l.size.x * f;
        part = {{fill->origin == 0 ? l.Left() + w * 0.5f : l.Right() - w * 0.5f, l.center.y}, {w, l.size.y}};
      } else if (fill && f < 1.f && fill->method == FillMethod::Vertical) {
        const float h = l.size.y * f;
        part = {{l.center.x, fill->origin == 0 ? l.Bottom() + h * 0.5f : l.Top() - h * 0.5f}, {l.size.x, h}};
      }
      FillRectIn(px, part, cmd.color * *flat, 0.f);
      return;
    }
  }
  // A bake that exists needs no raster pixels: ask only for the raster's shape first.
  const auto bakeSource = [&](float pixelsPerUnit) {
    return BakeSource(resources_->SpriteShape(cmd.sprite, pixelsPerUnit), cmd.sprite, pixelsPerUnit);
  };
  if (cmd.slice && !cmd.slice->empty()) {
    const float perLocal = std::max(Len(px.a, px.b), Len(px.c, px.d));
    const float ppu = cmd.slice->scale * perLocal;
    if (gathering_) {
      gathered_.push_back({cmd.sprite, ppu});
      return;
    }
    if (baking_) {
      const BakeSource source = bakeSource(ppu);
      if (!source) return;
      if (DrawBaked(source, cmd.slice, static_cast<float>(source.tex.w) / natural->x, px, cmd.local, cmd.color)) return;
    }
    const Texture tex = resources_->Sprite(cmd.sprite, ppu);
    if (!tex) return;
    DrawNineSlice(tex, static_cast<float>(tex.w) / natural->x, *cmd.slice, px, cmd.local, cmd.color);
    return;
  }
  const float pw = Len(px.a, px.b) * std::fabs(cmd.local.size.x);
  const float ph = Len(px.c, px.d) * std::fabs(cmd.local.size.y);
  const float ppu = std::max(pw / natural->x, ph / natural->y);
  if (gathering_) {
    gathered_.push_back({cmd.sprite, ppu});
    return;
  }
  const SpriteFill* fill = cmd.fill;
  const bool whole = !fill || fill->amount >= 1.f;
  if (whole && baking_) {
    const BakeSource source = bakeSource(ppu);
    if (!source) return;
    if (DrawBaked(source, nullptr, 1.f, px, cmd.local, cmd.color)) return;
  }
  const Texture tex = resources_->Sprite(cmd.sprite, ppu);
  if (!tex) return;
  if (whole) {
    DrawQuad(tex, 0, 0, tex.w, tex.h, px, cmd.local, cmd.color);
    return;
  }
  const float f = std::max(0.f, fill->amount);
  if (f <= 0.f) return;
  const Rect& l = cmd.local;
  switch (fill->method) {
    case FillMethod::Horizontal: {
      const int sw = std::max(1, static_cast<int>(std::lround(tex.w * f)));
      const float w = l.size.x * f;
      const bool fromLeft = fill->origin == 0;
      const Rect part{{fromLeft ? l.Left() + w * 0.5f : l.Right() - w * 0.5f, l.center.y}, {w, l.size.y}};
      DrawQuad(tex, fromLeft ? 0 : tex.w - sw, 0, sw, tex.h, px, part, cmd.color);
      break;
    }
    case FillMethod::Vertical: {
      const int sh = std::max(1, static_cast<int>(std::lround(tex.h * f)));
      const float h = l.size.y * f;
      const bool fromBottom = fill->origin == 0;
      const Rect part{{l.center.x, fromBottom ? l.Bottom() + h * 0.5f : l.Top() - h * 0.5f}, {l.size.x, h}};
      DrawQuad(tex, 0, fromBottom ? tex.h - sh : 0, tex.w, sh, px, part, cmd.color);
      break;
    }
    case FillMethod::Radial360:
      DrawRadial(tex, *fill, px, l, cmd.color);
      break;
  }
}

void SdlRenderer::DrawNineSlice(const Texture& tex, float texPerUnit, const NineSlice& s, const Transform2D& px,
                                const Rect& local, Color color) {
  // Texture borders in texture pixels, local borders in local units.
  int tl = static_cast<int>(std::lround(s.left * texPerUnit)), tr = static_cast<int>(std::lround(s.right * texPerUnit));
  int tt = static_cast<int>(std::lround(s.top * texPerUnit)), tb = static_cast<int>(std::lround(s.bottom * texPerUnit));
  tl = std::clamp(tl, 0, tex.w);
  tr = std::clamp(tr, 0, tex.w - tl);
  tt = std::clamp(tt, 0, tex.h);
  tb = std::clamp(tb, 0, tex.h - tt);
  const float w = std::fabs(local.size.x), h = std::fabs(local.size.y);
  float ll = s.left * s.scale, lr = s.right * s.scale, lt = s.top * s.scale, lb = s.bottom * s.scale;
  // A rectangle smaller than its corners shrinks the corners alike rather than overlapping them.
  if (ll + lr > w && ll + lr > 0.f) {
    const float k = w / (ll + lr);
    ll *= k;
    lr *= k;
  }
  if (lt + lb > h && lt + lb > 0.f) {
    const float k = h / (lt + lb);
    lt *= k;
    lb *= k;
  }
  const float L = local.center.x - w * 0.5f, T = local.center.y + h * 0.5f;
  const float xs[4] = {L, L + ll, L + w - lr, L + w};
  const float ys[4] = {T, T - lt, T - h + lb, T - h};
  const int us[4] = {0, tl, tex.w - tr, tex.w};
  const int vs[4] = {0, tt, tex.h - tb, tex.h};
  if (std::fabs(px.b) < kAxisEpsilon && std::fabs(px.c) < kAxisEpsilon && px.a > 0.f && px.d < 0.f) {
    // Upright: every slice edge is snapped to a whole pixel once, and each piece fills exactly
    // the pixels between its edges. Snapped piece by piece (and a corner kept at its texels'
    // size), neighbours could overlap by a pixel, where a translucent panel is blended twice,
    // or leave a pixel's gap: the thin seams between slices.
    float ex[4], ey[4];
    for (int k = 0; k < 4; ++k) {
      ex[k] = std::round(px.a * xs[k] + px.tx);
      ey[k] = std::round(px.d * ys[k] + px.ty);
      if (k > 0) {
        ex[k] = std::max(ex[k], ex[k - 1]);
        ey[k] = std::max(ey[k], ey[k - 1]);
      }
    }
    // Pixels, y down, as DrawQuad's upright path expects them (y up in the local rect).
    const Transform2D pixels{1.f, 0.f, 0.f, -1.f, 0.f, 0.f};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const float pw = ex[i + 1] - ex[i], ph = ey[j + 1] - ey[j];
        if (pw <= 0.f || ph <= 0.f) continue;
        const Rect piece{{(ex[i] + ex[i + 1]) * 0.5f, -(ey[j] + ey[j + 1]) * 0.5f}, {pw, ph}};
        DrawQuad(tex, us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j], pixels, piece, color, false);
      }
    }
    return;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const float pw = xs[i + 1] - xs[i], ph = ys[j] - ys[j + 1];
      if (pw <= 0.f || ph <= 0.f) continue;
      const Rect piece{{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f}, {pw, ph}};
      DrawQuad(tex, us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j], px, piece, color);
    }
  }
}

void SdlRenderer::DrawRadial(const Texture& tex, const SpriteFill& fill, const Transform2D& px, const Rect& local,
                             Color color) {
  ++stats_.sprites;
  const float f = std::clamp(fill.amount, 0.f, 1.f);
  const float hw = std::fabs(local.size.x) * 0.5f, hh = std::fabs(local.size.y) * 0.5f;
  if (f <= 0.f || hw <= 0.f || hh <= 0.f) return;
  static constexpr float kOriginDegrees[4] = {90.f, 0.f, -90.f, 180.f};  // top, right, bottom, left
  const float start = kOriginDegrees[std::clamp(fill.origin, 0, 3)];
  const float sweep = 360.f * f;
  const float dir = fill.clockwise ? -1.f : 1.f;
  // Sweep positions of the corners, where the wedge's outline bends.
  float ts[8];
  int n = 0;
  ts[n++] = 0.f;
  const float cornerDeg = std::atan2(hh, hw) * 180.f / kPi;
  for (float corner : {cornerDeg, 180.f - cornerDeg, 180.f + cornerDeg, 360.f - cornerDeg}) {
    float t = std::fmod(dir * (corner - start), 360.f);
    if (t < 0.f) t += 360.f;
    if (t > 0.f && t < sweep) ts[n++] = t;
  }
  ts[n++] = sweep;
  // At most six entries: a plain insertion sort.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  SDL_Vertex verts[9];
  const Vec2 c = local.center;
  verts[0] = Vertex(px.Apply(c), sc, 0.5f, 0.5f);
  for (int k = 0; k < n; ++k) {
    const float rad = (start + dir * ts[k]) * kPi / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float reach = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f,
                                 std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
    const Vec2 p{c.x + cs * reach, c.y + sn * reach};
    verts[k + 1] = Vertex(px.Apply(p), sc, (p.x - (c.x - hw)) / (2.f * hw), ((c.y + hh) - p.y) / (2.f * hh));
  }
  int indices[24];
  int ni = 0;
  for (int k = 1; k < n; ++k) {
    indices[ni++] = 0;
    indices[ni++] = k;
    indices[ni++] = k + 1;
  }
  BeforeSdlDraw();
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  ++stats_.drawCalls;
  SDL_RenderGeometry(renderer_, tex.texture, verts, n + 1, indices, ni);
}

// ---------------------------------------------------------------------------------------------
// text, particles, rectangles

int SdlRenderer::TextPixels(float fontPx) const {
  // In software every text size is rendered exactly (then copied 1:1); on a device, sizes are
  // quantised so that a growing label reuses a few rasters.
  return std::min(software_ ? std::max(1, static_cast<int>(std::lround(fontPx))) : QuantizeRasterSize(fontPx),
                  kMaxTextPixels);
}

void SdlRenderer::DrawText(const TextCommand& cmd) {
  if (gathering_ || cmd.runs.empty() || cmd.fontSize <= 0.f || cmd.alpha <= 0.f) return;
  const Transform2D px = PixelTransform(cmd.world);
  const float fontPx = cmd.fontSize * Len(px.c, px.d);
  if (fontPx < 1.f) return;
  const int q = TextPixels(fontPx);
  const float unitsPerTexel = cmd.fontSize / static_cast<float>(q);
  for (const TextRun& run : cmd.runs) {
    if (run.text.empty()) continue;
    {
      const Rect box{{run.left + run.width * 0.5f, run.top - cmd.lineHeight * 0.5f}, {run.width, cmd.lineHeight}};
      const Vec2 c = px.Apply(box.center);
      const Vec2 u = px.ApplyVector({box.size.x, 0.f});
      const Vec2 v = px.ApplyVector({0.f, box.size.y});
      if (Culled(c.x, c.y, (std::fabs(u.x) + std::fabs(v.x)) * 0.5f, (std::fabs(u.y) + std::fabs(v.y)) * 0.5f)) {
        ++stats_.sprites;
        ++stats_.culled;
        continue;
      }
    }
    // As for sprites, a bake that exists needs no text pixels.
    const Texture shape = baking_ ? resources_->TextShape(run.text, q) : resources_->Text(run.text, q);
    if (!shape.serial) continue;
    const float w = static_cast<float>(shape.w) * unitsPerTexel, h = static_cast<float>(shape.h) * unitsPerTexel;
    const Rect r{{run.left + w * 0.5f, run.top - h * 0.5f}, {w, h}};
    Color c = run.color;
    c.a *= cmd.alpha;
    if (DrawBaked(BakeSource(shape, run.text, q), nullptr, 1.f, px, r, c)) continue;
    const Texture tex = shape.texture ? shape : resources_->Text(run.text, q);
    if (!tex) continue;
    DrawQuad(tex, 0, 0, tex.w, tex.h, px, r, c);
  }
}

void SdlRenderer::DrawParticles(const ParticleCommand& cmd) {
  if (gathering_ || cmd.particles.empty() || cmd.sprite == kNoSprite || cmd.alpha <= 0.f) return;
  const std::optional<Vec2> natural = resources_->SpriteSize(cmd.sprite);
  if (!natural || natural->x <= 0.f || natural->y <= 0.f) return;
  const Transform2D px = PixelTransform(cmd.world);
  float largest = 0.f;
  for (const ParticleQuad& p : cmd.particles) largest = std::max(largest, p.size);
  const float perLocal = std::max(Len(px.a, px.b), Len(px.c, px.d));
  // One raster per burst, at its largest particle rounded up to a power of two: particles
  // shrink every frame, and this way the raster changes once per halving, not per frame.
  float rasterPx = 1.f;
  while (rasterPx < largest * perLocal && rasterPx < static_cast<float>(SdlResources::kMaxRasterSide)) rasterPx *= 2.f;
  const Texture tex = resources_->Sprite(cmd.sprite, rasterPx / std::max(natural->x, natural->y));
  if (!tex) return;
  // A particle's size is its longer side; the sprite keeps its own proportions (a streamer is
  // a strip, not a square).
  const float longest = std::max(natural->x, natural->y);
  const Vec2 aspect{natural->x / longest, natural->y / longest};
  for (const ParticleQuad& p : cmd.particles) {
    Color c = p.color;
    c.a *= cmd.alpha;
    if (p.size <= 0.f || c.a <= 0.f) continue;
    const Vec2 size{p.size * aspect.x, p.size * aspect.y};
    if (p.rotation == 0.f) {
      DrawQuad(tex, 0, 0, tex.w, tex.h, px, Rect{p.position, size}, c);
    } else {
      const Transform2D local = px * Transform2D::Make(p.position, {1.f, 1.f}, p.rotation);
      DrawQuad(tex, 0, 0, tex.w, tex.h, local, Rect{{0.f, 0.f}, size}, c);
    }
  }
}

Texture SdlRenderer::RoundedCorner(int radiusPx) {
  for (size_t i = 0; i < cornerRadii_.size(); ++i)
    if (cornerRadii_[i] == radiusPx) return corners_[i];
  // A (2r+2)-pixel square rounded with radius r: four anti-aliased quarter circles around a
  // two-pixel cross that stretches into the edges and the centre.
  const int size = 2 * radiusPx + 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  const float half = size * 0.5f, inner = half - static_cast<float>(radiusPx);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - half) - inner, 0.f);
      const float qy = std::max(std::fabs(y + 0.5f - half) - inner, 0.f);
      const float d = Len(qx, qy) - static_cast<float>(radiusPx);
      const uint32_t a = ToByte(std::clamp(0.5f - d, 0.f, 1.f));
      row[x] = (a << 24) | 0x00FFFFFFu;
    }
  }
  const Texture t = SdlResources::MakeTexture(renderer_, s, software_);
  SDL_FreeSurface(s);
  if (!t) return {};
  corners_.push_back(t);
  cornerRadii_.push_back(radiusPx);
  return t;
}

void SdlRenderer::FillRect(const Transform2D& world, const Rect& local, Color color, float cornerRadius) {
  FillRectIn(PixelTransform(world), local, color, cornerRadius);
}

void SdlRenderer::FillRectIn(const Transform2D& px, const Rect& local, Color color, float cornerRadius) {
  if (gathering_) return;
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return;
  const float w = std::fabs(local.size.x), h = std::fabs(local.size.y);
  const float radius = std::min({cornerRadius, w * 0.5f, h * 0.5f});
  if (radius > 0.f) {
    const float perLocal = std::max(Len(px.a, px.b), Len(px.c, px.d));
    const int r = std::max(1, QuantizeRasterSize(radius * perLocal));
    const Texture corner = RoundedCorner(r);
    if (corner) {
      NineSlice slice;
      slice.left = slice.right = slice.top = slice.bottom = static_cast<float>(r);
      slice.scale = radius / static_cast<float>(r);
      if (DrawBaked(corner, &slice, 1.f, px, local, color)) return;
      DrawNineSlice(corner, 1.f, slice, px, local, color);
      return;
    }
  }
  ++stats_.sprites;
  const Vec2 c = px.Apply(local.center);
  const Vec2 u = px.ApplyVector({local.size.x, 0.f});
  const Vec2 v = px.ApplyVector({0.f, local.size.y});
  if (Culled(c.x, c.y, (std::fabs(u.x) + std::fabs(v.x)) * 0.5f, (std::fabs(u.y) + std::fabs(v.y)) * 0.5f)) {
    ++stats_.culled;
    return;
  }
  ++stats_.drawCalls;
  const bool upright = std::fabs(u.y) < kAxisEpsilon && std::fabs(v.x) < kAxisEpsilon;
  if (upright && surface_ && !target_) {
    // Onto the memory surface: gathered with the bakes' blends (in order, in bands).
    const int x0 = static_cast<int>(std::round(c.x - std::fabs(u.x) * 0.5f));
    const int x1 = static_cast<int>(std::round(c.x + std::fabs(u.x) * 0.5f));
    const int y0 = static_cast<int>(std::round(c.y - std::fabs(v.y) * 0.5f));
    const int y1 = static_cast<int>(std::round(c.y + std::fabs(v.y) * 0.5f));
    const PixelRect clip = Intersect(Intersect(CurrentClip(), {0, 0, surface_->w, surface_->h}), {x0, y0, x1 - x0, y1 - y0});
    if (!clip.empty()) {
      const uint32_t argb = (static_cast<uint32_t>(sc.a) << 24) | (static_cast<uint32_t>(sc.r) << 16) |
                            (static_cast<uint32_t>(sc.g) << 8) | sc.b;
      blits_.push_back({nullptr, x0, y0, clip, 255, argb});
      blitPixels_ += static_cast<size_t>(clip.w) * static_cast<size_t>(clip.h);
    }
    return;
  }
  BeforeSdlDraw();
  // Opaque: a plain fill, which the software renderer does far faster than a blend.
  SDL_SetRenderDrawBlendMode(renderer_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
  if (upright) {
    const float x0 = std::round(c.x - std::fabs(u.x) * 0.5f), x1 = std::round(c.x + std::fabs(u.x) * 0.5f);
    const float y0 = std::round(c.y - std::fabs(v.y) * 0.5f), y1 = std::round(c.y + std::fabs(v.y) * 0.5f);
    const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const Vec2 hu = u * 0.5f, hv = v * 0.5f;
  const SDL_Vertex verts[4] = {Vertex(c - hu + hv, sc, 0, 0), Vertex(c + hu + hv, sc, 0, 0),
                               Vertex(c + hu - hv, sc, 0, 0), Vertex(c - hu - hv, sc, 0, 0)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, verts, 4, indices, 6);
}

// ---------------------------------------------------------------------------------------------
// bakes

size_t SdlRenderer::BakeKeyHash::operator()(const BakeKey& k) const {
  size_t h = std::hash<uint64_t>{}(k.serial);
  for (int v : {k.w, k.h, k.tl, k.tr, k.tt, k.tb, k.dl, k.dr, k.dt, k.db})
    h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
  return h;
}

void SdlRenderer::SetTarget(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  target_ = target;
}

BandRunner& SdlRenderer::Bands() {
  if (!bands_) {
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    bands_ = std::make_unique<BandRunner>(std::clamp(hw, 1, kMaxBlitThreads) - 1);
  }
  return *bands_;
}

void SdlRenderer::FlushSurfaceBlits() {
  if (blits_.empty()) return;
  SDL_RenderFlush(renderer_);  // what SDL still has queued for the surface goes first
  auto* pixels = static_cast<uint32_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  const int bands = blitPixels_ >= kParallelBlitPixels ? Bands().threads() : 1;
  // Each band replays every blend clipped to its rows, so the order within a pixel is kept.
  const int bandHeight = (surface_->h + bands - 1) / bands;
  const auto run = [&](int band) {
    const int top = band * bandHeight, bottom = std::min(surface_->h, top + bandHeight);
    for (const SurfaceBlit& b : blits_) {
      const int y0 = std::max(b.clip.y, top), y1 = std::min(b.clip.y + b.clip.h, bottom);
      if (y0 >= y1) continue;
      if (b.image) {
        b.image->BlendOnto(pixels, pitch, b.x, b.y, b.clip.x, y0, b.clip.x + b.clip.w, y1, b.alpha, b.solid);
      } else if (b.mapped >= 0) {
        BlendMappedOnto(pixels, pitch, b.clip.x, y0, b.clip.x + b.clip.w, y1, mapped_[static_cast<size_t>(b.mapped)]);
      } else {
        FillOnto(pixels, pitch, b.clip.x, y0, b.clip.x + b.clip.w, y1, b.solid);
      }
    }
  };
  if (bands > 1)
    bands_->Run(bands, run);
  else
    run(0);
  blits_.clear();
  mapped_.clear();
  blitPixels_ = 0;
}

bool SdlRenderer::DrawBaked(const BakeSource& source, const NineSlice* slice, float texPerUnit, const Transform2D& px,
                            const Rect& local, Color color) {
  if (!baking_ || !source) return false;
  const Texture& tex = source.tex;  // its size and serial; its pixels may be out of memory
  const Vec2 c = px.Apply(local.center);
  const Vec2 u = px.ApplyVector({local.size.x, 0.f});
  const Vec2 v = px.ApplyVector({0.f, local.size.y});
  if (!(std::fabs(u.y) < kAxisEpsilon && std::fabs(v.x) < kAxisEpsilon && u.x > 0.f && v.y < 0.f)) return false;
  ++stats_.sprites;
  if (Culled(c.x, c.y, u.x * 0.5f, -v.y * 0.5f)) {
    ++stats_.culled;
    return true;
  }
  const SDL_Color sc = ToSdl(color);
  if (sc.a == 0) return true;
  const int x0 = static_cast<int>(std::lround(c.x - u.x * 0.5f)), x1 = static_cast<int>(std::lround(c.x + u.x * 0.5f));
  const int y0 = static_cast<int>(std::lround(c.y + v.y * 0.5f)), y1 = static_cast<int>(std::lround(c.y - v.y * 0.5f));
  BakeKey key;
  key.serial = tex.serial;
  key.w = x1 - x0;
  key.h = y1 - y0;
  if (key.w <= 0 || key.h <= 0) return true;
  if (key.w > kMaxBakeSide || key.h > kMaxBakeSide) return false;
  if (slice && !slice->empty()) {
    key.tl = std::clamp(static_cast<int>(std::lround(slice->left * texPerUnit)), 0, tex.w);
    key.tr = std::clamp(static_cast<int>(std::lround(slice->right * texPerUnit)), 0, tex.w - key.tl);
    key.tt = std::clamp(static_cast<int>(std::lround(slice->top * texPerUnit)), 0, tex.h);
    key.tb = std::clamp(static_cast<int>(std::lround(slice->bottom * texPerUnit)), 0, tex.h - key.tt);
    const float sx = u.x / std::fabs(local.size.x), sy = -v.y / std::fabs(local.size.y);  // pixels per local unit
    float dl = slice->left * slice->scale * sx, dr = slice->right * slice->scale * sx;
    float dt = slice->top * slice->scale * sy, db = slice->bottom * slice->scale * sy;
    if (dl + dr > static_cast<float>(key.w)) {
      const float k = static_cast<float>(key.w) / (dl + dr);
      dl *= k;
      dr *= k;
    }
    if (dt + db > static_cast<float>(key.h)) {
      const float k = static_cast<float>(key.h) / (dt + db);
      dt *= k;
      db *= k;
    }
    key.dl = static_cast<int>(std::lround(dl));
    key.dr = std::min(static_cast<int>(std::lround(dr)), key.w - key.dl);
    key.dt = static_cast<int>(std::lround(dt));
    key.db = std::min(static_cast<int>(std::lround(db)), key.h - key.dt);
  }
  auto it = bakes_.find(key);
  if (it == bakes_.end()) {
    // Baked on a second draw soon after the first; until then drawn from its source. Onto
    // the memory surface, a large bake scaled from its source's pixels on the blending threads
    // costs less than SDL's scaled draw of it on this one: it is made at once, on trial.
    const auto [seen, first] = drawnOnce_.emplace(key, frame_);
    const bool again = !first && frame_ - seen->second <= kBakeAgainFrames;
    const bool onTrial = !again && surface_ && !target_ &&
                         static_cast<size_t>(key.w) * static_cast<size_t>(key.h) >= kParallelBlitPixels;
    if (!again) seen->second = frame_;
    if (!again && !onTrial) return false;
    Bake bake;
    if (surface_) bake.spans = StretchBake(source, key);
    if (onTrial && !bake.spans) return false;  // no pixels to scale from: drawn from the source
    if (again) drawnOnce_.erase(seen);
    if (onTrial) {
      bake.onTrial = true;
      onTrial_.push_back(key);
    }
    SDL_Texture* target = bake.spans ? nullptr : RenderBake(source, key);
    if (!target && !bake.spans) return false;
    if (surface_ && !bake.spans) {
      // On the memory surface the span image is all that is drawn; the texture goes until a
      // layer needs one. It is read back a band of rows at a time, so that a bake as large as
      // the screen needs no second full copy on the way.
      auto spans = std::make_shared<SpanImage>(key.w, key.h);
      const int band = std::max(1, static_cast<int>(kBakeBandPixels / static_cast<size_t>(key.w)));
      std::vector<uint32_t> pixels(static_cast<size_t>(key.w) * static_cast<size_t>(std::min(band, key.h)));
      SDL_Texture* previous = target_;
      SetTarget(target);
      bool read = true;
      for (int y = 0; y < key.h && read; y += band) {
        const SDL_Rect rows{0, y, key.w, std::min(band, key.h - y)};
        read = SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.w * 4) == 0;
        if (read) spans->AppendRows(pixels.data(), rows.h, key.w * 4);
      }
      if (read) {
        spans->Finish();
        bake.spans = std::move(spans);
      }
      SetTarget(previous);
      ApplyClip();
    }
    if (bake.spans) {
      if (target) SDL_DestroyTexture(target);
    } else {
      bake.tex = {target, key.w, key.h, SdlResources::NextSerial()};
    }
    bake.lastUsed = frame_;
    bake.bytes = (bake.tex ? static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4u : 0u) +
                 (bake.spans ? bake.spans->bytes() : 0u);
    bakeBytes_ += bake.bytes;
    it = bakes_.emplace(key, std::move(bake)).first;
    ++stats_.rasterised;
    if (bakeBytes_ > bakeBudgetBytes_) {
      EvictBakes();
      it = bakes_.find(key);
    }
  }
  Bake& bake = it->second;
  if (bake.onTrial && bake.lastUsed + 1 == frame_) bake.onTrial = false;  // drawn again: kept
  bake.lastUsed = frame_;
  ++stats_.drawCalls;
  if (bake.spans && !target_) {
    // Straight onto the screen surface: gathered, and run before anything else draws there.
    const PixelRect clip = Intersect(Intersect(CurrentClip(), {0, 0, surface_->w, surface_->h}), {x0, y0, key.w, key.h});
    if (!clip.empty()) {
      const uint32_t rgb = (static_cast<uint32_t>(sc.r) << 16) | (static_cast<uint32_t>(sc.g) << 8) | sc.b;
      blits_.push_back({bake.spans.get(), x0, y0, clip, sc.a, rgb});
      blitPixels_ += static_cast<size_t>(clip.w) * static_cast<size_t>(clip.h);
    }
    return true;
  }
  if (!bake.tex) {
    SDL_Texture* made = RenderBake(source, key);
    if (!made) return false;
    bake.tex = {made, key.w, key.h, SdlResources::NextSerial()};
    const size_t bytes = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4u;
    bake.bytes += bytes;
    bakeBytes_ += bytes;
  }
  SDL_Texture* baked = bake.tex.texture;
  SDL_SetTextureColorMod(baked, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(baked, sc.a);
  const SDL_Rect dst{x0, y0, key.w, key.h};
  SDL_RenderCopy(renderer_, baked, nullptr, &dst);
  return true;
}

Texture SdlRenderer::SourcePixels(const BakeSource& source) {
  Texture tex = source.tex;
  if (!tex.texture && source.sprite != kNoSprite) tex = resources_->Sprite(source.sprite, source.pixelsPerUnit);
  if (!tex.texture && !source.text.empty()) tex = resources_->Text(source.text, source.textPixels);
  return tex;
}

std::shared_ptr<const SpanImage> SdlRenderer::StretchBake(const BakeSource& source, const BakeKey& key) {
  const Texture tex = SourcePixels(source);
  int pitch = 0;
  const uint32_t* pixels = tex ? SdlResources::TexturePixels(tex, pitch) : nullptr;
  if (!pixels) return nullptr;
  const int xs[4] = {0, key.dl, key.w - key.dr, key.w};
  const int ys[4] = {0, key.dt, key.h - key.db, key.h};
  const int us[4] = {0, key.tl, tex.w - key.tr, tex.w};
  const int vs[4] = {0, key.tt, tex.h - key.tb, tex.h};
  const LinearStretch stretch(pixels, pitch, us, vs, xs, ys);
  // A large bake is shared among the blending threads, each scaling and cutting its own run of
  // rows into a span image of its own, a band of rows at a time (so no thread holds a second
  // copy of a picture as large as the screen); the runs are joined in order.
  const bool shared = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) >= kParallelBlitPixels;
  const int parts = shared ? std::min(Bands().threads(), key.h) : 1;
  const int band = std::clamp(static_cast<int>(kBakeBandPixels / static_cast<size_t>(key.w)), 1, key.h);
  std::vector<SpanImage> pieces;
  pieces.reserve(static_cast<size_t>(parts));
  for (int k = 0; k < parts; ++k) pieces.emplace_back(key.w, key.h * (k + 1) / parts - key.h * k / parts);
  const auto part = [&](int k) {
    const int from = key.h * k / parts, to = key.h * (k + 1) / parts;
    std::vector<uint32_t> rows(static_cast<size_t>(key.w) * static_cast<size_t>(std::min(band, to - from)));
    for (int y = from; y < to; y += band) {
      const int n = std::min(band, to - y);
      stretch.Rows(y, y + n, rows.data(), key.w);
      pieces[static_cast<size_t>(k)].AppendRows(rows.data(), n, key.w * 4);
    }
  };
  if (parts == 1) {
    part(0);
    pieces[0].Finish();
    return std::make_shared<SpanImage>(std::move(pieces[0]));
  }
  Bands().Run(parts, part);
  return std::make_shared<SpanImage>(SpanImage::Joined(std::move(pieces)));
}

SDL_Texture* SdlRenderer::RenderBake(const BakeSource& source, const BakeKey& key) {
  const Texture tex = SourcePixels(source);
  if (!tex) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!target) return nullptr;
  SDL_Texture* previous = target_;
  SetTarget(target);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copy (not blend) the pieces, untinted (the tint is applied as the bake is drawn, so one
  // bake serves every colour), scaled smoothly: this is done once.
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  const int xs[4] = {0, key.dl, key.w - key.dr, key.w};
  const int ys[4] = {0, key.dt, key.h - key.db, key.h};
  const int us[4] = {0, key.tl, tex.w - key.tr, tex.w};
  const int vs[4] = {0, key.tt, tex.h - key.tb, tex.h};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      const SDL_Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      SDL_RenderCopy(renderer_, tex.texture, &src, &dst);
    }
  }
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SetTarget(previous);
  ApplyClip();
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  return target;
}

void SdlRenderer::DropBakesOnTrial() {
  // Called as a frame begins: a bake on trial that the last frame did not draw again was a
  // one-off size (a step of a tween); its key stays drawn once, so a size that comes back soon
  // is baked for good.
  std::erase_if(onTrial_, [this](const BakeKey& key) {
    auto it = bakes_.find(key);
    if (it == bakes_.end() || !it->second.onTrial) return true;
    if (it->second.lastUsed + 1 >= frame_) return false;
    bakeBytes_ -= it->second.bytes;
    if (it->second.tex) SDL_DestroyTexture(it->second.tex.texture);
    bakes_.erase(it);
    return true;
  });
}

void SdlRenderer::EvictBakes() {
  std::vector<std::pair<uint64_t, BakeKey>> old;
  for (const auto& [key, bake] : bakes_)
    if (bake.lastUsed != frame_) old.emplace_back(bake.lastUsed, key);
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  constexpr float kEvictToShare = 0.85f;
  const auto target = static_cast<size_t>(static_cast<float>(bakeBudgetBytes_) * kEvictToShare);
  for (const auto& [used, key] : old) {
    if (bakeBytes_ <= target) break;
    auto it = bakes_.find(key);
    bakeBytes_ -= it->second.bytes;
    if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
    bakes_.erase(it);
  }
}

// ---------------------------------------------------------------------------------------------
// masks

SDL_Texture* SdlRenderer::Acquire(int w, int h, bool target) {
  for (Pooled& p : pool_) {
    if (!p.inUse && p.target == target && p.w >= w && p.h >= h) {
      p.inUse = true;
      SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
      return p.texture;
    }
  }
  const int aw = (w + kLayerGranularity - 1) / kLayerGranularity * kLayerGranularity;
  const int ah = (h + kLayerGranularity - 1) / kLayerGranularity * kLayerGranularity;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING, aw, ah);
  if (!t) {
    Log(LogLevel::Error, "Renderer: cannot create a %dx%d layer (%s)", aw, ah, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Layers are copied 1:1; nearest keeps them exact.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  if (pool_.size() >= kMaxPooledTextures) {
    // Drop the smallest idle texture to make room.
    auto victim = pool_.end();
    for (auto it = pool_.begin(); it != pool_.end(); ++it)
      if (!it->inUse && (victim == pool_.end() || it->w * it->h < victim->w * victim->h)) victim = it;
    if (victim != pool_.end()) {
      SDL_DestroyTexture(victim->texture);
      pool_.erase(victim);
    }
  }
  pool_.push_back({t, aw, ah, target, true});
  return t;
}

void SdlRenderer::Release(SDL_Texture* texture) {
  for (Pooled& p : pool_)
    if (p.texture == texture) p.inUse = false;
}

void SdlRenderer::BeginMask(const SpriteCommand& shape) {
  if (!gathering_) ++stats_.masks;
  Layer layer;
  layer.shape = shape;
  layer.hasFill = shape.fill != nullptr;
  layer.hasSlice = shape.slice != nullptr;
  if (layer.hasFill) layer.fill = *shape.fill;
  if (layer.hasSlice) layer.slice = *shape.slice;
  // The layer is copied around; its shape points at its own copies only while it is drawn.
  layer.shape.fill = nullptr;
  layer.shape.slice = nullptr;
  PixelRect region = Bounds(PixelTransform(shape.world), shape.local);
  region.x += static_cast<int>(originX_);
  region.y += static_cast<int>(originY_);
  region = Intersect(region, CurrentClip());
  layer.region = region;
  layer.clipDepth = clips_.size();
  if (gathering_) {
    // Nothing is drawn into it: only what shows through it is gathered.
    layer.skip = true;
    layers_.push_back(layer);
    clips_.push_back(region);
    ApplyClip();
    return;
  }
  const bool visible = !region.empty() && !clipEmpty_ && shape.sprite != kNoSprite &&
                       resources_->SpriteSize(shape.sprite).has_value();
  if (visible) layer.content = Acquire(region.w, region.h, true);
  if (!layer.content) {
    // Nothing of the children can show: draw them nowhere.
    layer.skip = true;
    layers_.push_back(layer);
    clips_.push_back({0, 0, 0, 0});
    ApplyClip();
    return;
  }
  layers_.push_back(layer);
  SetTarget(layer.content);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  originX_ = static_cast<float>(region.x);
  originY_ = static_cast<float>(region.y);
  clips_.push_back(region);
  ApplyClip();
}

void SdlRenderer::EndMask() {
  if (layers_.empty()) {
    Log(LogLevel::Error, "Renderer: EndMask without a mask");
    return;
  }
  Layer layer = layers_.back();
  layers_.pop_back();
  // Clips pushed inside the mask and not popped are dropped with it.
  clips_.resize(layer.clipDepth);
  SDL_Texture* parentTarget = layers_.empty() ? nullptr : layers_.back().content;
  const float parentX = layers_.empty() || layers_.back().skip ? 0.f : static_cast<float>(layers_.back().region.x);
  const float parentY = layers_.empty() || layers_.back().skip ? 0.f : static_cast<float>(layers_.back().region.y);
  if (layer.skip) {
    ApplyClip();
    return;
  }
  if (layer.hasFill) layer.shape.fill = &layer.fill;
  if (layer.hasSlice) layer.shape.slice = &layer.slice;
  const PixelRect& region = layer.region;

  // The shape, in the same pixels as the content: only its alpha matters.
  SDL_Texture* maskTex = Acquire(region.w, region.h, true);
  SDL_Texture* result = nullptr;
  if (maskTex) {
    SetTarget(maskTex);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_Rect inner{0, 0, region.w, region.h};
    SDL_RenderSetClipRect(renderer_, &inner);
    clips_.push_back(region);  // culling against the layer while the shape is drawn
    clipEmpty_ = false;
    SpriteCommand shape = layer.shape;
    shape.color = Color::White();
    DrawSpriteIn(shape, PixelTransform(shape.world));
    clips_.pop_back();
    if (deviceMasks_) {
      CombineOnDevice(layer, maskTex);
      result = layer.content;
    } else {
      CombineOnCpu(layer, maskTex);
      result = scratchTexture_;
    }
  }
  SetTarget(parentTarget);
  BeforeSdlDraw();
  originX_ = parentX;
  originY_ = parentY;
  ApplyClip();
  if (result) {
    SDL_SetTextureColorMod(result, 255, 255, 255);
    SDL_SetTextureAlphaMod(result, 255);
    const SDL_Rect src{0, 0, region.w, region.h};
    const SDL_Rect dst{region.x - static_cast<int>(originX_), region.y - static_cast<int>(originY_), region.w, region.h};
    SDL_RenderCopy(renderer_, result, &src, &dst);
    ++stats_.drawCalls;
  }
  if (maskTex) Release(maskTex);
  Release(layer.content);
  if (scratchTexture_) {
    Release(scratchTexture_);
    scratchTexture_ = nullptr;
  }
}

void SdlRenderer::CombineOnDevice(Layer& layer, SDL_Texture* maskTex) {
  // content *= shape alpha (colour and alpha alike: the layer holds premultiplied colour),
  // then the layer is composited as premultiplied.
  SetTarget(layer.content);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(maskTex, static_cast<SDL_BlendMode>(blendMulAlpha_));
  SDL_SetTextureColorMod(maskTex, 255, 255, 255);
  SDL_SetTextureAlphaMod(maskTex, 255);
  const SDL_Rect r{0, 0, layer.region.w, layer.region.h};
  SDL_RenderCopy(renderer_, maskTex, &r, &r);
  SDL_SetTextureBlendMode(layer.content, static_cast<SDL_BlendMode>(blendPremultiplied_));
}

void SdlRenderer::CombineOnCpu(Layer& layer, SDL_Texture* maskTex) {
  const int w = layer.region.w, h = layer.region.h;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  scratchA_.resize(n);
  scratchB_.resize(n);
  const SDL_Rect r{0, 0, w, h};
  SetTarget(layer.content);
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, scratchA_.data(), w * 4) != 0) return;
  SetTarget(maskTex);
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, scratchB_.data(), w * 4) != 0) return;
  // Drawing onto a transparent layer leaves premultiplied colour; keep each pixel by the
  // shape's alpha and return to straight colour for the ordinary blend onto the parent.
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = scratchA_[i];
    const uint32_t a = p >> 24;
    const uint32_t m = scratchB_[i] >> 24;
    if (a == 0 || m == 0) {
      scratchA_[i] = 0;
      continue;
    }
    const uint32_t na = (a * m + 127) / 255;
    const uint32_t rr = std::min<uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
    const uint32_t gg = std::min<uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
    const uint32_t bb = std::min<uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a);
    scratchA_[i] = (na << 24) | (rr << 16) | (gg << 8) | bb;
  }
  scratchTexture_ = Acquire(w, h, false);
  if (!scratchTexture_) return;
  SDL_UpdateTexture(scratchTexture_, &r, scratchA_.data(), w * 4);
}

// ---------------------------------------------------------------------------------------------
// read back

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) {
  WaitForSurfacePages();
  const Vec2 size = RenderTargetSize();
  width = static_cast<int>(size.x);
  height = static_cast<int>(size.y);
  if (width <= 0 || height <= 0) return false;
  argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  SetTarget(nullptr);
  FlushSurfaceBlits();
  if (surface_) {
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < height; ++y)
      std::memcpy(argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                  static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, static_cast<size_t>(width) * 4u);
    return true;
  }
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

namespace {

// An SDL stream that appends to a byte vector (seekable, as encoders may rewrite a header).
struct MemoryStream {
  std::vector<unsigned char>* bytes;
  size_t pos = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = new MemoryStream{&bytes};
  rw->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(StreamOf(rw).bytes->size()); };
  rw->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& m = StreamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.pos)
                                                : static_cast<Sint64>(m.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    m.pos = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(m.pos);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    MemoryStream& m = StreamOf(rw);
    const size_t n = size * count;
    if (m.pos + n > m.bytes->size()) m.bytes->resize(m.pos + n);
    std::memcpy(m.bytes->data() + m.pos, data, n);
    m.pos += n;
    return count;
  };
  rw->close = [](SDL_RWops* rw) -> int {
    delete &StreamOf(rw);
    SDL_FreeRW(rw);
    return 0;
  };
  return rw;
}

// Writes and closes, checking both: a full disk shows up at the close of a buffered file.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace

bool SdlRenderer::SavePng(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(pixels, w, h)) {
    Log(LogLevel::Error, "Screenshot: cannot read the frame (%s)", SDL_GetError());
    return false;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return false;
  // The screen has no transparency: store plain RGB.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(frame);
  if (!rgb) return false;
  // Encoded in memory, then written here: the image library does not see a write that fails
  // only when its file is flushed or closed (a full disk), and would report it as written.
  std::vector<unsigned char> png;
  SDL_RWops* buffer = MemoryWriter(png);
  const bool encoded = buffer && IMG_SavePNG_RW(rgb, buffer, 1) == 0;
  SDL_FreeSurface(rgb);
  if (!encoded) {
    Log(LogLevel::Error, "Screenshot: cannot encode the frame (%s)", IMG_GetError());
    return false;
  }
  if (!WriteWholeFile(path, png)) {
    Log(LogLevel::Error, "Screenshot: cannot write %s (%s)", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine::backend
