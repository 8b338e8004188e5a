"""A tiny SVG writer and colour helpers for the art generator.

The sprites are rasterised by nanosvg (SDL2_image's SVG loader), so the writer only emits what
nanosvg draws faithfully: paths, rects, circles, ellipses and polygons; linear and radial
gradients with explicit stop offsets; fill, stroke and their opacities; transforms. Nanosvg
ignores the focal point of radial gradients (fx, fy), so a light source is made by moving the
gradient centre instead, and it reads objectBoundingBox coordinates only as percentages, which
is why the helpers default to user-space gradients.
"""

import colorsys
import math


# ---------------------------------------------------------------- colours

def rgb(hexstr):
    h = hexstr.lstrip('#')
    if len(h) == 3:
        h = ''.join(c * 2 for c in h)
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexc(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v * 255)))) for v in c)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1); both are hex strings."""
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def lighten(c, t):
    return mix(c, '#FFFFFF', t)


def darken(c, t):
    return mix(c, '#000000', t)


def luminance(c):
    r, g, b = rgb(c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def hls(c):
    return colorsys.rgb_to_hls(*rgb(c))


def from_hls(h, l, s):
    return hexc(colorsys.hls_to_rgb(h % 1.0, max(0.0, min(1.0, l)), max(0.0, min(1.0, s))))


def with_lightness(c, l, sat_scale=1.0):
    h, _, s = hls(c)
    return from_hls(h, l, s * sat_scale)


def shift_hue(c, degrees):
    h, l, s = hls(c)
    return from_hls(h + degrees / 360.0, l, s)


# ---------------------------------------------------------------- numbers and geometry

def n(v):
    """A compact number for the file: at most two decimals, no trailing zeros."""
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts(points):
    return ' '.join('%s,%s' % (n(x), n(y)) for x, y in points)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def rounded_rect_path(x, y, w, h, rtl, rtr=None, rbr=None, rbl=None):
    """A rectangle with its own radius per corner (top-left, top-right, bottom-right, bottom-left)."""
    rtr = rtl if rtr is None else rtr
    rbr = rtl if rbr is None else rbr
    rbl = rtl if rbl is None else rbl
    d = ['M', n(x + rtl), n(y), 'H', n(x + w - rtr)]
    if rtr:
        d += ['A', n(rtr), n(rtr), '0 0 1', n(x + w), n(y + rtr)]
    d += ['V', n(y + h - rbr)]
    if rbr:
        d += ['A', n(rbr), n(rbr), '0 0 1', n(x + w - rbr), n(y + h)]
    d += ['H', n(x + rbl)]
    if rbl:
        d += ['A', n(rbl), n(rbl), '0 0 1', n(x), n(y + h - rbl)]
    d += ['V', n(y + rtl)]
    if rtl:
        d += ['A', n(rtl), n(rtl), '0 0 1', n(x + rtl), n(y)]
    d.append('Z')
    return ' '.join(d)


def star_points(cx, cy, r_out, r_in, count=5, start_deg=-90):
    out = []
    for i in range(count * 2):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, start_deg + i * 180.0 / count))
    return out


def rounded_polygon_path(points, radius):
    """A closed polygon whose corners are rounded by quadratic curves of about `radius`."""
    d = []
    k = len(points)
    for i in range(k):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % k]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        r = min(radius, l1 * 0.45, l2 * 0.45)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(('M' if i == 0 else 'L') + ' %s %s' % (n(a[0]), n(a[1])))
        d.append('Q %s %s %s %s' % (n(p1[0]), n(p1[1]), n(b[0]), n(b[1])))
    d.append('Z')
    return ' '.join(d)


def crescent_path(cx, cy, r, ox, oy, r2):
    """The part of circle (cx, cy, r) that lies outside circle (cx + ox, cy + oy, r2)."""
    bx, by = cx + ox, cy + oy
    d = math.hypot(ox, oy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r * r - a * a))
    ux, uy = ox / d, oy / d
    mx, my = cx + ux * a, cy + uy * a
    p1 = (mx - uy * h, my + ux * h)
    p2 = (mx + uy * h, my - ux * h)
    # Outer arc of the first circle away from the second, inner arc of the second back.
    return 'M %s %s A %s %s 0 1 1 %s %s A %s %s 0 0 0 %s %s Z' % (
        n(p1[0]), n(p1[1]), n(r), n(r), n(p2[0]), n(p2[1]), n(r2), n(r2), n(p1[0]), n(p1[1]))


def disk_band_path(cx, cy, r, y1, y2, bulge=0.0):
    """The part of a disk between the horizontal lines y1 < y2, edges bowed down by `bulge`."""
    def half(y):
        return math.sqrt(max(0.0, r * r - (y - cy) ** 2))
    w1, w2 = half(y1), half(y2)
    d = ['M', n(cx - w1), n(y1)]
    d += ['Q', n(cx), n(y1 + bulge * 2 * w1 / r), n(cx + w1), n(y1)] if w1 > 0 else ['L', n(cx), n(y1)]
    d += ['A', n(r), n(r), '0 0 1', n(cx + w2), n(y2)]
    d += ['Q', n(cx), n(y2 + bulge * 2 * w2 / r), n(cx - w2), n(y2)] if w2 > 0 else ['L', n(cx), n(y2)]
    d += ['A', n(r), n(r), '0 0 1', n(cx - w1), n(y1), 'Z']
    return ' '.join(d)


# ---------------------------------------------------------------- the document

def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip('_').replace('_', '-')
        if isinstance(v, float):
            v = n(v)
        out.append('%s="%s"' % (name, v))
    return (' ' + ' '.join(out)) if out else ''


class Svg:
    """One SVG document: `defs` for gradients, then the drawn elements in order."""

    def __init__(self, width, height, vb_width=None, vb_height=None):
        self.width = width
        self.height = height
        self.vbw = vb_width if vb_width is not None else width
        self.vbh = vb_height if vb_height is not None else height
        self.defs = []
        self.body = []
        self._next = 0
        self._stack = []

    # gradients ---------------------------------------------------------
    def _id(self, prefix):
        self._next += 1
        return '%s%d' % (prefix, self._next)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n(off), col, n(op)))
        return ''.join(out)

    def linear(self, x1, y1, x2, y2, stops, bbox=False):
        """A linear gradient; with bbox the coordinates are fractions of the shape's box."""
        gid = self._id('l')
        if bbox:
            co = 'x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%"' % (n(x1 * 100), n(y1 * 100), n(x2 * 100), n(y2 * 100))
            units = ''
        else:
            co = 'x1="%s" y1="%s" x2="%s" y2="%s"' % (n(x1), n(y1), n(x2), n(y2))
            units = ' gradientUnits="userSpaceOnUse"'
        self.defs.append('<linearGradient id="%s" %s%s>%s</linearGradient>' % (gid, co, units, self._stops(stops)))
        return 'url(#%s)' % gid

    def radial(self, cx, cy, r, stops, sx=1.0, sy=1.0, rotate=0.0, bbox=False):
        """A radial gradient; sx, sy and rotate stretch it into an ellipse about its centre."""
        gid = self._id('r')
        if bbox:
            co = 'cx="%s%%" cy="%s%%" r="%s%%"' % (n(cx * 100), n(cy * 100), n(r * 100))
            units = ''
        else:
            co = 'cx="%s" cy="%s" r="%s"' % (n(cx), n(cy), n(r))
            units = ' gradientUnits="userSpaceOnUse"'
        tf = ''
        if (sx != 1.0 or sy != 1.0 or rotate) and not bbox:
            tf = ' gradientTransform="translate(%s %s) rotate(%s) scale(%s %s) translate(%s %s)"' % (
                n(cx), n(cy), n(rotate), n(sx), n(sy), n(-cx), n(-cy))
        self.defs.append('<radialGradient id="%s" %s%s%s>%s</radialGradient>' % (gid, co, units, tf, self._stops(stops)))
        return 'url(#%s)' % gid

    # elements ----------------------------------------------------------
    def add(self, tag, **kw):
        self.body.append('  ' * len(self._stack) + '<%s%s/>' % (tag, _attrs(kw)))

    def circle(self, cx, cy, r, **kw):
        self.add('circle', cx=n(cx), cy=n(cy), r=n(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add('ellipse', cx=n(cx), cy=n(cy), rx=n(rx), ry=n(ry), **kw)

    def rect(self, x, y, w, h, rx=None, **kw):
        self.add('rect', x=n(x), y=n(y), width=n(w), height=n(h),
                 rx=None if rx is None else n(rx), ry=None if rx is None else n(rx), **kw)

    def path(self, d, **kw):
        self.add('path', d=d, **kw)

    def polygon(self, points, **kw):
        self.add('polygon', points=pts(points), **kw)

    def polyline(self, points, **kw):
        self.path('M ' + ' L '.join('%s %s' % (n(x), n(y)) for x, y in points), **kw)

    def group(self, transform=None, **kw):
        """Open a group; close it with end(). Used for transforms only (nanosvg applies a
        group's opacity to each shape on its own, not to the group as a whole)."""
        self.body.append('  ' * len(self._stack) + '<g%s>' % _attrs(dict(transform=transform, **kw)))
        self._stack.append('g')

    def end(self):
        self._stack.pop()
        self.body.append('  ' * len(self._stack) + '</g>')

    def text(self):
        assert not self._stack, 'unclosed group'
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (
            n(self.width), n(self.height), n(self.vbw), n(self.vbh))
        out = [head]
        if self.defs:
            out.append('<defs>')
            out += self.defs
            out.append('</defs>')
        out += self.body
        out.append('</svg>')
        return '\n'.join(out) + '\n'


# ---------------------------------------------------------------- soft shadows

def soft_rounded_shadow(svg, x, y, w, h, r, color='#000000', opacity=0.3, spread=10, layers=6):
    """A blurred rounded rectangle, faked by stacking insets of low opacity."""
    for i in range(layers):
        t = i / float(layers - 1) if layers > 1 else 1.0
        grow = spread * (1.0 - t)
        svg.rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, rx=r + grow,
                 fill=color, fill_opacity=opacity / layers)
