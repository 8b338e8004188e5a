// soundsynth: writes every clip of the sound catalogue as <name>.wav.
//
//   soundsynth [OUTPUT_DIR]
//
// OUTPUT_DIR defaults to the Audios folder of this source tree's assets. The output is the
// same on every run, so regenerating changes no file unless a recipe changed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundsynth/SoundSynth.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: %s [OUTPUT_DIR]\n  default OUTPUT_DIR: %s\n", argv[0],
                 SOUNDSYNTH_DEFAULT_OUTPUT);
    return argc > 2 ? 2 : 0;
  }
  const fs::path dir = argc == 2 ? fs::path(argv[1]) : fs::path(SOUNDSYNTH_DEFAULT_OUTPUT);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "soundsynth: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  for (const soundsynth::Clip& clip : soundsynth::SynthesiseAll()) {
    const fs::path file = dir / (clip.name + ".wav");
    const std::vector<uint8_t> bytes = soundsynth::EncodeWav(clip.samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "soundsynth: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::fprintf(stderr, "%-16s %5.3f s\n", clip.name.c_str(),
                 static_cast<double>(clip.samples.size()) / soundsynth::kSampleRate);
    ++written;
  }
  std::fprintf(stderr, "soundsynth: wrote %d clips to %s\n", written, dir.string().c_str());
  return 0;
}
