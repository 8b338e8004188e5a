// Shows the views showcase: `views_demo` opens a window; `views_demo --headless out.png
// [WxH]` draws one second of it headless and writes a screenshot.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/engine_views/ViewsTestScene.h"

int main(int argc, char** argv) {
  constexpr int kHeadlessFrames = 80;  // the looping burst has just gone off again
  engine::Node* root = engine::E().overlayRoot()->AddChild("Showcase");
  if (argc >= 3 && std::strcmp(argv[1], "--headless") == 0) {
    platform::HeadlessOptions o;
    if (argc >= 4 && !platform::ParseSize(argv[3], o.width, o.height)) {
      std::fprintf(stderr, "bad size %s\n", argv[3]);
      return 2;
    }
    auto host = platform::HeadlessHost::Create(o);
    if (!host) return 1;
    views_test::BuildShowcase(root);
    host->Step(kHeadlessFrames);
    return host->Screenshot(argv[2]) ? 0 : 1;
  }
  auto host = platform::DesktopHost::Create(platform::DesktopOptionsFromSettings());
  if (!host) return 1;
  views_test::BuildShowcase(root);
  return host->Run();
}
