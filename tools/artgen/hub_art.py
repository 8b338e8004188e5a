"""Hub pictures: the logo (the word drawn as paths) and one tile per game for its big button.

Letters and digits come from a small stroke alphabet: each glyph is a path in a box 100 units
tall, drawn with round caps and joins as a thick outline, a coloured body and a glossy ridge.
"""

import balls
import ballsort_art
from svgkit import Svg, darken, lighten, n, rounded_rect_path, star_points
from ui_art import WHITE

# Stroke glyphs: (advance width, path) in a 100-unit-tall box, y down.
GLYPHS = {
    'Z': (60, 'M 0 0 H 60 L 0 100 H 60'),
    'A': (64, 'M 0 100 L 32 0 L 64 100 M 14 64 H 50'),
    'N': (58, 'M 0 100 V 0 L 58 100 V 0'),
    'D': (58, 'M 0 0 V 100 H 16 C 76 100 76 0 16 0 Z'),
    'R': (56, 'M 0 100 V 0 H 26 C 62 0 62 54 26 54 H 0 M 28 54 L 56 100'),
    'E': (52, 'M 52 0 H 0 V 100 H 52 M 0 50 H 42'),
    'L': (50, 'M 0 0 V 100 H 50'),
    '0': (50, 'M 25 0 C 58 0 58 100 25 100 C -8 100 -8 0 25 0 Z'),
    '1': (34, 'M 2 20 L 26 0 V 100'),
    '2': (52, 'M 2 24 C 6 -6 50 -8 50 26 C 50 54 2 66 2 100 H 52'),
    '3': (50, 'M 2 8 C 24 -6 50 2 48 24 C 46 46 24 48 16 48 C 30 48 52 54 50 76 C 48 102 14 104 0 90'),
    '4': (54, 'M 40 100 V 0 L 0 70 H 54'),
    '5': (50, 'M 48 0 H 6 L 2 44 C 22 32 50 40 50 68 C 50 100 14 104 0 88'),
    '6': (52, 'M 44 4 C 20 -6 0 18 0 64 C 0 90 14 100 26 100 C 44 100 52 86 52 72 C 52 54 40 44 26 44 '
              'C 12 44 2 54 0 64'),
    '7': (50, 'M 0 0 H 50 L 16 100'),
    '8': (50, 'M 25 48 C 4 48 2 0 25 0 C 48 0 46 48 25 48 C 0 48 -2 100 25 100 C 52 100 50 48 25 48 Z'),
    '9': (52, 'M 8 96 C 32 106 52 82 52 36 C 52 10 38 0 26 0 C 8 0 0 14 0 28 C 0 46 12 56 26 56 '
              'C 40 56 50 46 52 36'),
}

LOGO_COLORS = ['#FFE200', '#2FC700', '#0078FF', '#FF8800', '#E81D00', '#FF89E3', '#B496FF']
LOGO_INK = '#231A4E'


def text_width(text, gap):
    return sum(GLYPHS[c][0] for c in text) + gap * (len(text) - 1)


def stroke_text(s, text, x, y, height, colors, weight=30.0, gap=30.0, ink=LOGO_INK, outline=14.0,
                shadow=True, gloss=True):
    """Draws `text` with its top-left corner at (x, y), glyphs `height` tall, one colour each."""
    k = height / 100.0
    placements = []
    cx = 0.0
    for i, ch in enumerate(text):
        wdt, d = GLYPHS[ch]
        placements.append((cx, d, colors[i % len(colors)]))
        cx += wdt + gap
    sw = weight / k
    ow = (weight + outline) / k

    def each(fn):
        for px, d, col in placements:
            s.group(transform='translate(%s %s) scale(%s)' % (n(x + px * k), n(y), n(k)))
            fn(d, col)
            s.end()

    common = dict(fill='none', stroke_linecap='round', stroke_linejoin='round')
    if shadow:
        each(lambda d, col: s.path(d, stroke='#000000', stroke_width=ow, stroke_opacity=0.28,
                                   transform='translate(0 %s)' % n(9 / k), **common))
    each(lambda d, col: s.path(d, stroke=ink, stroke_width=ow, **common))

    def body(d, col):
        g = s.linear(0, -10, 0, 110, [(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.2))])
        s.path(d, stroke=g, stroke_width=sw, **common)
    each(body)
    if gloss:
        each(lambda d, col: s.path(d, stroke=WHITE, stroke_width=sw * 0.3, stroke_opacity=0.45,
                                   transform='translate(%s %s)' % (n(-sw * 0.14), n(-sw * 0.18)), **common))


def logo_svg():
    w, h = 1000, 360
    s = Svg(w, h)
    text = 'ZANDREL'
    gap = 34.0
    height = 150.0
    k = height / 100.0
    tw = text_width(text, gap) * k
    x0 = (w - tw) / 2.0
    y0 = 96.0
    glow = s.radial(w / 2, h / 2, 480, [(0, '#8C7CFF', 0.28), (1, '#8C7CFF', 0)], sy=0.42)
    s.ellipse(w / 2, h / 2, 480, 200, fill=glow)
    stroke_text(s, text, x0, y0, height, LOGO_COLORS, weight=34, gap=gap, outline=16)
    # A few balls bouncing round the word.
    for cid, bx, by, size in ((10, 66, 84, 76), (13, 930, 76, 64), (1, 900, 280, 52), (6, 96, 290, 46)):
        sc = size / 120.0
        s.group(transform='translate(%s %s) scale(%s)' % (n(bx - size / 2), n(by - size / 2), n(sc)))
        balls.ball_glossy(s, cid, balls.BALL_COLORS[cid])
        s.end()
    for x, y, r in ((200, 40, 14), (800, 330, 12), (520, 30, 10), (300, 330, 9)):
        s.polygon(star_points(x, y, r, r * 0.25, 4), fill=WHITE, fill_opacity=0.9)
    return s.text()


# ---------------------------------------------------------------- game tiles

TILE = 400
TILE_R = 72


def tile_background(s, top, bottom):
    s.rect(0, 6, TILE, TILE - 6, rx=TILE_R, fill=darken(bottom, 0.35))
    g = s.linear(0, 0, 0, TILE - 10, [(0, top), (1, bottom)])
    s.rect(0, 0, TILE, TILE - 10, rx=TILE_R, fill=g)
    hl = s.linear(0, 6, 0, 160, [(0, WHITE, 0.22), (1, WHITE, 0)])
    s.path(rounded_rect_path(10, 8, TILE - 20, 150, TILE_R - 8, TILE_R - 8, 20, 20), fill=hl)
    glow = s.radial(TILE / 2, TILE * 0.45, 190, [(0, WHITE, 0.16), (1, WHITE, 0)])
    s.circle(TILE / 2, TILE * 0.45, 190, fill=glow)


def glossy_block(s, x, y, size, color, radius=None):
    """A raised square block: darker base, face, top shine."""
    r = size * 0.22 if radius is None else radius
    edge = size * 0.08
    s.rect(x, y, size, size, rx=r, fill=darken(color, 0.3))
    g = s.linear(0, y, 0, y + size - edge, [(0, lighten(color, 0.2)), (1, color)])
    s.rect(x, y, size, size - edge, rx=r, fill=g)
    s.rect(x + size * 0.14, y + size * 0.08, size * 0.72, size * 0.2, rx=size * 0.1, fill=WHITE, fill_opacity=0.35)


def number_tile(s, x, y, size, value, color):
    glossy_block(s, x, y, size, color)
    text = str(value)
    digits = len(text)
    height = size * (0.46 if digits == 1 else 0.4 if digits == 2 else 0.32)
    gap = 16.0
    k = height / 100.0
    tw = text_width(text, gap) * k
    stroke_text(s, text, x + (size - tw) / 2.0, y + (size - size * 0.08 - height) / 2.0, height, [WHITE],
                weight=size * 0.1, gap=gap, ink=darken(color, 0.35), outline=size * 0.05, shadow=False, gloss=False)


def hub_ballsort_svg():
    s = Svg(TILE, TILE)
    tile_background(s, '#7B5CF0', '#3F2B9E')
    layout = [(-1, [3, 3, 5]), (0, [1, 1, 1, 1]), (1, [5, 2])]
    scale = 0.5
    for col, stack in layout:
        cx = TILE / 2 + col * 104
        top = 62 if col == 0 else 92
        gx = cx - ballsort_art.GLASS_W * scale / 2
        s.group(transform='translate(%s %s) scale(%s)' % (n(gx), n(top), n(scale)))
        s.path(ballsort_art.tube_path(top=ballsort_art.RIM_Y1 - 2), fill=WHITE, fill_opacity=0.12)
        for k, cid in enumerate(stack):
            # Slot k of a four-slot bottle, in the glass's own box.
            s.group(transform='translate(12 %s)' % n(390 - 120 * k))
            balls.ball_glossy(s, cid, balls.BALL_COLORS[cid])
            s.end()
        s.path(ballsort_art.tube_path(inset=2.5, top=ballsort_art.RIM_Y1 - 2, closed=False), fill='none', stroke=WHITE,
               stroke_width=7, stroke_opacity=0.95)
        s.rect(17, 34, 10, 400, rx=5, fill=WHITE, fill_opacity=0.35)
        s.rect(ballsort_art.RIM_X0, ballsort_art.RIM_Y0, ballsort_art.RIM_X1 - ballsort_art.RIM_X0,
               ballsort_art.RIM_Y1 - ballsort_art.RIM_Y0, rx=8.5, fill=WHITE, fill_opacity=0.5, stroke=WHITE,
               stroke_width=4)
        s.end()
    # The finished middle bottle wears its cap.
    s.group(transform='translate(%s %s) scale(%s)' % (n(TILE / 2 - 85 * scale), n(62 - 38 * scale), n(scale)))
    _cap(s)
    s.end()
    # A ball lifted over the right bottle.
    s.group(transform='translate(%s %s) scale(0.5)' % (n(TILE / 2 + 104 - 30), n(30)))
    balls.ball_glossy(s, 2, balls.BALL_COLORS[2])
    s.end()
    return s.text()


def _cap(s):
    """The bottle cap's drawing, reused inside the ball-sort tile."""
    text = ballsort_art.cap_svg()
    body = text[text.index('</defs>') + len('</defs>'):text.rindex('</svg>')]
    defs = text[text.index('<defs>') + len('<defs>'):text.index('</defs>')]
    # Gradient ids of the cap are renamed so that they cannot meet the tile's own.
    defs = defs.replace('id="', 'id="cap_')
    body = body.replace('url(#', 'url(#cap_')
    s.defs.append(defs)
    s.body.append(body.strip())


BLOCK_COLORS = {'r': '#F0524F', 'o': '#FFA630', 'y': '#FFD23F', 'g': '#36C26B', 'b': '#2F8CF0', 'p': '#A66CF0',
                'c': '#3DD6E0'}


def hub_1010_svg():
    s = Svg(TILE, TILE)
    tile_background(s, '#2FB5E8', '#1560B8')
    grid = ['.....',
            '..yy.',
            'b.yyr',
            'bgggr',
            'bbp.r']
    cell, gap = 46, 6
    x0 = (TILE - (5 * cell + 4 * gap)) / 2
    y0 = 128
    board = 5 * cell + 4 * gap + 24
    s.rect(x0 - 12, y0 - 12, board, board, rx=28, fill='#0B2D66', fill_opacity=0.4)
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            x, y = x0 + c * (cell + gap), y0 + r * (cell + gap)
            if ch == '.':
                s.rect(x, y, cell, cell, rx=11, fill=WHITE, fill_opacity=0.14)
            else:
                glossy_block(s, x, y, cell, BLOCK_COLORS[ch], radius=11)
    # An L piece dragged in above the board.
    px, py, pc = 196, 24, 34
    for dx, dy in ((0, 0), (0, 1), (1, 1), (2, 1)):
        glossy_block(s, px + dx * (pc + 4), py + dy * (pc + 4), pc, BLOCK_COLORS['o'], radius=9)
    return s.text()


TILE_VALUE_COLORS = {2: '#FFB938', 4: '#FF8A3D', 8: '#F0524F', 16: '#E84A8A', 32: '#A66CF0', 64: '#2F8CF0',
                     128: '#24B8A6'}


def hub_shoot2048_svg():
    s = Svg(TILE, TILE)
    tile_background(s, '#FFB03A', '#E8632B')
    size, gap = 84, 10
    x0 = (TILE - (3 * size + 2 * gap)) / 2
    y0 = 40
    columns = [[8, 4], [16, 2, 4], [32]]
    for c, stack in enumerate(columns):
        for r, v in enumerate(stack):
            number_tile(s, x0 + c * (size + gap), y0 + r * (size + gap), size, v, TILE_VALUE_COLORS[v])
    # A tile launched up the middle column, with speed lines.
    sx, sy = x0 + 2 * (size + gap), y0 + 1 * (size + gap) + 44
    for k, (dx, ln) in enumerate(((18, 70), (42, 96), (66, 70))):
        s.path('M %s %s V %s' % (n(sx + dx), n(sy + size + 14), n(sy + size + 14 + ln)), stroke=WHITE,
               stroke_width=8, stroke_linecap='round', stroke_opacity=0.6)
    number_tile(s, sx, sy, size, 32, TILE_VALUE_COLORS[32])
    s.path('M %s %s L %s %s L %s %s' % (n(sx + size / 2 - 18), n(sy - 8), n(sx + size / 2), n(sy - 26),
                                         n(sx + size / 2 + 18), n(sy - 8)), fill='none', stroke=WHITE,
           stroke_width=9, stroke_linecap='round', stroke_linejoin='round', stroke_opacity=0.9)
    return s.text()


def hub_drop2048_svg():
    s = Svg(TILE, TILE)
    tile_background(s, '#45D58A', '#168E6E')
    size, gap = 84, 10
    x0 = (TILE - (3 * size + 2 * gap)) / 2
    base = 370 - size
    rows = [[4, 2, 8], [None, 16, 2]]
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if v:
                number_tile(s, x0 + c * (size + gap), base - r * (size + gap), size, v, TILE_VALUE_COLORS[v])
    # The falling tile over the left column, with a trail.
    fx, fy = x0, 60
    for k, (dx, ln) in enumerate(((20, 44), (42, 62), (64, 44))):
        s.path('M %s %s V %s' % (n(fx + dx), n(fy - 10), n(fy - 10 - ln)), stroke=WHITE, stroke_width=8,
               stroke_linecap='round', stroke_opacity=0.55)
    number_tile(s, fx, fy, size, 4, TILE_VALUE_COLORS[4])
    s.path('M %s %s L %s %s L %s %s' % (n(fx + size / 2 - 16), n(fy + size + 20), n(fx + size / 2),
                                         n(fy + size + 36), n(fx + size / 2 + 16), n(fy + size + 20)), fill='none',
           stroke=WHITE, stroke_width=9, stroke_linecap='round', stroke_linejoin='round', stroke_opacity=0.9)
    return s.text()


def generate(write):
    write('hub/logo', logo_svg())
    write('hub/game_ballsort', hub_ballsort_svg())
    write('hub/game_1010', hub_1010_svg())
    write('hub/game_shoot2048', hub_shoot2048_svg())
    write('hub/game_drop2048', hub_drop2048_svg())
