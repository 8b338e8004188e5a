// zandrel: the puzzle collection in a window, or headless under the automation protocol.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"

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
  return app::RunApp(options);
}
