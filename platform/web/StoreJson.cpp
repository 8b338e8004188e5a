/*
 * Turns a batch into JSON text for the page and the page's JSON text back into entries. Each value
 * travels with a type tag, because a JSON number alone does not tell an int from a float. Decoding
 * checks every entry by itself, so one bad entry does not cost the others.
 */
#include "platform/web/StoreJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kInt = "i";
constexpr const char* kFloat = "f";
constexpr const char* kString = "s";
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// The JSON library would write a NaN or an infinity as null, which FloatFromJson rejects, so these
// go out as strings.
json FloatToJson(float v) {
  if (std::isnan(v)) return kNaN;
  if (std::isinf(v)) return v > 0 ? kInfinity : kMinusInfinity;
  return v;
}

std::optional<float> FloatFromJson(const json& v) {
  // Whole numbers count too: JavaScript writes the float 2.0 as 2.
  if (v.is_number()) return v.get<float>();
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
  if (s == kInfinity) return std::numeric_limits<float>::infinity();
  if (s == kMinusInfinity) return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

json ChangeToJson(const BatchedStore::Change& c) {
  // The missing tag and value are what mark a deletion.
  if (!c.value) return json::array({c.key});
  if (const auto* i = std::get_if<std::int32_t>(&*c.value)) return json::array({c.key, kInt, *i});
  if (const auto* f = std::get_if<float>(&*c.value)) return json::array({c.key, kFloat, FloatToJson(*f)});
  return json::array({c.key, kString, std::get<std::string>(*c.value)});
}

}  // namespace

std::string EncodeStoreBatch(const BatchedStore::Batch& batch) {
  json changes = json::array();
  for (const auto& c : batch.changes) changes.push_back(ChangeToJson(c));
  const json out = {{"clear", batch.clearFirst}, {"changes", std::move(changes)}};
  // Without the replace handler, dump throws on text that is not valid UTF-8.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::vector<engine::StoredEntry>> DecodeStoreEntries(const std::string& text,
                                                                   std::vector<std::string>* skipped) {
  // With exceptions off, malformed text gives a discarded value, which is no array and so ends as
  // nullopt, like null.
  const json loaded = json::parse(text, nullptr, false);
  if (!loaded.is_array()) return std::nullopt;
  std::vector<engine::StoredEntry> entries;
  for (const json& e : loaded) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) {
      // No key can be relied on here, so the whole entry is reported as text.
      if (skipped) skipped->push_back(e.dump(-1, ' ', false, json::error_handler_t::replace));
      continue;
    }
    const std::string key = e[0], type = e[1];
    const json& v = e[2];
    std::optional<engine::StoredValue> value;
    // The range is checked before the conversion, which would narrow silently: 2147483647 is read,
    // 2147483648 is skipped.
    if (type == kInt && v.is_number_integer() && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
      value = v.get<std::int32_t>();
    } else if (type == kFloat) {
      if (auto f = FloatFromJson(v)) value = *f;
    } else if (type == kString && v.is_string()) {
      value = v.get<std::string>();
    }
    if (value) entries.push_back({key, std::move(*value)});
    else if (skipped) skipped->push_back(key);
  }
  return entries;
}

}  // namespace platform
