// Contact sheet of sprites: rasterises SVG files with the same loader the game uses and lays
// them out in a grid on the night, day or a checker background, so the art can be judged by eye
// at the sizes it is drawn at.
//
//   art_sheet OUT.png [--bg night|day|checker|dark] [--cell WxH] [--cols N]
//             [--slice BORDER --size WxH] FILE.svg...
//
// With --slice every file is nine-sliced (equal borders in its own units, one sprite unit per
// pixel) to the given size before it is placed, as the game stretches panels and buttons.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 8;
constexpr int kDefaultCell = 120;
constexpr int kDefaultCols = 8;
constexpr int kCheckerSide = 12;

struct Rgb {
  int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)), static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
          static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Fills the sheet: vertical gradients for the night and day looks, a checker for transparency.
void PaintBackground(SDL_Surface* sheet, const std::string& bg) {
  auto* px = static_cast<Uint32*>(sheet->pixels);
  const int pitch = sheet->pitch / 4;
  for (int y = 0; y < sheet->h; ++y) {
    const float t = sheet->h > 1 ? static_cast<float>(y) / static_cast<float>(sheet->h - 1) : 0.f;
    for (int x = 0; x < sheet->w; ++x) {
      Rgb c{0, 0, 0};
      if (bg == "day") c = Mix({0xF6, 0xF1, 0xE7}, {0xE9, 0xE2, 0xD3}, t);
      else if (bg == "checker") c = ((x / kCheckerSide + y / kCheckerSide) % 2) ? Rgb{200, 200, 200} : Rgb{150, 150, 150};
      else if (bg == "dark") c = {0x2A, 0x31, 0x63};
      else c = Mix({0x1B, 0x21, 0x40}, {0x0E, 0x12, 0x26}, t);
      px[y * pitch + x] = SDL_MapRGBA(sheet->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                      static_cast<Uint8>(c.b), 255);
    }
  }
}

// Stretches `src` to w x h keeping its four corners of `border` pixels.
SDL_Surface* NineSlice(SDL_Surface* src, int border, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  const int sx[4] = {0, border, src->w - border, src->w};
  const int sy[4] = {0, border, src->h - border, src->h};
  const int dx[4] = {0, border, w - border, w};
  const int dy[4] = {0, border, h - border, h};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      SDL_Rect a{sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]};
      SDL_Rect b{dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]};
      if (a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0) SDL_BlitScaled(src, &a, out, &b);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.png [--bg night|day|checker|dark] [--cell WxH] [--cols N] FILE.svg...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  std::string bg = "night";
  int cellW = kDefaultCell, cellH = kDefaultCell, cols = kDefaultCols;
  int slice = 0, sliceW = 0, sliceH = 0;
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bg") && i + 1 < argc) bg = argv[++i];
    else if (!std::strcmp(argv[i], "--cols") && i + 1 < argc) cols = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--slice") && i + 1 < argc) slice = std::max(0, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &sliceW, &sliceH);
    else if (!std::strcmp(argv[i], "--cell") && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &cellW, &cellH) == 1) cellH = cellW;
    } else files.push_back(argv[i]);
  }
  if (files.empty()) return 2;
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  cols = std::min<int>(cols, static_cast<int>(files.size()));
  const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cellW + kGap) + kGap, rows * (cellH + kGap) + kGap,
                                                      32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return 1;
  PaintBackground(sheet, bg);
  int failures = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string svg = ReadFile(files[i]);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* natural = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!natural) {
      std::fprintf(stderr, "%s: %s\n", files[i].c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    if (slice > 0 && sliceW > 0 && sliceH > 0) {
      // Rasterised at its own size, then stretched like a nine-sliced view.
      rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      SDL_Surface* src = IMG_LoadSizedSVG_RW(rw, natural->w, natural->h);
      SDL_RWclose(rw);
      SDL_FreeSurface(natural);
      SDL_Surface* s = src ? NineSlice(src, slice, sliceW, sliceH) : nullptr;
      if (src) SDL_FreeSurface(src);
      if (!s) {
        ++failures;
        continue;
      }
      const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      SDL_Rect dst{kGap + col * (cellW + kGap), kGap + row * (cellH + kGap), s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, sheet, &dst);
      SDL_FreeSurface(s);
      continue;
    }
    // Fit the cell, keeping the document's aspect.
    const float k = std::min(static_cast<float>(cellW) / natural->w, static_cast<float>(cellH) / natural->h);
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * k)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * k)));
    SDL_FreeSurface(natural);
    rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
      ++failures;
      continue;
    }
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    SDL_Rect dst{kGap + col * (cellW + kGap) + (cellW - s->w) / 2, kGap + row * (cellH + kGap) + (cellH - s->h) / 2,
                 s->w, s->h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, sheet, &dst);
    SDL_FreeSurface(s);
  }
  const int rc = IMG_SavePNG(sheet, out.c_str());
  SDL_FreeSurface(sheet);
  IMG_Quit();
  SDL_Quit();
  if (rc != 0) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  return failures ? 1 : 0;
}
