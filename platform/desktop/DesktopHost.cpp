/*
 * Opens the game's SDL window and drives the engine in it. Options are read from the settings,
 * Create builds the window, renderer and audio from them, and Run then repeats the same round:
 * pump events, tick the engine, draw, present. Events change the host's own state (quit,
 * minimised, full screen, window rectangle) or go on to the engine as keys, pointers and app
 * events. The last plain window rectangle is kept apart from the current one, so that leaving full
 * screen and saving the state both have it.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextResources.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/HostColors.h"
#include "platform/ScreenSize.h"
#include "platform/desktop/DesktopKeys.h"
#include "platform/desktop/DisplayDpi.h"
#include "platform/desktop/QuietAlsa.h"

namespace platform {
namespace {

// SDL's stand-in drivers: they draw nowhere a player could see.
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy"};
// The driver whose windows are sized in physical pixels, so the window grows with the dpi
// itself (Wayland, macOS and Windows scale logical points for us).
constexpr const char* kPixelSizedDriver = "x11";
constexpr const char* kIconExtensions[] = {".svg", ".png", nullptr};
constexpr const char* kNoDisplayText =
    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable); "
    "start it in a desktop session, or use --headless";

// Null when the settings cannot be loaded. The readers below take null as "not set", so the window
// still opens with its defaults.
const engine::Settings* SettingsOrNull() {
  try {
    return &engine::AppSettings();
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "Window: %s", e.what());
    return nullptr;
  }
}

// The type of `fallback` picks the getter: an int is read with GetInt, anything else with
// GetFloat. A value the getter refuses is logged and replaced by the fallback.
template <class T>
T SettingValue(const engine::Settings* s, const char* key, T fallback) {
  if (!s || !s->Has(key)) return fallback;
  try {
    if constexpr (std::is_same_v<T, int>) return s->GetInt(key);
    else return s->GetFloat(key);
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "settings: %s", e.what());
    return fallback;
  }
}

bool SettingFlag(const engine::Settings* s, const char* key) {
  try {
    return s && s->Has(key) && s->GetBool(key);
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "settings: %s", e.what());
    return false;
  }
}

std::string SettingText(const engine::Settings* s, const char* key) {
  try {
    return s && s->Has(key) ? s->GetString(key) : std::string();
  } catch (const engine::SettingsError& e) {
    engine::Log(engine::LogLevel::Warning, "settings: %s", e.what());
    return {};
  }
}

// No driver at all counts as invisible too. Create relies on this: past its check, `driver` is not
// null and can be compared by name.
bool Invisible(const char* driver) {
  if (!driver) return true;
  for (const char* d : kInvisibleDrivers)
    if (SDL_strcasecmp(driver, d) == 0) return true;
  return false;
}

// SDL falls back to an invisible driver when it finds no display; one named in SDL_VIDEODRIVER
// was chosen on purpose.
bool ChosenOnPurpose(const char* driver) {
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && driver && SDL_strcasecmp(wanted, driver) == 0;
}

WindowRect UsableBounds(int display) {
  SDL_Rect r{0, 0, 0, 0};
  // The usable area leaves out task bars and docks. Where SDL cannot tell it, or reports it empty,
  // the whole display stands in.
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(display, &r);
  return {r.x, r.y, r.w, r.h};
}

void SetIcon(SDL_Window* window, const std::string& sprite) {
  if (sprite.empty()) return;
  // A missing or unreadable icon costs a warning, not the window. IMG_GetError has something to
  // say only when a file was found and did not load.
  const std::string file = engine::ResolveResourceFile(sprite, kIconExtensions);
  SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
  if (!icon) {
    engine::Log(engine::LogLevel::Warning, "Window: no icon \"%s\" (%s)", sprite.c_str(),
                file.empty() ? "not found" : IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface is released here.
  SDL_FreeSurface(icon);
}

void Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// An unset, unknown or unreadable value ends as Auto, which leaves the choice to DrawsInSoftware.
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
  // With `ec` given, a machine without /dev/dri yields an empty range instead of an exception when
  // the directory is opened; the loop does not run, and Auto then draws in software.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  // Other systems are taken to have a device, so Auto means accelerated there.
  return true;
#endif
}

}  // namespace

// An explicit choice is followed without looking at the machine; only Auto looks for a device.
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

std::vector<engine::SettingBound> DesktopSettingBounds() {
  std::vector<engine::SettingBound> bounds;
  for (const char* key : {kSettingMinWidth, kSettingMinHeight}) bounds.push_back({key, kMinScreenSide, kMaxScreenSide});
  // 0 x 0 stands for nothing remembered.
  for (const char* key : {kSettingRememberedWidth, kSettingRememberedHeight}) bounds.push_back({key, 0, kMaxScreenSide});
  // Negative positions are allowed: a window on a screen 1920 wide, left of the main one, can have
  // x = -1900.
  for (const char* key : {kSettingRememberedX, kSettingRememberedY}) bounds.push_back({key, -kMaxScreenSide, kMaxScreenSide});
  bounds.push_back({kSettingMaxHeightShare, kMinScreenHeightShare, 1.0});
  return bounds;
}

DesktopOptions DesktopOptionsFromSettings() {
  using O = DesktopOptions;
  const engine::Settings* s = SettingsOrNull();
  O o;
  // The settings refused values outside their bounds when they loaded (DesktopSettingBounds).
  o.width = SettingValue(s, kSettingWindowWidth, O::kDefaultWidth);
  o.height = SettingValue(s, kSettingWindowHeight, O::kDefaultHeight);
  o.minWidth = SettingValue(s, kSettingMinWidth, O::kDefaultMinWidth);
  o.minHeight = SettingValue(s, kSettingMinHeight, O::kDefaultMinHeight);
  o.maxScreenHeightShare = SettingValue(s, kSettingMaxHeightShare, O::kDefaultMaxScreenHeightShare);
  o.fullscreen = SettingFlag(s, kSettingFullscreen);
  o.iconSprite = SettingText(s, kSettingIcon);
  // 0 x 0 is "nothing remembered" (the shipped value); a position may be negative on a desk
  // of several screens.
  const int rw = SettingValue(s, kSettingRememberedWidth, 0);
  const int rh = SettingValue(s, kSettingRememberedHeight, 0);
  // Both sides must be set. A half-filled size such as 800 x 0 drops the remembered position as
  // well, and Create goes by the default size.
  if (rw > 0 && rh > 0) {
    o.remembered = WindowRect{SettingValue(s, kSettingRememberedX, 0), SettingValue(s, kSettingRememberedY, 0), rw, rh};
  }
  o.renderer = RendererSetting();
  o.fontPath = FontPathSetting();
  return o;
}

// Returns null on failure, with the reason in `error` if the caller gave one. The order matters:
// hints are set before SDL starts its video, the window exists before the renderer, and the
// renderer before anything that asks for its resources or drawable size.
std::unique_ptr<DesktopHost> DesktopHost::Create(const DesktopOptions& options, std::string* error) {
  QuietAlsaErrors();
  // Touch arrives as touch only; the mouse events SDL would synthesise from it (and the other
  // way round) would press everything twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A full screen window stays up when the focus moves to another screen.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    // Nothing to connect to: say so now rather than after SDL's own search.
    Fail(error, kNoDisplayText);
    return nullptr;
  }
  // Decided before SDL starts, because the answer sets a hint below and is also passed to the
  // renderer later.
  const bool software = DrawsInSoftware(options.renderer);
  // Drawing in software goes to the window's pixels directly: SDL would otherwise show them
  // through an OpenGL texture, which loads the whole device stack for one copy per frame.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError() + " (--headless runs without one)");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (Invisible(driver) && !ChosenOnPurpose(driver)) {
    // No host exists yet whose destructor would undo the initialisation, so it is undone by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Fail(error, kNoDisplayText);
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  // From here on an early return destroys the host, and its destructor closes whatever has been
  // opened so far.
  std::unique_ptr<DesktopHost> host(new DesktopHost());
  host->vsync_ = options.vsync;
  host->stateFile_ = options.stateFile;

  const WindowRect usable = UsableBounds(0);
  float scale = 1.f;
  if (SDL_strcasecmp(driver, kPixelSizedDriver) == 0) {
    // The X11 reading comes first and SDL's figure is asked for only when that gives nothing. With
    // both missing, DpiScale gets 0. Under other drivers the scale stays 1.
    float ddpi = X11DisplayDpi();
    if (ddpi <= 0.f && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) ddpi = 0.f;
    scale = DpiScale(ddpi);
  }
  WindowRequest request;
  request.maxHeightShare = options.maxScreenHeightShare;
  if (options.remembered) {
    // Remembered in screen units already; it still has to fit today's screen.
    request.width = options.remembered->w;
    request.height = options.remembered->h;
    // The configured height share is meant for the default size. A remembered window may use the
    // full usable height, as the player may have made it that tall.
    request.maxHeightShare = 1.f;
    request.x = options.remembered->x;
    request.y = options.remembered->y;
  } else {
    request.width = options.width;
    request.height = options.height;
    // Only the default size takes the dpi scale. A remembered size was read from a real window and
    // already includes it; scaled by 2 again, 800 would become 1600 on the next start and 3200 on
    // the one after.
    request.scale = scale;
  }
  const WindowRect placed = PlaceWindow(request, usable);
  // Set at once, so there is a rectangle to save even if the window spends the whole run maximised
  // or in full screen.
  host->windowed_ = placed;
  host->window_ = SDL_CreateWindow(options.title.c_str(), placed.x, placed.y, placed.w, placed.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!host->window_) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  // The minimum is capped at the placed size. With a minimum width of 400 at scale 2 the limit
  // would be 800; on a screen that left room for only 700 it becomes 700, and the window is not
  // pushed beyond what was placed.
  SDL_SetWindowMinimumSize(host->window_,
                           std::min(placed.w, static_cast<int>(static_cast<float>(options.minWidth) * scale)),
                           std::min(placed.h, static_cast<int>(static_cast<float>(options.minHeight) * scale)));
  SetIcon(host->window_, options.iconSprite);
  engine::backend::SdlResourcesConfig config;
  // Options filled in by hand may carry no font path; the settings are asked then.
  config.fontPath = options.fontPath.empty() ? FontPathSetting() : options.fontPath;
  const RenderCacheBudgets budgets = RenderCacheSettings();
  config.spriteBudgetBytes = budgets.spriteBytes;
  config.bakeBudgetBytes = budgets.bakeBytes;
  config.textBudgetBytes = budgets.textBytes;
  host->renderer_ = engine::backend::SdlRenderer::CreateForWindow(host->window_, options.vsync, software, config);
  if (!host->renderer_) {
    Fail(error, "cannot draw in the window (no renderer; see the lines above)");
    return nullptr;
  }
  host->audio_ = engine::backend::CreateAudio(options.silent);
  // The engine keeps a plain pointer to resources the renderer owns, so the destructor has to take
  // it back before the renderer goes.
  engine::SetCurrentResources(&host->renderer_->resources());
  engine::E().SetClock(std::make_unique<engine::SystemClock>());
  DesktopHost* h = host.get();
  // The handler holds a raw pointer to this host. The destructor removes it, so that no key
  // reaches a host that is gone.
  engine::E().input().SetUnhandledKeyHandler([h](const engine::KeyPress& key) { h->OnUnhandledKey(key); });
  if (options.fullscreen) host->SetFullscreen(true);
  // SetFullscreen updates the size only after a successful switch. Calling it here as well covers
  // a plain window and a refused full screen.
  host->UpdateScreenSize();
  return host;
}

// Tears down in the reverse order of use. The state is saved while the window can still be asked
// for its rectangle, the engine lets go of the handler and resources before their owner dies, and
// the renderer goes before the window it draws in.
DesktopHost::~DesktopHost() {
  if (window_) SaveState();
  engine::E().input().SetUnhandledKeyHandler(nullptr);
  // Cleared only if they are still this host's; resources somebody else has set since are left in
  // place.
  if (renderer_ && engine::CurrentResources() == &renderer_->resources()) engine::SetCurrentResources(nullptr);
  renderer_.reset();
  audio_.reset();
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowRect DesktopHost::windowRect() const {
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  return r;
}

// Records the rectangle of a plain window only. A full screen, maximised or minimised one would
// overwrite the size to come back to.
void DesktopHost::RememberWindowedRect() {
  if (fullscreen_ || minimised_) return;
  // The two fields know nothing of a maximised window; SDL's flags do.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  windowed_ = windowRect();
}

void DesktopHost::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // Read before the switch, while the window still has its own size and place.
  if (on) RememberWindowedRect();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log(engine::LogLevel::Warning, "Window: cannot %s full screen (%s)", on ? "enter" : "leave",
                SDL_GetError());
    return;
  }
  // Reached only when SDL agreed, so the field keeps matching the window after a refusal.
  fullscreen_ = on;
  if (!on) {
    // Back to the window it was, wherever the window manager would put it otherwise.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  UpdateScreenSize();
}

void DesktopHost::SaveState() {
  if (stateFile_.empty()) return;
  // Changes nothing in full screen. Closing there on a 1920 x 1080 screen still saves the 800 x
  // 600 window from before, together with the full screen flag.
  RememberWindowedRect();
  SaveWindowState(stateFile_, RememberedWindow{windowed_, fullscreen_});
}

void DesktopHost::OnUnhandledKey(const engine::KeyPress& key) {
  // Heard at once, as the automation's back key is: a double press is timed between presses.
  if (IsBackKey(key)) engine::E().events().Emit(engine::AppEvent::BackKey);
}

// A key passes three gates: it must have an engine equivalent, must not be a held repeat (arrows
// excepted), and must not be one of the host's own actions. What is left goes to the engine, and a
// key nobody there handles comes back through OnUnhandledKey.
void DesktopHost::HandleKey(const SDL_Event& e) {
  const std::optional<engine::KeyPress> key = KeyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
  if (!key) return;
  // Held keys repeat only where repeating means something: walking a focus.
  const bool walks = key->key == engine::Key::Left || key->key == engine::Key::Right ||
                     key->key == engine::Key::Up || key->key == engine::Key::Down;
  if (e.key.repeat && !walks) return;
  // Comes after the repeat check, so holding the full screen key switches once instead of
  // flickering back and forth.
  switch (HostActionFor(*key)) {
    case HostKeyAction::ToggleFullscreen:
      SetFullscreen(!fullscreen_);
      return;
    case HostKeyAction::QuitNow:
      quit_ = true;
      return;
    case HostKeyAction::None:
      break;
  }
  engine::E().input().KeyDown(*key);
}

engine::Renderer& DesktopHost::renderer() { return *renderer_; }

// Passes the drawable size to the canvas and the pointers together, so that drawing and input
// agree. A window of 800 x 600 points with 1600 x 1200 pixels gives scales of 2, and a click at
// point 400 lands on pixel 800. Needs the window and the renderer.
void DesktopHost::UpdateScreenSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const engine::Vec2 drawable = renderer_->RenderTargetSize();
  pw = static_cast<int>(drawable.x);
  ph = static_cast<int>(drawable.y);
  // The last good size and scales stay in force.
  if (pw <= 0 || ph <= 0) return;  // minimised
  drawableW_ = pw;
  drawableH_ = ph;
  pointScaleX_ = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.f;
  pointScaleY_ = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.f;
  pointers_.SetScreen(pointScaleX_, pointScaleY_, pw, ph);
  engine::E().canvas().SetScreenSize(pw, ph);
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
          // Going to the background can be reported by this event and by
          // SDL_APP_WILLENTERBACKGROUND. The flag lets the first one post Pause and keeps the
          // second quiet; Resume is guarded the same way.
          if (!minimised_) eng.events().Post(engine::AppEvent::Pause);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          // A window shown for the first time was not minimised, so it posts no Resume.
          if (minimised_) eng.events().Post(engine::AppEvent::Resume);
          minimised_ = false;
          // The size may have changed while the window was away.
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreenSize();
          RememberWindowedRect();
          break;
        case SDL_WINDOWEVENT_MOVED:
          RememberWindowedRect();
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
    case SDL_KEYDOWN:
      HandleKey(e);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Where the pointer was when the wheel turned (window points).
      const int mx = e.wheel.mouseX, my = e.wheel.mouseY;
      // The precise value keeps fractions: a touchpad may send 0.25 of a notch where the
      // whole-number field has 0.
      float notches = e.wheel.preciseY;
      // With "natural" scrolling SDL reports the values reversed and says so; -1 becomes 1 again.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0.f) eng.input().Wheel({mx * pointScaleX_, my * pointScaleY_}, notches);
      break;
    }
    default:
      pointers_.Handle(e);  // mouse and touch, as a finger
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

// Runs until something sets quit_, with real time measured between rounds. `perFrame` is called
// after the events and before the tick, so what it does counts in the same frame.
int DesktopHost::Run(const std::function<void()>& perFrame) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 previous = SDL_GetPerformanceCounter();
  // Presenting waits for the screen only with vsync on an accelerated renderer. Otherwise the loop
  // sleeps by itself, below.
  const bool paced = vsync_ && !renderer_->software();
  while (!quit_) {
    if (minimised_) {
      // Nothing to show and a paused app does not run: wait for the window to come back.
      SDL_Event e;
      // Sleeps until an event or the timeout instead of spinning; PumpEvents then takes the rest
      // of the queue.
      if (SDL_WaitEventTimeout(&e, kMinimisedWaitMs)) HandleEvent(e);
      PumpEvents();
      // Restarted here, so that the time spent minimised does not show up in the first frame
      // afterwards.
      previous = SDL_GetPerformanceCounter();
      if (!minimised_) engine::E().Tick(0.f);  // deliver the resume at once
      continue;
    }
    PumpEvents();
    // A quit among the events just read skips the frame and goes straight to the closing notice.
    if (quit_) break;
    if (perFrame) perFrame();
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a long stall the game moves on by kMaxFrameSeconds at most, not by the whole gap.
    const float dt = std::min(static_cast<float>(static_cast<double>(now - previous) / frequency), kMaxFrameSeconds);
    previous = now;
    engine::E().Tick(dt);
    DrawFrame();
    if (!paced) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      const double budget = 1.0 / kFallbackFramesPerSecond;
      // Sleeps for what is left of the frame, cut to whole milliseconds. At 50 frames a second the
      // budget is 20 ms, so 5.5 ms of work leaves a delay of 14.
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  // Tell the app it is closing (analytics' quit notice), then leave cleanly.
  engine::E().events().Post(engine::AppEvent::QuitRequest);
  // Post only queues the event. This tick delivers it, and its zero length keeps game time where
  // it was.
  engine::E().Tick(0.f);
  return 0;
}

// Each frame advances by the fixed kFrameSeconds, whatever the real time, and there is no sleep in
// between. A quit ends the run early, after the frame in which it came.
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
  // Saved before Present, while the picture is still in the back buffer. The scene was redrawn
  // without a tick, so taking a screenshot does not move the game on.
  const bool ok = renderer_->SavePng(path);
  renderer_->Present();
  return ok;
}

}  // namespace platform
