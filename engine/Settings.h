#pragma once
// Deployment values (window sizes, ad timings, analytics keys, store links) live in settings,
// never in code. The shipped file assets/settings.json holds every setting with its default;
// a user file <data dir>/settings.json may override any of them, key by key.
//
// Keys are dotted paths ("ads.rewardedCountdownSeconds"); either file may nest objects or
// write dotted names directly. The shipped value fixes each setting's type: an integer, a
// number (written with a decimal point, e.g. 1.0; integers are accepted for it), a string,
// true/false, or a list. An override of another type is refused.
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr const char* kSettingsFileName = "settings.json";

// A user file larger than this is not read: settings are a few hundred bytes, and a file that
// never ends (a link to a device) must not be read until memory runs out.
inline constexpr std::size_t kMaxUserSettingsBytes = 1 << 20;

// A numeric setting whose sensible values are narrower than its type (a screen side in
// pixels): a user value outside [min, max] is refused like a value of the wrong type.
struct SettingBound {
  std::string key;
  double min;
  double max;
};

// A malformed setting: the message names the file and the key, e.g.
//   settings.json: "ads.rewardedCountdownSeconds" must be an integer
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // The shipped defaults, then the user's overrides (see the two calls below).
  static Settings Load(const std::string& shippedFile, const std::string& userFile);

  // Replaces every setting with the shipped file's. The shipped file is part of the build, so
  // any fault in it (missing, not JSON, not an object) throws SettingsError.
  void LoadDefaults(const std::string& file);
  void LoadDefaultsFromText(std::string_view json, const std::string& origin);

  // Refuses user values of `key` outside [min, max] from now on.
  void Bound(const SettingBound& bound);

  // Applies the user's file over the defaults. A missing file is no problem. A file that is
  // not JSON, or a value of the wrong type, out of its range or under an unknown key, must
  // not stop the game: each problem is written to standard error, kept in Problems() and
  // returned, and the file (or that one key) is ignored, so the shipped values stay in force.
  // Only a regular file of at most kMaxUserSettingsBytes is read (not a pipe or a device).
  std::vector<std::string> ApplyUserFile(const std::string& file);
  std::vector<std::string> ApplyUserText(std::string_view json, const std::string& origin);

  // One override of a known setting, checked like the user file's (type, the range of that
  // type, the bound); throws SettingsError.
  void Override(std::string_view key, const nlohmann::json& value, const std::string& origin);

  bool Has(std::string_view key) const;
  // The typed value of a setting. A key that does not exist, or a getter that does not fit
  // the setting's type, is a fault of the code or the shipped file: SettingsError.
  std::string GetString(std::string_view key) const;
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  const nlohmann::json& GetJson(std::string_view key) const;
  // Where the value of `key` came from: the shipped file or the user file.
  const std::string& OriginOf(std::string_view key) const;

  // Every setting key, sorted.
  std::vector<std::string> Keys() const;
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  struct Entry {
    nlohmann::json value;
    std::string origin;
  };
  const Entry& Find(std::string_view key) const;
  void ApplyObject(const nlohmann::json& object, const std::string& prefix,
                   const std::string& origin, std::vector<std::string>& problems);
  bool IsPrefixOfKey(const std::string& prefix) const;

  std::string shippedFile_;
  std::map<std::string, Entry, std::less<>> values_;
  std::map<std::string, SettingBound, std::less<>> bounds_;
  std::vector<std::string> problems_;
};

// The settings of this process. On first use they are the shipped defaults from the assets
// root; LoadAppSettings adds the user's file once the data folder is known.
Settings& AppSettings();
// Reloads the shipped defaults from the assets root and applies `userFile` (may be missing)
// under `bounds`. Returns the problems found in the user file (also written to standard error).
std::vector<std::string> LoadAppSettings(const std::string& userFile,
                                         const std::vector<SettingBound>& bounds = {});

}  // namespace engine
