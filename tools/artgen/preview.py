#!/usr/bin/env python3
"""Composes generated sprites into preview scenes (SVG) the way the game stacks them, so a
contact sheet shows them together: bottles with balls, caps and shadows on both looks.

    python3 tools/artgen/preview.py OUT_DIR

Each sprite's drawing is copied into the scene inside a group that maps its view box onto the
box it is drawn in; gradient ids are renamed per copy. A tint is applied the way the renderer
multiplies it into the sprite's colours.
"""

import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)

from svgkit import hexc, rgb  # noqa: E402

IMAGES = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'Images'))

_count = [0]


def _tint_colors(text, tint):
    if not tint:
        return text
    t = rgb(tint)

    def repl(m):
        c = rgb(m.group(0))
        return hexc(tuple(a * b for a, b in zip(c, t)))
    return re.sub(r'#[0-9A-Fa-f]{6}\b', repl, text)


def place(name, x, y, w, h, tint=None, opacity=None):
    """The sprite `name` drawn into the box (x, y, w, h) of the scene."""
    with open(os.path.join(IMAGES, name + '.svg'), encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    vw, vh = float(m.group(1)), float(m.group(2))
    _count[0] += 1
    prefix = 'p%d_' % _count[0]
    text = re.sub(r'id="', 'id="' + prefix, text)
    text = text.replace('url(#', 'url(#' + prefix)
    inner = text[text.index('>', text.index('<svg')) + 1:text.rindex('</svg>')]
    inner = _tint_colors(inner, tint)
    if opacity is not None:
        inner = re.sub(r'<(path|rect|circle|ellipse|polygon)', r'<\1 opacity="%s"' % opacity, inner)
    defs = ''.join(re.findall(r'<defs>(.*?)</defs>', inner, re.S))
    body = re.sub(r'<defs>.*?</defs>', '', inner, flags=re.S)
    g = '<g transform="translate(%g %g) scale(%g %g)">%s</g>' % (x, y, w / vw, h / vh, body)
    return defs, g


def scene(width, height, parts, background=None):
    defs, body = [], []
    if background:
        d, g = place(background, 0, 0, width, height)
        defs.append(d)
        body.append(g)
    for p in parts:
        d, g = p
        defs.append(d)
        body.append(g)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s'
            '</svg>\n' % (width, height, width, height, ''.join(defs), ''.join(body)))


def bottle(cx, cy, balls, theme, capacity=4, day=False, complete=False):
    """Parts of one bottle centred at (cx, cy) in scene units (y down), like the game lays it out."""
    glass_h = 540 + (capacity - 4) * 120
    parts = []
    if day:
        parts.append(place('game_zandrel/bottle_shadow', cx - 80, cy - (glass_h + 42) / 2, 160, glass_h + 42))
    parts.append(place('game_zandrel/bottle_body', cx - 80, cy - (glass_h + 40) / 2, 160, glass_h + 40))
    for k, c in enumerate(balls):
        by = cy - (k - (capacity - 1) * 0.5) * 120
        if day:
            parts.append(place('game_zandrel/theme/%d/shadow' % theme, cx - 60, by - 60, 120, 120))
        parts.append(place('game_zandrel/theme/%d/%d' % (theme, c), cx - 60, by - 60, 120, 120))
    parts.append(place('game_zandrel/bottle_glass', cx - 72, cy - glass_h / 2, 144, glass_h,
                       tint='#797979' if day else '#EAEAEA'))
    if complete:
        cap_y = cy - (260 + (capacity - 4) * 60)
        parts.append(place('game_zandrel/bottle_cap', cx - 85, cap_y - 40, 170, 80))
    return parts


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), 'zandrel_preview')
    os.makedirs(out, exist_ok=True)
    layouts = [[1, 2, 3, 4], [5, 6, 7], [8, 8, 8, 8], [9, 10], [11, 12, 13, 14], []]
    for theme in range(1, 9):
        for day in (False, True):
            parts = []
            for i, balls in enumerate(layouts):
                parts += bottle(110 + i * 180, 400, balls, theme, day=day, complete=(balls == [8, 8, 8, 8]))
            bg = 'ui/bg_day' if day else 'ui/bg_night'
            if not os.path.exists(os.path.join(IMAGES, bg + '.svg')):
                bg = None
            with open(os.path.join(out, 'bottles_t%d_%s.svg' % (theme, 'day' if day else 'night')), 'w') as f:
                f.write(scene(1080, 760, parts, background=bg))
    print('previews in %s' % out)


if __name__ == '__main__':
    main()
