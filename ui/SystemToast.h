#pragma once
// The system toast's view: a rounded dark panel with white text in the lower part of the
// screen, on the engine overlay above every scene and dialog, fading in and out on real time.
// CommonUtils::ShowSysMessage records the toast and asks this view to draw it.
#include <string>

struct SystemToast {
  // A new toast replaces the one showing.
  static void Show(const std::string& message);
  // Makes this the view of CommonUtils' system toast.
  static void Install();
};
