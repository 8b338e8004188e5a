#pragma once
// The browser's stand-ins for the phone's vibrator, store link and share sheet:
//  - Vibrate asks the browser to vibrate (phones do; elsewhere nothing happens);
//  - OpenUrl opens an http(s) link in a new tab, apart from the game's page;
//  - ShareText offers the text to the system's share sheet where the browser has one, and
//    otherwise copies it to the clipboard.
// Automated pages keep the headless bridge, so their answers are those of a headless run.
#include <string>

#include "platform/sdk/DeviceBridge.h"

namespace platform {

class WebDeviceBridge final : public sdk::DeviceBridge {
 public:
  void Vibrate(int milliseconds) override;
  bool OpenUrl(const std::string& url) override;
  sdk::ShareResult ShareText(const std::string& title, const std::string& subject, const std::string& text) override;
  std::string SharedText() const override { return shared_; }

 private:
  std::string shared_;
};

}  // namespace platform
