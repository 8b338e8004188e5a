// zandrel: the puzzle collection in a window, or headless under the automation protocol.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/AssetsLocation.h"

#ifndef ZANDREL_VERSION
#define ZANDREL_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::AppOptions options;
  if (auto error = app::ParseAppOptions(args, options)) {
    std::fprintf(stderr, "zandrel: %s\n%s", error->c_str(), app::AppUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::AppUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zandrel %s\n", ZANDREL_VERSION);
    return 0;
  }
  // Whatever escapes is still one clear line and a failure code, never an abort.
  try {
    return app::RunApp(options, app::ProgramPath(argv[0]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zandrel: %s\n", e.what());
    return 1;
  }
}
