/*
 * Keeps the entries in a sorted map, which gives Entries its key order without a sort. The map's
 * transparent comparator lets lookups use the string_view directly, so Set builds a key string
 * only for a new key.
 */
#include "engine/MemoryStore.h"

namespace engine {

void MemoryStore::Set(std::string_view key, StoredValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

std::optional<StoredValue> MemoryStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // A copy, so the caller's value is unaffected by a later Set or Delete.
  return it->second;
}

bool MemoryStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

std::vector<StoredEntry> MemoryStore::Entries() const {
  std::vector<StoredEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace engine
