// The main of a benchmark that runs the program itself: `--zandrel=PATH` picks the build to
// run (say an older one, for its figures next to this one's); every other argument goes to
// the benchmark library.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kZandrelFlag = "--zandrel=";

// Runs the registered benchmarks with `binary` set from --zandrel (left as it is without one).
inline int RunZandrelBenchmarks(int argc, char** argv, std::string& binary) {
  std::vector<char*> rest;
  const size_t flagLength = std::strlen(kZandrelFlag);
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], kZandrelFlag, flagLength) == 0) {
      binary = argv[i] + flagLength;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
