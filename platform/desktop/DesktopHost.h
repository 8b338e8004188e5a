#pragma once
// The desktop host: a resizable, high-DPI aware SDL window drawn at its drawable pixel size, a
// real-time frame loop paced by vsync, mouse and touch as pointers, the mouse wheel for the
// lists, the keyboard as the game's keys, and window focus, minimise and close as the app's
// lifecycle events.
//
// Keys go to the screens first (engine/Keys.h): a dialog's Escape closes it, a game's keys
// press its buttons. A key none of them takes keeps its desktop meaning: Escape and Backspace
// are the phone's back key. F11 (full screen) and Ctrl+Q (quit at once) belong to the window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Settings.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/Host.h"
#include "platform/PointerInput.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/WindowState.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
struct KeyPress;
}

namespace platform {

// How the window is drawn: through the graphics device, or by the software renderer into the
// window's own pixels. Auto takes the device where the machine shows one (on Linux a render
// node under /dev/dri); without one, a device renderer is itself a software emulation, several
// times larger in memory and slower than drawing in software directly.
enum class WindowRenderer { Auto, Software, Accelerated };

struct DesktopOptions {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr int kDefaultMinWidth = 270;
  static constexpr int kDefaultMinHeight = 480;
  static constexpr float kDefaultMaxScreenHeightShare = 0.9f;
  static constexpr const char* kDefaultTitle = "Zandrel";
  // The first window's size in points at 96 dpi (settings window.width / window.height); it
  // grows with the display's dpi and shrinks to fit the screen.
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  int minWidth = kDefaultMinWidth;  // points
  int minHeight = kDefaultMinHeight;
  float maxScreenHeightShare = kDefaultMaxScreenHeightShare;
  // The last run's window (settings window.remembered.*, window.fullscreen); it wins over the
  // size above when it still fits the screen.
  std::optional<WindowRect> remembered;
  bool fullscreen = false;
  std::string title = kDefaultTitle;
  std::string iconSprite;  // resource path of the window icon; empty: none
  bool vsync = true;
  // Empty: the setting font.path, then the system folders.
  std::string fontPath;
  bool silent = false;  // no audio device even when there is one
  // Where the window's state is remembered at exit; empty: nowhere.
  std::string stateFile;
  WindowRenderer renderer = WindowRenderer::Auto;  // setting window.renderer: auto, software, accelerated
};

// Whether `choice` draws in software on this machine.
bool DrawsInSoftware(WindowRenderer choice);

// The window's settings besides its size (platform/ScreenSize.h).
inline constexpr const char* kSettingMinWidth = "window.minWidth";
inline constexpr const char* kSettingMinHeight = "window.minHeight";
inline constexpr const char* kSettingMaxHeightShare = "window.maxScreenHeightShare";
inline constexpr const char* kSettingFullscreen = "window.fullscreen";
inline constexpr const char* kSettingIcon = "window.icon";
inline constexpr const char* kSettingRememberedX = "window.remembered.x";
inline constexpr const char* kSettingRememberedY = "window.remembered.y";
inline constexpr const char* kSettingRememberedWidth = "window.remembered.width";
inline constexpr const char* kSettingRememberedHeight = "window.remembered.height";
// A window shorter than this share of the screen is no sensible first window.
inline constexpr double kMinScreenHeightShare = 0.1;

// The limits of those settings, for the settings to check when they load: a user value
// outside them is refused with the settings' usual one line, and the shipped value stays.
std::vector<engine::SettingBound> DesktopSettingBounds();

// The options from the settings window.* (window.renderer among them).
DesktopOptions DesktopOptionsFromSettings();

class DesktopHost final : public Host {
 public:
  // Frames longer than this are run as this long (a dragged window, a debugger).
  static constexpr float kMaxFrameSeconds = 1.f / 3.f;
  // Without vsync the loop sleeps to about this rate.
  static constexpr int kFallbackFramesPerSecond = 60;
  // While minimised the loop only waits for events, this long at a time.
  static constexpr int kMinimisedWaitMs = 100;

  // Null when SDL, the display, the window or the renderer cannot start; `error` (when given)
  // receives the one-line reason.
  static std::unique_ptr<DesktopHost> Create(const DesktopOptions& options, std::string* error = nullptr);
  ~DesktopHost() override;

  // Plays until the window is closed (or RequestQuit); returns the exit code, 0.
  // `perFrame` runs after each frame's events and before its tick.
  int Run(const std::function<void()>& perFrame = {});
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window's size and place in screen units (outside full screen: the window itself).
  WindowRect windowRect() const;
  SDL_Window* window() const { return window_; }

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
  void HandleKey(const SDL_Event& e);
  void OnUnhandledKey(const engine::KeyPress& key);
  void UpdateScreenSize();
  void RememberWindowedRect();
  void SaveState();
  void DrawFrame();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::backend::SdlRenderer> renderer_;
  std::unique_ptr<engine::Audio> audio_;
  bool vsync_ = true;
  bool quit_ = false;
  bool minimised_ = false;
  bool fullscreen_ = false;
  WindowRect windowed_;  // the last rectangle outside full screen
  std::string stateFile_;
  int drawableW_ = 0, drawableH_ = 0;
  float pointScaleX_ = 1.f, pointScaleY_ = 1.f;  // window points to drawable pixels
  PointerInput pointers_;  // mouse and touch into the engine's pointers
};

}  // namespace platform
