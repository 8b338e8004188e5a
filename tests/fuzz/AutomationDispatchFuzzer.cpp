// The automation commands against the running game: every input is a script, one command per
// line, played on a fresh game (an empty in-memory store, the virtual clock at a fixed day) as
// the headless program would. Each command must get one answer of valid JSON.
//
// The host runs a few frames per command at most and writes no files (a screenshot draws the
// frame and reports that nothing was written), so that an input cannot turn into minutes of
// frames or litter the disk; the limits of the commands themselves are checked in full.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FreshProcess.h"
#include "app/GameStartup.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Settings.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr int kScreenWidth = 108;
constexpr int kScreenHeight = 192;
constexpr int kFramesPerCommand = 20;
constexpr int kFramesPerInput = 600;

class BoundedHost final : public platform::Host {
 public:
  explicit BoundedHost(platform::HeadlessHost& inner) : inner_(inner) {}
  void StartInput() { framesLeft_ = kFramesPerInput; }

  void Step(int frames) override {
    const int n = std::min({frames, kFramesPerCommand, framesLeft_});
    framesLeft_ -= std::max(n, 0);
    inner_.Step(n);
  }
  bool Screenshot(const std::string&) override {
    inner_.DrawFrame();
    return false;
  }
  engine::Renderer& renderer() override { return inner_.renderer(); }
  engine::Audio& audio() override { return inner_.audio(); }
  int screenWidth() const override { return inner_.screenWidth(); }
  int screenHeight() const override { return inner_.screenHeight(); }

 private:
  platform::HeadlessHost& inner_;
  int framesLeft_ = 0;
};

struct Fixture {
  engine::MemoryStore store;
  std::unique_ptr<platform::HeadlessHost> headless;
  std::unique_ptr<BoundedHost> host;
  std::string dataDir;
};

Fixture& Game() {
  static Fixture* fixture = [] {
    auto* f = new Fixture;
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    f->dataDir = pattern;
    std::atexit([] { std::filesystem::remove_all(Game().dataDir); });
    platform::HeadlessOptions o;
    o.width = kScreenWidth;
    o.height = kScreenHeight;
    f->headless = platform::HeadlessHost::Create(o);
    if (!f->headless) std::abort();
    f->host = std::make_unique<BoundedHost>(*f->headless);
    return f;
  }();
  return *fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& f = Game();
  test::ResetGameProcess(f.store);
  engine::E().canvas().SetScreenSize(kScreenWidth, kScreenHeight);
  f.host->StartInput();
  platform::AutomationDriver driver(*f.host);
  app::StartGame(*f.host, f.dataDir, &driver);

  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty() && !driver.quitRequested()) {
    const size_t end = std::min(script.find('\n'), script.size());
    const std::string line(script.substr(0, end));
    script.remove_prefix(std::min(end + 1, script.size()));
    if (platform::SplitCommand(line).empty()) continue;
    const std::string answer = platform::AutomationDriver::AnswerLine(driver.Execute(line));
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok")) std::abort();
  }
  app::StopGame();
  return 0;
}
