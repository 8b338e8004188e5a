// The shipped sound clips, checked by structure since a test cannot listen: every clip of the
// catalogue ships as a WAV of the app's format, is short, peaks where the mastering puts it,
// starts and ends in silence, keeps no offset, and still is what the synthesiser makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/TextResources.h"
#include "services/AudioManager.h"
#include "tools/soundsynth/SoundSynth.h"

namespace {

// Bounds of the catalogue's sound design.
constexpr double kMinSeconds = 0.03;
constexpr double kMaxSeconds = 0.8;
constexpr double kMaxLongSeconds = 1.6;  // the level-complete and game-over phrases
constexpr double kShortSeconds = 0.4;
constexpr double kMinShareShort = 2.0 / 3.0;
// As 16-bit peaks, the two bounds allow roughly 22,400 to 24,000 out of 32,767.
constexpr double kPeakDbfsLow = -3.3;
constexpr double kPeakDbfsHigh = -2.7;
// Allows an average of about 65 sample steps away from zero.
constexpr double kMaxDcOffset = 0.002;   // of full scale
// Allows about 163 sample steps at either end.
constexpr double kMaxEdgeLevel = 0.005;  // first and last sample, of full scale
constexpr int kMaxStaleDifference = 1;   // LSB, rounding only

struct Wav {
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  std::vector<int16_t> samples;
};

// Reads four bytes, lowest first, and checks no bounds, so the caller must make sure that at + 3
// is inside the buffer. The top byte is widened to unsigned before the shift, because a value of
// 128 or more shifted by 24 does not fit a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A RIFF/WAVE reader that walks the chunks (and so accepts any chunk order a tool may write).
bool ParseWav(const std::vector<uint8_t>& b, Wav& out, std::string& error) {
  // The length test comes first so that both comparisons stay inside the buffer. The total size
  // stored in bytes 4 to 7 is not looked at.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false, haveData = false;
  size_t at = 12;
  // A chunk header is 8 bytes: a four-letter name and a size. Fewer than 8 bytes left over at the
  // end are ignored.
  while (at + 8 <= b.size()) {
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    // Checked for each chunk, known or not, before its body is read. The reads below rely on it.
    if (body + size > b.size()) {
      error = "chunk runs past the end";
      return false;
    }
    // The last field used, the bits per sample, ends at byte 16 of the body, hence the minimum
    // size.
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      out.format = U16(b, body);
      out.channels = U16(b, body + 2);
      out.sampleRate = U32(b, body + 4);
      out.bitsPerSample = U16(b, body + 14);
      haveFmt = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // Samples are always taken as 16-bit, since the data chunk may come before the format chunk.
      // The caller has to check bitsPerSample afterwards. An odd byte at the end is dropped.
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(U16(b, body + 2 * i));
      haveData = true;
    }
    // RIFF pads chunks of odd size with one byte that the size does not count. A 5-byte body moves
    // on by 8 + 5 + 1 = 14 bytes.
    at = body + size + (size & 1);
  }
  if (!haveFmt || !haveData) error = "fmt or data chunk missing";
  return haveFmt && haveData;
}

// A missing file gives an empty vector, which ParseWav then rejects as not being a RIFF/WAVE file.
std::vector<uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ClipFile(const std::string& clip) {
  return engine::AssetsRoot() + "/" + AudioManager::CLIP_FOLDER + "/" + clip + ".wav";
}

// Sign changes per second: rises with the pitch of a tonal clip.
double ZeroCrossingRate(const std::vector<int16_t>& s) {
  // Zero counts as positive, so a run of zeros between two positive samples adds no crossing.
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  // Scales the count to one second. A plain tone crosses zero twice per cycle, so 440 Hz gives
  // about 880. The clip must hold at least one sample.
  return crossings * static_cast<double>(soundsynth::kSampleRate) / static_cast<double>(s.size());
}

TEST(SoundClips, TheSynthesiserHasARecipeForEveryClipOfTheCatalogueAndNoOther) {
  const std::vector<std::string> catalogue = AudioManager::CatalogueClips();
  const std::vector<std::string> recipes = soundsynth::RecipeNames();
  // Comparing sets finds a clip missing on either side whatever the order, but it hides repeats.
  // The size check after it catches those in the catalogue.
  EXPECT_EQ(std::set<std::string>(catalogue.begin(), catalogue.end()),
            std::set<std::string>(recipes.begin(), recipes.end()));
  EXPECT_EQ(catalogue.size(), std::set<std::string>(catalogue.begin(), catalogue.end()).size())
      << "a clip appears twice in the catalogue";
}

TEST(SoundClips, EveryShippedClipHasTheAppsFormatAndStaysWithinTheSoundDesign) {
  int shortClips = 0;
  std::set<std::vector<int16_t>> distinct;
  const std::vector<std::string> catalogue = AudioManager::CatalogueClips();
  for (const std::string& clip : catalogue) {
    SCOPED_TRACE(clip);
    Wav wav;
    std::string error;
    // An assertion here ends the whole test at the first unreadable clip. The expectations below
    // only record a failure and let the loop go on.
    ASSERT_TRUE(ParseWav(ReadBytes(ClipFile(clip)), wav, error)) << ClipFile(clip) << ": " << error;
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, soundsynth::kChannels);
    EXPECT_EQ(wav.sampleRate, static_cast<uint32_t>(soundsynth::kSampleRate));
    EXPECT_EQ(wav.bitsPerSample, soundsynth::kBitsPerSample);
    // The average, front() and back() further down all need at least one sample.
    ASSERT_FALSE(wav.samples.empty());

    const double seconds = static_cast<double>(wav.samples.size()) / soundsynth::kSampleRate;
    const bool isLong = clip == AudioManager::CLIP_LEVEL_COMPLETE || clip == AudioManager::CLIP_GAME_OVER;
    EXPECT_GE(seconds, kMinSeconds);
    EXPECT_LE(seconds, isLong ? kMaxLongSeconds : kMaxSeconds);
    if (seconds < kShortSeconds) ++shortClips;

    int peak = 0;
    double sum = 0;
    for (int16_t v : wav.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      sum += v;
    }
    // Full scale is 0 dB and quieter peaks are negative. A fully silent clip has peak 0, which
    // gives minus infinity and so fails the lower bound.
    const double peakDbfs = 20.0 * std::log10(peak / 32767.0);
    EXPECT_GE(peakDbfs, kPeakDbfsLow);
    EXPECT_LE(peakDbfs, kPeakDbfsHigh);
    EXPECT_LE(std::fabs(sum / static_cast<double>(wav.samples.size())) / 32767.0, kMaxDcOffset);
    // Faded in and out: no click at either end.
    EXPECT_LE(std::abs(wav.samples.front()) / 32767.0, kMaxEdgeLevel);
    EXPECT_LE(std::abs(wav.samples.back()) / 32767.0, kMaxEdgeLevel);
    // insert() reports false when an identical run of samples is already in the set.
    EXPECT_TRUE(distinct.insert(wav.samples).second) << "sounds exactly like another clip";
  }
  // Rounded up to whole clips: a catalogue of 10 would need 7 short ones.
  EXPECT_GE(shortClips, static_cast<int>(std::ceil(kMinShareShort * static_cast<double>(catalogue.size()))))
      << "most clips are short";
}

TEST(SoundClips, ComboClipsRiseInPitchWithTheComboLevel) {
  double previous = 0;
  for (int level = AudioManager::COMBO_MIN; level <= AudioManager::COMBO_MAX; ++level) {
    Wav wav;
    std::string error;
    ASSERT_TRUE(ParseWav(ReadBytes(ClipFile(AudioManager::ComboClip(level))), wav, error)) << error;
    const double rate = ZeroCrossingRate(wav.samples);
    // Each level must be more than 10 % above the last: after a rate of 500, the next has to
    // exceed 550. The first level is compared with 0, so any crossing at all is enough there.
    EXPECT_GT(rate, previous * 1.1) << "bonus_" << level << " is not clearly higher than the one before";
    previous = rate;
  }
}

TEST(SoundClips, ShippedClipsAreWhatTheSynthesiserMakesNow) {
  for (const soundsynth::Clip& clip : soundsynth::SynthesiseAll()) {
    SCOPED_TRACE(clip.name);
    Wav shipped, fresh;
    std::string error;
    ASSERT_TRUE(ParseWav(ReadBytes(ClipFile(clip.name)), shipped, error)) << error;
    // The fresh clip is encoded and parsed too, so both sides have gone through the same 16-bit
    // conversion before they are compared.
    ASSERT_TRUE(ParseWav(soundsynth::EncodeWav(clip.samples), fresh, error)) << error;
    // Must stop the test on a mismatch, because the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(shipped.samples.size(), fresh.samples.size()) << "regenerate with the soundsynth tool";
    int worst = 0;
    for (size_t i = 0; i < fresh.samples.size(); ++i)
      worst = std::max(worst, std::abs(shipped.samples[i] - fresh.samples[i]));
    EXPECT_LE(worst, kMaxStaleDifference) << "regenerate with the soundsynth tool";
  }
}

TEST(SoundClips, SynthesisIsDeterministic) {
  soundsynth::Clip a, b;
  ASSERT_TRUE(soundsynth::Synthesise(AudioManager::CLIP_KNOCK, a));  // filtered noise inside
  ASSERT_TRUE(soundsynth::Synthesise(AudioManager::CLIP_KNOCK, b));
  // The encoded bytes must match exactly, so any noise in the clip has to be the same on every
  // run.
  EXPECT_EQ(soundsynth::EncodeWav(a.samples), soundsynth::EncodeWav(b.samples));
  EXPECT_FALSE(soundsynth::Synthesise("no_such_clip", a));
}

}  // namespace
