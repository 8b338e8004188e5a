"""Ball sprites: eight finishes of the fourteen ball colours, and one shadow per finish.

Every ball sits in a 120 x 120 slot with a diameter of about 110. Theme 1 paints each colour id
with exactly its table colour (the completion burst of a bottle uses the same table, so the two
must agree); the other themes keep the colour's hue and only change the finish, so a player who
has learned the colours recognises them in every theme.
"""

import math
import random

from svgkit import (Svg, from_hls, rgb, crescent_path, darken, disk_band_path, hls, lighten, luminance, mix, n,
                    polar, star_points, with_lightness)

SIZE = 120
C = SIZE / 2.0
R = 55.0

# The colour of every colour id of the first theme, 0xRRGGBB.
BALL_COLORS = {
    1: '#FFE200', 2: '#2FC700', 3: '#0078FF', 4: '#FF8800', 5: '#E81D00', 6: '#FF89E3',
    7: '#DDDDDD', 8: '#B496FF', 9: '#774760', 10: '#4BD0F0', 11: '#BB4BE2', 12: '#404281',
    13: '#8342D0', 14: '#414141',
}
COLOR_IDS = sorted(BALL_COLORS)

THEME_NAMES = {1: 'flat', 2: 'glossy', 3: 'gem', 4: 'neon', 5: 'marble', 6: 'candy', 7: 'planet', 8: 'face'}

INK = '#2A2138'        # dark features on light balls
INK_LIGHT = '#FFF6EE'  # light features on dark balls


def _dark(color):
    # Relative luminance in linear light: the colours whose dark features would vanish.
    lin = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in rgb(color)]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2] < 0.1


# ---------------------------------------------------------------- shared pieces

def _sphere_shading(s, r=R, strength=0.42):
    """Darkens the rim away from the light (top left) so any flat fill reads as a sphere."""
    g = s.radial(C - 14, C - 16, r * 1.45, [(0, '#000000', 0), (0.5, '#000000', 0),
                                             (0.85, '#000000', strength * 0.6), (1, '#000000', strength)])
    s.circle(C, C, r, fill=g)


def _gloss(s, color, cy=33.0, rx=31.0, ry=17.0, strength=0.85):
    g = s.linear(0, cy - ry, 0, cy + ry, [(0, '#FFFFFF', strength), (1, '#FFFFFF', 0.06)])
    s.ellipse(C - 4, cy, rx, ry, fill=g, transform='rotate(-12 %s %s)' % (n(C - 4), n(cy)))


def _bounce_light(s, color, strength=0.35):
    """Light reflected into the bottom of the ball from below."""
    g = s.radial(C + 6, C + 40, 30, [(0, lighten(color, 0.5), strength), (1, lighten(color, 0.5), 0)], sy=0.45)
    s.ellipse(C + 6, C + 40, 30, 13.5, fill=g)


# ---------------------------------------------------------------- the eight finishes

def ball_flat(s, cid, color):
    """Flat colour with a soft shade crescent and a glint; the centre keeps the exact colour."""
    s.circle(C, C, R, fill=darken(color, 0.22))
    s.circle(C, C, R - 3.5, fill=color)
    s.path(crescent_path(C, C, R - 3.5, -9, -11, R - 4.5), fill=darken(color, 0.13))
    # Glint: a curved stroke along the upper left and a dot below it.
    a0, a1 = 198, 248
    p0, p1 = polar(C, C, 38, a0), polar(C, C, 38, a1)
    s.path('M %s %s A 38 38 0 0 1 %s %s' % (n(p0[0]), n(p0[1]), n(p1[0]), n(p1[1])), fill='none',
           stroke='#FFFFFF', stroke_width=8, stroke_linecap='round', stroke_opacity=0.85)
    d = polar(C, C, 38, 182)
    s.circle(d[0], d[1] + 2, 4.2, fill='#FFFFFF', fill_opacity=0.85)


def ball_glossy(s, cid, color):
    lit = lighten(color, 0.45)
    deep = darken(color, 0.42)
    g = s.radial(C - 12, C - 18, 78, [(0, lit), (0.35, color), (0.78, darken(color, 0.18)), (1, deep)])
    s.circle(C, C, R, fill=g)
    _bounce_light(s, color, 0.45)
    _gloss(s, color)
    s.circle(C - 26, C - 12, 3.5, fill='#FFFFFF', fill_opacity=0.7)
    s.circle(C, C, R - 0.8, fill='none', stroke=darken(color, 0.5), stroke_width=1.6, stroke_opacity=0.45)


def ball_gem(s, cid, color):
    """A brilliant cut seen from above: table, star facets and girdle facets lit from the top left."""
    light = (-0.62, -0.78)
    s.circle(C, C, R, fill=darken(color, 0.35))
    facets = 8
    r_table, r_star, r_out = 22.0, 38.0, R - 1.5
    rot = -90 + 180.0 / facets

    def shade(angle_deg, base_gain):
        ax, ay = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
        k = ax * light[0] + ay * light[1]
        k = k * 0.5 + base_gain
        return lighten(color, k * 0.7) if k > 0 else darken(color, -k * 0.8)

    step = 360.0 / facets
    # Girdle: two triangles per side between the star ring and the rim.
    for i in range(facets):
        a = rot + i * step
        mid = a + step / 2
        pa, pb = polar(C, C, r_out, a), polar(C, C, r_out, a + step)
        pm = polar(C, C, r_out, mid)
        ps = polar(C, C, r_star, mid)
        pta, ptb = polar(C, C, r_table, a), polar(C, C, r_table, a + step)
        s.polygon([pa, pm, ps], fill=shade(mid - step / 4, 0.02), stroke=lighten(color, 0.35),
                  stroke_width=0.9, stroke_opacity=0.45, stroke_linejoin='round')
        s.polygon([pm, pb, ps], fill=shade(mid + step / 4, -0.12), stroke=lighten(color, 0.35),
                  stroke_width=0.9, stroke_opacity=0.45, stroke_linejoin='round')
        # Kite between the table corner, the star point and the rim corner.
        s.polygon([pa, ps, pta], fill=shade(a + step / 3, 0.1), stroke=lighten(color, 0.35), stroke_width=0.9,
                  stroke_opacity=0.45, stroke_linejoin='round')
        s.polygon([ps, pb, ptb], fill=shade(a + step * 2 / 3, -0.04), stroke=lighten(color, 0.35),
                  stroke_width=0.9, stroke_opacity=0.45, stroke_linejoin='round')
        s.polygon([pta, ps, ptb], fill=shade(mid, 0.28), stroke=lighten(color, 0.4), stroke_width=0.9,
                  stroke_opacity=0.5, stroke_linejoin='round')
    table = [polar(C, C, r_table, rot + i * step) for i in range(facets)]
    tg = s.linear(C - 20, C - 22, C + 20, C + 22, [(0, lighten(color, 0.55)), (1, lighten(color, 0.12))])
    s.polygon(table, fill=tg, stroke=lighten(color, 0.6), stroke_width=1.2, stroke_opacity=0.7)
    s.circle(C, C, R - 0.8, fill='none', stroke=darken(color, 0.45), stroke_width=1.6, stroke_opacity=0.6)
    # Sparkle.
    s.polygon(star_points(C - 24, C - 26, 11, 2.6, 4, -90), fill='#FFFFFF', fill_opacity=0.92)
    s.circle(C + 18, C - 30, 2.4, fill='#FFFFFF', fill_opacity=0.7)


def _neon_color(color):
    """The colour as a lit tube: at least mid-light, and muted hues made more vivid, so that the
    dull colours (plum, navy) stay apart from the grey ones."""
    h, l, s = hls(color)
    if s < 0.1:
        return from_hls(h, max(l, 0.58) + 0.06, s)
    return from_hls(h, max(l, 0.58), min(1.0, s * 1.6))


def ball_neon(s, cid, color):
    """A glowing tube ring around a dark core tinted with the colour."""
    neon = _neon_color(color)
    glow = s.radial(C, C, 59, [(0, neon, 0), (0.62, neon, 0), (0.76, neon, 0.55), (0.88, neon, 0.22), (1, neon, 0)])
    s.circle(C, C, 59, fill=glow)
    core = mix(color, '#0B0E1C', 0.62)
    cg = s.radial(C - 8, C - 10, 48, [(0, mix(color, '#0B0E1C', 0.35)), (1, core)])
    s.circle(C, C, 43, fill=cg)
    inner = s.radial(C, C, 40, [(0, neon, 0), (0.7, neon, 0), (1, neon, 0.35)])
    s.circle(C, C, 40, fill=inner)
    s.circle(C, C, 44, fill='none', stroke=neon, stroke_width=8.5)
    s.circle(C, C, 44, fill='none', stroke=lighten(neon, 0.7), stroke_width=2.6)
    # The inner symbol: a small glowing dot keeps the core from reading as a hole.
    dot = s.radial(C, C, 14, [(0, lighten(neon, 0.5), 0.95), (0.5, neon, 0.6), (1, neon, 0)])
    s.circle(C, C, 14, fill=dot)
    p0, p1 = polar(C, C, 44, 205), polar(C, C, 44, 240)
    s.path('M %s %s A 44 44 0 0 1 %s %s' % (n(p0[0]), n(p0[1]), n(p1[0]), n(p1[1])), fill='none',
           stroke='#FFFFFF', stroke_width=3.2, stroke_linecap='round', stroke_opacity=0.9)


def _inside(p, limit):
    """Pulls a point towards the centre of the ball until it lies within `limit`."""
    dx, dy = p[0] - C, p[1] - C
    d = math.hypot(dx, dy)
    if d <= limit:
        return p
    return (C + dx * limit / d, C + dy * limit / d)


def ball_marble(s, cid, color):
    """Swirled stone: soft flowing streaks of lighter and darker tones with fine veins, glazed."""
    rnd = random.Random(5000 + cid)
    base = s.radial(C - 10, C - 14, 75, [(0, lighten(color, 0.22)), (0.55, color), (1, darken(color, 0.22))])
    s.circle(C, C, R, fill=base)
    theta = math.radians(rnd.uniform(0, 360))
    fx, fy = math.cos(theta), math.sin(theta)
    px, py = -fy, fx

    def streak(offset, bend, width):
        # A flowing S-curve across the ball; every control point lies inside the ball, so the
        # curve does too, and its ends stop half a stroke short of the rim.
        reach = R - 1.5 - width * 0.5
        half = math.sqrt(max(0.0, reach ** 2 - offset ** 2))
        ox, oy = C + px * offset, C + py * offset
        p0 = (ox - fx * half, oy - fy * half)
        p3 = (ox + fx * half, oy + fy * half)
        p1 = _inside((p0[0] + fx * half * 0.8 + px * bend, p0[1] + fy * half * 0.8 + py * bend), reach)
        p2 = _inside((p3[0] - fx * half * 0.8 - px * bend, p3[1] - fy * half * 0.8 - py * bend), reach)
        return 'M %s %s C %s %s %s %s %s %s' % (n(p0[0]), n(p0[1]), n(p1[0]), n(p1[1]), n(p2[0]), n(p2[1]),
                                                n(p3[0]), n(p3[1]))

    def soft(d, tone, width, alpha, layers=6):
        # A blurred stroke: the same curve drawn ever narrower, so its core is the strongest.
        for k in range(layers):
            t = (k + 1) / float(layers)
            s.path(d, fill='none', stroke=tone, stroke_width=width * (1.0 - 0.85 * t + 0.1),
                   stroke_opacity=alpha / layers * 1.6, stroke_linecap='round')

    light, deep = lighten(color, 0.72), darken(color, 0.32)
    for off, tone, width, alpha in ((-26, deep, 16, 0.45), (-8, light, 24, 0.55), (12, deep, 12, 0.35),
                                    (27, light, 16, 0.5)):
        soft(streak(off + rnd.uniform(-3, 3), rnd.uniform(14, 24), width), tone, width, alpha)
    for off in (-8, 27):
        s.path(streak(off + rnd.uniform(-2, 2), rnd.uniform(16, 22), 4), fill='none', stroke=lighten(color, 0.88),
               stroke_width=1.4, stroke_opacity=0.75, stroke_linecap='round')
    _sphere_shading(s, strength=0.34)
    _gloss(s, color, strength=0.75)
    s.circle(C, C, R - 0.8, fill='none', stroke=darken(color, 0.5), stroke_width=1.6, stroke_opacity=0.45)


def ball_candy(s, cid, color):
    """A peppermint swirl: curved stripes from the centre, glazed."""
    s.circle(C, C, R, fill=color)
    stripe = lighten(color, 0.8) if luminance(color) < 0.7 else darken(color, 0.28)
    stripes = 6
    width = 24.0
    for i in range(stripes):
        a = i * 360.0 / stripes + 10
        p_out0, p_out1 = polar(C, C, R - 2, a), polar(C, C, R - 2, a + width)
        c0, c1 = polar(C, C, 30, a - 38), polar(C, C, 32, a + width - 30)
        s.path('M %s %s Q %s %s %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z' % (
            n(C), n(C), n(c0[0]), n(c0[1]), n(p_out0[0]), n(p_out0[1]), n(R - 2), n(R - 2),
            n(p_out1[0]), n(p_out1[1]), n(c1[0]), n(c1[1]), n(C), n(C)), fill=stripe, fill_opacity=0.9)
    s.circle(C, C, 9, fill=stripe, fill_opacity=0.9)
    _sphere_shading(s, strength=0.38)
    # A hard candy glaze: a crisp crescent highlight and a dot.
    s.path(crescent_path(C - 3, C - 5, 46, 5, 8, 45), fill='#FFFFFF', fill_opacity=0.28)
    _gloss(s, color, cy=31, rx=27, ry=14, strength=0.9)
    s.circle(C, C, R - 1, fill='none', stroke=darken(color, 0.35), stroke_width=2, stroke_opacity=0.7)


def ball_planet(s, cid, color):
    """A banded planet with a thin tilted ring."""
    rnd = random.Random(7000 + cid)
    body = 47.0
    tilt = -20.0
    ring_rx, ring_ry = 58.5, 13.5
    ring = lighten(color, 0.55) if luminance(color) < 0.6 else darken(color, 0.25)
    # Back half of the ring, hidden behind the body where they overlap.
    s.group(transform='translate(%s %s) rotate(%s)' % (n(C), n(C), n(tilt)))
    s.path('M %s 0 A %s %s 0 0 1 %s 0' % (n(-ring_rx), n(ring_rx), n(ring_ry), n(ring_rx)), fill='none',
           stroke=ring, stroke_width=5, stroke_opacity=0.75)
    s.end()
    s.circle(C, C, body, fill=color)
    s.group(transform='rotate(%s %s %s)' % (n(tilt), n(C), n(C)))
    y = C - body
    tones = [lighten(color, 0.3), darken(color, 0.18), lighten(color, 0.12), darken(color, 0.3)]
    k = 0
    while y < C + body - 6:
        h = rnd.uniform(8, 15)
        y2 = min(y + h, C + body - 0.5)
        if k % 2 == 1:
            s.path(disk_band_path(C, C, body - 0.3, y, y2, bulge=3.0), fill=tones[(k // 2) % len(tones)],
                   fill_opacity=0.8)
        y = y2
        k += 1
    s.end()
    # A storm spot.
    sx, sy = C + rnd.uniform(-14, 10), C + rnd.uniform(4, 16)
    s.ellipse(sx, sy, 8, 4.5, fill=darken(color, 0.25), fill_opacity=0.7,
              transform='rotate(%s %s %s)' % (n(tilt), n(sx), n(sy)))
    # Night side and a rim of atmosphere.
    g = s.radial(C - 16, C - 18, body * 1.7, [(0, '#000000', 0), (0.45, '#000000', 0), (1, '#000000', 0.6)])
    s.circle(C, C, body, fill=g)
    s.circle(C, C, body - 1, fill='none', stroke=lighten(color, 0.6), stroke_width=2, stroke_opacity=0.45)
    hl = s.linear(0, C - body, 0, C, [(0, '#FFFFFF', 0.55), (1, '#FFFFFF', 0)])
    s.ellipse(C - 12, C - 26, 22, 13, fill=hl, transform='rotate(-30 %s %s)' % (n(C - 12), n(C - 26)))
    # Front half of the ring.
    s.group(transform='translate(%s %s) rotate(%s)' % (n(C), n(C), n(tilt)))
    s.path('M %s 0 A %s %s 0 0 1 %s 0' % (n(ring_rx), n(ring_rx), n(ring_ry), n(-ring_rx)), fill='none',
           stroke=ring, stroke_width=5)
    s.path('M %s 0 A %s %s 0 0 1 %s 0' % (n(ring_rx - 5), n(ring_rx - 5), n(ring_ry - 3), n(-ring_rx + 5)),
           fill='none', stroke=ring, stroke_width=1.6, stroke_opacity=0.6)
    s.end()


# Faces: one expression per colour id, a second cue next to the colour.
def _eye_dot(s, x, y, ink, r=6.2):
    s.ellipse(x, y, r * 0.85, r, fill=ink)
    if ink == INK:
        s.circle(x - 1.8, y - 2.4, r * 0.36, fill='#FFFFFF')


def _eye_arc(s, x, y, ink, up=True, w=7.0):
    d = 'M %s %s Q %s %s %s %s' % (n(x - w), n(y + (2 if up else -2)), n(x), n(y + (-7 if up else 7)),
                                    n(x + w), n(y + (2 if up else -2)))
    s.path(d, fill='none', stroke=ink, stroke_width=4.2, stroke_linecap='round')


def _mouth_smile(s, ink, w=10.0, y=74.0, depth=7.0):
    s.path('M %s %s Q %s %s %s %s' % (n(C - w), n(y), n(C), n(y + depth), n(C + w), n(y)), fill='none',
           stroke=ink, stroke_width=4, stroke_linecap='round')


def _mouth_open(s, ink, w=11.0, y=72.0, depth=11.0, tongue=True):
    s.path('M %s %s Q %s %s %s %s Z' % (n(C - w), n(y), n(C), n(y + depth * 2), n(C + w), n(y)), fill=ink,
           stroke=ink, stroke_width=2.5, stroke_linejoin='round')
    if tongue:
        s.ellipse(C, y + depth * 0.72, w * 0.5, depth * 0.32, fill='#FF7C94')


def _heart(s, x, y, r, fill):
    s.path('M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % (
        n(x), n(y + r * 0.9),
        n(x - r * 1.4), n(y), n(x - r * 0.6), n(y - r * 1.0), n(x), n(y - r * 0.35),
        n(x + r * 0.6), n(y - r * 1.0), n(x + r * 1.4), n(y), n(x), n(y + r * 0.9)), fill=fill)


def _face(s, cid, ink):
    ex, ey = 18.0, 56.0
    lx, rx = C - ex, C + ex
    if cid == 1:  # happy
        _eye_dot(s, lx, ey, ink); _eye_dot(s, rx, ey, ink); _mouth_smile(s, ink)
    elif cid == 2:  # big grin
        _eye_dot(s, lx, ey, ink); _eye_dot(s, rx, ey, ink); _mouth_open(s, ink)
    elif cid == 3:  # wink
        _eye_arc(s, lx, ey + 1, ink); _eye_dot(s, rx, ey, ink); _mouth_smile(s, ink, w=9, depth=6)
    elif cid == 4:  # joy, eyes closed
        _eye_arc(s, lx, ey + 1, ink); _eye_arc(s, rx, ey + 1, ink); _mouth_open(s, ink, w=10, depth=9)
    elif cid == 5:  # surprised
        _eye_dot(s, lx, ey - 1, ink, r=7.5); _eye_dot(s, rx, ey - 1, ink, r=7.5)
        s.ellipse(C, 77, 5.5, 6.5, fill=ink)
    elif cid == 6:  # in love
        _heart(s, lx, ey, 7, '#E8265A' if ink == INK else INK_LIGHT)
        _heart(s, rx, ey, 7, '#E8265A' if ink == INK else INK_LIGHT)
        _mouth_smile(s, ink, w=8, depth=6)
    elif cid == 7:  # sleepy
        _eye_arc(s, lx, ey - 1, ink, up=False); _eye_arc(s, rx, ey - 1, ink, up=False)
        s.ellipse(C, 76, 4, 4.5, fill=ink)
    elif cid == 8:  # tongue out
        _eye_dot(s, lx, ey, ink); _eye_dot(s, rx, ey, ink)
        s.path('M %s 78 Q %s 92 %s 78 Z' % (n(C - 2), n(C + 5), n(C + 12)), fill='#FF7C94', stroke=ink,
               stroke_width=2.4, stroke_linejoin='round')
        _mouth_smile(s, ink, w=12, y=73, depth=6)
    elif cid == 9:  # cat mouth
        _eye_dot(s, lx, ey, ink); _eye_dot(s, rx, ey, ink)
        s.path('M %s 73 Q %s 80 %s 73 Q %s 80 %s 73' % (n(C - 10), n(C - 5), n(C), n(C + 5), n(C + 10)),
               fill='none', stroke=ink, stroke_width=3.8, stroke_linecap='round', stroke_linejoin='round')
    elif cid == 10:  # sparkling eyes
        for x in (lx, rx):
            s.ellipse(x, ey, 6.4, 7.6, fill=ink)
            s.polygon(star_points(x - 1.5, ey - 2, 4.2, 1.3, 4), fill='#FFFFFF')
        _mouth_smile(s, ink, w=7, depth=5, y=75)
    elif cid == 11:  # cool shades
        shade = INK if ink == INK else '#1A1426'
        s.path('M %s 50 H %s Q %s 50 %s 56 Q %s 66 %s 64 Q %s 62 %s 55 L %s 55 Q %s 62 %s 64 Q %s 66 %s 56 '
               'Q %s 50 %s 50 Z' % (n(C - 32), n(C + 32), n(C + 32), n(C + 31), n(C + 28), n(C + 18),
                                    n(C + 6), n(C + 3), n(C - 3), n(C - 6), n(C - 18), n(C - 28),
                                    n(C - 31), n(C - 32), n(C - 32)), fill=shade)
        s.path('M %s 54 L %s 57' % (n(C + 13), n(C + 20)), stroke='#FFFFFF', stroke_width=2.4,
               stroke_linecap='round', stroke_opacity=0.8)
        s.path('M %s 75 Q %s 80 %s 72' % (n(C - 6), n(C + 4), n(C + 11)), fill='none', stroke=ink,
               stroke_width=4, stroke_linecap='round')
    elif cid == 12:  # calm
        for x in (lx, rx):
            s.path('M %s %s H %s' % (n(x - 6.5), n(ey + 1), n(x + 6.5)), stroke=ink, stroke_width=4.2,
                   stroke_linecap='round')
        _mouth_smile(s, ink, w=7, depth=4.5, y=75)
    elif cid == 13:  # kiss
        _eye_arc(s, lx, ey + 1, ink); _eye_dot(s, rx, ey, ink)
        s.path('M %s 70 Q %s 73 %s 76 Q %s 79 %s 82' % (n(C - 2), n(C + 5), n(C - 1), n(C + 5), n(C - 2)),
               fill='none', stroke=ink, stroke_width=3.6, stroke_linecap='round', stroke_linejoin='round')
        _heart(s, C + 24, 80, 4.5, '#E8265A' if ink == INK else INK_LIGHT)
    elif cid == 14:  # cheeky > <
        for x, sgn in ((lx, 1), (rx, -1)):
            s.path('M %s %s L %s %s L %s %s' % (n(x - 5 * sgn), n(ey - 6), n(x + 5 * sgn), n(ey),
                                               n(x - 5 * sgn), n(ey + 6)),
                   fill='none', stroke=ink, stroke_width=4, stroke_linecap='round', stroke_linejoin='round')
        _mouth_open(s, ink, w=12, y=72, depth=8)


def ball_face(s, cid, color):
    lit = lighten(color, 0.35)
    g = s.radial(C - 10, C - 16, 76, [(0, lit), (0.45, color), (0.85, darken(color, 0.15)), (1, darken(color, 0.3))])
    s.circle(C, C, R, fill=g)
    _bounce_light(s, color, 0.3)
    ink = INK_LIGHT if _dark(color) else INK
    cheek = '#FF6F91' if not _dark(color) else '#FF9DB4'
    for x in (C - 30, C + 30):
        cg = s.radial(x, 70, 10, [(0, cheek, 0.55), (1, cheek, 0)])
        s.ellipse(x, 70, 10, 7, fill=cg)
    _face(s, cid, ink)
    hl = s.linear(0, 14, 0, 36, [(0, '#FFFFFF', 0.8), (1, '#FFFFFF', 0)])
    s.ellipse(C - 14, 26, 20, 10, fill=hl, transform='rotate(-20 %s 26)' % n(C - 14))
    s.circle(C, C, R - 0.8, fill='none', stroke=darken(color, 0.45), stroke_width=1.6, stroke_opacity=0.45)


FINISHES = {1: ball_flat, 2: ball_glossy, 3: ball_gem, 4: ball_neon, 5: ball_marble, 6: ball_candy,
            7: ball_planet, 8: ball_face}


def ball_svg(theme, cid):
    s = Svg(SIZE, SIZE)
    FINISHES[theme](s, cid, BALL_COLORS[cid])
    return s.text()


def shadow_svg(theme):
    """A soft dark ellipse behind the ball; the game draws it a little lower than the ball."""
    s = Svg(SIZE, SIZE)
    rx, ry, cy, alpha = 54.0, 50.0, C + 2, 0.42
    if theme == 7:  # the ring widens the planet's silhouette
        rx, ry, alpha = 58.0, 44.0, 0.36
    elif theme == 4:  # a neon ball is mostly light: a lighter shadow
        alpha = 0.3
    g = s.radial(C, cy, rx, [(0, '#000000', alpha), (0.6, '#000000', alpha * 0.75), (1, '#000000', 0)],
                 sy=ry / rx)
    s.ellipse(C, cy, rx, ry, fill=g)
    return s.text()


def ball_line_svg():
    """The shine stripe that sweeps across a ball: a slanted translucent white band."""
    w, h = 24, 140
    s = Svg(w, h)
    g = s.linear(2, 0, 22, 0, [(0, '#FFFFFF', 0), (0.35, '#FFFFFF', 0.75), (0.65, '#FFFFFF', 0.75),
                               (1, '#FFFFFF', 0)])
    s.polygon([(9, 0), (24, 0), (15, h), (0, h)], fill=g)
    return s.text()


def generate(write):
    for t in FINISHES:
        for cid in COLOR_IDS:
            write('game_zandrel/theme/%d/%d' % (t, cid), ball_svg(t, cid))
        write('game_zandrel/theme/%d/shadow' % t, shadow_svg(t))
    write('game_zandrel/ball_line', ball_line_svg())
