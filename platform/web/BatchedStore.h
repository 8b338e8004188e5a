#pragma once
// A key-value store that answers from memory and hands its changes to a slower durable back
// end in batches: everything changed since the last batch goes out as one when Flush() is
// called (the browser host calls it at the end of every frame that changed something, and
// after every automation command). The back end reports each batch as committed or failed.
//
// A failed batch is not lost: its keys go out again with their current values in the next
// batch (the memory copy is always the newest state, so a retry can never put back an older
// value that a later batch already replaced), and the store reports itself not durable until
// a batch commits again. Plain C++: the browser binding lives in WebStore.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"

namespace platform {

class BatchedStore final : public engine::KeyValueStore {
 public:
  struct Change {
    std::string key;
    std::optional<engine::StoredValue> value;  // none: the key was deleted
  };
  struct Batch {
    uint64_t id = 0;
    bool clearFirst = false;  // every key goes before the changes are written
    std::vector<Change> changes;
  };
  // Starts writing `batch`; the back end later calls Committed or Failed with its id.
  using Writer = std::function<void(const Batch& batch)>;

  explicit BatchedStore(Writer writer) : writer_(std::move(writer)) {}

  // The content the back end already holds (read at start-up); sends nothing.
  void Load(const std::vector<engine::StoredEntry>& entries);

  void Set(std::string_view key, engine::StoredValue value) override;
  std::optional<engine::StoredValue> Get(std::string_view key) const override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<engine::StoredEntry> Entries() const override;

  // Hands every change since the last batch to the writer as one batch. Returns its id, or
  // 0 when nothing changed.
  uint64_t Flush();
  void Committed(uint64_t id);
  void Failed(uint64_t id);

  // Nothing waits to be written and no batch is on its way.
  bool Settled() const { return pending_.empty() && !pendingClear_ && inflight_.empty(); }
  size_t batchesInFlight() const { return inflight_.size(); }

 private:
  Writer writer_;
  engine::MemoryStore cache_;
  // Changed keys since the last batch: the value is read from the cache when the batch goes.
  std::map<std::string, bool, std::less<>> pending_;
  bool pendingClear_ = false;
  std::map<uint64_t, Batch> inflight_;
  uint64_t nextId_ = 1;
};

}  // namespace platform
