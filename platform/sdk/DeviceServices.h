#pragma once
// Installs the desktop's or the headless run's stand-ins for the phone SDKs that the device
// services use: the activity bridge (vibration, links, share), local notifications and the
// game services (local leaderboards). Call one of them once at start-up, after the key-value
// store and the settings are installed (the desktop one after SDL's video is up, since the
// clipboard needs it). The objects live until the process ends.
namespace sdk {

// Controller rumble, xdg-open, the clipboard, notify-send (or the log), local leaderboards.
void InstallDesktopDeviceServices();
// Nothing leaves the process: vibrations and links are only recorded, the share text is kept
// in memory, notifications go to the log; local leaderboards.
void InstallHeadlessDeviceServices();

}  // namespace sdk
