#pragma once
// How dense an X11 display is, in dots per inch, for a window that should keep its physical
// size: the desktop's own choice (the Xft.dpi resource that GNOME, KDE and Xfce set for their
// scaling) first, then the screen's size in millimetres. SDL's own answer on X11 needs the
// monitor to report its size through RandR, which many setups (and virtual servers) do not.
namespace platform {

// 0 when the X library or the display is not there.
float X11DisplayDpi();

}  // namespace platform
