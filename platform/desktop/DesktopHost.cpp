#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/HostColors.h"
#include "platform/ScreenSize.h"

namespace platform {
namespace {

// The mouse is pointer 0; fingers take the ids after it.
constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1;

int SettingOr(const char* key, int fallback) {
  try {
    const engine::Settings& s = engine::AppSettings();
    if (s.Has(key)) return s.GetInt(key);
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "Window: %s", e.what());
  }
  return fallback;
}

WindowRenderer RendererSetting() {
  constexpr const char* kKey = "window.renderer";
  try {
    const engine::Settings& s = engine::AppSettings();
    if (!s.Has(kKey)) return WindowRenderer::Auto;
    const std::string value = s.GetString(kKey);
    if (value == "software") return WindowRenderer::Software;
    if (value == "accelerated") return WindowRenderer::Accelerated;
    if (value != "auto")
      engine::Log(engine::LogLevel::Warning, "Window: %s \"%s\" is not auto, software or accelerated; using auto", kKey,
                  value.c_str());
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "Window: %s", e.what());
  }
  return WindowRenderer::Auto;
}

bool MachineShowsGraphicsDevice() {
#if defined(__linux__)
  // A render node is what a graphics driver offers; without one, OpenGL falls back to the
  // CPU emulation.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

bool DrawsInSoftware(WindowRenderer choice) {
  switch (choice) {
    case WindowRenderer::Software:
      return true;
    case WindowRenderer::Accelerated:
      return false;
    case WindowRenderer::Auto:
      break;
  }
  return !MachineShowsGraphicsDevice();
}

DesktopOptions DesktopOptionsFromSettings() {
  DesktopOptions o;
  o.width = std::max(1, SettingOr(kSettingWindowWidth, DesktopOptions::kDefaultWidth));
  o.height = std::max(1, SettingOr(kSettingWindowHeight, DesktopOptions::kDefaultHeight));
  o.renderer = RendererSetting();
  o.fontPath = FontPathSetting();
  return o;
}

std::unique_ptr<DesktopHost> DesktopHost::Create(const DesktopOptions& options) {
  // Touch arrives as touch only; the mouse events SDL would synthesise from it (and the other
  // way round) would press everything twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const bool software = DrawsInSoftware(options.renderer);
  // Drawing in software goes to the window's pixels directly: SDL would otherwise show them
  // through an OpenGL texture, which loads the whole device stack for one copy per frame.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log(engine::LogLevel::Error, "Window: cannot start video (%s)", SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  std::unique_ptr<DesktopHost> host(new DesktopHost());
  host->vsync_ = options.vsync;
  host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!host->window_) {
    engine::Log(engine::LogLevel::Error, "Window: cannot open a window (%s)", SDL_GetError());
    return nullptr;
  }
  engine::backend::SdlResourcesConfig config;
  config.fontPath = options.fontPath.empty() ? FontPathSetting() : options.fontPath;
  const RenderCacheBudgets budgets = RenderCacheSettings();
  config.spriteBudgetBytes = budgets.spriteBytes;
  config.bakeBudgetBytes = budgets.bakeBytes;
  config.textBudgetBytes = budgets.textBytes;
  host->renderer_ = engine::backend::SdlRenderer::CreateForWindow(host->window_, options.vsync, software, config);
  if (!host->renderer_) return nullptr;
  host->audio_ = engine::backend::CreateAudio(options.silent);
  engine::SetCurrentResources(&host->renderer_->resources());
  engine::E().SetClock(std::make_unique<engine::SystemClock>());
  host->UpdateScreenSize();
  return host;
}

DesktopHost::~DesktopHost() {
  if (renderer_ && engine::CurrentResources() == &renderer_->resources()) engine::SetCurrentResources(nullptr);
  renderer_.reset();
  audio_.reset();
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Renderer& DesktopHost::renderer() { return *renderer_; }

void DesktopHost::UpdateScreenSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const engine::Vec2 drawable = renderer_->RenderTargetSize();
  pw = static_cast<int>(drawable.x);
  ph = static_cast<int>(drawable.y);
  if (pw <= 0 || ph <= 0) return;  // minimised
  drawableW_ = pw;
  drawableH_ = ph;
  pointScaleX_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f;
  pointScaleY_ = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.f;
  engine::E().canvas().SetScreenSize(pw, ph);
}

int DesktopHost::PointerForFinger(int64_t fingerId, bool allocate) {
  if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  for (int id = kFirstFingerPointer; id < engine::InputRouter::kMaxPointers; ++id) {
    bool used = false;
    for (const auto& [f, p] : fingers_) used |= p == id;
    if (!used) {
      fingers_[fingerId] = id;
      return id;
    }
  }
  return -1;  // more fingers than pointers: ignored
}

void DesktopHost::HandleEvent(const SDL_Event& e) {
  engine::Engine& eng = engine::E();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          eng.events().Post(engine::AppEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          eng.events().Post(engine::AppEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_) eng.events().Post(engine::AppEvent::Pause);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimised_) eng.events().Post(engine::AppEvent::Resume);
          minimised_ = false;
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreenSize();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (!minimised_) eng.events().Post(engine::AppEvent::Pause);
      minimised_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (minimised_) eng.events().Post(engine::AppEvent::Resume);
      minimised_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      eng.input().PointerDown({e.button.x * pointScaleX_, e.button.y * pointScaleY_}, kMousePointer);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      eng.input().PointerMove({e.motion.x * pointScaleX_, e.motion.y * pointScaleY_}, kMousePointer);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      eng.input().PointerUp({e.button.x * pointScaleX_, e.button.y * pointScaleY_}, kMousePointer);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const engine::Vec2 px{e.tfinger.x * static_cast<float>(drawableW_), e.tfinger.y * static_cast<float>(drawableH_)};
      if (e.type == SDL_FINGERDOWN) eng.input().PointerDown(px, id);
      if (e.type == SDL_FINGERMOTION) eng.input().PointerMove(px, id);
      if (e.type == SDL_FINGERUP) {
        eng.input().PointerUp(px, id);
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

void DesktopHost::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void DesktopHost::DrawFrame() {
  renderer_->BeginFrame(kClearColor);
  engine::E().Draw(*renderer_);
  renderer_->EndFrame();
  renderer_->Present();
}

int DesktopHost::Run(const std::function<void()>& perFrame) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 previous = SDL_GetPerformanceCounter();
  const bool paced = vsync_ && !renderer_->software();
  while (!quit_) {
    if (minimised_) {
      // Nothing to show and a paused app does not run: wait for the window to come back.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kMinimisedWaitMs)) HandleEvent(e);
      PumpEvents();
      previous = SDL_GetPerformanceCounter();
      if (!minimised_) engine::E().Tick(0.f);  // deliver the resume at once
      continue;
    }
    PumpEvents();
    if (quit_) break;
    if (perFrame) perFrame();
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>(static_cast<double>(now - previous) / frequency), kMaxFrameSeconds);
    previous = now;
    engine::E().Tick(dt);
    DrawFrame();
    if (!paced) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      const double budget = 1.0 / kFallbackFramesPerSecond;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  // Tell the app it is closing (analytics' quit notice), then leave cleanly.
  engine::E().events().Post(engine::AppEvent::QuitRequest);
  engine::E().Tick(0.f);
  return 0;
}

void DesktopHost::Step(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) {
    PumpEvents();
    engine::E().Tick(kFrameSeconds);
    DrawFrame();
  }
}

bool DesktopHost::Screenshot(const std::string& path) {
  // The back buffer is only defined between drawing and showing it.
  renderer_->BeginFrame(kClearColor);
  engine::E().Draw(*renderer_);
  renderer_->EndFrame();
  const bool ok = renderer_->SavePng(path);
  renderer_->Present();
  return ok;
}

}  // namespace platform
