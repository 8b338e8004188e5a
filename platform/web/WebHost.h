#pragma once
// The browser host: the SDL window is the page's canvas, drawn through WebGL at the device's
// pixel ratio; the page's animation frames drive the loop (one Frame() each). Mouse and touch
// act as a finger, the keyboard plays as on the desktop (Escape, when no screen takes it, and
// the browser's back gesture are the back key), and hiding the page pauses the app as a
// phone does when it goes to the background.
//
// Driven by automation (the page opened with ?automation), the clock is virtual and the game
// only moves when a command steps it, exactly as in the headless host; the animation frames
// then only draw, so the same scripts give the same answers.
#include <memory>

#include "engine/Audio.h"
#include "engine/backend/SdlRenderer.h"
#include "platform/Host.h"
#include "platform/PointerInput.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WebOptions {
  static constexpr const char* kTitle = "Zandrel";
  int cssWidth = 0;   // the canvas in CSS pixels, as the page fitted it
  int cssHeight = 0;
  bool automated = false;
  double clockStart = 0;  // automated: the virtual clock's Unix time at start
};

class WebHost final : public Host {
 public:
  // Frames longer than this are run as this long (a tab that was in the background).
  static constexpr float kMaxFrameSeconds = 1.f / 3.f;

  // Null when SDL or the renderer cannot start (logged).
  static std::unique_ptr<WebHost> Create(const WebOptions& options);
  ~WebHost() override;

  // One animation frame of the page at `nowMs` (the page's clock): events, then (unless
  // automated) a tick of the time since the last frame, then drawing.
  void Frame(double nowMs);
  // The page fitted the canvas anew (CSS pixels); the drawable follows at the pixel ratio.
  void Resize(int cssWidth, int cssHeight);
  // The browser's back gesture.
  void Back();
  // The page was hidden (another tab, the phone's home screen) or shown again.
  void SetVisible(bool visible);
  bool automated() const { return automated_; }

  void Step(int frames) override;
  bool Screenshot(const std::string& path) override;
  engine::Renderer& renderer() override;
  engine::Audio& audio() override { return *audio_; }
  int screenWidth() const override { return drawableW_; }
  int screenHeight() const override { return drawableH_; }

 private:
  WebHost() = default;
  void PumpEvents();
  void HandleEvent(const SDL_Event& e);
  void UpdateScreenSize();
  void DrawFrame();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::backend::SdlRenderer> renderer_;
  std::unique_ptr<engine::Audio> audio_;
  bool automated_ = false;
  bool hidden_ = false;
  double lastFrameMs_ = -1;
  int drawableW_ = 0, drawableH_ = 0;
  PointerInput pointers_;
};

}  // namespace platform
