/*
 * LoadFolder registers each clip under its short name and its folder path, both leading to the
 * short name. Has and Play look names up in that map, while decoding and output are left to the
 * subclass through LoadClip and PlayClip.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

namespace engine {
namespace {

// Case is ignored, so ".OGG" counts too. The unsigned char parameter matters because tolower is
// undefined for negative char values.
bool IsClipExtension(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".wav" || ext == ".ogg";
}

}  // namespace

int Audio::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(AssetsRoot()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    Log(LogLevel::Warning, "Audio: no clip folder %s", dir.string().c_str());
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && IsClipExtension(entry.path().extension().string()))
      files.push_back(entry.path());
  // Sorted, so that of "click.ogg" and "click.wav" the same one wins on every machine.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    // The first clip loaded under a name keeps it, across folders too. A file that failed to load
    // is not registered, so if "click.ogg" fails, "click.wav" still gets its turn.
    if (names_.count(name)) continue;
    if (!LoadClip(name, file.string())) {
      Log(LogLevel::Warning, "Audio: cannot load %s", file.string().c_str());
      continue;
    }
    names_[name] = name;
    // Trailing slashes are cut so that "Audios" and "Audios/" both give "Audios/click".
    std::string qualified = folder;
    while (!qualified.empty() && qualified.back() == '/') qualified.pop_back();
    names_[qualified + "/" + name] = name;
    ++loaded;
  }
  return loaded;
}

bool Audio::Has(std::string_view clip) const { return names_.count(std::string(clip)) != 0; }

void Audio::Play(std::string_view clip) {
  const std::string key(clip);
  const auto it = names_.find(key);
  if (it == names_.end()) {
    // Skipped: the log of sounds is what a player heard, and nobody hears a missing clip.
    if (reportedMissing_.insert(key).second) Log(LogLevel::Warning, "Audio: no clip \"%s\"", key.c_str());
    return;
  }
  // The short name is recorded even when the caller used the path, so both spellings look the same
  // in the log.
  EventLog::Record(kSoundsChannel, it->second);
  PlayClip(it->second);
}

std::vector<std::string> Audio::ClipNames() const {
  std::vector<std::string> out;
  // Only the short-name entry maps to itself, so each clip is listed once.
  for (const auto& [key, name] : names_)
    if (key == name) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

SilentAudio::SilentAudio(std::string_view reason) {
  // The length is passed along because a string_view need not end in a null character.
  Log(LogLevel::Info, "Audio: silent (%.*s)", static_cast<int>(reason.size()), reason.data());
}

}  // namespace engine
