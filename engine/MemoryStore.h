#pragma once
// A KeyValueStore held in memory only: for tests of game code, and as the read cache of the
// durable store.
#include <functional>
#include <map>

#include "engine/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  void Set(std::string_view key, StoredValue value) override;
  std::optional<StoredValue> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<StoredEntry> Entries() const override;

  std::size_t Size() const { return values_.size(); }

 private:
  std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace engine
