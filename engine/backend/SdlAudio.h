#pragma once
// Sound effects through SDL2_mixer: every clip decoded once into a chunk, played on the first
// free channel. When no device can be opened the host uses SilentAudio instead
// (CreateAudio below decides and says why once).
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine::backend {

class SdlAudio final : public Audio {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kChunkBytes = 1024;
  // Clips that may sound at once; a busy mixer drops the newest sound rather than cut one.
  static constexpr int kMixChannels = 16;

  // Opens the default device; null (with the reason in `error`) when there is none.
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  bool silent() const override { return false; }

 protected:
  bool LoadClip(const std::string& name, const std::string& file) override;
  void PlayClip(const std::string& name) override;

 private:
  SdlAudio() = default;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  bool startedAudioSubsystem_ = false;
};

// The mixer when a device opens, else SilentAudio with the reason logged once. `silent`
// forces the silent one (headless runs).
std::unique_ptr<Audio> CreateAudio(bool silent);

}  // namespace engine::backend
