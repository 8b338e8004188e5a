#pragma once
// A temporary assets folder for the fuzzers of shipped resources: the input becomes a resource
// file that the game then reads through its own resource loader, as it would a damaged or
// edited install. Removed when the fuzzer exits.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/TextResources.h"

namespace fuzz {

inline const std::filesystem::path& AssetsFolder() {
  static const std::filesystem::path* folder = [] {
    engine::SetLogToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-fuzz-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] { std::filesystem::remove_all(AssetsFolder()); });
    engine::SetAssetsRoot(path->string());
    return path;
  }();
  return *folder;
}

// Writes `bytes` as the resource `path` ("Data/0") of the temporary assets folder.
inline void WriteResource(const std::string& path, std::string_view bytes) {
  const std::filesystem::path file = AssetsFolder() / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz
