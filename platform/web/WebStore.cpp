#include "platform/web/WebStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// The value forms of the page's database: {"t":"i"|"f"|"s","v":...}.
constexpr const char* kInt = "i";
constexpr const char* kFloat = "f";
constexpr const char* kString = "s";

// The entries page/store.js read at start-up, as JSON: [[key, type, value], ...], or null
// when the database could not be opened.
EM_JS(char*, zandrel_store_loaded_entries, (), {
  const text = JSON.stringify(Module.zandrelStore.takeLoaded());
  return stringToNewUTF8(text);
});

EM_JS(void, zandrel_store_write, (double id, const char* batch), {
  Module.zandrelStore.write(id, UTF8ToString(batch));
});

json ChangeToJson(const BatchedStore::Change& c) {
  if (!c.value) return json::array({c.key});
  return std::visit(
      [&](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) return json::array({c.key, kInt, v});
        else if constexpr (std::is_same_v<T, float>) return json::array({c.key, kFloat, v});
        else return json::array({c.key, kString, v});
      },
      *c.value);
}

void Write(const BatchedStore::Batch& batch) {
  json changes = json::array();
  for (const auto& c : batch.changes) changes.push_back(ChangeToJson(c));
  const json out = {{"clear", batch.clearFirst}, {"changes", std::move(changes)}};
  zandrel_store_write(static_cast<double>(batch.id), out.dump().c_str());
}

}  // namespace

WebStore::WebStore() : store_(&Write) {}

std::unique_ptr<WebStore> WebStore::Open() {
  std::unique_ptr<WebStore> web(new WebStore());
  char* text = zandrel_store_loaded_entries();
  const json loaded = json::parse(text, nullptr, false);
  std::free(text);
  if (!loaded.is_array()) {
    engine::Log(engine::LogLevel::Error, "Store: the browser's database cannot be opened; progress is not kept");
    // Every write will fail and be retried; the store says so from the start.
    return web;
  }
  std::vector<engine::StoredEntry> entries;
  for (const json& e : loaded) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) continue;
    const std::string key = e[0], type = e[1];
    if (type == kInt && e[2].is_number_integer()) entries.push_back({key, e[2].get<std::int32_t>()});
    else if (type == kFloat && e[2].is_number()) entries.push_back({key, e[2].get<float>()});
    else if (type == kString && e[2].is_string()) entries.push_back({key, e[2].get<std::string>()});
    else engine::Log(engine::LogLevel::Warning, "Store: skipping the unreadable entry \"%s\"", key.c_str());
  }
  web->store_.Load(entries);
  engine::Log(engine::LogLevel::Info, "Store: %zu entries from the browser's database", entries.size());
  return web;
}

}  // namespace platform
