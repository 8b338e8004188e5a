#!/usr/bin/env python3
"""Writes every SVG sprite of the game into assets/Images.

    python3 tools/artgen/artgen.py [--out DIR]

The drawings are code so that the whole set shares one style and can be tweaked in one place:
soft rounded shapes, glossy highlights, colours that read on the night (#1B2140 -> #0E1226) and
day (#F6F1E7 -> #E9E2D3) backgrounds. Only the Python standard library is used.

Sizes and slicing, in each sprite's own units (its view box):
  ui/panel_*          128 x 128, nine-sliced with 32 on every side
  ui/button_*         128 x 128, nine-sliced with 28 on every side (the bottom 8 are the edge)
  ui/button_round     128 x 128, not sliced
  ui/icon_*           128 x 128, white on clear
  ui/bg_*, bg/<n>     1080 x 1920
  game_zandrel/theme/<t>/<c>, .../shadow   120 x 120, ball diameter 110
  game_zandrel/bottle_glass   144 x 540, sliced vertically: top 48, bottom 72
  game_zandrel/bottle_body    160 x 580, sliced vertically: top 56, bottom 80
  game_zandrel/bottle_shadow  160 x 582, sliced vertically: top 56, bottom 80
  game_zandrel/bottle_cap     170 x 80, the lid in its upper 52 units

Look at the result with the contact-sheet program of tests/art (art_sheet) and the scenes
that preview.py composes.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)

import balls  # noqa: E402
import ballsort_art  # noqa: E402
import ui_art  # noqa: E402
import backgrounds  # noqa: E402
import hub_art  # noqa: E402
import drop2048_art  # noqa: E402
import block1010_art  # noqa: E402
import shoot2048_art  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'Images'))

# Generic shapes that the renderer owns; the generator never writes them.
RESERVED = {'ui/circle', 'ui/particle', 'ui/rounded_rect', 'ui/square'}

MODULES = [ui_art, balls, ballsort_art, backgrounds, hub_art, block1010_art,
           drop2048_art, shoot2048_art]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=DEFAULT_OUT, help='the Images folder to write into')
    args = ap.parse_args()
    written = []

    def write(name, text):
        if name in RESERVED:
            raise SystemExit('refusing to overwrite the generic sprite %s' % name)
        path = os.path.join(args.out, name + '.svg')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        written.append(name)

    for m in MODULES:
        m.generate(write)
    if len(set(written)) != len(written):
        raise SystemExit('a sprite was written twice')
    print('wrote %d sprites under %s' % (len(written), args.out))


if __name__ == '__main__':
    main()
