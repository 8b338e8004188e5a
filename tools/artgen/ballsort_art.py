"""Ball Sort sprites besides the balls: the bottle parts, the completion pieces and the
level-end decoration.

The glass, the body and the shadow are stretched to the bottle's height by slicing them
vertically, so everything that changes from row to row lies in their top and bottom bands
(SLICES below); the rows in between repeat.
"""

import math

from svgkit import Svg, darken, lighten, n, polar, rounded_polygon_path, rounded_rect_path, star_points
from ui_art import ribbon

GLASS_W, GLASS_H = 144, 540
BODY_W, BODY_H = 160, GLASS_H + 40
SHADOW_W, SHADOW_H = 160, GLASS_H + 42

# Rows of each sprite that hold its caps (top, bottom), in the sprite's own units: slicing with
# at least these borders (and at most the rows that stay straight) keeps the caps whole.
SLICES = {
    'glass': (48, 72),
    'body': (56, 80),
    'shadow': (56, 80),
}

# The tube inside the glass's own box.
TUBE_X0, TUBE_X1 = 8.0, 136.0
TUBE_TOP = 14.0
TUBE_BOTTOM = 536.0
TUBE_R = (TUBE_X1 - TUBE_X0) / 2.0
RIM_X0, RIM_X1 = 1.5, 142.5
RIM_Y0, RIM_Y1 = 2.0, 19.0

GOLD = '#FFC83D'
GOLD_DEEP = '#E0961A'
CORAL = '#F0524F'


def tube_path(dx=0.0, dy=0.0, inset=0.0, top=None, bottom_band=None, closed=True):
    """The glass tube outline: straight walls and a round bottom, flat across the top.

    `bottom_band` (rows from the bottom of the sprite, whose height is given as
    (sprite_height, band)) flattens the bottom into half an ellipse so that its curve starts
    within that band; the glass itself keeps a round bottom.
    """
    x0, x1 = TUBE_X0 + inset + dx, TUBE_X1 - inset + dx
    r = (x1 - x0) / 2.0
    y_top = (TUBE_TOP if top is None else top) + dy
    y_bot = TUBE_BOTTOM - inset + dy
    ry = r
    if bottom_band is not None:
        height, band = bottom_band
        ry = min(r, y_bot - (height - band) - 0.5)
    return 'M %s %s V %s A %s %s 0 0 0 %s %s V %s%s' % (
        n(x0), n(y_top), n(y_bot - ry), n(r), n(ry), n(x1), n(y_bot - ry), n(y_top), ' Z' if closed else '')


def glass_svg():
    s = Svg(GLASS_W, GLASS_H)
    # Frosted inside, a little lighter towards the walls like real glass.
    g = s.linear(TUBE_X0, 0, TUBE_X1, 0, [(0, '#FFFFFF', 0.16), (0.18, '#FFFFFF', 0.04), (0.7, '#FFFFFF', 0.03),
                                          (1, '#FFFFFF', 0.12)])
    s.path(tube_path(top=RIM_Y1 - 2), fill=g)
    # Walls.
    s.path(tube_path(inset=2.5, top=RIM_Y1 - 2, closed=False), fill='none', stroke='#FFFFFF', stroke_width=5,
           stroke_opacity=0.9, stroke_linejoin='round')
    # Reflections: a long soft stripe on the left, a thin one on the right, a glint in the bottom.
    # Their ends lie in the top and bottom bands, so slicing stretches only their straight part.
    s.rect(17, 34, 9, 448, rx=4.5, fill='#FFFFFF', fill_opacity=0.38)
    s.rect(30, 40, 3.5, 436, rx=1.75, fill='#FFFFFF', fill_opacity=0.2)
    s.rect(119, 40, 4, 438, rx=2, fill='#FFFFFF', fill_opacity=0.2)
    cy = TUBE_BOTTOM - 2.5 - (TUBE_R - 2.5)
    p0, p1 = polar(72, cy, TUBE_R - 12, 118), polar(72, cy, TUBE_R - 12, 160)
    s.path('M %s %s A %s %s 0 0 1 %s %s' % (n(p0[0]), n(p0[1]), n(TUBE_R - 12), n(TUBE_R - 12), n(p1[0]), n(p1[1])),
           fill='none', stroke='#FFFFFF', stroke_width=6, stroke_linecap='round', stroke_opacity=0.4)
    # The flared rim.
    s.rect(RIM_X0, RIM_Y0, RIM_X1 - RIM_X0, RIM_Y1 - RIM_Y0, rx=8.5, fill='#FFFFFF', fill_opacity=0.35,
           stroke='#FFFFFF', stroke_width=3, stroke_opacity=0.95)
    s.rect(10, 6, 70, 4, rx=2, fill='#FFFFFF', fill_opacity=0.6)
    return s.text()


def body_svg():
    """A faint backing behind the balls: the inside of the tube, softly lit, with a halo."""
    s = Svg(BODY_W, BODY_H)
    dx, dy = (BODY_W - GLASS_W) / 2.0, (BODY_H - GLASS_H) / 2.0
    band = (BODY_H, SLICES['body'][1])
    for grow, alpha in ((8, 0.025), (5, 0.03), (2.5, 0.035)):
        s.path(tube_path(dx=dx, dy=dy, inset=-grow, top=RIM_Y1 - grow, bottom_band=band), fill='#FFFFFF',
               fill_opacity=alpha)
    g = s.linear(dx + TUBE_X0, 0, dx + TUBE_X1, 0, [(0, '#FFFFFF', 0.12), (0.4, '#FFFFFF', 0.06),
                                                     (1, '#FFFFFF', 0.1)])
    s.path(tube_path(dx=dx, dy=dy, inset=3, top=RIM_Y1, bottom_band=band), fill=g)
    return s.text()


def shadow_svg():
    """A faint dark silhouette of the bottle with a soft halo along its walls, heaviest under its
    round bottom; light inside, so the glass does not look filled."""
    s = Svg(SHADOW_W, SHADOW_H)
    dx, dy = (SHADOW_W - GLASS_W) / 2.0, (SHADOW_H - GLASS_H) / 2.0 + 4
    layers = 7
    for i in range(layers):
        grow = 9.0 * (1.0 - i / float(layers - 1))
        s.path(tube_path(dx=dx, dy=dy, inset=-grow, top=6 - grow * 0.6, bottom_band=(SHADOW_H, SLICES['shadow'][1])),
               fill='#000000', fill_opacity=0.01)
    # A soft halo along the walls: strokes centred on the glass outline, ever narrower.
    for width in (18, 12, 6):
        s.path(tube_path(dx=dx, dy=dy - 2, top=12, bottom_band=(SHADOW_H, SLICES['shadow'][1]), closed=False),
               fill='none', stroke='#000000', stroke_width=width, stroke_opacity=0.035, stroke_linecap='round')
    cy = SHADOW_H - 14
    g = s.radial(SHADOW_W / 2.0, cy, 70, [(0, '#000000', 0.3), (1, '#000000', 0)], sy=0.22)
    s.ellipse(SHADOW_W / 2.0, cy, 70, 15.4, fill=g)
    return s.text()


def cap_svg():
    """A glossy golden lid that sits over the rim of a finished bottle.

    The lid fills the upper part of its box: the box is centred 10 units below the top of the
    glass, so the lid's lower edge falls just under the rim and clears the top ball.
    """
    w, h = 170, 80
    s = Svg(w, h)
    # Soft shadow on the glass under the lid.
    g = s.radial(85, 52, 78, [(0, '#000000', 0.32), (1, '#000000', 0)], sy=0.12)
    s.ellipse(85, 52, 78, 9.4, fill=g)
    # Knob.
    kg = s.linear(0, 2, 0, 18, [(0, lighten(GOLD, 0.45)), (1, GOLD_DEEP)])
    s.path(rounded_rect_path(64, 2, 42, 18, 9, 9, 3, 3), fill=kg, stroke=darken(GOLD_DEEP, 0.25), stroke_width=2)
    s.rect(71, 5.5, 16, 4, rx=2, fill='#FFFFFF', fill_opacity=0.75)
    # Lid: a dome over a ridged band.
    bg = s.linear(0, 14, 0, 50, [(0, lighten(GOLD, 0.3)), (0.5, GOLD), (1, GOLD_DEEP)])
    s.path('M 6 36 Q 8 14 40 14 H 130 Q 162 14 164 36 V 42 Q 164 50 154 50 H 16 Q 6 50 6 42 Z', fill=bg,
           stroke=darken(GOLD_DEEP, 0.28), stroke_width=2.5, stroke_linejoin='round')
    s.path('M 8 36.5 H 162', stroke=darken(GOLD_DEEP, 0.12), stroke_width=2.5, stroke_opacity=0.75)
    for x in range(20, 152, 11):
        s.path('M %d 40 V 47' % x, stroke=darken(GOLD_DEEP, 0.15), stroke_width=2.6, stroke_linecap='round',
               stroke_opacity=0.5)
    hl = s.linear(0, 16, 0, 32, [(0, '#FFFFFF', 0.85), (1, '#FFFFFF', 0.1)])
    s.path('M 22 31 Q 26 19 46 19 H 122 Q 134 19 140 25 Q 100 27 22 31 Z', fill=hl)
    return s.text()


def streamer_svg():
    """A zigzag strip of confetti, white with grey back faces so that a tint keeps its folds."""
    w, h = 40, 80
    s = Svg(w, h)
    centre = [(7, 6), (33, 19), (7, 32), (33, 45), (7, 58), (33, 71)]
    half = 5.5
    for i in range(len(centre) - 1):
        (ax, ay), (bx, by) = centre[i], centre[i + 1]
        quad = [(ax, ay - half), (bx, by - half), (bx, by + half), (ax, ay + half)]
        s.polygon(quad, fill='#FFFFFF' if i % 2 == 0 else '#C4C4C4', stroke='#FFFFFF' if i % 2 == 0 else '#C4C4C4',
                  stroke_width=0.8, stroke_linejoin='round')
    return s.text()


def medal(s, cx, cy, r, star_fill='#FFFFFF'):
    """A gold medal with a raised star, used by the bonus icon and the level-end crest."""
    g = s.linear(0, cy - r, 0, cy + r, [(0, lighten(GOLD, 0.35)), (0.5, GOLD), (1, GOLD_DEEP)])
    s.circle(cx, cy, r, fill=darken(GOLD_DEEP, 0.15))
    s.circle(cx, cy, r * 0.93, fill=g)
    s.circle(cx, cy, r * 0.74, fill=GOLD_DEEP)
    ig = s.linear(0, cy - r * 0.7, 0, cy + r * 0.7, [(0, GOLD), (1, lighten(GOLD, 0.3))])
    s.circle(cx, cy, r * 0.7, fill=ig)
    st = star_points(cx, cy + r * 0.04, r * 0.5, r * 0.22, 5)
    s.polygon([(x, y + r * 0.05) for x, y in st], fill=darken(GOLD_DEEP, 0.25), fill_opacity=0.5)
    s.polygon(st, fill=star_fill, stroke=lighten(GOLD, 0.6), stroke_width=r * 0.02, stroke_linejoin='round')
    hl = s.linear(0, cy - r * 0.95, 0, cy - r * 0.2, [(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)])
    s.path('M %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z' % (
        n(cx - r * 0.8), n(cy - r * 0.3), n(r * 0.86), n(r * 0.86), n(cx + r * 0.8), n(cy - r * 0.3),
        n(cx), n(cy - r * 0.55), n(cx - r * 0.8), n(cy - r * 0.3)), fill=hl)


def bonus_icon_svg():
    w = h = 160
    s = Svg(w, h)
    # Ribbon tails under the medal.
    for sign, col in ((-1, '#2F8CF0'), (1, CORAL)):
        x0 = 80 + sign * 10
        tail = [(x0, 90), (x0 + sign * 34, 96), (x0 + sign * 42, 154), (x0 + sign * 26, 140), (x0 + sign * 10, 156)]
        s.polygon(tail, fill=col, stroke=darken(col, 0.25), stroke_width=2.5, stroke_linejoin='round')
    medal(s, 80, 68, 60)
    return s.text()


def _laurel(s, p0, p1, p2, sign, color, leaves=7):
    """A branch of leaves along the curve p0 -> p2 (control p1), leaves alternating sides."""
    def at(t):
        u = 1 - t
        return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])

    def tangent(t):
        return (2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0]),
                2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1]))
    s.path('M %s %s Q %s %s %s %s' % (n(p0[0]), n(p0[1]), n(p1[0]), n(p1[1]), n(p2[0]), n(p2[1])), fill='none',
           stroke=darken(color, 0.3), stroke_width=6, stroke_linecap='round')
    for i in range(leaves):
        t = 0.12 + 0.88 * i / float(leaves - 1)
        x, y = at(t)
        tx, ty = tangent(t)
        ang = math.degrees(math.atan2(ty, tx)) + (38 if i % 2 == 0 else -38) * sign
        size = 1.0 - 0.35 * t
        cx = x + math.cos(math.radians(ang)) * 22 * size
        cy = y + math.sin(math.radians(ang)) * 22 * size
        tf = 'rotate(%s %s %s)' % (n(ang), n(cx), n(cy))
        s.ellipse(cx, cy, 27 * size, 11 * size, fill=color, stroke=darken(color, 0.3), stroke_width=2.2, transform=tf)
        s.ellipse(cx - 2 * size, cy - 2 * size, 14 * size, 3.4 * size, fill='#FFFFFF', fill_opacity=0.35,
                  transform=tf)
    tx, ty = tangent(1.0)
    d = math.hypot(tx, ty)
    s.ellipse(p2[0] + tx / d * 18, p2[1] + ty / d * 18, 21, 9, fill=color, stroke=darken(color, 0.3),
              stroke_width=2.2, transform='rotate(%s %s %s)' % (n(math.degrees(math.atan2(ty, tx))),
                                                                n(p2[0] + tx / d * 14), n(p2[1] + ty / d * 14)))


def _gold_star(s, cx, cy, r, rot):
    st = star_points(0, 0, r, r * 0.5, 5)
    s.group(transform='translate(%s %s) rotate(%s)' % (n(cx), n(cy), n(rot)))
    s.path(rounded_polygon_path([(x, y + r * 0.09) for x, y in st], r * 0.12), fill='#000000', fill_opacity=0.2)
    g = s.linear(0, -r, 0, r, [(0, lighten(GOLD, 0.45)), (0.55, GOLD), (1, GOLD_DEEP)])
    s.path(rounded_polygon_path(st, r * 0.12), fill=g, stroke=darken(GOLD_DEEP, 0.25), stroke_width=max(3, r * 0.06),
           stroke_linejoin='round')
    s.path(rounded_polygon_path(star_points(0, -r * 0.06, r * 0.56, r * 0.28, 5), r * 0.06), fill='#FFFFFF',
           fill_opacity=0.32)
    s.end()


def level_done_header_svg():
    """A crest behind the level-complete title: gold stars over a ribbon between laurels.
    The title sits on the ribbon, whose band spans x 140..660, y 168..262."""
    w, h = 800, 300
    s = Svg(w, h)
    glow = s.radial(400, 150, 390, [(0, '#FFE58A', 0.2), (1, '#FFE58A', 0)], sy=0.4)
    s.ellipse(400, 150, 390, 156, fill=glow)
    leaf = '#4CC46A'
    _laurel(s, (200, 250), (44, 236), (84, 62), -1, leaf)
    _laurel(s, (600, 250), (756, 236), (716, 62), 1, leaf)
    _gold_star(s, 268, 122, 58, -14)
    _gold_star(s, 532, 122, 58, 14)
    _gold_star(s, 400, 92, 82, 0)
    ribbon(s, 140, 660, 172, 90, CORAL)
    for x, y, r in ((150, 60, 13), (660, 44, 17), (200, 150, 8), (610, 150, 9), (330, 24, 9), (480, 18, 11)):
        s.polygon(star_points(x, y, r, r * 0.26, 4), fill='#FFFFFF', fill_opacity=0.9)
    return s.text()


def level_done_effect_svg():
    """Soft light rays round a glow; the game turns it slowly behind the result."""
    w = h = 800
    c = 400.0
    s = Svg(w, h)
    rays = 18
    ray = s.radial(c, c, 400, [(0, '#FFF4CC', 0.5), (0.4, '#FFF4CC', 0.26), (1, '#FFF4CC', 0)])
    for i in range(rays):
        a = i * 360.0 / rays
        half = 7.0 if i % 2 == 0 else 4.0
        reach = 400 if i % 2 == 0 else 330
        # Each ray is three wedges, ever narrower, so its edges fade out.
        for k in (1.0, 0.66, 0.33):
            p1, p2 = polar(c, c, reach, a - half * k), polar(c, c, reach, a + half * k)
            s.path('M %s %s L %s %s A %s %s 0 0 1 %s %s Z' % (n(c), n(c), n(p1[0]), n(p1[1]), n(reach), n(reach),
                                                               n(p2[0]), n(p2[1])), fill=ray, fill_opacity=0.45)
    core = s.radial(c, c, 240, [(0, '#FFFFFF', 0.6), (0.35, '#FFF4CC', 0.3), (1, '#FFF4CC', 0)])
    s.circle(c, c, 240, fill=core)
    return s.text()


def generate(write):
    write('game_zandrel/bottle_glass', glass_svg())
    write('game_zandrel/bottle_body', body_svg())
    write('game_zandrel/bottle_shadow', shadow_svg())
    write('game_zandrel/bottle_cap', cap_svg())
    write('game_zandrel/streamer', streamer_svg())
    write('game_zandrel/bonus_icon', bonus_icon_svg())
    write('game_zandrel/level_done_header', level_done_header_svg())
    write('game_zandrel/level_done_effect', level_done_effect_svg())
