/*
 * Asks the X server for its display density through functions looked up at run time, so a missing
 * library or symbol ends in a fallback or 0. The resource string is tried first, and the measured
 * screen width only when that yields nothing positive.
 */
#include "platform/desktop/DisplayDpi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

// libX11 is loaded when needed (SDL loads it the same way), so the build needs no X headers.
constexpr const char* kX11Library = "libX11.so.6";
constexpr const char* kXftDpiResource = "Xft.dpi:";
constexpr float kMillimetresPerInch = 25.4f;

using XOpenDisplayFn = void* (*)(const char*);
using XCloseDisplayFn = int (*)(void*);
using XResourceManagerStringFn = char* (*)(void*);
using XDefaultScreenFn = int (*)(void*);
using XDisplaySizeFn = int (*)(void*, int);

template <class Fn>
Fn Symbol(void* library, const char* name) {
  return reinterpret_cast<Fn>(dlsym(library, name));
}

// "...\nXft.dpi:\t192\n..." -> 192.
float XftDpi(const char* resources) {
  if (!resources) return 0.f;
  const char* at = std::strstr(resources, kXftDpiResource);
  // A match counts only at the start of the text or of a line, not as the tail of a longer name.
  if (!at || (at != resources && at[-1] != '\n')) return 0.f;
  // strtof skips the tab and stops after the number; with no number it gives 0, which sends the
  // caller on to the millimetres.
  return std::strtof(at + std::strlen(kXftDpiResource), nullptr);
}

}  // namespace

float X11DisplayDpi() {
  void* x11 = dlopen(kX11Library, RTLD_NOW | RTLD_LOCAL);
  if (!x11) return 0.f;
  float dpi = 0.f;
  const auto open = Symbol<XOpenDisplayFn>(x11, "XOpenDisplay");
  const auto close = Symbol<XCloseDisplayFn>(x11, "XCloseDisplay");
  const auto resources = Symbol<XResourceManagerStringFn>(x11, "XResourceManagerString");
  const auto screenOf = Symbol<XDefaultScreenFn>(x11, "XDefaultScreen");
  const auto width = Symbol<XDisplaySizeFn>(x11, "XDisplayWidth");
  const auto widthMm = Symbol<XDisplaySizeFn>(x11, "XDisplayWidthMM");
  if (open && close) {
    if (void* display = open(nullptr)) {
      if (resources) dpi = XftDpi(resources(display));
      if (dpi <= 0.f && screenOf && width && widthMm) {
        const int screen = screenOf(display);
        const int mm = widthMm(display, screen);
        // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96 dpi. A reported width of 0 mm would
        // divide by zero, so dpi then stays as it was.
        if (mm > 0) dpi = static_cast<float>(width(display, screen)) * kMillimetresPerInch / static_cast<float>(mm);
      }
      // The resource string belongs to the display, so it has to be parsed before this call.
      close(display);
    }
  }
  dlclose(x11);
  return dpi;
}

}  // namespace platform
