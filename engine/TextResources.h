#pragma once
// Shipped text resources ("Data/3", "Solutions/0", "Locales/en/locale") addressed by path
// without extension, relative to the assets root.
#include <optional>
#include <string>

namespace engine {

// Where shipped resources live. Defaults to the source tree's assets folder of this build;
// the app overrides it from its settings or the command line.
void SetAssetsRoot(const std::string& root);
const std::string& AssetsRoot();

// The file of a resource path: the first of <root>/<path>, <root>/<path>.txt, .json, .csv
// that exists, or an empty string.
std::string ResolveResourceFile(const std::string& path, const char* const* extensions);

// The whole text of a resource, or nullopt when no such resource ships.
std::optional<std::string> LoadTextResource(const std::string& path);

}  // namespace engine
