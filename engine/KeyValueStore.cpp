/*
 * Builds the typed reads on the virtual Get, keeps the durability state with its listener, and
 * holds the pointer behind Prefs. The installed store is looked up on each Prefs call, so a
 * reference taken earlier still means the old store after SetPrefs.
 */
#include "engine/KeyValueStore.h"

#include "engine/Log.h"
#include "engine/MemoryStore.h"

namespace engine {
namespace {

template <typename T>
std::optional<T> TypedGet(const KeyValueStore& store, std::string_view key) {
  std::optional<StoredValue> v = store.Get(key);
  if (!v) return std::nullopt;
  // get_if gives null on another type and nothing is converted: a stored float 1.0 reads as
  // nullopt through TryGetInt.
  if (T* typed = std::get_if<T>(&*v)) return std::move(*typed);
  return std::nullopt;
}

KeyValueStore* g_installed = nullptr;

KeyValueStore& Fallback() {
  static MemoryStore fallback;
  static bool announced = false;
  if (!announced) {
    announced = true;
    Log(LogLevel::Warning, "store: no persistent store installed; player data stays in memory");
  }
  return fallback;
}

}  // namespace

std::optional<std::int32_t> KeyValueStore::TryGetInt(std::string_view key) const {
  return TypedGet<std::int32_t>(*this, key);
}
std::optional<float> KeyValueStore::TryGetFloat(std::string_view key) const {
  return TypedGet<float>(*this, key);
}
std::optional<std::string> KeyValueStore::TryGetString(std::string_view key) const {
  return TypedGet<std::string>(*this, key);
}

void KeyValueStore::SetDurabilityListener(DurabilityListener listener) {
  durabilityListener_ = std::move(listener);
  if (!durable_ && durabilityListener_) durabilityListener_(false);
}

void KeyValueStore::SetDurable(bool durable) {
  if (durable == durable_) return;
  // Stored before the call, so a listener that asks IsDurable() gets the new state.
  durable_ = durable;
  if (durabilityListener_) durabilityListener_(durable);
}

KeyValueStore& Prefs() { return g_installed ? *g_installed : Fallback(); }

void SetPrefs(KeyValueStore* store) { g_installed = store; }

}  // namespace engine
