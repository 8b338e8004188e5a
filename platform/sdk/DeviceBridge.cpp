/*
 * Checks links, remembers what a headless run was asked to do, and holds the one pointer through
 * which callers reach the active bridge.
 */
#include "platform/sdk/DeviceBridge.h"

#include "engine/Log.h"

namespace sdk {
namespace {

DeviceBridge* installed = nullptr;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsWebUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWith(url, "https://"))
    rest = url.substr(8);
  else if (StartsWith(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool HeadlessDeviceBridge::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    engine::Log(engine::LogLevel::Warning, "not a web link, not opened: %s", url.c_str());
    return false;
  }
  // Only an accepted link gets here; a refused one leaves the previous value in place.
  lastUrl_ = url;
  engine::Log(engine::LogLevel::Info, "headless: would open %s", url.c_str());
  return true;
}

ShareResult HeadlessDeviceBridge::ShareText(const std::string& /*title*/, const std::string& /*subject*/,
                                            const std::string& text) {
  shared_ = text;
  return {true, kSharedToClipboardNotice};
}

DeviceBridge& CurrentDeviceBridge() {
  // Built on the first call and kept, so its records outlast a bridge that is installed and later
  // removed.
  static HeadlessDeviceBridge fallback;
  return installed ? *installed : fallback;
}

void SetDeviceBridge(DeviceBridge* bridge) { installed = bridge; }

}  // namespace sdk
