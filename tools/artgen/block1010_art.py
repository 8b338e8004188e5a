"""1010 art: the six block colours, the board cells and the landing highlight, the tray, the
rotate icon, the hammer button and the hammer itself, the combo label, the crush aura and
particle, the tutorial text box, and the quest art: rays, tags, the banner and the shape seat.

Sizes, in each sprite's own units:
  block1010/block_<c>     100 x 100  one per colour index 0..5, each with a faint mark of its
                                     own (dot, ring, triangle, diamond, cross, star) so that
                                     the colours stay apart for colour-blind players
  block1010/block_dark    100 x 100  the overlay that dims a piece that does not fit
  block1010/cell          100 x 100  an empty board cell
  block1010/cell_match    100 x 100  the white frame of a landing cell
  block1010/board         128 x 128  the board's backing, nine-sliced with 40 on every side
  block1010/tray          128 x 128  the tray's backing, nine-sliced with 40 on every side
  block1010/rotate        128 x 128  the rotate icon (two arrows turning clockwise)
  block1010/hammer        128 x 128  the hammer button
  block1010/combo         480 x 140  the combo label's backing
  block1010/aura          128 x 128  the ring of light behind a crushed block
  block1010/particle       64 x 64   a four-pointed spark of the crush
  block1010/guide_box     128 x 128  the tutorial text box, nine-sliced with 40 on every side
  block1010/hammer_tool   128 x 128  the hammer alone, head up and left: the knock dialog and the
                                     hammer that swings at a stuck piece
  block1010/knock_flash   128 x 128  the star of light where the hammer strikes
  block1010/burst         256 x 256  twelve soft rays, turned behind ready quests and the banner
  block1010/label_new     160 x 64   the green tag of a quest ready to collect
  block1010/label_done    160 x 64   the blue tag of a collected quest
  block1010/banner        128 x 128  the quest-done banner, nine-sliced with 40 on every side
  block1010/shape_disc    128 x 128  the dark round seat of a quest's sample shape
"""

from svgkit import Svg, darken, lighten, n, star_points
from ui_art import WHITE

# Colour index -> block face. Hues far apart (sky, lime, lemon, tangerine, coral, orchid) and
# lightness that differs too, so that no two read alike even without colour.
BLOCK_COLORS = ['#3FC4F4', '#8ED630', '#FFD93B', '#FF9228', '#F2506A', '#D35CE8']
INK = '#1B2140'

SIZE = 100


def _mark(s, index, cx, cy, r, color):
    """The faint mark of colour `index`, centred on (cx, cy), about `r` units across."""
    ink = dict(fill=color, fill_opacity=0.42)
    line = dict(fill='none', stroke=color, stroke_opacity=0.42, stroke_width=n(r * 0.28), stroke_linecap='round')
    if index == 0:
        s.circle(cx, cy, r * 0.34, **ink)
    elif index == 1:
        s.circle(cx, cy, r * 0.5, **line)
    elif index == 2:
        s.polygon([(cx, cy - r * 0.62), (cx + r * 0.62, cy + r * 0.48), (cx - r * 0.62, cy + r * 0.48)], **ink)
    elif index == 3:
        s.polygon([(cx, cy - r * 0.66), (cx + r * 0.58, cy), (cx, cy + r * 0.66), (cx - r * 0.58, cy)], **ink)
    elif index == 4:
        d = r * 0.46
        s.path('M %s %s L %s %s M %s %s L %s %s' % (n(cx - d), n(cy - d), n(cx + d), n(cy + d), n(cx + d), n(cy - d),
                                                  n(cx - d), n(cy + d)), **line)
    else:
        s.polygon(star_points(cx, cy, r * 0.68, r * 0.3, 5), **ink)


def block_svg(index):
    color = BLOCK_COLORS[index]
    s = Svg(SIZE, SIZE)
    r = 18
    edge = 9
    s.rect(2, 4, 96, 94, rx=r, fill=darken(color, 0.35))
    face = s.linear(0, 2, 0, 96 - edge, [(0, lighten(color, 0.28)), (0.55, color), (1, darken(color, 0.08))])
    s.rect(2, 2, 96, 96 - edge, rx=r, fill=face)
    # Gloss along the top, a soft rim light on the left.
    s.rect(14, 9, 72, 18, rx=9, fill=WHITE, fill_opacity=0.38)
    s.rect(7, 22, 8, 50, rx=4, fill=WHITE, fill_opacity=0.16)
    _mark(s, index, 50, 50, 26, darken(color, 0.45))
    return s.text()


def block_dark_svg():
    s = Svg(SIZE, SIZE)
    s.rect(2, 2, 96, 96, rx=18, fill='#0B0E1E', fill_opacity=0.62)
    return s.text()


def cell_svg():
    s = Svg(SIZE, SIZE)
    s.rect(4, 4, 92, 92, rx=16, fill='#111632', fill_opacity=0.85)
    s.rect(4, 4, 92, 92, rx=16, fill='none', stroke='#3A4380', stroke_opacity=0.55, stroke_width=3)
    s.rect(12, 10, 76, 10, rx=5, fill=WHITE, fill_opacity=0.04)
    return s.text()


def cell_match_svg():
    s = Svg(SIZE, SIZE)
    s.rect(3, 3, 94, 94, rx=18, fill='none', stroke=WHITE, stroke_opacity=0.95, stroke_width=6)
    s.rect(10, 10, 80, 80, rx=13, fill=WHITE, fill_opacity=0.12)
    return s.text()


def backing_svg(top, bottom, rim):
    """A rounded, nine-sliceable backing: 40-unit corners inside a 128 box."""
    s = Svg(128, 128)
    s.rect(0, 3, 128, 125, rx=40, fill='#000000', fill_opacity=0.25)
    g = s.linear(0, 0, 0, 124, [(0, top), (1, bottom)])
    s.rect(0, 0, 128, 124, rx=40, fill=g)
    s.rect(2, 2, 124, 120, rx=38, fill='none', stroke=rim, stroke_opacity=0.7, stroke_width=3)
    return s.text()


def rotate_svg():
    s = Svg(128, 128)
    s.circle(64, 64, 60, fill=INK, fill_opacity=0.55)
    arc = dict(fill='none', stroke=WHITE, stroke_width=12, stroke_linecap='round')
    # Two arcs chasing each other clockwise, each with its arrow head.
    s.path('M 64 24 A 40 40 0 0 1 104 64', **arc)
    s.path('M 64 104 A 40 40 0 0 1 24 64', **arc)
    s.polygon([(104, 84), (90, 58), (118, 58)], fill=WHITE)
    s.polygon([(24, 44), (38, 70), (10, 70)], fill=WHITE)
    return s.text()


def hammer_svg():
    s = Svg(128, 128)
    s.circle(64, 68, 58, fill=darken('#FFA630', 0.3))
    g = s.linear(0, 6, 0, 120, [(0, lighten('#FFA630', 0.25)), (1, '#FFA630')])
    s.circle(64, 62, 58, fill=g)
    s.group(transform='rotate(-35 64 62)')
    s.rect(57, 50, 14, 56, rx=6, fill='#8A5A2B')
    s.rect(59, 52, 5, 50, rx=2.5, fill=WHITE, fill_opacity=0.25)
    s.rect(30, 26, 68, 30, rx=9, fill='#5D6A86')
    s.rect(30, 26, 68, 11, rx=6, fill=WHITE, fill_opacity=0.35)
    s.end()
    return s.text()


def combo_svg():
    w, h = 480, 140
    s = Svg(w, h)
    s.rect(6, 10, w - 12, h - 14, rx=60, fill='#000000', fill_opacity=0.25)
    g = s.linear(0, 0, 0, h - 10, [(0, '#FF7BD2'), (1, '#B43CE0')])
    s.rect(6, 4, w - 12, h - 16, rx=60, fill=g)
    s.rect(30, 14, w - 60, 30, rx=15, fill=WHITE, fill_opacity=0.3)
    s.rect(6, 4, w - 12, h - 16, rx=60, fill='none', stroke=WHITE, stroke_opacity=0.8, stroke_width=5)
    return s.text()


def aura_svg():
    s = Svg(128, 128)
    g = s.radial(64, 64, 62, [(0, WHITE, 0.0), (0.55, WHITE, 0.0), (0.72, WHITE, 0.85), (0.86, WHITE, 0.35),
                              (1, WHITE, 0.0)])
    s.circle(64, 64, 62, fill=g)
    return s.text()


def particle_svg():
    s = Svg(64, 64)
    glow = s.radial(32, 32, 30, [(0, WHITE, 0.9), (1, WHITE, 0.0)])
    s.circle(32, 32, 30, fill=glow)
    s.path('M 32 2 Q 36 28 62 32 Q 36 36 32 62 Q 28 36 2 32 Q 28 28 32 2 Z', fill=WHITE)
    return s.text()


def guide_box_svg():
    s = Svg(128, 128)
    s.rect(0, 4, 128, 124, rx=40, fill='#000000', fill_opacity=0.3)
    g = s.linear(0, 0, 0, 124, [(0, '#3A4593'), (1, '#262D63')])
    s.rect(0, 0, 128, 124, rx=40, fill=g, fill_opacity=0.94)
    s.rect(2, 2, 124, 120, rx=38, fill='none', stroke='#7E8BE6', stroke_opacity=0.8, stroke_width=4)
    return s.text()


def hammer_tool_svg():
    s = Svg(128, 128)
    s.group(transform='rotate(-35 64 64)')
    s.rect(56, 46, 16, 74, rx=7, fill='#6E4522')
    s.rect(58, 48, 12, 70, rx=6, fill='#9A6534')
    s.rect(60, 50, 4, 64, rx=2, fill=WHITE, fill_opacity=0.3)
    s.rect(20, 14, 88, 40, rx=11, fill='#3E475F')
    g = s.linear(0, 14, 0, 54, [(0, '#A9B4CF'), (1, '#5D6A86')])
    s.rect(20, 12, 88, 38, rx=11, fill=g)
    s.rect(26, 16, 76, 10, rx=5, fill=WHITE, fill_opacity=0.45)
    s.rect(14, 18, 10, 28, rx=4, fill='#8792AD')
    s.rect(104, 18, 10, 28, rx=4, fill='#8792AD')
    s.end()
    return s.text()


def knock_flash_svg():
    s = Svg(128, 128)
    glow = s.radial(64, 64, 62, [(0, '#FFF6C8', 0.95), (0.5, '#FFD93B', 0.45), (1, '#FFD93B', 0.0)])
    s.circle(64, 64, 62, fill=glow)
    s.polygon(star_points(64, 64, 56, 16, 8), fill=WHITE, fill_opacity=0.9)
    return s.text()


def burst_svg():
    s = Svg(256, 256)
    rays = 12
    for i in range(rays):
        a = 360.0 / rays * i
        s.group(transform='rotate(%s 128 128)' % n(a))
        s.polygon([(128, 128), (116, 4), (140, 4)], fill=WHITE, fill_opacity=0.32)
        s.end()
    core = s.radial(128, 128, 80, [(0, WHITE, 0.55), (1, WHITE, 0.0)])
    s.circle(128, 128, 80, fill=core)
    return s.text()


def tag_svg(color):
    w, h = 160, 64
    s = Svg(w, h)
    s.rect(2, 6, w - 4, h - 6, rx=26, fill=darken(color, 0.3))
    g = s.linear(0, 0, 0, h - 8, [(0, lighten(color, 0.25)), (1, color)])
    s.rect(2, 2, w - 4, h - 8, rx=26, fill=g)
    s.rect(14, 8, w - 28, 12, rx=6, fill=WHITE, fill_opacity=0.35)
    return s.text()


def banner_svg():
    s = Svg(128, 128)
    s.rect(0, 6, 128, 122, rx=40, fill='#000000', fill_opacity=0.35)
    g = s.linear(0, 0, 0, 122, [(0, '#5B3FB8'), (1, '#33236E')])
    s.rect(0, 0, 128, 122, rx=40, fill=g)
    s.rect(3, 3, 122, 116, rx=37, fill='none', stroke='#FFC83D', stroke_width=6)
    return s.text()


def shape_disc_svg():
    s = Svg(128, 128)
    g = s.radial(64, 64, 62, [(0, '#141936', 0.9), (0.8, '#1B2244', 0.8), (1, '#2E3878', 0.9)])
    s.circle(64, 64, 62, fill=g)
    s.circle(64, 64, 60, fill='none', stroke='#4A55A8', stroke_width=3)
    return s.text()


def generate(write):
    for i in range(len(BLOCK_COLORS)):
        write('block1010/block_%d' % i, block_svg(i))
    write('block1010/block_dark', block_dark_svg())
    write('block1010/cell', cell_svg())
    write('block1010/cell_match', cell_match_svg())
    write('block1010/board', backing_svg('#222A58', '#161C40', '#4A55A8'))
    write('block1010/tray', backing_svg('#262E60', '#1A2048', '#4A55A8'))
    write('block1010/rotate', rotate_svg())
    write('block1010/hammer', hammer_svg())
    write('block1010/combo', combo_svg())
    write('block1010/aura', aura_svg())
    write('block1010/particle', particle_svg())
    write('block1010/guide_box', guide_box_svg())
    write('block1010/hammer_tool', hammer_tool_svg())
    write('block1010/knock_flash', knock_flash_svg())
    write('block1010/burst', burst_svg())
    write('block1010/label_new', tag_svg('#36C26B'))
    write('block1010/label_done', tag_svg('#2F8CF0'))
    write('block1010/banner', banner_svg())
    write('block1010/shape_disc', shape_disc_svg())
