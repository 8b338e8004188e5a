/*
 * Turns locale text resources into two maps, one for the current language and one for English, and
 * answers look-ups from the first, then the second, then with a visible placeholder. Loading is
 * lazy: the first look-up fills both maps, unless a language change has already done so. A
 * language change puts the new table in place before it calls the handlers, so a handler can look
 * up its new string at once. No lock guards the maps or the handler list, so calls must not
 * overlap between threads.
 */
#include "services/LanguageManager.h"

#include <algorithm>
#include <optional>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\v\f";
constexpr char kQuote = '"';
constexpr char kSeparator = '=';
// Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
// first key.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Returns a view into `s`, valid only as long as the text behind it; if `s` holds nothing but
// `chars`, the view is empty. For "  a b " and blanks, first is 2 and last is 4, which gives the 3
// characters "a b".
std::string_view Trim(std::string_view s, std::string_view chars) {
  const size_t first = s.find_first_not_of(chars);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(chars);
  return s.substr(first, last - first + 1);
}

}  // namespace

LanguageManager& LanguageManager::Instance() {
  static LanguageManager instance;
  return instance;
}

std::string LanguageManager::GetCurrentLanguage() const {
  return engine::Prefs().GetString(PREF_KEY_LAN, DEFAULT_LAN_KEY);
}

void LanguageManager::InitDictionary() {
  defaultDictionary_ = LoadTable(DEFAULT_LAN_KEY);
  // When the stored language is English or has no table of its own, both maps end up with the
  // English strings.
  localeDictionary_ = LoadTable(GetCurrentLanguage());
  loaded_ = true;
}

void LanguageManager::EnsureLoaded() {
  if (!loaded_) InitDictionary();
}

void LanguageManager::ChangeLanguage(std::string code) {
  if (code.empty()) code = DEFAULT_LAN_KEY;
  // The fallback table has to be loaded here, because loaded_ is set below and EnsureLoaded would
  // then never fill it.
  if (!loaded_) defaultDictionary_ = LoadTable(DEFAULT_LAN_KEY);
  engine::Prefs().SetString(PREF_KEY_LAN, code);
  localeDictionary_ = LoadTable(code);
  loaded_ = true;
  // Handlers may change the subscriptions: walk a snapshot of the ids and skip any that has
  // gone in the meantime.
  std::vector<SubscriptionId> ids;
  ids.reserve(handlers_.size());
  for (const auto& [id, handler] : handlers_) ids.push_back(id);
  // A handler added during this walk is not among the ids, so it first hears of the next change.
  for (SubscriptionId id : ids) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
    if (it == handlers_.end()) continue;
    ChangeHandler handler = it->second;  // a copy: the handler may unsubscribe itself
    handler(code);
  }
}

std::string LanguageManager::GetLocaleString(std::string_view key) {
  EnsureLoaded();
  const std::string k(key);
  if (const auto it = localeDictionary_.find(k); it != localeDictionary_.end()) return it->second;
  if (const auto it = defaultDictionary_.find(k); it != defaultDictionary_.end()) return it->second;
  return MISSING_KEY_TEXT + k;
}

LanguageManager::SubscriptionId LanguageManager::SubscribeLanguageChanged(ChangeHandler handler) {
  // Ids are not reused, not even after ResetForTests, so an old id cannot remove a newer handler.
  const SubscriptionId id = nextSubscription_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void LanguageManager::UnsubscribeLanguageChanged(SubscriptionId id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

std::string LanguageManager::ResourcePath(std::string_view code) {
  std::string path = LOCALE_FOLDER;
  path += '/';
  path += code;
  path += '/';
  path += FILE_NAME;
  return path;
}

LanguageManager::LocaleTable LanguageManager::LoadTable(std::string_view code) {
  std::string resource = ResourcePath(code);
  std::optional<std::string> text = engine::LoadTextResource(resource);
  // English is tried once as a replacement; when English itself was asked for, a second attempt
  // would read the same resource, so it goes straight to the error.
  if (!text && code != DEFAULT_LAN_KEY) {
    engine::Log(engine::LogLevel::Info, "LanguageManager: no locale table %s; using %s", resource.c_str(),
                DEFAULT_LAN_KEY);
    resource = ResourcePath(DEFAULT_LAN_KEY);
    text = engine::LoadTextResource(resource);
  }
  if (!text) {
    engine::Log(engine::LogLevel::Error, "LanguageManager: the default locale table %s did not ship",
                resource.c_str());
    return {};
  }
  // `resource` names the table that was really read, so after a fallback the warnings point at the
  // English one.
  return ParseTable(*text, resource);
}

LanguageManager::LocaleTable LanguageManager::ParseTable(std::string_view text, std::string_view resource) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  LocaleTable table;
  std::unordered_map<std::string, int> lineOfKey;
  // The "%.*s" format takes its length as an int; the length is needed because a string_view need
  // not end in a null character.
  const auto res = static_cast<int>(resource.size());
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // One line: up to the next CR or LF; CR LF counts as one line break.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    ++lineNumber;
    pos = end;
    // Without this step the next search would find the same break again and never advance. In
    // "a=1\r\nb=2" the line ends at 3 and the CR LF moves pos by 2 to 5, the start of "b=2".
    if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;

    if (Trim(line, kWhiteSpace).empty()) continue;
    const size_t eq = line.find(kSeparator);
    if (eq == std::string_view::npos) {
      engine::Log(engine::LogLevel::Warning, "%.*s:%d: no \"=\" in the line; it is skipped", res, resource.data(),
                  lineNumber);
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq), kWhiteSpace);
    if (key.empty()) {
      engine::Log(engine::LogLevel::Warning, "%.*s:%d: empty key; the line is skipped", res, resource.data(),
                  lineNumber);
      continue;
    }
    std::string_view value = line.substr(eq + 1);
    // Without a second separator, find gives npos and substr keeps the whole rest. The line `name
    // = "Hi " = x` is cut to ` "Hi " `, trimmed to `"Hi "` and then unquoted to `Hi `, with its
    // trailing blank kept.
    value = value.substr(0, value.find(kSeparator));
    value = Trim(Trim(value, kWhiteSpace), std::string_view(&kQuote, 1));

    std::string k(key);
    if (const auto seen = lineOfKey.find(k); seen != lineOfKey.end())
      engine::Log(engine::LogLevel::Warning, "%.*s:%d: key \"%s\" repeats line %d; the later one is kept", res,
                  resource.data(), lineNumber, k.c_str(), seen->second);
    // Updated on a repeat too, so a third occurrence is reported against the second.
    lineOfKey[k] = lineNumber;
    table[std::move(k)] = std::string(value);
  }
  return table;
}

void LanguageManager::ResetForTests() {
  LanguageManager& self = Instance();
  self.localeDictionary_.clear();
  self.defaultDictionary_.clear();
  self.loaded_ = false;
  self.handlers_.clear();
}
