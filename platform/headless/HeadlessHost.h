#pragma once
// The headless host: no window and no video subsystem, the software renderer drawing onto a
// memory surface, a virtual clock that advances exactly one frame per step, and silent audio
// that still records what was played. Frames are drawn only when a screenshot asks for one
// (or on every step, when asked to), since nobody looks at the others.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/Host.h"
#include "platform/ScreenSize.h"


namespace platform {

struct HeadlessOptions {
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  // Wall clock at start (Unix seconds); none: the engine's default virtual start.
  std::optional<double> clockStart;
  // Empty: the setting font.path, then the system folders.
  std::string fontPath;
  bool drawEveryFrame = false;
  // Rendered on a worker while the app starts (see SdlResourcesConfig::prepareTexts).
  std::vector<engine::UpcomingText> firstTexts;
};

class HeadlessHost final : public Host {
 public:
  // Null when the surface or renderer cannot be made (logged).
  static std::unique_ptr<HeadlessHost> Create(const HeadlessOptions& options);
  ~HeadlessHost() override;

  void Step(int frames) override;
  bool Screenshot(const std::string& path) override;
  engine::Renderer& renderer() override;
  engine::Audio& audio() override { return *audio_; }
  int screenWidth() const override { return options_.width; }
  int screenHeight() const override { return options_.height; }

  // Draws the current state into the surface.
  void DrawFrame();
  engine::backend::SdlRenderer& sdlRenderer() { return *renderer_; }
  uint64_t framesStepped() const { return frames_; }

 private:
  explicit HeadlessHost(const HeadlessOptions& options) : options_(options) {}

  HeadlessOptions options_;
  std::unique_ptr<engine::backend::SdlRenderer> renderer_;
  std::unique_ptr<engine::Audio> audio_;
  uint64_t frames_ = 0;
};

}  // namespace platform
