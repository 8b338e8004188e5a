#pragma once
// The keys every screen shares, on the app's overlay so that they outlive scene changes: Esc
// closes the dialog on top where it has a close button and R presses a Restart button where
// one can be tapped (a game-over dialog, the options), each as a tap on that button would; F1
// shows (and hides) a panel with the keys of the screen as it is now. What the window does
// with a key nobody takes (Esc as the back key, F11, Ctrl+Q) is the desktop host's.
#include <vector>

#include "engine/Component.h"
#include "engine/Keys.h"

class AppKeys final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "AppKeys";
  static constexpr const char* HELP_NAME = "KeyHelp";
  static constexpr const char* HELP_TITLE = "Keys";
  static constexpr const char* CLOSE_DIALOG_HELP = "Close the dialog";
  static constexpr const char* RESTART_HELP = "Restart";
  // The window's own keys, listed on every help panel.
  static constexpr const char* BACK_KEYS = "Esc, Backspace";
  static constexpr const char* BACK_HELP = "Back (twice quickly: quit)";
  static constexpr const char* FULLSCREEN_KEYS = "F11";
  static constexpr const char* FULLSCREEN_HELP = "Full screen on and off";
  static constexpr const char* QUIT_KEYS = "Ctrl+Q";
  static constexpr const char* QUIT_HELP = "Quit now";
  static constexpr const char* HELP_KEYS = "F1";
  static constexpr const char* HELP_HELP = "Show or hide these keys";

  // Adds the node with this component to the overlay (once per process start).
  static AppKeys* Install();

  bool OnKey(const engine::KeyPress& key) override;

  bool helpShown() const;
  void ShowHelp();
  void HideHelp();

 private:
  // After the screen's own lines: Esc in a dialog, then the window's keys.
  static void AppendOwnKeys(std::vector<engine::KeyHelp>& out);
};
