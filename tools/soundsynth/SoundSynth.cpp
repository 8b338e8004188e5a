/*
 * Renders short sound clips from arithmetic alone and packs samples into WAV bytes. A recipe
 * function creates a Mix of fixed length, adds tones and band-passed noise to its buffer, and ends
 * with Master, which cleans, fades and normalises the buffer and hands it over. Echo repeats only
 * what is already in the buffer, so it belongs after the last sound and before Master. One static
 * table ties names to recipes; the public functions walk it, so its order is the order of the
 * names and clips they return.
 */
#include "tools/soundsynth/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace soundsynth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Partials above this are left out: they would only make the soft sounds hiss (and near the
// Nyquist frequency they would alias).
constexpr double kHighestPartialHz = 12000.0;

// --- building blocks -------------------------------------------------------------------

// A partial of a tone: frequency multiple and relative amplitude.
struct Partial {
  // Need not be whole: the bell and glass timbres use fractions such as 2.756.
  double multiple;
  // A negative value flips the partial's phase. The amplitudes need not add up to 1, since Master
  // sets the final level.
  double amplitude;
};
using Timbre = std::vector<Partial>;

// Soft timbres. The triangle is band-limited (odd harmonics only, falling with the square of
// their number), so it stays mellow at any pitch.
const Timbre kSine = {{1.0, 1.0}};
// The alternating signs make all four partials peak together a quarter of the way through the
// period: 1 + 1/9 + 1/25 + 1/49, about 1.17. With equal signs the wave would lose its triangle
// shape.
const Timbre kTriangle = {{1.0, 1.0}, {3.0, -1.0 / 9.0}, {5.0, 1.0 / 25.0}, {7.0, -1.0 / 49.0}};
const Timbre kWarm = {{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.08}};
// Slightly inharmonic partials of a small glass or metal bar: chimes, bottles, coins.
const Timbre kBell = {{1.0, 1.0}, {2.756, 0.32}, {5.404, 0.10}};
const Timbre kGlass = {{1.0, 1.0}, {2.32, 0.22}, {4.25, 0.07}};

// Equal temperament: note 69 is 440 Hz and 12 notes double the frequency, so note 60 gives about
// 261.6 Hz. Fractions of a note work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Rounds instead of truncating, so a product that lands just under a whole number is not cut one
// sample short: 0.07 s is 3087 samples.
int ToSamples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// Raised-cosine ramp 0..1 over t in [0, 1].
double Smooth(double t) {
  // Callers pass ratios that run well past 1, such as the time over the attack; the clamp holds
  // the ramp at its end value instead of letting the cosine swing back.
  t = std::clamp(t, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * t);
}

// Times are in seconds. Recipes fill this by position as {attack, decay, release} and leave hold
// at 0, so reordering the fields would change the sounds without a compile error.
struct Envelope {
  double attack = 0.005;  // raised-cosine rise
  double decay = 0.1;     // time constant of the exponential fall after the attack
  double release = 0.02;  // raised-cosine fall to exactly 0 at the end of the note
  double hold = 0.0;      // seconds at full level before the fall starts
};

// Multiplies rise, fall and release, so they may overlap in a short note. For {0.001, 0.012,
// 0.015} over 0.06 s, the level is down to 37% at 0.013 s, and the release starts at 0.045 s,
// where about 2.6% is left.
double EnvelopeAt(const Envelope& env, double t, double duration) {
  double level = env.attack > 0 ? Smooth(t / env.attack) : 1.0;
  const double fallStart = env.attack + env.hold;
  if (t > fallStart && env.decay > 0) level *= std::exp(-(t - fallStart) / env.decay);
  const double untilEnd = duration - t;
  if (env.release > 0 && untilEnd < env.release) level *= Smooth(untilEnd / env.release);
  return level;
}

// Start and duration are in seconds from the beginning of the clip, frequencies in Hz. The
// amplitude counts only relative to the other sounds of the clip, because Master scales the whole
// to a fixed peak.
struct Tone {
  double start = 0.0;
  double duration = 0.1;
  double freq = 440.0;
  double freqEnd = 0.0;      // 0: no glide; otherwise an exponential glide to this frequency
  double glideTime = 0.0;    // 0: the glide lasts the whole note
  double amp = 0.5;
  Timbre timbre = kSine;
  Envelope env;
  double vibratoHz = 0.0;
  // Largest deviation to either side, in hundredths of a semitone; it has no effect while
  // vibratoHz is 0. At 440 Hz, 12 cents swing the pitch by about 3 Hz.
  double vibratoCents = 0.0;
};

// Sounds are summed into one buffer of doubles, which may go beyond -1..1 until Master scales it.
class Mix {
 public:
  explicit Mix(double seconds) : s_(static_cast<size_t>(ToSamples(seconds)), 0.0) {}

  void Add(const Tone& tone) {
    const int first = ToSamples(tone.start);
    const int count = ToSamples(tone.duration);
    const double glide = tone.glideTime > 0 ? tone.glideTime : tone.duration;
    // Each partial keeps a running phase that grows by the frequency of the current sample. Taking
    // the sine of frequency times time instead would give wrong pitches as soon as a glide or
    // vibrato changes the frequency.
    std::vector<double> phases(tone.timbre.size(), 0.0);
    for (int i = 0; i < count; ++i) {
      const int at = first + i;
      // The buffer never grows: whatever rings past the end of the clip is dropped, and the fade
      // in Master hides the cut.
      if (at < 0 || at >= static_cast<int>(s_.size())) continue;
      const double t = static_cast<double>(i) / kSampleRate;
      double f = tone.freq;
      // Equal times give equal pitch ratios, which the ear hears as an even slide. From 320 to 760
      // Hz with a glide time of 0.1 s, the pitch is about 493 Hz at 0.05 s and stays at 760 from
      // 0.1 s on. Both frequencies must be above 0.
      if (tone.freqEnd > 0) f = tone.freq * std::pow(tone.freqEnd / tone.freq, std::min(t / glide, 1.0));
      if (tone.vibratoHz > 0)
        f *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
      double v = 0.0;
      for (size_t p = 0; p < tone.timbre.size(); ++p) {
        const double pf = f * tone.timbre[p].multiple;
        if (pf < kHighestPartialHz) v += tone.timbre[p].amplitude * std::sin(phases[p]);
        // Advances even while the partial is muted, so one that glides back under the limit
        // carries on from a continuous phase.
        phases[p] += kTwoPi * pf / kSampleRate;
        // Keeps the phase small, where the sine is most precise. One subtraction is enough as long
        // as the partial lies below the sample rate.
        if (phases[p] > kTwoPi) phases[p] -= kTwoPi;
      }
      s_[at] += tone.amp * EnvelopeAt(tone.env, t, tone.duration) * v;
    }
  }

  // Band-passed white noise whose centre glides from `freq` to `freqEnd`: hits, knocks, swishes.
  void AddNoise(double start, double duration, double amp, double freq, double freqEnd, double q,
                const Envelope& env, uint32_t seed) {
    const int first = ToSamples(start);
    const int count = ToSamples(duration);
    // Xorshift never leaves the state 0, which would be a constant instead of noise, so a seed of
    // 0 is replaced.
    uint32_t state = seed ? seed : 0x9E3779B9u;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int i = 0; i < count; ++i) {
      // xorshift32: the same numbers with every compiler and library.
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const double x = (state / 4294967295.0) * 2.0 - 1.0;
      const double t = static_cast<double>(i) / kSampleRate;
      // Worked out anew for each sample so that the filter moves without steps. Going from 900 to
      // 3500 Hz, the centre is at about 1775 Hz halfway. Unlike a tone's glide, this one spans the
      // whole duration.
      const double fc = freq * std::pow(freqEnd / freq, t / duration);
      // Band-pass biquad (constant 0 dB peak gain).
      const double w0 = kTwoPi * fc / kSampleRate;
      // A larger q gives a narrower band, roughly fc / q wide: about 1000 Hz for 900 Hz at q 0.9,
      // but 625 Hz for 2500 Hz at q 4.
      const double alpha = std::sin(w0) / (2.0 * q);
      const double a0 = 1 + alpha;
      const double b0 = alpha / a0, b2 = -alpha / a0;
      const double a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
      // There is no x1 term because that coefficient is 0 in this band-pass.
      const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
      // The older value has to move on before the newer one overwrites it.
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      const int at = first + i;
      // Tested only after the filter step, so the filter memory and the random sequence advance
      // for dropped samples too.
      if (at < 0 || at >= static_cast<int>(s_.size())) continue;
      // The envelope comes after the filter, so it also shapes the filter's own ringing.
      s_[at] += amp * EnvelopeAt(env, t, duration) * y;
    }
  }

  // A soft feedback echo: gives chimes and rewards a little room.
  void Echo(double delaySeconds, double feedback) {
    const size_t d = static_cast<size_t>(ToSamples(delaySeconds));
    // Runs forwards in place, so s_[i - d] already contains earlier echoes and the repeats die
    // away as powers: a feedback of 0.3 gives 0.3, 0.09, 0.027. It must stay below 1 to fade.
    // Starting at d keeps the unsigned index from wrapping.
    for (size_t i = d; i < s_.size(); ++i) s_[i] += feedback * s_[i - d];
  }

  // Callable only on an expiring Mix, hence std::move(m).Master() in the recipes; the buffer is
  // moved out and the Mix is spent. Scaling comes last because the steps before it change the
  // peak.
  std::vector<double> Master() && {
    // DC blocker (one-pole high-pass around 20 Hz): thumps and filtered noise keep no offset.
    const double r = 1.0 - kTwoPi * 20.0 / kSampleRate;
    double x1 = 0, y1 = 0;
    for (double& v : s_) {
      // A constant input cancels in v - x1, and what is left shrinks by the factor r, about
      // 0.99715, per sample, so an offset fades with a time constant of roughly 8 ms.
      const double y = v - x1 + r * y1;
      x1 = v;
      y1 = y;
      v = y;
    }
    const int fadeIn = ToSamples(kMasterFadeInSeconds);
    const int fadeOut = ToSamples(kMasterFadeOutSeconds);
    const int n = static_cast<int>(s_.size());
    for (int i = 0; i < n; ++i) {
      double g = 1.0;
      if (i < fadeIn) g *= Smooth(static_cast<double>(i) / fadeIn);
      // Counting from n - 1 makes the gain of the very last sample exactly 0. In a clip shorter
      // than both fades the two gains multiply.
      if (n - 1 - i < fadeOut) g *= Smooth(static_cast<double>(n - 1 - i) / fadeOut);
      s_[i] *= g;
    }
    // What offset a short burst keeps after the high-pass is taken out along a Hann window:
    // the mean becomes 0 while both ends stay at exactly 0.
    if (n > 2) {
      // The window needs at least three samples: with two, both its values are 0 and the division
      // below has no divisor; with one, n - 1 is 0.
      double sum = 0, windowSum = 0;
      for (int i = 0; i < n; ++i) {
        sum += s_[i];
        windowSum += Smooth(2.0 * i / (n - 1) > 1.0 ? 2.0 - 2.0 * i / (n - 1) : 2.0 * i / (n - 1));
      }
      for (int i = 0; i < n; ++i) {
        // Runs from 0 to 2 and is folded back at 1, because Smooth alone would stay at 1 through
        // the second half. The window adds up to (n - 1) / 2, so subtracting sum / windowSum times
        // it removes exactly the sum.
        const double x = 2.0 * i / (n - 1);
        s_[i] -= sum / windowSum * Smooth(x > 1.0 ? 2.0 - x : x);
      }
    }
    double peak = 0;
    for (double v : s_) peak = std::max(peak, std::fabs(v));
    // A silent clip stays silent; without the test it would divide by 0.
    if (peak > 0) {
      // -3 dB is a factor of about 0.708, so a mix that peaks at 0.5 is multiplied by about 1.416.
      const double gain = std::pow(10.0, kPeakDbfs / 20.0) / peak;
      for (double& v : s_) v *= gain;
    }
    // A member is not moved by a plain return, so without std::move the whole buffer would be
    // copied.
    return std::move(s_);
  }

 private:
  std::vector<double> s_;
};

// Takes a MIDI number and leaves freqEnd at 0, which keeps the pitch steady.
Tone Note(double start, double duration, double midi, double amp, const Timbre& timbre,
          Envelope env) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.freq = Midi(midi);
  t.amp = amp;
  t.timbre = timbre;
  t.env = env;
  return t;
}

// Takes both pitches in Hz, not as MIDI numbers; recipes that think in notes convert them with
// Midi first.
Tone Glide(double start, double duration, double from, double to, double amp, const Timbre& timbre,
           Envelope env, double glideTime = 0.0) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.freq = from;
  t.freqEnd = to;
  t.glideTime = glideTime;
  t.amp = amp;
  t.timbre = timbre;
  t.env = env;
  return t;
}

// Notes (MIDI numbers) used below.
constexpr double C4 = 60, Eb4 = 63, E4 = 64, G4 = 67, B4 = 71;
constexpr double C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
constexpr double C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, B6 = 95;
constexpr double C7 = 96, E7 = 100;

// An arpeggio: `notes` one after the other every `step` seconds, each ringing `ring` seconds.
void Arpeggio(Mix& m, double start, double step, double ring, const std::vector<double>& notes,
              double amp, const Timbre& timbre, Envelope env) {
  // Notes overlap when `ring` is longer than `step`. Four notes with step 0.055 and ring 0.38 end
  // at 0.165 + 0.38 = 0.545 s, and the clip has to be at least that long to keep the last one
  // whole.
  for (size_t i = 0; i < notes.size(); ++i)
    m.Add(Note(start + step * static_cast<double>(i), ring, notes[i], amp, timbre, env));
}

// --- the catalogue -----------------------------------------------------------------------

struct Recipe {
  // Compared exactly by Synthesise and copied into the clip's name.
  const char* name;
  std::function<std::vector<double>()> render;
};

std::vector<double> Click() {
  Mix m(0.07);
  m.Add(Glide(0, 0.06, 1500, 900, 0.6, kTriangle, {0.001, 0.012, 0.015}));
  m.AddNoise(0, 0.02, 0.25, 3000, 2000, 1.2, {0.0005, 0.004, 0.006}, 11);
  return std::move(m).Master();
}

std::vector<double> DialogOpen() {
  // The length has to cover the last sound: both glides end at 0.2 s here. The second one runs at
  // 1.5 times the first one's end frequencies, a fifth higher.
  Mix m(0.22);
  m.Add(Glide(0, 0.2, 380, 820, 0.5, kWarm, {0.02, 0.09, 0.05}));
  m.Add(Glide(0.02, 0.18, 570, 1230, 0.18, kSine, {0.02, 0.07, 0.05}));
  m.AddNoise(0, 0.16, 0.12, 900, 3500, 1.5, {0.03, 0.06, 0.05}, 21);
  return std::move(m).Master();
}

std::vector<double> QuestOpen() {
  Mix m(0.36);
  m.Add(Note(0, 0.2, E5, 0.45, kBell, {0.003, 0.08, 0.05}));
  m.Add(Note(0.09, 0.27, B5, 0.45, kBell, {0.003, 0.10, 0.08}));
  return std::move(m).Master();
}

// Six notes start 0.04 s apart, so the last one ends at 0.2 + 0.38 = 0.58 s, just inside the clip;
// echoes beyond 0.6 s are cut off.
std::vector<double> Magic() {
  Mix m(0.6);
  const std::vector<double> notes = {C6, E6, G6, B6, C7, E7};
  for (size_t i = 0; i < notes.size(); ++i) {
    Tone t = Note(0.04 * static_cast<double>(i), 0.38, notes[i], 0.22, kSine, {0.004, 0.14, 0.1});
    t.vibratoHz = 7.0;
    t.vibratoCents = 12.0;
    m.Add(t);
  }
  m.AddNoise(0, 0.45, 0.05, 6000, 9000, 2.0, {0.05, 0.12, 0.15}, 31);
  m.Echo(0.09, 0.3);
  return std::move(m).Master();
}

std::vector<double> BestMerge() {
  Mix m(0.55);
  Arpeggio(m, 0, 0.055, 0.38, {C5, E5, G5, C6}, 0.3, kTriangle, {0.004, 0.14, 0.1});
  m.Add(Note(0.2, 0.34, E6, 0.16, kBell, {0.003, 0.12, 0.1}));
  m.Add(Note(0.2, 0.34, G6, 0.12, kBell, {0.003, 0.16, 0.12}));
  m.Echo(0.08, 0.25);
  return std::move(m).Master();
}

std::vector<double> CoinMany() {
  Mix m(0.45);
  // Coins falling on coins: paired pings at fixed, irregular moments.
  const double at[] = {0.0, 0.05, 0.085, 0.14, 0.19, 0.24, 0.3};
  const double pitch[] = {B6, E7 - 2, B6 + 1, E7, B6 - 1, E7 - 1, B6};
  // The count has to match the length of both arrays above. The two pings of a pair lie five
  // semitones apart, and the last pair is still ringing when the clip ends at 0.45 s.
  for (int i = 0; i < 7; ++i) {
    m.Add(Note(at[i], 0.2, pitch[i] - 12, 0.2, kBell, {0.001, 0.05, 0.04}));
    m.Add(Note(at[i] + 0.03, 0.2, pitch[i] - 7, 0.16, kBell, {0.001, 0.05, 0.05}));
  }
  return std::move(m).Master();
}

std::vector<double> CoinMove() {
  Mix m(0.22);
  m.AddNoise(0, 0.2, 0.5, 1200, 5000, 2.5, {0.04, 0.08, 0.06}, 41);
  m.Add(Glide(0, 0.2, 900, 1800, 0.12, kSine, {0.04, 0.08, 0.06}));
  return std::move(m).Master();
}

std::vector<double> CoinAdd() {
  Mix m(0.3);
  m.Add(Note(0, 0.09, B5, 0.4, kBell, {0.001, 0.05, 0.02}));
  m.Add(Note(0.07, 0.22, E6, 0.45, kBell, {0.001, 0.08, 0.06}));
  return std::move(m).Master();
}

std::vector<double> ScoreCount() {
  Mix m(0.05);
  m.Add(Note(0, 0.045, A6, 0.5, kSine, {0.001, 0.012, 0.015}));
  return std::move(m).Master();
}

std::vector<double> GameOverBonus() {
  Mix m(0.5);
  Arpeggio(m, 0, 0.06, 0.28, {G4, B4, D5, G5}, 0.35, kTriangle, {0.004, 0.12, 0.08});
  m.Add(Note(0.22, 0.27, B5, 0.15, kBell, {0.002, 0.1, 0.08}));
  m.Add(Note(0.22, 0.27, D6, 0.12, kBell, {0.002, 0.1, 0.08}));
  return std::move(m).Master();
}

std::vector<double> GameOver() {
  Mix m(1.45);
  m.Add(Note(0, 0.38, G4, 0.4, kTriangle, {0.01, 0.25, 0.08}));
  // Starts at 0.3 s, exactly when the 0.08 s release of the first note begins, so the two
  // cross-fade. The chord at 0.6 s meets this note's release in the same way.
  m.Add(Note(0.3, 0.38, Eb4, 0.4, kTriangle, {0.01, 0.25, 0.08}));
  // The last note is a soft minor chord that fades slowly.
  Tone last = Note(0.6, 0.82, C4, 0.42, kTriangle, {0.02, 0.35, 0.25});
  last.vibratoHz = 5.0;
  last.vibratoCents = 8.0;
  m.Add(last);
  m.Add(Note(0.6, 0.82, Eb4, 0.18, kSine, {0.03, 0.32, 0.25}));
  m.Add(Note(0.6, 0.82, G4, 0.14, kSine, {0.03, 0.32, 0.25}));
  return std::move(m).Master();
}

// Two falling notes, E4 then C4, that also sag while they sound: a factor of 0.98 is about 35
// cents down, 0.96 about 71.
std::vector<double> NoMove() {
  Mix m(0.4);
  m.Add(Glide(0, 0.16, Midi(E4), Midi(E4) * 0.98, 0.45, kTriangle, {0.006, 0.1, 0.04}));
  m.Add(Glide(0.14, 0.26, Midi(C4), Midi(C4) * 0.96, 0.45, kTriangle, {0.006, 0.14, 0.08}));
  return std::move(m).Master();
}

std::vector<double> ScoreBonus() {
  Mix m(0.45);
  Arpeggio(m, 0, 0.045, 0.24, {C5, E5, G5, C6, E6}, 0.28, kWarm, {0.003, 0.1, 0.08});
  m.AddNoise(0.15, 0.28, 0.05, 7000, 9000, 2.0, {0.03, 0.1, 0.1}, 51);
  m.Echo(0.07, 0.25);
  return std::move(m).Master();
}

std::vector<double> ClockTick() {
  Mix m(0.08);
  // Equal start and end frequencies keep the filter's centre still.
  m.AddNoise(0, 0.03, 0.5, 2500, 2500, 4.0, {0.0005, 0.006, 0.01}, 61);
  m.Add(Note(0, 0.06, C7, 0.25, kSine, {0.001, 0.015, 0.02}));
  return std::move(m).Master();
}

std::vector<double> Complete() {
  Mix m(0.38);
  m.Add(Note(0, 0.36, A5, 0.35, kBell, {0.002, 0.12, 0.1}));
  m.Add(Note(0.04, 0.32, E6, 0.28, kBell, {0.002, 0.12, 0.1}));
  m.Echo(0.06, 0.2);
  return std::move(m).Master();
}

std::vector<double> DropHit() {
  Mix m(0.16);
  m.Add(Glide(0, 0.15, 190, 85, 0.7, kSine, {0.002, 0.05, 0.04}));
  m.AddNoise(0, 0.05, 0.4, 600, 300, 1.0, {0.001, 0.012, 0.02}, 71);
  return std::move(m).Master();
}

std::vector<double> Merge() {
  Mix m(0.2);
  // The final 0.1 is the glide time: the pitch arrives at 760 Hz after 0.1 s and holds for the
  // rest of the 0.18 s note. The second tone does the same an octave higher.
  m.Add(Glide(0, 0.18, 320, 760, 0.55, kWarm, {0.004, 0.07, 0.05}, 0.1));
  m.Add(Glide(0.03, 0.15, 640, 1520, 0.15, kSine, {0.004, 0.05, 0.05}, 0.08));
  return std::move(m).Master();
}

// Combo levels 1..4: the same bright three-note figure, a major third higher each level, and
// one more sparkle note per level, so a bigger combo sounds plainly bigger.
std::vector<double> Bonus(int level) {
  Mix m(0.38);
  // Level 1 starts on note 72 and level 4 on 84. At level 4 the last sparkle note starts at 0.23 s
  // and ends at 0.37 s, just inside the clip; a fifth one would run past its end.
  const double root = C5 + 4.0 * (level - 1);
  Arpeggio(m, 0, 0.05, 0.24, {root, root + 4, root + 7}, 0.3, kTriangle, {0.003, 0.08, 0.06});
  for (int i = 0; i < level; ++i)
    m.Add(Note(0.14 + 0.03 * i, 0.14, root + 12 + 4 * i, 0.14, kSine, {0.002, 0.05, 0.05}));
  return std::move(m).Master();
}

std::vector<double> Shoot() {
  Mix m(0.14);
  m.Add(Glide(0, 0.12, 520, 1250, 0.45, kTriangle, {0.002, 0.05, 0.04}));
  m.AddNoise(0, 0.1, 0.3, 1500, 4500, 1.8, {0.005, 0.035, 0.04}, 81);
  return std::move(m).Master();
}

std::vector<double> ShootDone() {
  Mix m(0.13);
  m.Add(Glide(0, 0.12, 420, 210, 0.6, kWarm, {0.001, 0.035, 0.04}));
  m.AddNoise(0, 0.03, 0.3, 2200, 1400, 1.5, {0.0005, 0.006, 0.01}, 91);
  return std::move(m).Master();
}

std::vector<double> Knock() {
  Mix m(0.26);
  m.Add(Glide(0, 0.22, 150, 80, 0.7, kSine, {0.001, 0.06, 0.06}));
  m.AddNoise(0, 0.08, 0.6, 900, 400, 0.9, {0.0008, 0.02, 0.03}, 101);
  // A brighter, shorter tap on top of the knock, with a seed of its own so that the two noises do
  // not share one random sequence.
  m.AddNoise(0.002, 0.03, 0.25, 3200, 2500, 2.0, {0.0005, 0.006, 0.01}, 103);
  return std::move(m).Master();
}

std::vector<double> Pick() {
  Mix m(0.07);
  m.Add(Glide(0, 0.06, 700, 1050, 0.5, kSine, {0.002, 0.02, 0.02}));
  return std::move(m).Master();
}

std::vector<double> Pop() {
  // A plop: a sine that shoots up in pitch while it dies away.
  Mix m(0.13);
  m.Add(Glide(0, 0.1, 260, 1150, 0.7, kSine, {0.001, 0.035, 0.03}, 0.05));
  m.Add(Glide(0.035, 0.08, 520, 1600, 0.18, kSine, {0.001, 0.025, 0.03}, 0.04));
  return std::move(m).Master();
}

std::vector<double> BallSelect() {
  Mix m(0.13);
  m.Add(Note(0, 0.12, G6, 0.4, kGlass, {0.001, 0.035, 0.04}));
  m.Add(Note(0.004, 0.1, D6, 0.2, kSine, {0.001, 0.03, 0.04}));
  return std::move(m).Master();
}

std::vector<double> TubeShow() {
  Mix m(0.32);
  // Begins 3% flat, about half a semitone, and slides up into the note over its whole length; the
  // second voice does the same a fifth higher.
  m.Add(Glide(0, 0.3, Midi(A5) * 0.97, Midi(A5), 0.32, kGlass, {0.04, 0.12, 0.1}));
  m.Add(Glide(0, 0.3, Midi(E6) * 0.97, Midi(E6), 0.2, kGlass, {0.05, 0.1, 0.1}));
  m.AddNoise(0, 0.2, 0.08, 3000, 6000, 2.0, {0.05, 0.06, 0.06}, 111);
  return std::move(m).Master();
}

std::vector<double> BottleComplete() {
  Mix m(0.4);
  Arpeggio(m, 0, 0.045, 0.3, {C6, E6, G6}, 0.3, kGlass, {0.002, 0.13, 0.1});
  m.Echo(0.07, 0.22);
  return std::move(m).Master();
}

std::vector<double> PutCapOn() {
  Mix m(0.1);
  m.AddNoise(0, 0.04, 0.5, 3200, 2400, 3.0, {0.0005, 0.008, 0.012}, 121);
  m.Add(Glide(0.005, 0.08, 520, 380, 0.4, kWarm, {0.001, 0.02, 0.03}));
  return std::move(m).Master();
}

std::vector<double> LevelComplete() {
  Mix m(1.35);
  // A rising fanfare, then the full chord with a shimmer on top.
  Arpeggio(m, 0, 0.09, 0.3, {C5, E5, G5}, 0.32, kTriangle, {0.004, 0.12, 0.08});
  // The chord comes in while the fanfare's last note, which rings until 0.48 s, still sounds. It
  // ends at 1.25 s, which leaves 0.1 s of the clip for the echo.
  const double chordAt = 0.3;
  for (double n : {C5, E5, G5, C6}) {
    Tone t = Note(chordAt, 0.95, n, 0.2, kWarm, {0.008, 0.4, 0.3});
    t.vibratoHz = 5.5;
    t.vibratoCents = 6.0;
    m.Add(t);
  }
  Arpeggio(m, chordAt + 0.05, 0.05, 0.5, {E6, G6, C7}, 0.1, kBell, {0.002, 0.2, 0.15});
  m.Echo(0.11, 0.22);
  return std::move(m).Master();
}

const std::vector<Recipe>& Recipes() {
  // Built on the first call and then kept. A new clip needs an entry here with a unique name,
  // because a lookup stops at the first match. The std::function lets plain functions and the
  // lambdas that fix a combo level share one table.
  static const std::vector<Recipe> recipes = {
      {"click", Click},
      {"dialog_open", DialogOpen},
      {"questopen", QuestOpen},
      {"magic", Magic},
      {"bestmerge", BestMerge},
      {"coinmany", CoinMany},
      {"coinmove", CoinMove},
      {"coinadd", CoinAdd},
      {"score_count", ScoreCount},
      {"gameoverbonus", GameOverBonus},
      {"gameover", GameOver},
      {"nomove", NoMove},
      {"scorebonus", ScoreBonus},
      {"clock", ClockTick},
      {"complete", Complete},
      {"drop", DropHit},
      {"merge", Merge},
      {"bonus_1", [] { return Bonus(1); }},
      {"bonus_2", [] { return Bonus(2); }},
      {"bonus_3", [] { return Bonus(3); }},
      {"bonus_4", [] { return Bonus(4); }},
      {"shoot", Shoot},
      {"shoot_done", ShootDone},
      {"knock", Knock},
      {"pick", Pick},
      {"pop", Pop},
      {"ball_select", BallSelect},
      {"tube_show", TubeShow},
      {"bottle_complete", BottleComplete},
      {"put_cap_on", PutCapOn},
      {"levelcomplete", LevelComplete},
  };
  return recipes;
}

// Appends the lowest byte first, whatever the byte order of the machine: 44100 in 4 bytes becomes
// 44 AC 00 00 in hex.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::string> RecipeNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.emplace_back(r.name);
  return names;
}

// Renders just the one matching recipe; when no name matches, `out` is left untouched.
bool Synthesise(const std::string& name, Clip& out) {
  for (const Recipe& r : Recipes()) {
    if (name != r.name) continue;
    out.name = name;
    out.samples = r.render();
    return true;
  }
  return false;
}

std::vector<Clip> SynthesiseAll() {
  std::vector<Clip> clips;
  // Nothing is cached, so each call renders the whole catalogue again.
  for (const Recipe& r : Recipes()) clips.push_back({r.name, r.render()});
  return clips;
}

std::vector<uint8_t> EncodeWav(const std::vector<double>& samples) {
  constexpr uint32_t kBytesPerSample = kBitsPerSample / 8;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * kBytesPerSample * kChannels;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36. A clip of 3087
  // samples has 6174 data bytes and a size of 6210 here.
  PutLE(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);  // fmt chunk size
  PutLE(out, 1, 2);   // PCM
  PutLE(out, kChannels, 2);
  PutLE(out, kSampleRate, 4);
  PutLE(out, kSampleRate * kBytesPerSample * kChannels, 4);  // byte rate
  PutLE(out, kBytesPerSample * kChannels, 2);                // block align
  PutLE(out, kBitsPerSample, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, dataBytes, 4);
  for (double v : samples) {
    // The clamp keeps samples beyond full scale from wrapping round to the opposite sign. Scaling
    // by 32767 treats both signs alike, so -32768 is never written.
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    // Going through int16_t and the mask keeps the two's complement low 16 bits of a negative
    // sample: -1 is stored as FF FF.
    PutLE(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  return out;
}

}  // namespace soundsynth
