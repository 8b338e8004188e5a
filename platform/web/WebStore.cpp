#include "platform/web/WebStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/Log.h"
#include "platform/web/StoreJson.h"

namespace platform {
namespace {

// The entries page/store.js read at start-up (see StoreJson.h); null when the database could
// not be opened.
EM_JS(char*, zandrel_store_loaded_entries, (), {
  return allocateUTF8(JSON.stringify(Module.zandrelStore.takeLoaded()));
});

EM_JS(void, zandrel_store_write, (double id, const char* batch), {
  Module.zandrelStore.write(id, UTF8ToString(batch));
});

void Write(const BatchedStore::Batch& batch) {
  zandrel_store_write(static_cast<double>(batch.id), EncodeStoreBatch(batch).c_str());
}

}  // namespace

WebStore::WebStore() : store_(&Write) {}

std::unique_ptr<WebStore> WebStore::Open() {
  std::unique_ptr<WebStore> web(new WebStore());
  char* text = zandrel_store_loaded_entries();
  std::vector<std::string> skipped;
  const auto entries = DecodeStoreEntries(text, &skipped);
  std::free(text);
  if (!entries) {
    // Every write will fail and be retried; the player hears that progress is not kept.
    engine::Log(engine::LogLevel::Error, "Store: the browser's database cannot be opened; progress is not kept");
    return web;
  }
  for (const std::string& key : skipped)
    engine::Log(engine::LogLevel::Warning, "Store: skipping the unreadable entry %s", key.c_str());
  web->store_.Load(*entries);
  engine::Log(engine::LogLevel::Info, "Store: %zu entries from the browser's database", entries->size());
  return web;
}

}  // namespace platform
