#pragma once
// The desktop host: a resizable, high-DPI aware SDL window drawn at its drawable pixel size, a
// real-time frame loop paced by vsync, mouse and touch as pointers, and window focus,
// minimise and close as the app's lifecycle events. The keyboard sends nothing: desktop
// keyboards have no back key (only the automation command sends one).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/Host.h"

struct SDL_Window;
union SDL_Event;


namespace platform {

// How the window is drawn: through the graphics device, or by the software renderer into the
// window's own pixels. Auto takes the device where the machine shows one (on Linux a render
// node under /dev/dri); without one, a device renderer is itself a software emulation, several
// times larger in memory and slower than drawing in software directly.
enum class WindowRenderer { Auto, Software, Accelerated };

struct DesktopOptions {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr const char* kDefaultTitle = "Zandrel";
  // Window size in screen points (settings window.width / window.height).
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::string title = kDefaultTitle;
  bool vsync = true;
  // Empty: the setting font.path, then the system folders.
  std::string fontPath;
  bool silent = false;  // no audio device even when there is one
  WindowRenderer renderer = WindowRenderer::Auto;  // setting window.renderer: auto, software, accelerated
};

// Whether `choice` draws in software on this machine.
bool DrawsInSoftware(WindowRenderer choice);

// Window size and renderer from the settings window.width, window.height and
// window.renderer, else the defaults.
DesktopOptions DesktopOptionsFromSettings();

class DesktopHost final : public Host {
 public:
  // Frames longer than this are run as this long (a dragged window, a debugger).
  static constexpr float kMaxFrameSeconds = 1.f / 3.f;
  // Without vsync the loop sleeps to about this rate.
  static constexpr int kFallbackFramesPerSecond = 60;
  // While minimised the loop only waits for events, this long at a time.
  static constexpr int kMinimisedWaitMs = 100;

  // Null when SDL, the window or the renderer cannot start (logged).
  static std::unique_ptr<DesktopHost> Create(const DesktopOptions& options);
  ~DesktopHost() override;

  // Plays until the window is closed (or RequestQuit); returns the exit code, 0.
  // `perFrame` runs after each frame's events and before its tick.
  int Run(const std::function<void()>& perFrame = {});
  void RequestQuit() { quit_ = true; }

  // Host: fixed frames of kFrameSeconds, each drawn and shown (scripted desktop runs).
  void Step(int frames) override;
  bool Screenshot(const std::string& path) override;
  engine::Renderer& renderer() override;
  engine::Audio& audio() override { return *audio_; }
  int screenWidth() const override { return drawableW_; }
  int screenHeight() const override { return drawableH_; }

 private:
  DesktopHost() = default;
  void PumpEvents();
  void HandleEvent(const SDL_Event& e);
  void UpdateScreenSize();
  void DrawFrame();
  int PointerForFinger(int64_t fingerId, bool allocate);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::backend::SdlRenderer> renderer_;
  std::unique_ptr<engine::Audio> audio_;
  bool vsync_ = true;
  bool quit_ = false;
  bool minimised_ = false;
  bool mouseDown_ = false;
  int drawableW_ = 0, drawableH_ = 0;
  float pointScaleX_ = 1.f, pointScaleY_ = 1.f;  // window points to drawable pixels
  std::unordered_map<int64_t, int> fingers_;       // touch finger -> pointer id
};

}  // namespace platform
