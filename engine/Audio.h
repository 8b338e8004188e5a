#pragma once
// One-shot sound effects. Clips are loaded a folder at a time ("Audios") and named by file name
// without extension ("click"); the assets-relative path ("Audios/click") names them as well.
// Every Play of a loaded clip is recorded on the event log's "sounds" channel, whether or not a
// device plays it, so the headless run reports exactly what a player would have heard; a clip
// that did not ship is logged once and skipped.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Audio {
 public:
  static constexpr const char* kSoundsChannel = "sounds";

  virtual ~Audio() = default;

  // Loads every .wav and .ogg directly inside <assets root>/<folder>. Returns how many clips
  // were loaded; a missing folder loads none and says so once.
  int LoadFolder(const std::string& folder);
  bool Has(std::string_view clip) const;
  // Plays a loaded clip once, overlapping whatever plays. An unknown clip is logged once.
  void Play(std::string_view clip);
  // True when nothing can be heard (no device, or headless).
  virtual bool silent() const = 0;
  // Short names of the loaded clips, sorted.
  std::vector<std::string> ClipNames() const;

 protected:
  // Decodes one file; false when it cannot be used (logged by the caller).
  virtual bool LoadClip(const std::string& name, const std::string& file) = 0;
  virtual void PlayClip(const std::string& name) = 0;

 private:
  // Short name and "folder/short name" both map to the short name.
  std::unordered_map<std::string, std::string> names_;
  std::unordered_set<std::string> reportedMissing_;
};

// No device: clips are registered from the folder listing (so Has answers as on a real
// device) but never decoded or played.
class SilentAudio final : public Audio {
 public:
  // `reason` is logged once ("headless", "no sound device: ...").
  explicit SilentAudio(std::string_view reason);
  bool silent() const override { return true; }

 protected:
  bool LoadClip(const std::string&, const std::string&) override { return true; }
  void PlayClip(const std::string&) override {}
};

}  // namespace engine
