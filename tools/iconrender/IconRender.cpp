// Rasterises an SVG drawing into a square PNG of the given size (the hicolor icon sizes).
//   zandrel_icon_render DRAWING.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zandrel_icon_render DRAWING.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "zandrel_icon_render: bad size %s\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* image = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!image) {
    std::fprintf(stderr, "zandrel_icon_render: cannot draw %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(image, argv[3]);
  SDL_FreeSurface(image);
  if (saved != 0) {
    std::fprintf(stderr, "zandrel_icon_render: cannot write %s: %s\n", argv[3], SDL_GetError());
    return 1;
  }
  return 0;
}
