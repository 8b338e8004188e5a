"""Drop 2048 sprites: the number tile and its effects, the board with its columns and spawn
area, the speed bar, the red danger line, the preview's question-mark frame, the buttons'
icons, and the dialogs' ring and new-best ribbon.

The tile and its highlight are nine-sliced like the shared rounded rectangle (32 on every side
of a 128 view box) and tinted by the game, so they are drawn in white and greys only. Glows,
streaks and flashes are white with soft alpha, tinted where they are used.
"""

from svgkit import Svg, darken, lighten, n, rounded_rect_path, star_points
from ui_art import GOLD, GOLD_DEEP, NIGHT_PANEL, WHITE, ribbon

TILE = 128
TILE_CORNER = 30
BOARD_W, BOARD_H = 978, 1164
COLUMN_W, COLUMN_H = 178, 1116
SPAWN_W, SPAWN_H = 978, 240


def tile_svg():
    s = Svg(TILE, TILE)
    body = s.linear(0, 0, 0, TILE, [(0, '#FFFFFF'), (0.55, '#F1F1F1'), (1, '#CFCFCF')])
    s.path(rounded_rect_path(2, 2, TILE - 4, TILE - 4, TILE_CORNER), fill=body)
    # The lower lip a little darker, the top edge a soft gloss.
    s.path(rounded_rect_path(2, TILE - 24, TILE - 4, 22, 12), fill='#000000', fill_opacity=0.10)
    gloss = s.linear(0, 6, 0, 40, [(0, '#FFFFFF', 0.85), (1, '#FFFFFF', 0)])
    s.path(rounded_rect_path(12, 6, TILE - 24, 34, 16), fill=gloss)
    return s.text()


def highlight_svg():
    s = Svg(TILE, TILE)
    s.path(rounded_rect_path(2, 2, TILE - 4, TILE - 4, TILE_CORNER), fill=WHITE)
    return s.text()


def glow_svg():
    s = Svg(TILE, TILE)
    g = s.radial(64, 64, 64, [(0, WHITE, 0.9), (0.45, WHITE, 0.45), (1, WHITE, 0)])
    s.circle(64, 64, 64, fill=g)
    return s.text()


def bottom_glow_svg():
    s = Svg(TILE, 64)
    g = s.radial(64, 32, 64, [(0, WHITE, 0.9), (1, WHITE, 0)], sy=0.5)
    s.ellipse(64, 32, 64, 32, fill=g)
    return s.text()


def light_svg():
    s = Svg(32, 256)
    g = s.linear(0, 0, 32, 0, [(0, WHITE, 0), (0.5, WHITE, 0.95), (1, WHITE, 0)])
    s.rect(0, 0, 32, 256, fill=g)
    return s.text()


def star_svg():
    s = Svg(TILE, TILE)
    s.polygon(star_points(64, 68, 58, 26), fill=GOLD_DEEP)
    s.polygon(star_points(64, 64, 56, 25), fill=GOLD, stroke=lighten(GOLD, 0.4), stroke_width=4,
              stroke_linejoin='round')
    s.polygon(star_points(58, 54, 16, 7), fill=WHITE, fill_opacity=0.6)
    return s.text()


def board_svg():
    s = Svg(BOARD_W, BOARD_H)
    g = s.linear(0, 0, 0, BOARD_H, [(0, lighten(NIGHT_PANEL, 0.06)), (1, darken(NIGHT_PANEL, 0.25))])
    s.path(rounded_rect_path(0, 0, BOARD_W, BOARD_H, 40), fill=g)
    s.path(rounded_rect_path(4, 4, BOARD_W - 8, BOARD_H - 8, 36), fill='none', stroke=lighten(NIGHT_PANEL, 0.3),
           stroke_width=4, stroke_opacity=0.7)
    return s.text()


def column_svg():
    s = Svg(COLUMN_W, COLUMN_H)
    g = s.linear(0, 0, 0, COLUMN_H, [(0, '#0E1226', 0.25), (1, '#0E1226', 0.6)])
    s.path(rounded_rect_path(4, 4, COLUMN_W - 8, COLUMN_H - 8, 24), fill=g)
    # Faint cell marks, one per row.
    for row in range(1, 6):
        y = COLUMN_H * row / 6.0
        s.rect(24, y - 1.5, COLUMN_W - 48, 3, rx=1.5, fill=WHITE, fill_opacity=0.05)
    return s.text()


def col_flash_svg():
    s = Svg(164, 512)
    g = s.linear(0, 0, 0, 512, [(0, WHITE, 0), (0.7, WHITE, 0.35), (1, WHITE, 0.7)])
    s.path(rounded_rect_path(0, 0, 164, 512, 24), fill=g)
    return s.text()


def spawn_area_svg():
    s = Svg(SPAWN_W, SPAWN_H)
    g = s.linear(0, 0, 0, SPAWN_H, [(0, '#7C8BFF', 0), (1, '#7C8BFF', 0.12)])
    s.path(rounded_rect_path(0, 0, SPAWN_W, SPAWN_H, 40), fill=g)
    for i in range(24):
        x = 30 + i * (SPAWN_W - 60) / 23.0
        s.rect(x - 10, SPAWN_H - 6, 20, 4, rx=2, fill=WHITE, fill_opacity=0.25)
    return s.text()


def red_line_svg():
    s = Svg(512, 32)
    g = s.linear(0, 0, 0, 32, [(0, WHITE, 0), (0.5, WHITE, 1), (1, WHITE, 0)])
    s.rect(0, 0, 512, 32, rx=16, fill=g)
    return s.text()


def speed_track_svg():
    s = Svg(600, 28)
    s.rect(0, 0, 600, 28, rx=14, fill='#0E1226', fill_opacity=0.7)
    s.rect(2, 2, 596, 24, rx=12, fill='none', stroke=WHITE, stroke_opacity=0.25, stroke_width=2)
    return s.text()


def speed_fill_svg():
    s = Svg(600, 28)
    g = s.linear(0, 0, 600, 0, [(0, '#36C26B'), (0.6, GOLD), (1, '#F0524F')])
    s.rect(3, 3, 594, 22, rx=11, fill=g)
    s.rect(12, 6, 576, 6, rx=3, fill=WHITE, fill_opacity=0.35)
    return s.text()


def question_path(cx, top, h):
    """A question mark as a stroke, h tall, its dot below."""
    k = h / 100.0
    return ('M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s V %s' % (
        n(cx - 26 * k), n(top + 26 * k), n(cx - 26 * k), n(top - 4 * k), n(cx + 28 * k), n(top - 4 * k),
        n(cx + 28 * k), n(top + 24 * k), n(cx + 28 * k), n(top + 44 * k), n(cx), n(top + 46 * k), n(cx),
        n(top + 64 * k), n(top + 70 * k)))


def next_unknown_svg():
    s = Svg(TILE, TILE)
    s.path(rounded_rect_path(6, 6, TILE - 12, TILE - 12, 26), fill='#0E1226', fill_opacity=0.55, stroke=WHITE,
           stroke_opacity=0.6, stroke_width=5, stroke_dasharray='14 10')
    s.path(question_path(64, 30, 64), fill='none', stroke=GOLD, stroke_width=12, stroke_linecap='round',
           stroke_linejoin='round')
    s.circle(64, 100, 7.5, fill=GOLD)
    return s.text()


def icon_eye_svg():
    s = Svg(TILE, TILE)
    s.path('M 12 64 Q 64 10 116 64 Q 64 118 12 64 Z', fill='none', stroke=WHITE, stroke_width=10,
           stroke_linejoin='round')
    s.circle(64, 64, 20, fill=WHITE)
    s.circle(70, 58, 6, fill='#FFA630')
    return s.text()


def icon_collection_svg():
    s = Svg(TILE, TILE)
    for (x, y, o) in ((14, 14, 1.0), (70, 14, 0.75), (14, 70, 0.75), (70, 70, 1.0)):
        s.path(rounded_rect_path(x, y, 44, 44, 12), fill=WHITE, fill_opacity=o)
    return s.text()


def ring_svg():
    s = Svg(TILE, TILE)
    s.circle(64, 64, 56, fill='none', stroke=WHITE, stroke_width=14)
    return s.text()


def new_best_svg():
    s = Svg(300, 90, 300, 90)
    ribbon(s, 40, 260, 12, 56, '#F0524F')
    return s.text()


def generate(write):
    write('drop2048/block', tile_svg())
    write('drop2048/block_highlight', highlight_svg())
    write('drop2048/block_glow', glow_svg())
    write('drop2048/block_bottom_glow', bottom_glow_svg())
    write('drop2048/light', light_svg())
    write('drop2048/star', star_svg())
    write('drop2048/board', board_svg())
    write('drop2048/column', column_svg())
    write('drop2048/col_flash', col_flash_svg())
    write('drop2048/spawn_area', spawn_area_svg())
    write('drop2048/red_line', red_line_svg())
    write('drop2048/speed_track', speed_track_svg())
    write('drop2048/speed_fill', speed_fill_svg())
    write('drop2048/next_unknown', next_unknown_svg())
    write('drop2048/icon_eye', icon_eye_svg())
    write('drop2048/icon_collection', icon_collection_svg())
    write('drop2048/ring', ring_svg())
    write('drop2048/new_best', new_best_svg())
