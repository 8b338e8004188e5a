// A locale table of any content. Each entry that is kept has a key that is not empty, holds no
// "=" and no surrounding white space, and a value that is one line without "=".
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "services/LanguageManager.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogToStderr(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LanguageManager::LocaleTable table = LanguageManager::ParseTable(text, "Locales/fuzz/locale");
  for (const auto& [key, value] : table) {
    Check(!key.empty());
    Check(key.find('=') == std::string::npos);
    Check(!IsSpace(key.front()) && !IsSpace(key.back()));
    Check(value.find('=') == std::string::npos);
    Check(key.find_first_of("\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos);
  }
  return 0;
}
