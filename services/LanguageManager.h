#pragma once
// Locale tables and string look-up. The English table is the default: a key missing from the
// current language's table reads the English string, and a key missing from both reads a
// visible "[Null]" text, so a gap in a translation shows up instead of an empty label.
//
// Table format (text resource "Locales/<code>/locale"): one entry per line, lines separated by
// CR and/or LF, empty lines skipped. The key is the text before the first "=", the value the
// text after it up to the next "=" (anything after a second "=" is dropped); both are trimmed
// of white space, and the value then of surrounding double quotes, so a value can keep leading
// or trailing blanks by being quoted. A line without "=" or with an empty key is skipped and
// logged with the resource and line number; the rest of the table is kept. When a key repeats,
// the later line wins (also logged).
//
// The tables are loaded on first use (or by InitDictionary); the language is stored under
// PREF_KEY_LAN. Listeners (LanguageChangeListner on a label) are told when it changes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class LanguageManager {
 public:
  static constexpr const char* DEFAULT_LAN_KEY = "en";
  static constexpr const char* PREF_KEY_LAN = "KEY_LANGUAGE";
  static constexpr const char* FILE_NAME = "locale";
  static constexpr const char* LOCALE_FOLDER = "Locales";
  static constexpr const char* MISSING_KEY_TEXT = "[Null] No locale string for key: ";

  using LocaleTable = std::unordered_map<std::string, std::string>;
  using ChangeHandler = std::function<void(const std::string& code)>;
  using SubscriptionId = uint64_t;

  static LanguageManager& Instance();

  // The stored language code, DEFAULT_LAN_KEY when none is stored.
  std::string GetCurrentLanguage() const;
  // Loads the English table as the default and the stored language's as the current one.
  void InitDictionary();
  // An empty code means DEFAULT_LAN_KEY. Stores the code, loads its table as the current one
  // and tells every listener.
  void ChangeLanguage(std::string code);
  // The current table's string, else the English one, else MISSING_KEY_TEXT + key.
  std::string GetLocaleString(std::string_view key);

  // OnLanguateChangedEvent: handlers get the new code. A handler may subscribe or unsubscribe
  // (itself or another) while the event is raised.
  SubscriptionId SubscribeLanguageChanged(ChangeHandler handler);
  void UnsubscribeLanguageChanged(SubscriptionId id);
  size_t SubscriberCount() const { return handlers_.size(); }

  // "Locales/<code>/locale".
  static std::string ResourcePath(std::string_view code);
  // The table of a language; the English one when that language has none.
  static LocaleTable LoadTable(std::string_view code);
  // Parses a table; `resource` names it in the log lines about skipped lines.
  static LocaleTable ParseTable(std::string_view text, std::string_view resource);

  // Forgets the tables and the listeners, as in a process that has not loaded anything.
  static void ResetForTests();

 private:
  LanguageManager() = default;
  void EnsureLoaded();

  LocaleTable localeDictionary_;
  LocaleTable defaultDictionary_;
  bool loaded_ = false;
  SubscriptionId nextSubscription_ = 1;
  std::vector<std::pair<SubscriptionId, ChangeHandler>> handlers_;
};
