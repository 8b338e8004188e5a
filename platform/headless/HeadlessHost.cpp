#include "platform/headless/HeadlessHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/HostColors.h"

namespace platform {

std::unique_ptr<HeadlessHost> HeadlessHost::Create(const HeadlessOptions& options) {
  std::unique_ptr<HeadlessHost> host(new HeadlessHost(options));
  // No video subsystem at all: the software renderer draws into memory on its own. PNG
  // support is started explicitly in case the image library loads it on demand.
  IMG_Init(IMG_INIT_PNG);
  engine::backend::SdlResourcesConfig config;
  config.fontPath = options.fontPath.empty() ? FontPathSetting() : options.fontPath;
  const RenderCacheBudgets budgets = RenderCacheSettings();
  config.spriteBudgetBytes = budgets.spriteBytes;
  config.bakeBudgetBytes = budgets.bakeBytes;
  config.textBudgetBytes = budgets.textBytes;
  // The canvas first: it gives the first texts their size on screen.
  engine::E().canvas().SetScreenSize(options.width, options.height);
  for (const engine::UpcomingText& t : options.firstTexts)
    config.prepareTexts.push_back({t.text, t.fontSize * engine::E().canvas().DesignScale()});
  host->renderer_ = engine::backend::SdlRenderer::CreateSoftware(options.width, options.height, config, options.drawEveryFrame);
  if (!host->renderer_) return nullptr;
  host->audio_ = engine::backend::CreateAudio(true);
  engine::SetCurrentResources(&host->renderer_->resources());
  if (options.clockStart) engine::E().SetClock(std::make_unique<engine::VirtualClock>(*options.clockStart));
  return host;
}

HeadlessHost::~HeadlessHost() {
  if (renderer_ && engine::CurrentResources() == &renderer_->resources()) engine::SetCurrentResources(nullptr);
  // Scenes may still hold layouts measured with these fonts; they re-measure with the estimate.
  renderer_.reset();
  IMG_Quit();
}

engine::Renderer& HeadlessHost::renderer() { return *renderer_; }

void HeadlessHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::E().Tick(kFrameSeconds);
    ++frames_;
    if (options_.drawEveryFrame) DrawFrame();
  }
}

void HeadlessHost::DrawFrame() {
  renderer_->BeginFrame(kClearColor);
  engine::E().Draw(*renderer_);
  renderer_->EndFrame();
}

bool HeadlessHost::Screenshot(const std::string& path) {
  DrawFrame();
  return renderer_->SavePng(path);
}

}  // namespace platform
