#include "engine/Settings.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace engine {
namespace {

using nlohmann::json;

enum class Kind { kInteger, kNumber, kString, kBool, kList, kAny };

Kind KindOf(const json& v) {
  if (v.is_number_integer()) return Kind::kInteger;
  if (v.is_number()) return Kind::kNumber;
  if (v.is_string()) return Kind::kString;
  if (v.is_boolean()) return Kind::kBool;
  if (v.is_array()) return Kind::kList;
  return Kind::kAny;  // null in the shipped file: no fixed type
}

const char* KindText(Kind kind) {
  switch (kind) {
    case Kind::kInteger:
      return "an integer";
    case Kind::kNumber:
      return "a number";
    case Kind::kString:
      return "a string";
    case Kind::kBool:
      return "true or false";
    case Kind::kList:
      return "a list";
    case Kind::kAny:
      break;
  }
  return "a value";
}

bool Fits(Kind kind, const json& v) {
  switch (kind) {
    case Kind::kInteger:
      return v.is_number_integer();
    case Kind::kNumber:
      return v.is_number();
    case Kind::kString:
      return v.is_string();
    case Kind::kBool:
      return v.is_boolean();
    case Kind::kList:
      return v.is_array();
    case Kind::kAny:
      return true;
  }
  return false;
}

std::string MustBe(const std::string& origin, std::string_view key, const char* what) {
  std::string msg = origin + ": \"";
  msg.append(key);
  msg += "\" must be ";
  msg += what;
  return msg;
}

json Parse(std::string_view text, const std::string& origin) {
  try {
    // Comments are allowed: the user file is edited by hand.
    return json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::parse_error& e) {
    throw SettingsError(origin + ": not valid JSON (" + e.what() + ")");
  }
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

void Flatten(const json& object, const std::string& prefix,
             std::map<std::string, json, std::less<>>& out) {
  for (const auto& [name, value] : object.items()) {
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object()) {
      Flatten(value, key, out);
    } else {
      out[key] = value;
    }
  }
}

std::optional<Settings>& Global() {
  static std::optional<Settings> settings;
  return settings;
}

std::string ShippedSettingsFile() {
  return (std::filesystem::path(AssetsRoot()) / kSettingsFileName).string();
}

}  // namespace

Settings Settings::Load(const std::string& shippedFile, const std::string& userFile) {
  Settings s;
  s.LoadDefaults(shippedFile);
  s.ApplyUserFile(userFile);
  return s;
}

void Settings::LoadDefaults(const std::string& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) throw SettingsError(file + ": cannot read the shipped settings");
  LoadDefaultsFromText(*text, file);
}

void Settings::LoadDefaultsFromText(std::string_view text, const std::string& origin) {
  const json root = Parse(text, origin);
  if (!root.is_object()) throw SettingsError(origin + ": must be a JSON object of settings");
  std::map<std::string, json, std::less<>> flat;
  Flatten(root, "", flat);
  values_.clear();
  problems_.clear();
  shippedFile_ = origin;
  for (auto& [key, value] : flat) values_[key] = Entry{std::move(value), origin};
}

std::vector<std::string> Settings::ApplyUserFile(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::optional<std::string> text = ReadFile(file);
  if (!text) {
    const std::string msg = file + ": cannot read the file; using the shipped settings";
    Log(LogLevel::Warning, "settings: %s", msg.c_str());
    problems_.push_back(msg);
    return {msg};
  }
  return ApplyUserText(*text, file);
}

std::vector<std::string> Settings::ApplyUserText(std::string_view text, const std::string& origin) {
  std::vector<std::string> problems;
  try {
    const json root = Parse(text, origin);
    if (!root.is_object()) {
      problems.push_back(origin + ": must be a JSON object of settings; the file is ignored");
    } else {
      ApplyObject(root, "", origin, problems);
    }
  } catch (const SettingsError& e) {
    problems.push_back(std::string(e.what()) + "; the file is ignored");
  }
  for (const std::string& msg : problems) {
    Log(LogLevel::Warning, "settings: %s", msg.c_str());
    problems_.push_back(msg);
  }
  return problems;
}

void Settings::ApplyObject(const json& object, const std::string& prefix, const std::string& origin,
                           std::vector<std::string>& problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    if (values_.find(key) != values_.end()) {
      try {
        Override(key, value, origin);
      } catch (const SettingsError& e) {
        problems.push_back(std::string(e.what()) + "; using the shipped value");
      }
    } else if (IsPrefixOfKey(key)) {
      if (value.is_object()) {
        ApplyObject(value, key, origin, problems);
      } else {
        problems.push_back(MustBe(origin, key, "an object") + "; using the shipped values");
      }
    } else {
      problems.push_back(origin + ": unknown setting \"" + key + "\" is ignored");
    }
  }
}

bool Settings::IsPrefixOfKey(const std::string& prefix) const {
  const std::string dotted = prefix + ".";
  auto it = values_.lower_bound(dotted);
  return it != values_.end() && it->first.compare(0, dotted.size(), dotted) == 0;
}

void Settings::Override(std::string_view key, const json& value, const std::string& origin) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    throw SettingsError(origin + ": unknown setting \"" + std::string(key) + "\"");
  }
  const Kind kind = KindOf(it->second.value);
  if (!Fits(kind, value)) throw SettingsError(MustBe(origin, key, KindText(kind)));
  it->second = Entry{value, origin};
}

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

const Settings::Entry& Settings::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    throw SettingsError((shippedFile_.empty() ? std::string("settings") : shippedFile_) +
                        ": no setting \"" + std::string(key) + "\"");
  }
  return it->second;
}

std::string Settings::GetString(std::string_view key) const {
  const Entry& e = Find(key);
  if (!e.value.is_string()) throw SettingsError(MustBe(e.origin, key, KindText(Kind::kString)));
  return e.value.get<std::string>();
}

int Settings::GetInt(std::string_view key) const {
  const Entry& e = Find(key);
  if (!e.value.is_number_integer()) {
    throw SettingsError(MustBe(e.origin, key, KindText(Kind::kInteger)));
  }
  // Unsigned values above INT64_MAX are kept as unsigned by the parser.
  if (e.value.is_number_unsigned() &&
      e.value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    throw SettingsError(MustBe(e.origin, key, "a 32-bit integer"));
  }
  const std::int64_t v = e.value.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    throw SettingsError(MustBe(e.origin, key, "a 32-bit integer"));
  }
  return static_cast<int>(v);
}

float Settings::GetFloat(std::string_view key) const {
  const Entry& e = Find(key);
  if (!e.value.is_number()) throw SettingsError(MustBe(e.origin, key, KindText(Kind::kNumber)));
  return e.value.get<float>();
}

bool Settings::GetBool(std::string_view key) const {
  const Entry& e = Find(key);
  if (!e.value.is_boolean()) throw SettingsError(MustBe(e.origin, key, KindText(Kind::kBool)));
  return e.value.get<bool>();
}

const json& Settings::GetJson(std::string_view key) const { return Find(key).value; }

const std::string& Settings::OriginOf(std::string_view key) const { return Find(key).origin; }

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, entry] : values_) keys.push_back(key);
  return keys;
}

Settings& AppSettings() {
  std::optional<Settings>& settings = Global();
  if (!settings) {
    Settings loaded;
    loaded.LoadDefaults(ShippedSettingsFile());
    settings = std::move(loaded);
  }
  return *settings;
}

std::vector<std::string> LoadAppSettings(const std::string& userFile) {
  Settings loaded;
  loaded.LoadDefaults(ShippedSettingsFile());
  std::vector<std::string> problems = loaded.ApplyUserFile(userFile);
  Global() = std::move(loaded);
  return problems;
}

}  // namespace engine
