#pragma once
// What drives the engine on a platform: a window with a real-time frame loop (desktop) or a
// surface with a virtual clock (headless). The automation driver and scenario tests work
// through this interface only, so they run the same against either.
#include <cstddef>
#include <string>

#include "engine/Math.h"

namespace engine {
class Audio;
class Renderer;
}  // namespace engine

namespace platform {

class Host {
 public:
  // One frame of the virtual clock.
  static constexpr float kFrameSeconds = 1.f / 60.f;

  virtual ~Host() = default;

  // Runs `frames` engine frames of exactly kFrameSeconds each.
  virtual void Step(int frames) = 0;
  // Draws the current frame and writes it as a PNG of the screen size. False on failure
  // (logged).
  virtual bool Screenshot(const std::string& path) = 0;

  virtual engine::Renderer& renderer() = 0;
  virtual engine::Audio& audio() = 0;
  // Screen pixels (the drawable size of a window).
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
};

// The font file named by the setting font.path (empty: search the system).
std::string FontPathSetting();

// The renderer's cache budgets in bytes, from the settings render.spriteCacheMiB,
// render.bakeCacheMiB and render.textCacheMiB. A negative value is reported and the built-in
// default kept.
struct RenderCacheBudgets {
  size_t spriteBytes = 0;
  size_t bakeBytes = 0;
  size_t textBytes = 0;
};
RenderCacheBudgets RenderCacheSettings();

}  // namespace platform
