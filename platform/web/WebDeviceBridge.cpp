#include "platform/web/WebDeviceBridge.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace platform {
namespace {

EM_JS(void, zandrel_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});

// 1 when the browser opened the tab (a pop-up blocker may refuse). The new page gets no hold
// on the game's page.
EM_JS(int, zandrel_open_url, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  w.opener = null;
  return 1;
});

// 1: the share sheet was offered; 2: copied to the clipboard; 0: neither is possible.
EM_JS(int, zandrel_share, (const char* title, const char* text), {
  const t = UTF8ToString(title), body = UTF8ToString(text);
  if (navigator.share) {
    navigator.share({ title: t, text: body }).catch(() => {});
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(body).catch(() => {});
    return 2;
  }
  return 0;
});

}  // namespace

void WebDeviceBridge::Vibrate(int milliseconds) {
  if (milliseconds > 0) zandrel_vibrate(milliseconds);
}

bool WebDeviceBridge::OpenUrl(const std::string& url) {
  if (!sdk::IsWebUrl(url)) {
    engine::Log(engine::LogLevel::Warning, "not a web link, not opened: %s", url.c_str());
    return false;
  }
  return zandrel_open_url(url.c_str()) != 0;
}

sdk::ShareResult WebDeviceBridge::ShareText(const std::string& title, const std::string& /*subject*/,
                                            const std::string& text) {
  const int how = zandrel_share(title.c_str(), text.c_str());
  if (how == 0) {
    engine::Log(engine::LogLevel::Warning, "this browser can neither share nor copy to the clipboard");
    return {};
  }
  shared_ = text;
  if (how == 2) return {true, sdk::kSharedToClipboardNotice};
  return {true, ""};
}

}  // namespace platform
