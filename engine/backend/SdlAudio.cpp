/*
 * Plays named sound clips through SDL2_mixer, or falls back to a silent implementation when no
 * device opens. Open acquires the audio subsystem and then the mixer, and the destructor releases
 * them in reverse. Clips are kept by name in chunks_, which owns them until destruction.
 */
#include "engine/backend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace engine::backend {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // Set only when this object started the subsystem, so one already running elsewhere is left
    // alone.
    audio->startedAudioSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    if (audio->startedAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Returning destroys `audio`, whose destructor would otherwise quit the subsystem a second
    // time.
    audio->startedAudioSubsystem_ = false;
    return nullptr;
  }
  Mix_AllocateChannels(kMixChannels);
  return audio;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (startedAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::LoadClip(const std::string& name, const std::string& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return false;
  chunks_[name] = chunk;
  return true;
}

void SdlAudio::PlayClip(const std::string& name) {
  const auto it = chunks_.find(name);
  // An unknown name is ignored; the final 0 means no repeats.
  if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

std::unique_ptr<Audio> CreateAudio(bool silent) {
  if (silent) return std::make_unique<SilentAudio>("headless");
  std::string error;
  if (auto audio = SdlAudio::Open(error)) return audio;
  return std::make_unique<SilentAudio>("no sound device: " + error);
}

}  // namespace engine::backend
