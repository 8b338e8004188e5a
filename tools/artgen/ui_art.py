"""The shared interface sprites: backgrounds, panels, buttons, icons, coin and gem, effects,
the badge, the tutorial hand and the title ribbon.

Panels and buttons are nine-sliced by the game with equal borders on all four sides (the
panel corner, 32, and the button corner, 28, in the sprite's own units), so their view boxes
are 128 x 128 and everything that is not a straight edge lies within those borders.
"""

import math
import random

from svgkit import (Svg, darken, lighten, mix, n, polar, rounded_polygon_path, rounded_rect_path,
                    star_points)

WHITE = '#FFFFFF'
NIGHT_TOP, NIGHT_BOTTOM = '#1B2140', '#0E1226'
DAY_TOP, DAY_BOTTOM = '#F6F1E7', '#E9E2D3'
NIGHT_PANEL = '#2A3163'
GOLD, GOLD_DEEP = '#FFC83D', '#E0961A'
BUTTONS = {'green': '#36C26B', 'blue': '#2F8CF0', 'orange': '#FFA630', 'red': '#F0524F'}
ROUND_BUTTON = '#4C58B0'  # neutral: a lighter shade of the night panels, fine on the day look too
OUTLINE = '#2A2138'

SCREEN_W, SCREEN_H = 1080, 1920
PANEL_CORNER = 32
BUTTON_CORNER = 28
BUTTON_EDGE = 8


# ---------------------------------------------------------------- backgrounds

def night_background(s, seed, top=NIGHT_TOP, bottom=NIGHT_BOTTOM, circles=True, stars=True,
                     glow=('#3B4A9A', 0.22)):
    g = s.linear(0, 0, 0, SCREEN_H, [(0, top), (1, bottom)])
    s.rect(0, 0, SCREEN_W, SCREEN_H, fill=g)
    rnd = random.Random(seed)
    if glow:
        gg = s.radial(SCREEN_W * 0.5, SCREEN_H * 0.22, 900, [(0, glow[0], glow[1]), (1, glow[0], 0)], sy=0.8)
        s.ellipse(SCREEN_W * 0.5, SCREEN_H * 0.22, 900, 720, fill=gg)
    if circles:
        for x, y, r in ((130, 330, 260), (980, 760, 320), (200, 1480, 300), (900, 1750, 220)):
            cg = s.radial(x, y, r, [(0, '#7C8BFF', 0.07), (0.7, '#7C8BFF', 0.04), (1, '#7C8BFF', 0)])
            s.circle(x, y, r, fill=cg)
    if stars:
        for _ in range(70):
            x, y = rnd.uniform(20, SCREEN_W - 20), rnd.uniform(20, SCREEN_H * 0.85)
            r = rnd.choice((1.6, 2.0, 2.4, 3.0))
            s.circle(x, y, r, fill=WHITE, fill_opacity=rnd.uniform(0.12, 0.35))
        for _ in range(9):
            x, y = rnd.uniform(60, SCREEN_W - 60), rnd.uniform(60, SCREEN_H * 0.7)
            r = rnd.uniform(9, 15)
            s.polygon(star_points(x, y, r, r * 0.22, 4), fill=WHITE, fill_opacity=rnd.uniform(0.18, 0.3))


def bg_night_svg():
    s = Svg(SCREEN_W, SCREEN_H)
    night_background(s, 11)
    return s.text()


def bg_day_svg():
    s = Svg(SCREEN_W, SCREEN_H)
    g = s.linear(0, 0, 0, SCREEN_H, [(0, DAY_TOP), (1, DAY_BOTTOM)])
    s.rect(0, 0, SCREEN_W, SCREEN_H, fill=g)
    for x, y, r in ((150, 300, 280), (960, 720, 340), (160, 1500, 320), (940, 1760, 240)):
        cg = s.radial(x, y, r, [(0, WHITE, 0.45), (0.7, WHITE, 0.22), (1, WHITE, 0)])
        s.circle(x, y, r, fill=cg)
    rnd = random.Random(12)
    for _ in range(24):
        x, y = rnd.uniform(40, SCREEN_W - 40), rnd.uniform(40, SCREEN_H - 40)
        s.circle(x, y, rnd.uniform(4, 9), fill='#D8CDB6', fill_opacity=rnd.uniform(0.18, 0.32))
    return s.text()


# ---------------------------------------------------------------- panels and buttons

def panel_night_svg():
    s = Svg(128, 128)
    s.rect(0, 0, 128, 128, rx=PANEL_CORNER, fill=lighten(NIGHT_PANEL, 0.3))
    # The face starts 4 units lower, so the lighter colour shows as a top edge; its top corners
    # are 28 so that they end within the 32-unit border.
    g = s.linear(0, 4, 0, 128, [(0, lighten(NIGHT_PANEL, 0.05)), (0.3, NIGHT_PANEL), (1, darken(NIGHT_PANEL, 0.06))])
    s.path(rounded_rect_path(0, 4, 128, 124, 28, 28, PANEL_CORNER, PANEL_CORNER), fill=g)
    s.rect(0.75, 0.75, 126.5, 126.5, rx=PANEL_CORNER - 0.75, fill='none', stroke='#000000', stroke_width=1.5,
           stroke_opacity=0.18)
    return s.text()


def panel_day_svg():
    s = Svg(128, 128)
    # Shadow: visible only under the face, within the bottom border.
    s.rect(0, 6, 128, 122, rx=PANEL_CORNER, fill='#8A7A5A', fill_opacity=0.1)
    s.rect(1, 4, 126, 122, rx=PANEL_CORNER, fill='#8A7A5A', fill_opacity=0.1)
    # Face: 122 tall with bottom corners of 26, so its curve ends within the 32-unit border.
    s.path(rounded_rect_path(0, 0, 128, 122, PANEL_CORNER, PANEL_CORNER, 26, 26), fill=WHITE)
    s.path(rounded_rect_path(0.75, 0.75, 126.5, 120.5, PANEL_CORNER - 0.75, PANEL_CORNER - 0.75, 25.25, 25.25),
           fill='none', stroke='#E6DDCB', stroke_width=1.5)
    return s.text()


def button_svg(color):
    """A raised button: an 8-unit darker edge below the face, a soft highlight on top."""
    s = Svg(128, 128)
    edge = darken(color, 0.28)
    s.rect(0, 0, 128, 128, rx=BUTTON_CORNER, fill=edge)
    face_h = 128 - BUTTON_EDGE
    # Bottom corners of 20 keep the face's curve inside the 28-unit border with the edge under it.
    g = s.linear(0, 0, 0, face_h, [(0, lighten(color, 0.12)), (1, darken(color, 0.04))])
    s.path(rounded_rect_path(0, 0, 128, face_h, BUTTON_CORNER, BUTTON_CORNER, 20, 20), fill=g)
    hl = s.linear(0, 4, 0, 40, [(0, WHITE, 0.4), (1, WHITE, 0.0)])
    s.path(rounded_rect_path(6, 4, 116, 36, 22, 22, 10, 10), fill=hl)
    s.rect(0.75, 0.75, 126.5, 126.5, rx=BUTTON_CORNER - 0.75, fill='none', stroke=darken(color, 0.4),
           stroke_width=1.5, stroke_opacity=0.5)
    return s.text()


def button_round_svg():
    s = Svg(128, 128)
    c = ROUND_BUTTON
    s.circle(64, 64, 62, fill=darken(c, 0.3))
    g = s.linear(0, 2, 0, 118, [(0, lighten(c, 0.15)), (1, darken(c, 0.05))])
    s.circle(64, 60, 58, fill=g)
    hl = s.linear(0, 6, 0, 50, [(0, WHITE, 0.38), (1, WHITE, 0)])
    s.ellipse(64, 30, 42, 24, fill=hl)
    s.circle(64, 64, 62.5, fill='none', stroke=darken(c, 0.45), stroke_width=1.5, stroke_opacity=0.5)
    return s.text()


# ---------------------------------------------------------------- icons

STROKE = dict(fill='none', stroke_linecap='round', stroke_linejoin='round')


def _line(s, d, color, w=14, opacity=None):
    s.path(d, stroke=color, stroke_width=w, stroke_opacity=opacity, **STROKE)


def icon_play(s, c, o):
    s.path(rounded_polygon_path([(42, 24), (106, 64), (42, 104)], 12), fill=c, fill_opacity=o)


def icon_close(s, c, o):
    _line(s, 'M 34 34 L 94 94 M 94 34 L 34 94', c, 20, o)


def icon_home(s, c, o):
    _line(s, 'M 18 62 L 64 22 L 110 62', c, 14, o)
    s.path(rounded_rect_path(32, 56, 64, 52, 6, 6, 10, 10) + ' ' + rounded_rect_path(54, 76, 20, 32, 6, 6, 0, 0),
           fill=c, fill_rule='evenodd', fill_opacity=o)


def icon_share(s, c, o):
    _line(s, 'M 88 32 L 40 64 L 88 96', c, 10, o)
    for x, y in ((88, 32), (40, 64), (88, 96)):
        s.circle(x, y, 16, fill=c, fill_opacity=o)


def icon_restart(s, c, o):
    r = 36
    cx, cy = 64, 66
    start, stop = -50, 235
    p0, p1 = polar(cx, cy, r, start), polar(cx, cy, r, stop)
    _line(s, 'M %s %s A %s %s 0 1 1 %s %s' % (n(p0[0]), n(p0[1]), r, r, n(p1[0]), n(p1[1])), c, 14, o)
    # Arrow head on the upper right end, pointing back along the circle (anticlockwise).
    t = math.radians(start)
    tx, ty = math.sin(t), -math.cos(t)      # direction of travel at the end
    nx, ny = math.cos(t), math.sin(t)       # outward normal
    tip = (p0[0] + tx * 22, p0[1] + ty * 22)
    a = (p0[0] + nx * 20 - tx * 4, p0[1] + ny * 20 - ty * 4)
    b = (p0[0] - nx * 20 - tx * 4, p0[1] - ny * 20 - ty * 4)
    s.path(rounded_polygon_path([tip, a, b], 4), fill=c, fill_opacity=o)


def icon_undo(s, c, o):
    _line(s, 'M 44 44 H 78 A 26 26 0 0 1 78 96 H 52', c, 14, o)
    s.path(rounded_polygon_path([(18, 44), (50, 22), (50, 66)], 5), fill=c, fill_opacity=o)


def icon_add_tube(s, c, o):
    _line(s, 'M 30 22 H 70 M 38 22 V 90 A 12 12 0 0 0 62 90 V 22', c, 11, o)
    s.rect(44, 64, 12, 28, rx=6, fill=c, fill_opacity=o)
    _line(s, 'M 96 26 V 66 M 76 46 H 116', c, 13, o)


def icon_hint(s, c, o):
    s.path('M 64 14 A 34 34 0 0 1 86 74 Q 80 80 80 88 H 48 Q 48 80 42 74 A 34 34 0 0 1 64 14 Z', fill=c,
           fill_opacity=o)
    s.rect(46, 94, 36, 10, rx=5, fill=c, fill_opacity=o)
    s.rect(52, 108, 24, 10, rx=5, fill=c, fill_opacity=o)


def icon_skip(s, c, o):
    s.path(rounded_polygon_path([(18, 28), (62, 64), (18, 100)], 8), fill=c, fill_opacity=o)
    s.path(rounded_polygon_path([(58, 28), (102, 64), (58, 100)], 8), fill=c, fill_opacity=o)
    s.rect(100, 28, 14, 72, rx=7, fill=c, fill_opacity=o)


def _speaker(s, c, o):
    s.path(rounded_polygon_path([(14, 48), (36, 48), (64, 22), (64, 106), (36, 80), (14, 80)], 6), fill=c,
           fill_opacity=o)


def icon_sound_on(s, c, o):
    _speaker(s, c, o)
    _line(s, 'M 80 46 Q 90 64 80 82', c, 10, o)
    _line(s, 'M 94 32 Q 114 64 94 96', c, 10, o)


def icon_sound_off(s, c, o):
    _speaker(s, c, o)
    _line(s, 'M 82 48 L 114 80 M 114 48 L 82 80', c, 11, o)


def _phone(s, c, o):
    s.path(rounded_rect_path(40, 16, 48, 96, 12) + ' ' + rounded_rect_path(50, 28, 28, 62, 4), fill=c,
           fill_rule='evenodd', fill_opacity=o)
    s.circle(64, 100, 5, fill=c, fill_opacity=o)


def icon_vibrate_on(s, c, o):
    _phone(s, c, o)
    _line(s, 'M 24 40 L 16 52 L 26 64 L 16 76 L 24 88', c, 7, o)
    _line(s, 'M 104 40 L 112 52 L 102 64 L 112 76 L 104 88', c, 7, o)


def icon_vibrate_off(s, c, o):
    _phone(s, c, o)
    _line(s, 'M 20 20 L 108 108', c, 11, o)


def icon_leaderboard(s, c, o):
    s.rect(14, 62, 30, 50, rx=6, fill=c, fill_opacity=o)
    s.rect(49, 38, 30, 74, rx=6, fill=c, fill_opacity=o)
    s.rect(84, 76, 30, 36, rx=6, fill=c, fill_opacity=o)
    s.path(rounded_polygon_path(star_points(64, 20, 13, 6, 5), 2), fill=c, fill_opacity=o)


def icon_daily(s, c, o):
    s.path(rounded_rect_path(16, 24, 96, 88, 16) + ' ' + rounded_rect_path(28, 48, 72, 52, 6), fill=c,
           fill_rule='evenodd', fill_opacity=o)
    s.rect(36, 12, 12, 24, rx=6, fill=c, fill_opacity=o)
    s.rect(80, 12, 12, 24, rx=6, fill=c, fill_opacity=o)
    _line(s, 'M 46 74 L 60 88 L 84 62', c, 10, o)


def icon_rate(s, c, o):
    s.path(rounded_polygon_path(star_points(64, 68, 56, 24, 5), 7), fill=c, fill_opacity=o)


def icon_video(s, c, o):
    s.path(rounded_rect_path(12, 34, 76, 60, 14), fill=c, fill_opacity=o)
    s.path(rounded_polygon_path([(84, 58), (116, 38), (116, 90), (84, 70)], 5), fill=c, fill_opacity=o)


def icon_options(s, c, o):
    teeth = 8
    outer, inner = 54, 42
    ptsl = []
    for i in range(teeth):
        a = i * 360.0 / teeth
        for da, r in ((-13, inner), (-8, outer), (8, outer), (13, inner)):
            ptsl.append(polar(64, 64, r, a + da))
    hole = 'M 82 64 A 18 18 0 1 0 46 64 A 18 18 0 1 0 82 64 Z'
    s.path(rounded_polygon_path(ptsl, 3) + ' ' + hole, fill=c, fill_rule='evenodd', fill_opacity=o)


def icon_levels(s, c, o):
    for r in range(3):
        for k in range(3):
            s.rect(16 + k * 34, 16 + r * 34, 28, 28, rx=7, fill=c, fill_opacity=o)


def icon_themes(s, c, o):
    palette = ('M 64 12 C 98 12 118 36 116 62 C 114 82 96 82 86 80 C 76 78 70 86 76 96 C 82 108 74 116 62 116 '
               'C 34 116 12 94 12 64 C 12 34 34 12 64 12 Z')
    holes = ''.join(' M %s %s A 10 10 0 1 0 %s %s A 10 10 0 1 0 %s %s Z' % (
        n(x + 10), n(y), n(x - 10), n(y), n(x + 10), n(y)) for x, y in ((40, 50), (62, 34), (88, 44), (38, 80)))
    s.path(palette + holes, fill=c, fill_rule='evenodd', fill_opacity=o)


def icon_sun(s, c, o):
    s.circle(64, 64, 24, fill=c, fill_opacity=o)
    for i in range(8):
        a = i * 45
        p0, p1 = polar(64, 64, 38, a), polar(64, 64, 54, a)
        _line(s, 'M %s %s L %s %s' % (n(p0[0]), n(p0[1]), n(p1[0]), n(p1[1])), c, 10, o)


def icon_moon(s, c, o):
    s.path('M 76 14 A 52 52 0 1 0 114 84 A 42 42 0 0 1 76 14 Z', fill=c, fill_opacity=o)


def icon_lock(s, c, o):
    _line(s, 'M 42 58 V 42 A 22 22 0 0 1 86 42 V 58', c, 13, o)
    body = rounded_rect_path(24, 54, 80, 62, 14)
    hole = 'M 70 78 A 6 6 0 1 0 58 78 A 6 6 0 1 0 70 78 Z M 60 82 H 68 L 70 98 H 58 Z'
    s.path(body + ' ' + hole, fill=c, fill_rule='evenodd', fill_opacity=o)


def icon_tick(s, c, o):
    _line(s, 'M 24 66 L 52 94 L 104 36', c, 20, o)


def icon_plus(s, c, o):
    _line(s, 'M 64 22 V 106 M 22 64 H 106', c, 20, o)


ICONS = {
    'play': icon_play, 'close': icon_close, 'home': icon_home, 'share': icon_share, 'restart': icon_restart,
    'undo': icon_undo, 'add_tube': icon_add_tube, 'hint': icon_hint, 'skip': icon_skip,
    'sound_on': icon_sound_on, 'sound_off': icon_sound_off, 'vibrate_on': icon_vibrate_on,
    'vibrate_off': icon_vibrate_off, 'leaderboard': icon_leaderboard, 'daily': icon_daily, 'rate': icon_rate,
    'video': icon_video, 'options': icon_options, 'levels': icon_levels, 'themes': icon_themes, 'sun': icon_sun,
    'moon': icon_moon, 'lock': icon_lock, 'tick': icon_tick, 'plus': icon_plus,
}


def icon_svg(draw):
    """A white icon with a faint drop shadow that gives it depth on any button face."""
    s = Svg(128, 128)
    s.group(transform='translate(0 4)')
    draw(s, '#000000', 0.16)
    s.end()
    draw(s, WHITE, None)
    return s.text()


# ---------------------------------------------------------------- coin, gem, effects

def coin(s, cx, cy, r):
    s.circle(cx, cy + r * 0.06, r, fill=darken(GOLD_DEEP, 0.2))
    rim = s.linear(0, cy - r, 0, cy + r, [(0, lighten(GOLD, 0.3)), (1, GOLD_DEEP)])
    s.circle(cx, cy, r * 0.97, fill=rim)
    face = s.linear(0, cy - r * 0.8, 0, cy + r * 0.8, [(0, GOLD_DEEP), (1, lighten(GOLD, 0.15))])
    s.circle(cx, cy, r * 0.8, fill=face)
    inner = s.linear(0, cy - r * 0.72, 0, cy + r * 0.72, [(0, lighten(GOLD, 0.2)), (1, GOLD)])
    s.circle(cx, cy + r * 0.03, r * 0.72, fill=inner)
    st = star_points(cx, cy + r * 0.04, r * 0.42, r * 0.19, 5)
    s.path(rounded_polygon_path([(x, y + r * 0.04) for x, y in st], r * 0.03), fill=GOLD_DEEP, fill_opacity=0.8)
    s.path(rounded_polygon_path(st, r * 0.03), fill=lighten(GOLD, 0.45))
    # Glint: a curved highlight on the rim and a sparkle.
    p0, p1 = polar(cx, cy, r * 0.885, 200), polar(cx, cy, r * 0.885, 250)
    s.path('M %s %s A %s %s 0 0 1 %s %s' % (n(p0[0]), n(p0[1]), n(r * 0.885), n(r * 0.885), n(p1[0]), n(p1[1])),
           fill='none', stroke=WHITE, stroke_width=r * 0.09, stroke_linecap='round', stroke_opacity=0.85)
    s.polygon(star_points(cx + r * 0.52, cy - r * 0.55, r * 0.24, r * 0.05, 4), fill=WHITE)


def coin_svg():
    s = Svg(128, 128)
    coin(s, 64, 62, 60)
    return s.text()


def gem(s, cx, cy, w, colors=(GOLD, GOLD_DEEP)):
    """A cut gem seen from the side: a crown of facets over a pointed pavilion."""
    light, deep = colors
    h = w * 0.82
    top = cy - h * 0.42
    girdle = cy - h * 0.12
    culet = cy + h * 0.5
    tl, tr = cx - w * 0.25, cx + w * 0.25
    gl, gr = cx - w * 0.5, cx + w * 0.5
    outline = darken(deep, 0.3)
    s.polygon([(tl, top), (tr, top), (gr, girdle), (cx, culet), (gl, girdle)], fill=outline,
              stroke=outline, stroke_width=w * 0.05, stroke_linejoin='round')
    # Crown facets.
    m1, m2 = cx - w * 0.1, cx + w * 0.1
    s.polygon([(tl, top), (m1, top), (cx - w * 0.3, girdle), (gl, girdle)], fill=lighten(light, 0.35))
    s.polygon([(m1, top), (m2, top), (cx, girdle)], fill=lighten(light, 0.6))
    s.polygon([(m1, top), (cx, girdle), (cx - w * 0.3, girdle)], fill=lighten(light, 0.15))
    s.polygon([(m2, top), (cx + w * 0.3, girdle), (cx, girdle)], fill=light)
    s.polygon([(m2, top), (tr, top), (gr, girdle), (cx + w * 0.3, girdle)], fill=mix(light, deep, 0.45))
    # Pavilion facets.
    s.polygon([(gl, girdle), (cx - w * 0.3, girdle), (cx, culet)], fill=mix(light, deep, 0.25))
    s.polygon([(cx - w * 0.3, girdle), (cx, girdle), (cx, culet)], fill=lighten(light, 0.25))
    s.polygon([(cx, girdle), (cx + w * 0.3, girdle), (cx, culet)], fill=deep)
    s.polygon([(cx + w * 0.3, girdle), (gr, girdle), (cx, culet)], fill=darken(deep, 0.15))
    s.path('M %s %s H %s' % (n(gl + w * 0.04), n(girdle), n(gr - w * 0.04)), stroke=lighten(light, 0.6),
           stroke_width=w * 0.02, stroke_opacity=0.8)
    s.polygon(star_points(cx - w * 0.2, top + h * 0.12, w * 0.14, w * 0.03, 4), fill=WHITE)


def gem_svg():
    s = Svg(128, 128)
    gem(s, 64, 64, 116)
    return s.text()


def glow_svg():
    s = Svg(256, 256)
    g = s.radial(128, 128, 128, [(0, '#FFF6D8', 0.95), (0.25, '#FFF0C0', 0.6), (0.6, '#FFE9A8', 0.2),
                                 (1, '#FFE9A8', 0)])
    s.circle(128, 128, 128, fill=g)
    return s.text()


def star_svg():
    s = Svg(64, 64)
    g = s.radial(32, 32, 32, [(0, WHITE, 0.7), (0.4, WHITE, 0.2), (1, WHITE, 0)])
    s.circle(32, 32, 32, fill=g)
    s.path(rounded_polygon_path(star_points(32, 32, 30, 6, 4), 1.5), fill=WHITE)
    s.path(rounded_polygon_path(star_points(32, 32, 14, 4, 4, -45), 1), fill=WHITE, fill_opacity=0.8)
    return s.text()


def badge_svg():
    s = Svg(64, 64)
    red = BUTTONS['red']
    s.circle(32, 33, 30, fill=darken(red, 0.3), fill_opacity=0.5)
    s.circle(32, 32, 30, fill=WHITE)
    g = s.linear(0, 6, 0, 58, [(0, lighten(red, 0.15)), (1, darken(red, 0.08))])
    s.circle(32, 32, 26, fill=g)
    hl = s.linear(0, 8, 0, 28, [(0, WHITE, 0.5), (1, WHITE, 0)])
    s.ellipse(32, 18, 16, 9, fill=hl)
    return s.text()


def hand_svg():
    """A cartoon pointing hand, its fingertip at the top left of its box."""
    s = Svg(128, 128)
    ink = OUTLINE
    sw = 4.5
    skin, cuff = WHITE, '#D9E2FF'
    s.group(transform='translate(20 10) scale(0.82) rotate(-28) translate(-12 0)')
    # Shadow first, so the hand lifts off whatever it points at.
    s.path(rounded_rect_path(4, 6, 24, 76, 12), fill='#000000', fill_opacity=0.18)
    s.path(rounded_rect_path(-2, 54, 72, 66, 22), fill='#000000', fill_opacity=0.18)
    s.path(rounded_rect_path(0, 0, 24, 76, 12), fill=skin, stroke=ink, stroke_width=sw)
    s.path('M 6 12 V 40', stroke='#C9D1E8', stroke_width=4, stroke_linecap='round')
    s.path(rounded_rect_path(-6, 48, 72, 66, 22), fill=skin, stroke=ink, stroke_width=sw)
    for k in range(3):
        y = 50 + k * 17
        s.path(rounded_rect_path(30, y, 38, 20, 10), fill=skin, stroke=ink, stroke_width=sw)
    s.path(rounded_rect_path(-14, 62, 34, 22, 11), fill=skin, stroke=ink, stroke_width=sw,
           transform='rotate(24 3 73)')
    s.path(rounded_rect_path(-4, 108, 68, 20, 7), fill=cuff, stroke=ink, stroke_width=sw)
    s.end()
    return s.text()


def ribbon(s, x0, x1, y, h, color):
    """A title banner: a band that arches a little, with folded tails behind its ends."""
    deep = darken(color, 0.3)
    tail_w, notch, drop = 80.0, 26.0, 26.0
    for sign in (-1, 1):
        xe = x0 if sign < 0 else x1
        tail = [(xe - sign * 36, y + drop), (xe + sign * tail_w, y + drop), (xe + sign * (tail_w - notch), y + drop + h / 2.0),
                (xe + sign * tail_w, y + drop + h), (xe - sign * 36, y + drop + h)]
        s.polygon(tail, fill=deep, stroke=darken(color, 0.45), stroke_width=3, stroke_linejoin='round')
        s.polygon([(xe, y + h), (xe - sign * 36, y + drop + h), (xe - sign * 36, y + h)], fill=darken(color, 0.55))
    g = s.linear(0, y - 10, 0, y + h, [(0, lighten(color, 0.2)), (0.5, color), (1, darken(color, 0.12))])
    mid = (x0 + x1) / 2.0
    s.path('M %s %s Q %s %s %s %s V %s Q %s %s %s %s Z' % (
        n(x0), n(y), n(mid), n(y - 24), n(x1), n(y), n(y + h), n(mid), n(y + h - 24), n(x0), n(y + h)),
        fill=g, stroke=darken(color, 0.35), stroke_width=3, stroke_linejoin='round')
    s.path('M %s %s Q %s %s %s %s' % (n(x0 + 16), n(y + 11), n(mid), n(y - 12), n(x1 - 16), n(y + 11)),
           fill='none', stroke=WHITE, stroke_width=6, stroke_opacity=0.35, stroke_linecap='round')


def ribbon_svg():
    s = Svg(800, 220)
    ribbon(s, 100, 700, 60, 120, BUTTONS['red'])
    return s.text()


def generate(write):
    write('ui/bg_night', bg_night_svg())
    write('ui/bg_day', bg_day_svg())
    write('ui/panel_night', panel_night_svg())
    write('ui/panel_day', panel_day_svg())
    for name, color in BUTTONS.items():
        write('ui/button_' + name, button_svg(color))
    write('ui/button_round', button_round_svg())
    for name, draw in ICONS.items():
        write('ui/icon_' + name, icon_svg(draw))
    write('ui/coin', coin_svg())
    write('ui/gem', gem_svg())
    write('ui/glow', glow_svg())
    write('ui/star', star_svg())
    write('ui/badge', badge_svg())
    write('ui/hand', hand_svg())
    write('ui/ribbon', ribbon_svg())
