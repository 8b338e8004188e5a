#include "platform/web/WebHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/backend/SdlAudio.h"
#include "platform/HostColors.h"
#include "platform/desktop/DesktopKeys.h"

namespace platform {
std::unique_ptr<WebHost> WebHost::Create(const WebOptions& options) {
  // A touch is a touch only: the mouse events the browser and SDL would make of it (and the
  // other way round) would press everything twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The keyboard is the canvas's: keys meant for the rest of the page are left alone.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log(engine::LogLevel::Error, "Web: cannot start video (%s)", SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  std::unique_ptr<WebHost> host(new WebHost());
  host->automated_ = options.automated;
  host->window_ = SDL_CreateWindow(WebOptions::kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   std::max(1, options.cssWidth), std::max(1, options.cssHeight),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!host->window_) {
    engine::Log(engine::LogLevel::Error, "Web: cannot use the canvas (%s)", SDL_GetError());
    return nullptr;
  }
  engine::backend::SdlResourcesConfig config;
  config.fontPath = FontPathSetting();
  const RenderCacheBudgets budgets = RenderCacheSettings();
  config.spriteBudgetBytes = budgets.spriteBytes;
  config.bakeBudgetBytes = budgets.bakeBytes;
  config.textBudgetBytes = budgets.textBytes;
  // The browser paces the frames itself; vsync is what its animation frames are. The page's
  // canvas has a device renderer (WebGL); none other is asked for.
  host->renderer_ = engine::backend::SdlRenderer::CreateForWindow(host->window_, false, false, config);
  if (!host->renderer_) return nullptr;
  host->audio_ = engine::backend::CreateAudio(false);
  engine::SetCurrentResources(&host->renderer_->resources());
  // The keyboard plays as on the desktop; a key no screen takes may be the back key.
  engine::E().input().SetUnhandledKeyHandler([](const engine::KeyPress& key) {
    if (IsBackKey(key)) engine::E().events().Emit(engine::AppEvent::BackKey);
  });
  if (options.automated)
    engine::E().SetClock(std::make_unique<engine::VirtualClock>(options.clockStart));
  else
    engine::E().SetClock(std::make_unique<engine::SystemClock>());
  host->UpdateScreenSize();
  return host;
}

WebHost::~WebHost() {
  engine::E().input().SetUnhandledKeyHandler(nullptr);
  if (renderer_ && engine::CurrentResources() == &renderer_->resources()) engine::SetCurrentResources(nullptr);
  renderer_.reset();
  audio_.reset();
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_Quit();
}

engine::Renderer& WebHost::renderer() { return *renderer_; }

void WebHost::Resize(int cssWidth, int cssHeight) {
  if (cssWidth <= 0 || cssHeight <= 0) return;
  SDL_SetWindowSize(window_, cssWidth, cssHeight);
  UpdateScreenSize();
}

void WebHost::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const engine::Vec2 drawable = renderer_->RenderTargetSize();
  const int pw = static_cast<int>(drawable.x), ph = static_cast<int>(drawable.y);
  if (pw <= 0 || ph <= 0) return;
  drawableW_ = pw;
  drawableH_ = ph;
  // SDL gives the mouse in CSS pixels of the canvas.
  pointers_.SetScreen(w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f,
                      h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.f, pw, ph);
  engine::E().canvas().SetScreenSize(pw, ph);
}

void WebHost::Back() { engine::E().events().Post(engine::AppEvent::BackKey); }

void WebHost::SetVisible(bool visible) {
  // An automated run hears of the lifecycle from its script only, as a headless run does.
  if (automated_ || visible == !hidden_) return;
  hidden_ = !visible;
  engine::E().events().Post(visible ? engine::AppEvent::Resume : engine::AppEvent::Pause);
  engine::E().events().Post(visible ? engine::AppEvent::FocusGained : engine::AppEvent::FocusLost);
  // Deliver at once: a hidden page gets no animation frames to deliver it in.
  engine::E().Tick(0.f);
  lastFrameMs_ = -1;
}

void WebHost::HandleEvent(const SDL_Event& e) {
  if (pointers_.Handle(e)) return;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        UpdateScreenSize();
      break;
    case SDL_KEYDOWN: {
      const std::optional<engine::KeyPress> key = KeyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
      // The window's own keys (full screen, quit) are the browser's here.
      if (!key || HostActionFor(*key) != HostKeyAction::None) break;
      // Held keys repeat only where repeating means something: walking a focus.
      const bool walks = key->key == engine::Key::Left || key->key == engine::Key::Right ||
                         key->key == engine::Key::Up || key->key == engine::Key::Down;
      if (!e.key.repeat || walks) engine::E().input().KeyDown(*key);
      break;
    }
    default:
      break;
  }
}

void WebHost::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void WebHost::DrawFrame() {
  renderer_->BeginFrame(kClearColor);
  engine::E().Draw(*renderer_);
  renderer_->EndFrame();
  renderer_->Present();
}

void WebHost::Frame(double nowMs) {
  PumpEvents();
  if (!automated_) {
    const float dt = lastFrameMs_ < 0 ? kFrameSeconds
                                      : std::min(static_cast<float>((nowMs - lastFrameMs_) / 1000.0), kMaxFrameSeconds);
    engine::E().Tick(std::max(dt, 0.f));
  }
  lastFrameMs_ = nowMs;
  DrawFrame();
}

void WebHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    PumpEvents();
    engine::E().Tick(kFrameSeconds);
  }
}

bool WebHost::Screenshot(const std::string& path) {
  // The back buffer is only defined between drawing and showing it.
  renderer_->BeginFrame(kClearColor);
  engine::E().Draw(*renderer_);
  renderer_->EndFrame();
  const bool ok = renderer_->SavePng(path);
  renderer_->Present();
  return ok;
}

}  // namespace platform
