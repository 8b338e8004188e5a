#pragma once
// The renderer over SDL_Renderer: hardware-accelerated in a window, or the software renderer
// drawing onto a memory surface (headless runs, screenshots, tests).
//
// Design units become pixels through the view transform, which follows the engine canvas at
// every BeginFrame (origin at the screen centre, y up, the canvas' design scale).
//
// On the software renderer, upright sprites, rounded rectangles and text are drawn from a
// raster of exactly their pixel size ("bakes", made on first use and kept in an LRU cache
// within a byte budget), because its scaled blits cost several times a plain copy; onto the
// screen surface a bake is blended by SpanImage, which copies opaque runs outright. A bake is
// untinted: the tint is multiplied in as it is blended (a texture's colour modulation on the
// SDL path), so one bake serves every colour a sprite is drawn in. A bake is keyed by its source raster's serial, so once it exists the
// raster may leave memory; and it holds only its span image until it is first drawn into an
// offscreen layer (a mask), which takes a texture.
//
// Masks render their children into an offscreen texture and keep each pixel by the shape's
// alpha. Where the device supports custom blend modes this is done on the device; the
// software renderer has none, so there the two layers are read back and combined per pixel
// (cheap: its textures are memory already).
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/backend/SdlResources.h"
#include "engine/backend/SoftBlit.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::backend {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

class SdlRenderer final : public Renderer {
 public:
  // Draws into the window through a new accelerated renderer (software when none is
  // available, or when `software` asks for it). Null on failure (logged).
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync, bool software,
                                                      SdlResourcesConfig config);
  // Draws onto a width x height memory surface with the software renderer. Needs no video
  // subsystem. Null on failure (logged).
  // `drawsSoon`: frames are drawn from the start, so the surface's pages are made resident
  // while the app starts rather than by the first frame (a run that never draws keeps them
  // untouched).
  static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height, SdlResourcesConfig config,
                                                     bool drawsSoon = false);

  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // --- Renderer
  Vec2 RenderTargetSize() const override;
  void BeginFrame(Color clearColor) override;
  void EndFrame() override;
  void DiscardDrawn() override;
  void BeginGathering() override;
  void EndGathering() override;
  void DrawSprite(const SpriteCommand& cmd) override;
  void DrawText(const TextCommand& cmd) override;
  void DrawParticles(const ParticleCommand& cmd) override;
  void FillRect(const Transform2D& world, const Rect& local, Color color, float cornerRadius) override;
  void PushClipRect(const Transform2D& world, const Rect& local) override;
  void PopClipRect() override;
  void BeginMask(const SpriteCommand& shape) override;
  void EndMask() override;
  const RenderStats& stats() const override { return stats_; }

  // Shows the frame in the window (nothing for a surface). Read pixels before this.
  void Present();
  // The drawn frame as ARGB8888 pixels, row by row; false when it cannot be read.
  bool ReadPixels(std::vector<uint32_t>& argb, int& width, int& height);
  // The drawn frame as a PNG of exactly the render size.
  bool SavePng(const std::string& path);

  // Design units to pixels. BeginFrame sets it from the engine canvas; tests may set it.
  void SetViewTransform(const Transform2D& designToPixels) { view_ = designToPixels; }
  const Transform2D& viewTransform() const { return view_; }
  // Keeps BeginFrame from taking the view from the canvas (tests with a fixed view).
  void SetFollowCanvas(bool on) { followCanvas_ = on; }

  SdlResources& resources() { return *resources_; }
  SDL_Renderer* sdl() const { return renderer_; }
  bool software() const { return software_; }
  bool deviceMasks() const { return deviceMasks_; }
  // Software renderer only: draw upright sprites from exact-size bakes (on by default there).
  void SetBaking(bool on) { baking_ = on && software_; }
  bool baking() const { return baking_; }
  size_t bakeBytes() const { return bakeBytes_; }
  size_t bakeBudgetBytes() const { return bakeBudgetBytes_; }
  size_t bakeCount() const { return bakes_.size(); }
  // Bakes that hold a texture besides their span image.
  size_t bakeTextures() const;
  // Idle offscreen layers kept for the next masks, at most.
  static constexpr size_t kPooledLayerBudgetBytes = 8u << 20;
  size_t pooledBytes() const;
  // Blends onto the screen surface are gathered and run in horizontal bands on up to this
  // many threads, once there is enough to share.
  static constexpr int kMaxBlitThreads = 4;
  static constexpr size_t kParallelBlitPixels = 256u * 1024u;
  // Larger quads are drawn scaled rather than baked.
  static constexpr int kMaxBakeSide = 4096;
  // A size drawn again within this many frames of its last draw is baked (four seconds at 60 Hz).
  static constexpr uint64_t kBakeAgainFrames = 240;

  // Forces the per-pixel mask path even on a device that could blend (tests compare both).
  void SetDeviceMasks(bool on) { deviceMasks_ = on && deviceMasksSupported_; }

 private:
  // The pixel size text of `fontPx` screen pixels is rendered at.
  int TextPixels(float fontPx) const;
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, void* surfacePixels, bool software,
              SdlResourcesConfig config);

  struct Layer {
    PixelRect region;            // screen pixels covered
    SDL_Texture* content = nullptr;
    SpriteCommand shape;
    SpriteFill fill;             // copies of what shape pointed to
    NineSlice slice;
    bool hasFill = false;
    bool hasSlice = false;
    bool skip = false;           // nothing of it is visible
    size_t clipDepth = 0;        // clip stack size when it began
  };
  struct BakeKey {
    uint64_t serial = 0;
    int w = 0, h = 0;
    int tl = 0, tr = 0, tt = 0, tb = 0;  // nine-slice borders in the source, texels
    int dl = 0, dr = 0, dt = 0, db = 0;  // and in the bake, pixels
    bool operator==(const BakeKey&) const = default;
  };
  struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const;
  };
  struct Bake {
    Texture tex;  // for drawing through SDL: into a layer, or where there is no memory surface
    std::shared_ptr<const SpanImage> spans;  // for drawing straight onto the surface
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    // Made on its first draw (a large one on the memory surface): dropped unless the next
    // frame draws it too.
    bool onTrial = false;
  };
  // What a bake is made from: a texture's size and serial, and where its pixels come from
  // when they are needed (the texture itself, the sprite raster for `sprite`, or the text).
  struct BakeSource {
    Texture tex;
    SpriteId sprite = kNoSprite;
    float pixelsPerUnit = 0.f;
    std::string_view text;
    int textPixels = 0;

    explicit BakeSource(const Texture& t) : tex(t) {}
    BakeSource(const Texture& t, SpriteId id, float ppu) : tex(t), sprite(id), pixelsPerUnit(ppu) {}
    BakeSource(const Texture& t, std::string_view utf8, int pixelSize) : tex(t), text(utf8), textPixels(pixelSize) {}
    explicit operator bool() const { return tex.serial != 0; }
  };
  struct SurfaceBlit {
    const SpanImage* image;  // null: mapped_[mapped] when that is set, else a fill of `solid`
    int x, y;
    PixelRect clip;
    uint8_t alpha;
    uint32_t solid = 0;  // straight ARGB8888 for a fill; the tint (0xRRGGBB) for an image
    int mapped = -1;
  };
  struct Pooled {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool target = false;
    bool inUse = false;
  };

  static Transform2D ViewFromCanvas(Vec2 targetSize);
  // Local rect under `world` -> pixels of the current layer.
  Transform2D PixelTransform(const Transform2D& world) const;
  PixelRect CurrentClip() const;
  void ApplyClip();
  bool Culled(float cx, float cy, float ex, float ey);
  // Draws src of `tex` into the quad of `local` mapped by `px`. An upright quad within a pixel
  // of the texels' size is copied 1:1 unless `fitTexels` is off (pieces that must fill their
  // place exactly).
  void DrawQuad(const Texture& tex, int sx, int sy, int sw, int sh, const Transform2D& px, const Rect& local,
                Color color, bool fitTexels = true);
  void DrawSpriteIn(const SpriteCommand& cmd, const Transform2D& px);
  void FillRectIn(const Transform2D& px, const Rect& local, Color color, float cornerRadius);
  // Gathers a blend of texels (sx, sy, sw, sh) of `pixels` onto the quad of centre c and
  // sides u, v on the memory surface.
  void MapOntoSurface(const uint32_t* pixels, int pitch, int sx, int sy, int sw, int sh, Vec2 c, Vec2 u, Vec2 v,
                      SDL_Color tint);
  void DrawNineSlice(const Texture& tex, float texPerUnit, const NineSlice& s, const Transform2D& px,
                     const Rect& local, Color color);
  void DrawRadial(const Texture& tex, const SpriteFill& fill, const Transform2D& px, const Rect& local, Color color);
  Texture RoundedCorner(int radiusPx);
  // Draws an upright quad from a bake; false when it cannot be baked (then draw it scaled).
  bool DrawBaked(const BakeSource& source, const NineSlice* slice, float texPerUnit, const Transform2D& px,
                 const Rect& local, Color color);
  bool DrawBaked(const Texture& tex, const NineSlice* slice, float texPerUnit, const Transform2D& px,
                 const Rect& local, Color color) {
    return DrawBaked(BakeSource{tex}, slice, texPerUnit, px, local, color);
  }
  // The texture of `source` with its pixels (made again if they were freed); empty on failure.
  Texture SourcePixels(const BakeSource& source);
  // The span image of the bake of `key`, scaled straight from the source's pixels where they
  // can be read (the software renderer's textures); null otherwise.
  std::shared_ptr<const SpanImage> StretchBake(const BakeSource& source, const BakeKey& key);
  // A new target texture holding the bake of `key` from `source`, untinted; null on failure.
  SDL_Texture* RenderBake(const BakeSource& source, const BakeKey& key);
  BandRunner& Bands();
  // Every change of render target goes through here, so target_ always says where drawing goes.
  void SetTarget(SDL_Texture* target);
  // Runs the gathered blends onto the screen surface; called before anything else draws there.
  void FlushSurfaceBlits();
  // Before an SDL draw: keeps the order with the gathered blends.
  void BeforeSdlDraw() {
    if (!blits_.empty() && !target_) FlushSurfaceBlits();
  }
  void EvictBakes();
  void DropBakesOnTrial();
  SDL_Texture* Acquire(int w, int h, bool target);
  // Frees idle layers past kPooledLayerBudgetBytes, the largest first.
  void TrimPool();
  void Release(SDL_Texture* texture);
  void CombineOnCpu(Layer& layer, SDL_Texture* maskTex);
  void CombineOnDevice(Layer& layer, SDL_Texture* maskTex);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned, software surface renderers only
  void* surfacePixels_ = nullptr;   // owned: the block the surface's pixels lie in
  std::thread surfaceFaults_;       // touches the surface's fresh pages once, off the game's thread
  void WaitForSurfacePages();
  // Drops what the frame has drawn (masks and clips left open are logged, saying `openWhen`)
  // and fills the screen target, unclipped, with the frame's clear colour.
  void StartOver(const char* openWhen);
  size_t bakeBudgetBytes_ = 0;
  bool software_ = false;
  bool deviceMasksSupported_ = false;
  bool deviceMasks_ = false;
  int blendMulAlpha_ = 0;      // SDL_BlendMode values, when supported
  int blendPremultiplied_ = 0;
  std::unique_ptr<SdlResources> resources_;
  Transform2D view_;
  bool followCanvas_ = true;
  int width_ = 0, height_ = 0;
  float originX_ = 0.f, originY_ = 0.f;  // screen pixel of the current layer's top left
  std::vector<PixelRect> clips_;
  std::vector<Layer> layers_;
  std::vector<Pooled> pool_;
  std::vector<Texture> corners_;     // rounded-rect corner textures by radius
  std::vector<int> cornerRadii_;
  std::vector<uint32_t> scratchA_, scratchB_;
  SDL_Texture* scratchTexture_ = nullptr;  // the combined layer of the CPU path
  RenderStats stats_;
  bool clipEmpty_ = false;
  bool baking_ = false;
  std::unordered_map<BakeKey, Bake, BakeKeyHash> bakes_;
  // Keys drawn once and not baked yet, with the frame they were last drawn in: a bake costs
  // more than drawing its source once, so it is made when a key is drawn again within a few
  // seconds (a size held on screen, or an animation that comes back, as every merge of a
  // puzzle plays the same one). The sizes a single tween passes through are never baked.
  std::unordered_map<BakeKey, uint64_t, BakeKeyHash> drawnOnce_;
  size_t bakeBytes_ = 0;
  std::vector<BakeKey> onTrial_;  // the keys of bakes on trial
  uint64_t frame_ = 0;
  SDL_Texture* target_ = nullptr;  // null: the screen
  std::vector<SurfaceBlit> blits_;
  Color clearColor_{};
  // Between BeginGathering and EndGathering: the sprites asked for, at their pixels per unit.
  bool gathering_ = false;
  std::vector<SdlResources::SpriteRequest> gathered_;
  std::vector<MappedPicture> mapped_;  // the rotated pictures among them
  size_t blitPixels_ = 0;
  std::unique_ptr<BandRunner> bands_;
};

}  // namespace engine::backend
