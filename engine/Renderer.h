#pragma once
// What views draw with. Every call takes a world transform in design units (the node's, as
// the draw pass hands it over) and a rectangle in that node's local space; the renderer maps
// design units to pixels through the engine canvas. Nothing here knows SDL: the desktop and
// headless back-ends implement it, tests may record it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

// Partial fills of an image (progress bars, radial timers).
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Where a partial fill starts.
//   Horizontal: 0 = from the left, 1 = from the right.
//   Vertical:   0 = from the bottom, 1 = from the top.
//   Radial360:  0 = from the top, 1 = from the right, 2 = from the bottom, 3 = from the left.
struct SpriteFill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1.f;  // 0..1
  int origin = 0;
  bool clockwise = true;  // radial fills only
};

// A nine-sliced sprite keeps its corners and stretches its edges and centre. The borders are
// in the sprite's own units (its natural size: the SVG view box, the PNG pixels); `scale`
// turns them into design units (1: a 32-unit corner of the sprite is 32 design units).
struct NineSlice {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float scale = 1.f;
  bool empty() const { return left <= 0.f && right <= 0.f && top <= 0.f && bottom <= 0.f; }
};

struct SpriteCommand {
  SpriteId sprite = kNoSprite;
  Transform2D world;
  Rect local;                         // in the node's space
  Color color;                        // tint; color.a is the final opacity
  const SpriteFill* fill = nullptr;   // null: the whole sprite
  const NineSlice* slice = nullptr;   // null: stretched as a whole
};

// One run of laid-out text: a stretch of one colour on one line. `left` and `top` are in the
// label's local space (y up, so the run extends downwards from `top`); `width` is its laid-out
// advance (for culling: the glyphs are drawn at the font's own proportions from `left`).
struct TextRun {
  std::string text;
  Color color;
  float left = 0.f;
  float top = 0.f;
  float width = 0.f;
};

struct TextCommand {
  Transform2D world;
  float fontSize = 0.f;    // design units
  float lineHeight = 0.f;  // design units, the height of each run
  std::span<const TextRun> runs;
  float alpha = 1.f;       // multiplies every run's colour
};

// One particle in the emitter's local space.
struct ParticleQuad {
  Vec2 position;
  float size = 0.f;      // the longer side, local units; the sprite keeps its proportions
  float rotation = 0.f;  // degrees, counter-clockwise
  Color color;
};

struct ParticleCommand {
  SpriteId sprite = kNoSprite;
  Transform2D world;
  std::span<const ParticleQuad> particles;
  float alpha = 1.f;
};

// Counters of the last frame, for benchmarks and the curious.
struct RenderStats {
  int sprites = 0;      // sprite, particle and text quads submitted
  int drawCalls = 0;    // quads that reached the device
  int culled = 0;       // quads skipped as fully outside the clip
  int rasterised = 0;   // sprite and text textures made this frame
  int masks = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Pixels of the surface drawn to.
  virtual Vec2 RenderTargetSize() const = 0;
  virtual void BeginFrame(Color clearColor) = 0;
  virtual void EndFrame() = 0;
  // Throws away what the frame has drawn so far and clears it again with BeginFrame's colour.
  // The pictures made for it (rasters, bakes) stay cached: a scene drawn ahead of its first
  // frame and then discarded shows nothing, but its pictures are ready when it does show.
  virtual void DiscardDrawn() = 0;
  // Between BeginGathering and EndGathering nothing is drawn: the sprites the draws ask for
  // are noted, and EndGathering makes the rasters among them that are not made yet, side by
  // side. A frame that shows many new sprites at once (a scene's first) is drawn after such a
  // pass, rather than making them one after another as it meets them.
  virtual void BeginGathering() = 0;
  virtual void EndGathering() = 0;

  virtual void DrawSprite(const SpriteCommand& cmd) = 0;
  virtual void DrawText(const TextCommand& cmd) = 0;
  virtual void DrawParticles(const ParticleCommand& cmd) = 0;
  // A solid rectangle; cornerRadius (in the same local units) rounds it, anti-aliased.
  virtual void FillRect(const Transform2D& world, const Rect& local, Color color, float cornerRadius = 0.f) = 0;

  // Clips what follows to the rectangle (its axis-aligned bounds on screen when rotated),
  // intersected with the clip already in force. Pushes and pops must pair.
  virtual void PushClipRect(const Transform2D& world, const Rect& local) = 0;
  virtual void PopClipRect() = 0;

  // What is drawn between BeginMask and EndMask shows only where the shape sprite is opaque,
  // weighted by its alpha. Masks nest; pairs must match.
  virtual void BeginMask(const SpriteCommand& shape) = 0;
  virtual void EndMask() = 0;

  // The counters of the frame being drawn (or the last one, after EndFrame).
  virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
