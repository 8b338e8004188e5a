/*
 * Loads a JSON file of defaults into a flat map of dotted keys, lays a user's JSON over it key by
 * key, and hands out typed values. Text goes through ClampHugeNumbers and Parse; defaults are then
 * flattened into values_, while user objects are walked against that map. So defaults must be
 * loaded first, and bounds registered before the user text they should check. Faults in the
 * defaults throw SettingsError, while faults in the user text are logged and collected.
 * AppSettings and LoadAppSettings share one process-wide instance held by Global.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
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

// The integer test must come before the number test, because is_number is also true for integers;
// swapped, 5 would count as kNumber and a setting of 5 would accept 2.5.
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

// An integer fits a kNumber setting, but 2.0 does not fit a kInteger one: the parser stores it as
// floating point.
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

// JSON allows numbers of any size, but the parser refuses one beyond a double's range and
// stops there, which would throw the whole file away for one value. Such a number is read as
// the largest double of its sign instead, so the check of its own setting refuses just that
// key. Strings and comments are skipped as the parser reads them.
std::string ClampHugeNumbers(std::string_view text) {
  // 17 significant digits are enough for the text to read back as exactly the same double; fewer
  // could round up past the limit and be refused again.
  static const std::string kLargest = [] {
    std::ostringstream out;
    out.precision(17);
    out << std::numeric_limits<double>::max();
    return out.str();
  }();
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '"') {
      size_t j = i + 1;
      while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      // An unclosed string leaves j at n, or at n + 1 after a final backslash. The min keeps the
      // copy inside the text, and the parser then reports the fault.
      j = std::min(j + 1, n);
      out.append(text.substr(i, j - i));
      i = j;
    } else if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
      const bool line = text[i + 1] == '/';
      // Comments are copied whole, with their terminator, so a quote or digit inside one is not
      // taken for a string or number. An unclosed comment runs to the end of the text.
      size_t j = text.find(line ? "\n" : "*/", i + 2);
      j = j == std::string_view::npos ? n : j + (line ? 1 : 2);
      out.append(text.substr(i, j - i));
      i = j;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t j = i + 1;
      while (j < n && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.' ||
                       text[j] == 'e' || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
        ++j;
      const std::string number(text.substr(i, j - i));
      const double v = std::strtod(number.c_str(), nullptr);
      // Only overflow is replaced: 1e999 becomes about 1.8e308 and -1e999 its negative. A tiny
      // number such as 1e-999 does not become infinite and is copied as written.
      if (std::isinf(v)) {
        out += v < 0 ? "-" + kLargest : kLargest;
      } else {
        out += number;
      }
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

json Parse(std::string_view text, const std::string& origin) {
  try {
    // Comments are allowed: the user file is edited by hand.
    const std::string clamped = ClampHugeNumbers(text);
    // The null is the unused parser callback. The first true makes bad input throw, which the
    // catch below turns into a SettingsError; the second skips comments.
    return json::parse(clamped.begin(), clamped.end(), nullptr, true, true);
  } catch (const json::exception& e) {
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

// The user's file, or why it is not read. Only a regular file is opened (a pipe would block
// the start), and no more than the cap is read, should it grow meanwhile.
std::optional<std::string> ReadUserFile(const std::string& file, std::string& whyNot) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file is accepted and a link to a device
  // is refused below.
  const fs::file_status status = fs::status(file, ec);
  if (ec) {
    whyNot = "cannot read the file (" + ec.message() + ")";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    whyNot = "not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxUserSettingsBytes) {
    whyNot = ec ? "cannot read the file (" + ec.message() + ")"
                : "larger than " + std::to_string(kMaxUserSettingsBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    whyNot = "cannot read the file";
    return std::nullopt;
  }
  // One byte beyond the cap is asked for, so a file that grew after the size check shows itself:
  // 1048577 bytes read means too large, 1048576 is still accepted.
  std::string text(kMaxUserSettingsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail on the stream, which is the normal case here.
  // Only bad means a read error, and gcount then gives the true length.
  if (in.bad()) {
    whyNot = "cannot read the file";
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxUserSettingsBytes) {
    whyNot = "larger than " + std::to_string(kMaxUserSettingsBytes) + " bytes";
    return std::nullopt;
  }
  return text;
}

// The value fits the type the game reads it as: GetInt returns an int, GetFloat a float.
bool InRangeOfType(Kind kind, const json& v) {
  if (kind == Kind::kInteger) {
    // Unsigned values are compared as unsigned first. Read as int64, 18446744073709551615 would
    // become -1 and pass the range check; here it is refused, as is 3000000000.
    if (v.is_number_unsigned()) {
      return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    const std::int64_t i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
  }
  if (kind == Kind::kNumber) {
    const double d = v.get<double>();
    // This is where a clamped number is refused: 1e999 arrives as about 1.8e308, which is finite
    // but above the float limit of about 3.4e38.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
  }
  return true;
}

const char* RangeOfTypeText(Kind kind) {
  return kind == Kind::kInteger ? "a 32-bit integer" : "a number within the range of a float";
}

// With the stream's default of 6 digits a bound of 1048576 would be shown as 1.04858e+06; 15
// digits keep it readable.
std::string BoundText(const SettingBound& b) {
  std::ostringstream out;
  out.precision(15);
  out << "from " << b.min << " to " << b.max;
  return out.str();
}

// Turns {"a": {"b": 5}} into the key "a.b" with value 5. Lists are stored whole, an empty object
// adds no key, and if nested and dotted spellings give the same key, the one visited last stays.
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

// Built from the assets root at the time of the call, so SetAssetsRoot has to run before the
// settings are first loaded.
std::string ShippedSettingsFile() {
  return (std::filesystem::path(AssetsRoot()) / kSettingsFileName).string();
}

}  // namespace

// No bounds are registered on the new object, so user values are checked here only for their type
// and its range. A fault in the shipped file throws out of this call.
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
  // Parsing and flattening are finished by now, so a throw above leaves the previous settings
  // untouched. Bounds are kept across a reload.
  values_.clear();
  problems_.clear();
  shippedFile_ = origin;
  for (auto& [key, value] : flat) values_[key] = Entry{std::move(value), origin};
}

std::vector<std::string> Settings::ApplyUserFile(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::string whyNot;
  std::optional<std::string> text = ReadUserFile(file, whyNot);
  if (!text) {
    const std::string msg = file + ": " + whyNot + "; using the shipped settings";
    Log(LogLevel::Warning, "settings: %s", msg.c_str());
    problems_.push_back(msg);
    return {msg};
  }
  return ApplyUserText(*text, file);
}

// Returns the problems of this call only, while problems_ gathers them over calls until the
// defaults are loaded again. The catch is for text that does not parse; refused keys are handled
// inside ApplyObject.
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

// A known key is looked up before the value's shape is considered, so a setting shipped as null
// can take an object whole. Otherwise, with "a.b" known, {"a": {"b": 1}} descends into "a", {"a":
// 1} is reported as needing an object, and any other name is unknown.
void Settings::ApplyObject(const json& object, const std::string& prefix, const std::string& origin,
                           std::vector<std::string>& problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    if (values_.find(key) != values_.end()) {
      // Caught for each key, so one refused value does not stop the keys after it or undo those
      // already applied.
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

// Keys are sorted, so the first one not below "ads." starts with it if any key does. The added dot
// keeps "ad" from matching "ads.x".
bool Settings::IsPrefixOfKey(const std::string& prefix) const {
  const std::string dotted = prefix + ".";
  auto it = values_.lower_bound(dotted);
  return it != values_.end() && it->first.compare(0, dotted.size(), dotted) == 0;
}

// Every check comes before the assignment at the end, so a throw leaves the old value and origin
// in place.
void Settings::Override(std::string_view key, const json& value, const std::string& origin) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    throw SettingsError(origin + ": unknown setting \"" + std::string(key) + "\"");
  }
  const Kind kind = KindOf(it->second.value);
  if (!Fits(kind, value)) throw SettingsError(MustBe(origin, key, KindText(kind)));
  if (!InRangeOfType(kind, value)) throw SettingsError(MustBe(origin, key, RangeOfTypeText(kind)));
  if (auto b = bounds_.find(key); b != bounds_.end() && value.is_number()) {
    const double v = value.get<double>();
    // Both ends are allowed. The test is negated so that NaN, for which each comparison is false,
    // is refused too.
    if (!(v >= b->second.min && v <= b->second.max)) {
      throw SettingsError(MustBe(origin, key, BoundText(b->second).c_str()));
    }
  }
  it->second = Entry{value, origin};
}

// Replaces an earlier bound for the same key. Values already held are not checked again, so a
// bound only affects overrides made after it.
void Settings::Bound(const SettingBound& bound) { bounds_[bound.key] = bound; }

bool Settings::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

// The reference points into values_ and ends with the next LoadDefaults, which clears the map;
// GetJson and OriginOf pass on such references.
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

// Checks the range again because shipped values are stored without passing through Override.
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

// Whole numbers are accepted as well, so a setting written as 5 reads as 5.0.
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

// If loading throws, the stored optional stays empty and the next call tries again. Once filled,
// it is not reloaded here, even if the assets root changes.
Settings& AppSettings() {
  std::optional<Settings>& settings = Global();
  if (!settings) {
    Settings loaded;
    loaded.LoadDefaults(ShippedSettingsFile());
    settings = std::move(loaded);
  }
  return *settings;
}

std::vector<std::string> LoadAppSettings(const std::string& userFile,
                                         const std::vector<SettingBound>& bounds) {
  Settings loaded;
  loaded.LoadDefaults(ShippedSettingsFile());
  for (const SettingBound& b : bounds) loaded.Bound(b);
  std::vector<std::string> problems = loaded.ApplyUserFile(userFile);
  // Assigned last, so a throw from the shipped file keeps the settings in force. A reference from
  // AppSettings stays valid and sees the new values, but references from GetJson or OriginOf do
  // not survive.
  Global() = std::move(loaded);
  return problems;
}

}  // namespace engine
