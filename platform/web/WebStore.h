#pragma once
// The player's store in the browser: a BatchedStore whose batches go to the page's IndexedDB
// database, one transaction with strict durability per batch (page/store.js). The page reads
// the database before the program starts, so the store opens with everything the player had.
#include <cstdint>
#include <memory>

#include "platform/web/BatchedStore.h"

namespace platform {

class WebStore {
 public:
  // Reads the entries the page loaded; when the page could not open its database the store
  // starts empty and not durable (the player hears that progress is not saved).
  static std::unique_ptr<WebStore> Open();

  engine::KeyValueStore& store() { return store_; }
  // Sends what the last frame (or command) changed as one transaction.
  void Flush() { store_.Flush(); }
  // The page's answers for transaction `id`.
  void Committed(uint64_t id) { store_.Committed(id); }
  void Failed(uint64_t id) { store_.Failed(id); }

 private:
  WebStore();
  BatchedStore store_;
};

}  // namespace platform
