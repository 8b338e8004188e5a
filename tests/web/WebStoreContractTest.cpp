// The store's contract, held by the browser's store: typed values, a key that changes its
// type, deletions, hostile keys and values, all across a "reload". The page's database is
// modelled by what page.js does with the text it is given (clear, put, delete by key, and
// the entries list it hands back at start-up), so the real encoding runs both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/web/BatchedStore.h"
#include "platform/web/StoreJson.h"

namespace {

using nlohmann::json;
using platform::BatchedStore;

// The object store of page.js: key -> {t, v}.
class PageDatabase {
 public:
  // Clears before it applies the changes, so writes that share a batch with a clear survive it. A
  // change holding only a key is a deletion; otherwise it is key, type tag and value, such as
  // ["A","i",1].
  void Apply(const std::string& text) {
    const json batch = json::parse(text);
    if (batch["clear"]) rows_.clear();
    for (const json& c : batch["changes"]) {
      if (c.size() == 1) rows_.erase(c[0].get<std::string>());
      else rows_[c[0].get<std::string>()] = {c[1], c[2]};
    }
  }
  // Hands back the same three-part form that Apply takes for a write, so what one page saved is
  // what the next one decodes.
  std::string Entries() const {
    json out = json::array();
    for (const auto& [key, row] : rows_) out.push_back({key, row[0], row[1]});
    return out.dump();
  }

 private:
  std::map<std::string, json> rows_;
};

// A store on the page's database; every batch commits at once.
class PageStore {
 public:
  // Keeps a reference to `db`, which must outlive this object because the destructor still writes
  // to it. The callback only notes the batch id; Frame acknowledges it later.
  explicit PageStore(PageDatabase& db)
      : store([&db, this](const BatchedStore::Batch& b) {
          db.Apply(platform::EncodeStoreBatch(b));
          committed.push_back(b.id);
        }) {
    auto entries = platform::DecodeStoreEntries(db.Entries());
    EXPECT_TRUE(entries.has_value());
    store.Load(*entries);
  }
  // Saves what is still pending, so closing a scope in the tests acts as leaving the page.
  ~PageStore() { Frame(); }
  void Frame() {
    store.Flush();
    // Acknowledged only after Flush has returned, so the store never hears an answer while it is
    // still sending.
    for (uint64_t id : committed) store.Committed(id);
    committed.clear();
  }
  BatchedStore store;
  std::vector<uint64_t> committed;
};

// Each text serves as both key and value, so they must stay distinct from one another and from the
// key "after", or the entry count in the round-trip test would be off. The text with a nul passes
// its length, 3 + 1 + 6 = 10, since it would otherwise end at the nul.
const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts = {
      "", "'", "\"", "\\", "[\"KEY\",\"i\",1]", "%_*?[]", std::string("nul\0inside", 10),
      "\xF0\x9F\x8E\xB1 b\xC3\xA4lle \xE7\x90\x83", std::string(5000, 'x'),
  };
  return texts;
}

TEST(WebStoreContract, KeepsEveryTypedValueAcrossAReload) {
  PageDatabase db;
  {
    PageStore page(db);
    auto& s = page.store;
    s.SetInt("KEY_GOODS_COIN", 300);
    s.SetInt("min", std::numeric_limits<std::int32_t>::min());
    s.SetInt("max", std::numeric_limits<std::int32_t>::max());
    s.SetFloat("volume", 0.1f);
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("inf", -std::numeric_limits<float>::infinity());
    s.SetString("KEY_LOGIN_DAYS", "738885,738886");
    s.SetString("empty", "");
    page.Frame();
    // Saved as an integer in a frame of its own, so the later string has to replace a row already
    // in the database, type tag included.
    s.SetInt("changes type", 1);
    page.Frame();
    s.SetString("changes type", "now a string");
    s.SetInt("deleted", 7);
    page.Frame();
    // The row was saved by the frame before; this deletion goes out with the flush in the
    // destructor.
    s.Delete("deleted");
  }
  PageStore page(db);
  const auto& s = page.store;
  EXPECT_EQ(s.TryGetInt("KEY_GOODS_COIN"), 300);
  EXPECT_EQ(s.TryGetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.TryGetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s.TryGetFloat("volume"), 0.1f);
  EXPECT_EQ(s.TryGetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // NaN equals nothing, itself included, so it is checked for presence and then with isnan. JSON
  // has no number for it or for infinity, so the encoding has to carry both some other way.
  ASSERT_TRUE(s.TryGetFloat("nan").has_value());
  EXPECT_TRUE(std::isnan(*s.TryGetFloat("nan")));
  EXPECT_EQ(s.TryGetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.TryGetString("KEY_LOGIN_DAYS"), "738885,738886");
  EXPECT_EQ(s.TryGetString("empty"), "");
  EXPECT_EQ(s.TryGetString("changes type"), "now a string");
  // A read with the wrong type gives no value rather than a converted one.
  EXPECT_FALSE(s.TryGetInt("changes type").has_value());
  EXPECT_FALSE(s.Has("deleted"));
  // Eleven keys were written and one was deleted.
  EXPECT_EQ(s.Entries().size(), 10u);

  page.store.DeleteAll();
  page.Frame();
  EXPECT_TRUE(PageStore(db).store.Entries().empty());
}

TEST(WebStoreContract, HostileKeysAndValuesRoundTrip) {
  PageDatabase db;
  {
    PageStore page(db);
    for (const std::string& text : HostileTexts()) page.store.SetString(text, text);
    page.store.SetInt("after", 1);
  }
  PageStore page(db);
  for (const std::string& text : HostileTexts()) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(page.store.TryGetString(text), text);
  }
  // The extra one is "after", written last to show that the store still takes writes after the
  // hostile ones.
  EXPECT_EQ(page.store.Entries().size(), HostileTexts().size() + 1);
}

TEST(WebStoreContract, BrokenTextSavesWithReplacementsAndUnreadableEntriesAreSkipped) {
  PageDatabase db;
  {
    PageStore page(db);
    page.store.SetString("bad", "a\xFF" "b");  // not UTF-8: the save must still happen
  }
  // The stray byte comes back as U+FFFD, three bytes in UTF-8. The literals are split because a
  // hex escape would otherwise take the "b" as another digit.
  EXPECT_EQ(PageStore(db).store.TryGetString("bad"), "a\xEF\xBF\xBD" "b");

  std::vector<std::string> skipped;
  // Only "ok" is kept. The other four fail one by one: 4294967296 is 2^32 and does not fit 32
  // bits, "x" is no known type, "junk" is not a list, and "soon" is no float.
  const auto entries = platform::DecodeStoreEntries(
      R"([["ok","i",1],["big","i",4294967296],["what","x",1],"junk",["f","f","soon"]])", &skipped);
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].key, "ok");
  EXPECT_EQ(skipped.size(), 4u);
  // Text that is not a list at all fails as a whole, unlike a list with bad entries in it.
  EXPECT_FALSE(platform::DecodeStoreEntries("null").has_value());
}

}  // namespace
