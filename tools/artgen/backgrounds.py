"""The six Ball Sort backgrounds (full-screen portrait, 1080 x 1920): night, ocean, twilight,
forest, aurora and daybreak. Each is calm in the middle band where the bottles stand, with its
motifs towards the top and the bottom.
"""

import math
import random

from svgkit import Svg, lighten, n, rounded_polygon_path, star_points
from ui_art import SCREEN_H, SCREEN_W, WHITE, night_background

W, H = SCREEN_W, SCREEN_H


def _gradient(s, stops):
    g = s.linear(0, 0, 0, H, stops)
    s.rect(0, 0, W, H, fill=g)


def _soft_glow(s, x, y, r, color, alpha, sy=1.0):
    g = s.radial(x, y, r, [(0, color, alpha), (0.5, color, alpha * 0.45), (1, color, 0)], sy=sy)
    s.ellipse(x, y, r, r * sy, fill=g)


def _stars(s, rnd, count, y_max, alpha=(0.15, 0.45)):
    for _ in range(count):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(10, y_max)
        s.circle(x, y, rnd.choice((1.5, 2, 2.5, 3)), fill=WHITE, fill_opacity=rnd.uniform(*alpha))


def _ridge(s, rnd, y_base, amp, color, alpha=1.0, step=120):
    """A soft range of hills across the screen, closed to the bottom."""
    pts = []
    x = -60
    while x < W + 60:
        pts.append((x, y_base - rnd.uniform(0, amp)))
        x += step
    pts.append((W + 60, y_base - rnd.uniform(0, amp)))
    d = 'M -60 %s' % n(H + 10)
    d += ' L %s %s' % (n(pts[0][0]), n(pts[0][1]))
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        d += ' Q %s %s %s %s' % (n(x0 + (x1 - x0) * 0.5), n(min(y0, y1) - amp * 0.25), n(x1), n(y1))
    d += ' L %s %s Z' % (n(W + 60), n(H + 10))
    s.path(d, fill=color, fill_opacity=alpha)


def bg_night():
    s = Svg(W, H)
    night_background(s, 11)
    return s.text()


def bg_ocean():
    s = Svg(W, H)
    rnd = random.Random(21)
    _gradient(s, [(0, '#1C5A7A'), (0.45, '#103A5A'), (1, '#061A2C')])
    # Light falling in from the surface.
    for x, w, a in ((180, 120, 0.07), (420, 80, 0.06), (640, 150, 0.06), (900, 90, 0.07)):
        g = s.linear(0, 0, 0, 1300, [(0, '#BFF3FF', a), (1, '#BFF3FF', 0)])
        s.polygon([(x - w * 0.3, 0), (x + w * 0.3, 0), (x + w * 1.4, 1300), (x - w * 0.2, 1300)], fill=g)
    _soft_glow(s, W / 2, 0, 700, '#9BE7FF', 0.22, sy=0.5)
    for _ in range(34):
        x, y, r = rnd.uniform(30, W - 30), rnd.uniform(200, H - 150), rnd.uniform(6, 22)
        s.circle(x, y, r, fill='#BFF3FF', fill_opacity=0.05, stroke='#BFF3FF', stroke_width=2.5,
                 stroke_opacity=rnd.uniform(0.12, 0.25))
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, fill_opacity=0.25)
    _ridge(s, rnd, H - 230, 60, '#0B2C44', 0.9, step=160)
    _ridge(s, rnd, H - 120, 50, '#05192A', 1.0, step=140)
    return s.text()


def bg_twilight():
    s = Svg(W, H)
    rnd = random.Random(31)
    _gradient(s, [(0, '#2B2260'), (0.5, '#553A7E'), (0.8, '#8A4E7E'), (1, '#3A2450')])
    _stars(s, rnd, 60, 800)
    # A soft moon.
    _soft_glow(s, 800, 360, 260, '#FFE7F2', 0.3)
    s.circle(800, 360, 86, fill='#FFF1F6', fill_opacity=0.9)
    s.circle(830, 340, 86, fill='#553A7E', fill_opacity=0.35)
    _ridge(s, rnd, H - 430, 140, '#6B3F74', 0.6, step=220)
    _ridge(s, rnd, H - 300, 120, '#4A2C5E', 0.85, step=180)
    _ridge(s, rnd, H - 160, 80, '#2A1A3C', 1.0, step=150)
    return s.text()


def _pine(s, x, base, h, color):
    """A fir: three stacked rounded tiers on a short trunk."""
    s.rect(x - h * 0.035, base - h * 0.16, h * 0.07, h * 0.2, fill=color)
    for k in range(3):
        top = base - h + k * h * 0.25
        bot = top + h * 0.4
        half = h * (0.2 + 0.1 * k)
        s.path(rounded_polygon_path([(x, top), (x + half, bot), (x - half, bot)], h * 0.04), fill=color)


def bg_forest():
    s = Svg(W, H)
    rnd = random.Random(41)
    _gradient(s, [(0, '#1F4B3A'), (0.55, '#143428'), (1, '#0A1C16')])
    _soft_glow(s, W / 2, 200, 800, '#B8F5C8', 0.14, sy=0.6)
    # Soft bokeh and fireflies.
    for _ in range(16):
        x, y, r = rnd.uniform(40, W - 40), rnd.uniform(100, H - 300), rnd.uniform(30, 80)
        _soft_glow(s, x, y, r, '#D9FF9C', rnd.uniform(0.06, 0.12))
    for _ in range(40):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(150, H - 200)
        _soft_glow(s, x, y, 12, '#F6FFB0', 0.5)
        s.circle(x, y, 2.5, fill='#FBFFD8', fill_opacity=0.8)
    for base, hmin, hmax, col in ((H - 250, 240, 340, '#1E4A3A'), (H - 110, 280, 420, '#07170F')):
        x = -30 + rnd.uniform(0, 40)
        while x < W + 80:
            _pine(s, x, base, rnd.uniform(hmin, hmax), col)
            x += rnd.uniform(70, 120)
        s.rect(0, base - hmin * 0.12, W, H - base + hmin * 0.12, fill=col)
    return s.text()


def bg_aurora():
    s = Svg(W, H)
    rnd = random.Random(51)
    _gradient(s, [(0, '#0B1A30'), (0.6, '#0D1B2E'), (1, '#060D18')])
    _stars(s, rnd, 110, H * 0.8)

    def curtain(y_mid, amp, phase, color, height, alpha, freq=1.0):
        # Thin vertical rays along a wave, each fading upwards from its bright lower edge.
        x = -6
        while x < W + 6:
            t = x / float(W)
            y = y_mid + amp * (math.sin((t * 2.1 * freq + phase) * math.pi) * 0.7 +
                               math.sin((t * 4.3 * freq + phase * 1.7) * math.pi) * 0.3)
            h = height * (0.75 + 0.25 * math.sin((t * 7 + phase) * math.pi))
            g = s.linear(0, 0, 0, 1, [(0, color, 0), (0.75, color, alpha * 0.6), (1, color, 0)], bbox=True)
            s.rect(x, y - h, 14, h + 24, fill=g)
            x += 12

    curtain(640, 110, 0.2, '#3DF2B0', 360, 0.5)
    curtain(760, 90, 1.1, '#5AC8FF', 260, 0.35, freq=0.8)
    curtain(520, 120, 0.7, '#B47CFF', 300, 0.3, freq=1.2)
    _ridge(s, rnd, H - 200, 110, '#0A1626', 1.0, step=200)
    _ridge(s, rnd, H - 90, 60, '#050B14', 1.0, step=160)
    return s.text()


def _cloud(s, x, y, scale, color, shade):
    """A puffy cloud, opaque so that its puffs merge into one shape, with a shaded underside."""
    puffs = ((-70, 10, 48), (-20, -22, 64), (44, -8, 54), (92, 16, 40), (10, 22, 50))
    for fill, dy0 in ((shade, 10), (color, 0)):
        for dx, dy, r in puffs:
            s.circle(x + dx * scale, y + (dy + dy0) * scale, r * scale, fill=fill)
        s.rect(x - 110 * scale, y + (10 + dy0) * scale, 230 * scale, 52 * scale, rx=26 * scale, fill=fill)


def bg_daybreak():
    s = Svg(W, H)
    rnd = random.Random(61)
    _gradient(s, [(0, '#9FC3F2'), (0.5, '#D4CCF2'), (0.85, '#FBD6CC'), (1, '#F6C3B5')])
    _soft_glow(s, 260, 1480, 700, '#FFF1C9', 0.55, sy=0.7)
    for x, y, sc in ((200, 260, 1.4), (860, 520, 1.1), (560, 130, 0.8), (120, 980, 0.9), (930, 1250, 1.1)):
        _cloud(s, x, y, sc, '#FFFFFF' if y < 700 else '#FFF6F4', '#E3DDF5' if y < 700 else '#F1DDE0')
    for _ in range(12):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(40, H * 0.7)
        r = rnd.uniform(7, 12)
        s.polygon(star_points(x, y, r, r * 0.25, 4), fill=WHITE, fill_opacity=0.5)
    _ridge(s, rnd, H - 260, 90, lighten('#B79AD6', 0.2), 0.6, step=220)
    _ridge(s, rnd, H - 140, 60, '#A184C6', 0.75, step=180)
    return s.text()


BACKGROUNDS = {1: bg_night, 2: bg_ocean, 3: bg_twilight, 4: bg_forest, 5: bg_aurora, 6: bg_daybreak}


def generate(write):
    for bid, draw in BACKGROUNDS.items():
        write('bg/%d' % bid, draw())
