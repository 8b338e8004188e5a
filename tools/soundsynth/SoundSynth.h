#pragma once
// The sound synthesiser: every clip of the app's sound catalogue is a recipe of soft tones,
// filtered noise and envelopes, rendered deterministically (no clock, no system random source),
// so the same build always writes the same files.
#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

inline constexpr int kSampleRate = 44100;
inline constexpr int kBitsPerSample = 16;
inline constexpr int kChannels = 1;
// Every clip is normalised to this peak level.
inline constexpr double kPeakDbfs = -3.0;
// Fades applied to every clip after mixing, so no clip starts or ends with a click.
inline constexpr double kMasterFadeInSeconds = 0.003;
inline constexpr double kMasterFadeOutSeconds = 0.010;

struct Clip {
  std::string name;          // catalogue name, the file is <name>.wav
  std::vector<double> samples;  // mono, -1..1
};

// Every clip of the catalogue, mastered (DC removed, faded, normalised).
std::vector<Clip> SynthesiseAll();
// One clip by name; false when no recipe has that name.
bool Synthesise(const std::string& name, Clip& out);
// The names of every recipe, in catalogue order.
std::vector<std::string> RecipeNames();

// A complete RIFF/WAVE file: PCM, 16 bit, mono, kSampleRate.
std::vector<uint8_t> EncodeWav(const std::vector<double>& samples);

}  // namespace soundsynth
