#pragma once
// The languages a locale table can exist for: code and the name shown for it, in menu order.
#include <array>
#include <string_view>

struct LanguageConfig {
  struct Language {
    const char* code;
    const char* displayName;
  };

  static constexpr std::array<Language, 8> LAN_LIST = {{
      {"en", "English"},
      {"es", "Espanhol"},
      {"pt", "Português"},
      {"ja", "日本語"},
      {"ko", "한국어"},
      {"zh-hans", "简体中文"},
      {"zh-hant", "繁體中文"},
      {"ar", "árabe"},
  }};

  // The display name of a code, or nullptr when the code is not in the list.
  static constexpr const char* DisplayName(std::string_view code) {
    for (const Language& language : LAN_LIST)
      if (code == language.code) return language.displayName;
    return nullptr;
  }
};
