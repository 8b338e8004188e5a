// The store under the browser build: changes go out in one batch per flush, a failed batch is
// written again with the newest values, and durability follows the back end's answers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/BatchedStore.h"

namespace {

using platform::BatchedStore;
using engine::StoredValue;

class BatchedStoreTest : public ::testing::Test {
 protected:
  BatchedStore store{[this](const BatchedStore::Batch& b) { sent.push_back(b); }};
  std::vector<BatchedStore::Batch> sent;

  // The batch as "key=value" texts ("key=-" for a deletion), in key order.
  static std::vector<std::string> Texts(const BatchedStore::Batch& b) {
    std::vector<std::string> out;
    for (const auto& c : b.changes) {
      std::string v = "-";
      if (c.value) {
        if (auto* i = std::get_if<std::int32_t>(&*c.value)) v = std::to_string(*i);
        else if (auto* f = std::get_if<float>(&*c.value)) v = std::to_string(*f) + "f";
        else v = "'" + std::get<std::string>(*c.value) + "'";
      }
      out.push_back(c.key + "=" + v);
    }
    return out;
  }
};

TEST_F(BatchedStoreTest, AFrameOfChangesIsOneBatchOfTheirLastValues) {
  store.Load({{"KEY_COIN", 300}, {"KEY_OLD", std::string("x")}});
  EXPECT_EQ(store.Flush(), 0u) << "loading is not a change";
  EXPECT_EQ(store.GetInt("KEY_COIN"), 300);

  store.SetInt("KEY_COIN", 310);
  store.SetInt("KEY_COIN", 320);
  store.SetFloat("KEY_VOLUME", 0.5f);
  store.SetString("KEY_COIN", "now a string");  // a key may change its type
  store.Delete("KEY_OLD");
  store.Delete("KEY_NEVER_THERE");  // nothing to delete, nothing to send
  const uint64_t id = store.Flush();
  ASSERT_NE(id, 0u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].clearFirst);
  EXPECT_EQ(Texts(sent[0]), (std::vector<std::string>{"KEY_COIN='now a string'", "KEY_OLD=-", "KEY_VOLUME=0.500000f"}));
  EXPECT_FALSE(store.Settled());
  EXPECT_EQ(store.Flush(), 0u) << "an unchanged frame sends nothing";
  store.Committed(id);
  EXPECT_TRUE(store.Settled());
  EXPECT_TRUE(store.IsDurable());
  EXPECT_FALSE(store.Has("KEY_OLD"));
}

TEST_F(BatchedStoreTest, DeleteAllClearsFirstAndKeepsTheWritesAfterIt) {
  store.Load({{"A", 1}, {"B", 2}});
  store.SetInt("A", 5);
  store.DeleteAll();
  store.SetInt("C", 3);
  store.Flush();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].clearFirst);
  EXPECT_EQ(Texts(sent[0]), (std::vector<std::string>{"C=3"}));
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(BatchedStoreTest, AFailedBatchIsWrittenAgainWithTheNewestValuesAndDurabilityFollows) {
  std::vector<bool> heard;
  store.SetDurabilityListener([&](bool durable) { heard.push_back(durable); });
  store.SetInt("KEY_LEVEL", 4);
  store.SetInt("KEY_COIN", 300);
  const uint64_t first = store.Flush();
  store.SetInt("KEY_LEVEL", 5);
  const uint64_t second = store.Flush();
  // The later batch lands, the earlier one fails: a retry must not bring back level 4.
  store.Committed(second);
  store.Failed(first);
  EXPECT_FALSE(store.IsDurable());
  EXPECT_EQ(heard, std::vector<bool>{false});
  const uint64_t retry = store.Flush();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Texts(sent[2]), (std::vector<std::string>{"KEY_COIN=300", "KEY_LEVEL=5"}));
  store.Failed(retry);  // still failing: no second notice
  EXPECT_EQ(heard, std::vector<bool>{false});
  store.Committed(store.Flush());
  EXPECT_TRUE(store.IsDurable());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(store.Settled());
  store.Committed(first);  // an unknown or repeated answer changes nothing
  EXPECT_TRUE(store.IsDurable());
}

TEST_F(BatchedStoreTest, AFailedClearRewritesEverythingTheMemoryHolds) {
  store.Load({{"A", 1}});
  store.DeleteAll();
  store.SetInt("B", 2);
  const uint64_t id = store.Flush();
  store.SetInt("C", 3);
  store.Failed(id);
  store.Flush();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[1].clearFirst);
  EXPECT_EQ(Texts(sent[1]), (std::vector<std::string>{"B=2", "C=3"}));
}

}  // namespace
