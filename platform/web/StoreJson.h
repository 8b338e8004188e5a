#pragma once
// The text form in which the web store and the page exchange the player's data: a batch of
// changes going to the page's database, and the entries the page read from it at start-up.
//
//   batch:   {"clear":false,"changes":[["KEY","i",5],["KEY","f",0.5],["KEY","s","text"],["GONE"]]}
//   entries: [["KEY","i",5],["KEY","f","NaN"],...]        (null: the database could not be read)
//
// Floats that JSON has no number for (NaN, the infinities) travel as the strings "NaN",
// "Infinity" and "-Infinity". Text that is not valid UTF-8 cannot be carried by the browser's
// strings; its bad bytes become U+FFFD rather than stopping the save.
#include <optional>
#include <string>
#include <vector>

#include "platform/web/BatchedStore.h"

namespace platform {

std::string EncodeStoreBatch(const BatchedStore::Batch& batch);

// Entries that cannot be read are left out and named in `skipped`; nullopt when `text` is not
// a list at all (the page had no database).
std::optional<std::vector<engine::StoredEntry>> DecodeStoreEntries(const std::string& text,
                                                                   std::vector<std::string>* skipped = nullptr);

}  // namespace platform
