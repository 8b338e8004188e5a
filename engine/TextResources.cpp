/*
 * Finds resource files under a changeable assets root and reads them whole; the root is looked up
 * on each call, so a change affects later lookups only.
 */
#include "engine/TextResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef ZANDREL_ASSETS_DIR
#define ZANDREL_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
// A static inside the function is built on first use, so static initializers elsewhere can already
// call it.
std::string& RootStorage() {
  static std::string root = ZANDREL_ASSETS_DIR;
  return root;
}
}  // namespace

void SetAssetsRoot(const std::string& root) { RootStorage() = root; }
const std::string& AssetsRoot() { return RootStorage(); }

std::string ResolveResourceFile(const std::string& path, const char* const* extensions) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(AssetsRoot()) / path;
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base.string();
  // The list must end with a null pointer; a null list tries just the exact path. Extensions are
  // appended, not substituted: "a.b" becomes "a.b.txt".
  for (const char* const* ext = extensions; ext && *ext; ++ext) {
    fs::path candidate = base;
    candidate += *ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> LoadTextResource(const std::string& path) {
  static const char* const kTextExtensions[] = {".txt", ".json", ".csv", nullptr};
  const std::string file = ResolveResourceFile(path, kTextExtensions);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
