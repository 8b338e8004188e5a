/*
 * Keeps the newest values in cache_ and notes in pending_ only which keys changed, so reads never
 * wait for the back end. Flush looks up those keys' values, keeps the batch in inflight_ and
 * passes it to the writer. Committed then forgets the batch, while Failed puts its keys back into
 * pending_ for a later Flush.
 */
#include "platform/web/BatchedStore.h"

namespace platform {

void BatchedStore::Load(const std::vector<engine::StoredEntry>& entries) {
  for (const auto& e : entries) cache_.Set(e.key, e.value);
}

void BatchedStore::Set(std::string_view key, engine::StoredValue value) {
  cache_.Set(key, std::move(value));
  pending_.insert_or_assign(std::string(key), true);
}

std::optional<engine::StoredValue> BatchedStore::Get(std::string_view key) const { return cache_.Get(key); }

bool BatchedStore::Has(std::string_view key) const { return cache_.Has(key); }

void BatchedStore::Delete(std::string_view key) {
  // Deleting an unknown key with nothing pending changes nothing, so it must not cause a batch.
  if (!cache_.Has(key) && !pendingClear_ && pending_.find(key) == pending_.end()) return;
  cache_.Delete(key);
  pending_.insert_or_assign(std::string(key), true);
}

void BatchedStore::DeleteAll() {
  cache_.DeleteAll();
  // The clear covers every change noted so far; keys set after it are noted anew and written after
  // the clear.
  pending_.clear();
  pendingClear_ = true;
}

std::vector<engine::StoredEntry> BatchedStore::Entries() const { return cache_.Entries(); }

uint64_t BatchedStore::Flush() {
  if (pending_.empty() && !pendingClear_) return 0;
  Batch batch;
  batch.id = nextId_++;
  batch.clearFirst = pendingClear_;
  batch.changes.reserve(pending_.size());
  // Set(A, 1) followed by Set(A, 2) sends one change holding 2; a key gone from the cache sends no
  // value.
  for (const auto& [key, unused] : pending_) batch.changes.push_back({key, cache_.Get(key)});
  pending_.clear();
  pendingClear_ = false;
  const Batch& sent = inflight_.emplace(batch.id, std::move(batch)).first->second;
  writer_(sent);
  return sent.id;
}

void BatchedStore::Committed(uint64_t id) {
  if (inflight_.erase(id) == 0) return;
  if (!IsDurable()) SetDurable(true);
}

void BatchedStore::Failed(uint64_t id) {
  auto it = inflight_.find(id);
  if (it == inflight_.end()) return;
  if (it->second.clearFirst) {
    // The clear did not happen: only a full rewrite brings the back end to the memory copy.
    pendingClear_ = true;
    pending_.clear();
    for (const auto& e : cache_.Entries()) pending_.insert_or_assign(e.key, true);
  } else {
    for (const Change& c : it->second.changes) pending_.insert_or_assign(c.key, true);
  }
  inflight_.erase(it);
  if (IsDurable()) SetDurable(false);
}

}  // namespace platform
