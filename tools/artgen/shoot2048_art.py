"""Shoot 2048 sprites: the number block and its effects, the board with its five lanes, the
launcher pad, the column highlight, the merge tail's strip, the swap tool's selection frame,
the hammer, the tool icons and the preview's question-mark frame.

The block face and its flash are nine-sliced like the shared rounded rectangle (32 on every
side of a 128 view box) and tinted by the game, so they are drawn in white and greys only; the
face carries an inner bevel that tells it apart from Drop 2048's falling tiles. Glows, streaks,
strips and highlights are white with soft alpha, tinted where they are used.

Sizes, in each sprite's own units:
  shoot2048/block, block_highlight   128 x 128  nine-sliced with 32 on every side
  shoot2048/block_glow               128 x 128  radial glow
  shoot2048/block_bottom_glow        128 x 64   the landing glow under a block
  shoot2048/light                     32 x 256  a light streak
  shoot2048/star                     128 x 128  the badge of numbers above 512
  shoot2048/selected_frame           128 x 128  the swap tool's pick
  shoot2048/tail_strip                32 x 256  one strip of a merge tail (stretched)
  shoot2048/board                    886 x 1226 the board, its lanes and cell marks
  shoot2048/launcher                 300 x 150  the pad under the waiting block
  shoot2048/col_highlight            164 x 512  the aimed column (stretched)
  shoot2048/next_unknown             128 x 128  the preview while none is bought
  shoot2048/hammer                   256 x 256  the hammer, head to the left, pivot mid-handle
  shoot2048/icon_*                   128 x 128  white tool icons
"""

from svgkit import Svg, darken, lighten, rounded_rect_path
from ui_art import GOLD, NIGHT_PANEL, WHITE, icon_svg
import drop2048_art

TILE = 128
TILE_CORNER = 30
BOARD_W, BOARD_H = 886, 1226   # the 850 x 1190 board and an 18-unit frame
PAD = 18
PITCH = 170
ROWS, COLS = 7, 5
INK = '#0E1226'


def block_svg():
    s = Svg(TILE, TILE)
    body = s.linear(0, 0, 0, TILE, [(0, '#FFFFFF'), (0.5, '#EFEFEF'), (1, '#C9C9C9')])
    s.path(rounded_rect_path(2, 2, TILE - 4, TILE - 4, TILE_CORNER), fill=body)
    # An inner bevel: a soft darker ring a little inside the edge, and a bright top rim.
    s.path(rounded_rect_path(12, 12, TILE - 24, TILE - 24, 22), fill='none', stroke='#000000', stroke_opacity=0.08,
           stroke_width=4)
    gloss = s.linear(0, 6, 0, 46, [(0, '#FFFFFF', 0.9), (1, '#FFFFFF', 0)])
    s.path(rounded_rect_path(10, 6, TILE - 20, 38, 18), fill=gloss)
    s.path(rounded_rect_path(2, TILE - 20, TILE - 4, 18, 10), fill='#000000', fill_opacity=0.12)
    return s.text()


def selected_frame_svg():
    s = Svg(TILE, TILE)
    s.path(rounded_rect_path(5, 5, TILE - 10, TILE - 10, 30), fill='none', stroke=GOLD, stroke_width=9)
    s.path(rounded_rect_path(11, 11, TILE - 22, TILE - 22, 24), fill='none', stroke=WHITE, stroke_opacity=0.8,
           stroke_width=3)
    return s.text()


def tail_strip_svg():
    s = Svg(32, 256)
    g = s.linear(0, 0, 0, 256, [(0, WHITE, 1), (0.7, WHITE, 0.75), (1, WHITE, 0.1)])
    s.rect(2, 0, 28, 256, rx=14, fill=g)
    return s.text()


def board_svg():
    s = Svg(BOARD_W, BOARD_H)
    g = s.linear(0, 0, 0, BOARD_H, [(0, lighten(NIGHT_PANEL, 0.05)), (1, darken(NIGHT_PANEL, 0.3))])
    s.path(rounded_rect_path(0, 0, BOARD_W, BOARD_H, 40), fill=g)
    s.path(rounded_rect_path(3, 3, BOARD_W - 6, BOARD_H - 6, 37), fill='none', stroke=lighten(NIGHT_PANEL, 0.3),
           stroke_width=4, stroke_opacity=0.7)
    # Five lanes, each with a faint slot per cell.
    for col in range(COLS):
        x = PAD + col * PITCH
        lane = s.linear(0, PAD, 0, BOARD_H - PAD, [(0, INK, 0.5), (1, INK, 0.25)])
        s.path(rounded_rect_path(x + 5, PAD + 2, PITCH - 10, BOARD_H - 2 * PAD - 4, 26), fill=lane)
        for row in range(ROWS):
            y = PAD + row * PITCH
            s.path(rounded_rect_path(x + 14, y + 14, PITCH - 28, PITCH - 28, 24), fill=WHITE, fill_opacity=0.035)
    return s.text()


def launcher_svg():
    s = Svg(300, 150)
    # A rounded pad with a glowing cradle in which the waiting block sits.
    glow = s.radial(150, 40, 150, [(0, '#7C8BFF', 0.45), (1, '#7C8BFF', 0)], sy=0.5)
    s.ellipse(150, 40, 150, 60, fill=glow)
    body = s.linear(0, 60, 0, 150, [(0, lighten(NIGHT_PANEL, 0.15)), (1, darken(NIGHT_PANEL, 0.35))])
    s.path(rounded_rect_path(20, 70, 260, 70, 34), fill=body)
    s.path(rounded_rect_path(20, 70, 260, 14, 7), fill=WHITE, fill_opacity=0.18)
    for i, x in enumerate((70, 110, 150, 190, 230)):
        s.circle(x, 112, 6, fill=GOLD if i == 2 else WHITE, fill_opacity=0.9 if i == 2 else 0.35)
    return s.text()


def col_highlight_svg():
    s = Svg(164, 512)
    g = s.linear(0, 0, 0, 512, [(0, WHITE, 0.85), (0.25, WHITE, 0.45), (1, WHITE, 0.1)])
    s.path(rounded_rect_path(0, 0, 164, 512, 26), fill=g)
    return s.text()


def next_unknown_svg():
    # A solid frame (dashes rasterise with stray strokes at this size) around the question mark.
    s = Svg(TILE, TILE)
    s.path(rounded_rect_path(6, 6, TILE - 12, TILE - 12, 26), fill=INK, fill_opacity=0.55, stroke=WHITE,
           stroke_opacity=0.55, stroke_width=5)
    s.path(rounded_rect_path(14, 14, TILE - 28, TILE - 28, 20), fill='none', stroke=WHITE, stroke_opacity=0.15,
           stroke_width=3)
    s.path(drop2048_art.question_path(64, 30, 64), fill='none', stroke=GOLD, stroke_width=12, stroke_linecap='round',
           stroke_linejoin='round')
    s.circle(64, 100, 7.5, fill=GOLD)
    return s.text()


def hammer(s, c_head, c_handle, o=None):
    # Handle from the lower right to the head at the upper left.
    s.group(transform='rotate(-35 128 128)')
    s.path(rounded_rect_path(116, 96, 24, 140, 12), fill=c_handle, fill_opacity=o)
    s.path(rounded_rect_path(116, 206, 24, 30, 10), fill=darken(c_handle, 0.3) if o is None else c_handle,
           fill_opacity=o)
    s.path(rounded_rect_path(58, 44, 140, 64, 18), fill=c_head, fill_opacity=o)
    s.path(rounded_rect_path(40, 52, 26, 48, 8), fill=darken(c_head, 0.2) if o is None else c_head, fill_opacity=o)
    s.path(rounded_rect_path(190, 52, 26, 48, 8), fill=darken(c_head, 0.2) if o is None else c_head, fill_opacity=o)
    if o is None:
        s.path(rounded_rect_path(66, 50, 124, 14, 7), fill=WHITE, fill_opacity=0.45)
    s.end()


def hammer_svg():
    s = Svg(256, 256)
    s.group(transform='translate(0 6)')
    hammer(s, '#000000', '#000000', 0.25)
    s.end()
    hammer(s, '#B8C2E8', '#C98B4B')
    return s.text()


def icon_hammer(s, c, o):
    s.group(transform='scale(0.5)')
    hammer(s, c, c, o if o is not None else 1)
    s.end()


def icon_swap(s, c, o):
    s.path(rounded_rect_path(14, 14, 46, 46, 12), fill=c, fill_opacity=o)
    s.path(rounded_rect_path(68, 68, 46, 46, 12), fill=c, fill_opacity=o)
    line = dict(fill='none', stroke=c, stroke_width=9, stroke_linecap='round', stroke_linejoin='round',
                stroke_opacity=o)
    s.path('M 76 22 Q 106 22 106 50', **line)
    s.path('M 96 40 L 106 54 L 116 40', **line)
    s.path('M 52 106 Q 22 106 22 78', **line)
    s.path('M 12 88 L 22 74 L 32 88', **line)


def generate(write):
    write('shoot2048/block', block_svg())
    write('shoot2048/block_highlight', drop2048_art.highlight_svg())
    write('shoot2048/block_glow', drop2048_art.glow_svg())
    write('shoot2048/block_bottom_glow', drop2048_art.bottom_glow_svg())
    write('shoot2048/light', drop2048_art.light_svg())
    write('shoot2048/star', drop2048_art.star_svg())
    write('shoot2048/selected_frame', selected_frame_svg())
    write('shoot2048/tail_strip', tail_strip_svg())
    write('shoot2048/board', board_svg())
    write('shoot2048/launcher', launcher_svg())
    write('shoot2048/col_highlight', col_highlight_svg())
    write('shoot2048/next_unknown', next_unknown_svg())
    write('shoot2048/hammer', hammer_svg())
    write('shoot2048/icon_hammer', icon_svg(icon_hammer))
    write('shoot2048/icon_swap', icon_svg(icon_swap))
    write('shoot2048/icon_eye', drop2048_art.icon_eye_svg())
    write('shoot2048/icon_collection', drop2048_art.icon_collection_svg())
