// The driver in-process: what it answers about values a script did not write through it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using nlohmann::json;

class AutomationAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::E().Reset();
    engine::SetPrefs(&store_);
    platform::HeadlessOptions o;
    o.width = 64;
    o.height = 64;
    host_ = platform::HeadlessHost::Create(o);
    ASSERT_NE(host_, nullptr);
    driver_ = std::make_unique<platform::AutomationDriver>(*host_);
  }
  void TearDown() override {
    driver_.reset();
    host_.reset();
    engine::SetPrefs(nullptr);
    engine::E().Reset();
  }

  // The line the program writes for `command`, parsed back as strict JSON.
  json Answer(const std::string& command) {
    return json::parse(platform::AutomationDriver::AnswerLine(driver_->Execute(command)));
  }

  engine::MemoryStore store_;
  std::unique_ptr<platform::HeadlessHost> host_;
  std::unique_ptr<platform::AutomationDriver> driver_;
};

TEST_F(AutomationAnswer, StoredTextThatIsNotUtf8IsReportedWithReplacementCharacters) {
  // Written by another program, or by an older build that let anything through.
  store_.SetString("NAME", "ab\xff" "c");
  store_.SetString("KEY_\xc3", "x");
  store_.SetInt("KEY_GOODS_COIN", 5);
  const json kv = Answer("kv");
  EXPECT_EQ(kv["ok"], true);
  EXPECT_EQ(kv["NAME"], "ab\xEF\xBF\xBD" "c");
  EXPECT_EQ(kv["KEY_\xEF\xBF\xBD"], "x");
  EXPECT_EQ(kv["KEY_GOODS_COIN"], 5);
}

TEST_F(AutomationAnswer, AHandlerThatFailsInAnyWayIsAnErrorAnswer) {
  driver_->Register("throws-number", [](const platform::AutomationArgs&) -> json { throw 42; });
  driver_->Register("throws-runtime", [](const platform::AutomationArgs&) -> json {
    throw std::out_of_range("index \xff");
  });
  for (const char* command : {"throws-number", "throws-runtime"}) {
    const json answer = Answer(command);
    EXPECT_EQ(answer["ok"], false) << command;
    EXPECT_NE(answer["error"].get<std::string>().find("internal error"), std::string::npos) << command;
  }
}

}  // namespace
