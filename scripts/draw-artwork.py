#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the artwork into resources/: python3 scripts/draw-artwork.py [--preview DIR] (then run scripts/check-artwork.py).
# The build renders the icon's sizes: python3 scripts/draw-artwork.py --icon resources/tarvel.svg SIZE OUT.png
"""Draws the four coil pictures and the program icon (SVG), and renders the
icon's SVG as a PNG of any size.

Standard library only. Shapes are filled pixel by pixel: a pixel takes a
shape's colour when its centre lies inside the shape, so nothing is
anti-aliased and each coil picture holds exactly four colours. Later shapes
paint over earlier ones.

The coil pictures are shown stretched to fixed boxes in the windows, with
white drawn transparent, and the windows place their symbol labels and the
result display over them. The label boxes below are in picture pixels (the
window positions, less the box origin, times the stretch factor); the
drawings keep those spots free and put each dimension line beside or under
its label. --preview DIR writes each picture stretched to its box over the
window's grey with those label boxes outlined, to check the placement.
"""

import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
GREY = (191, 191, 191)
ORANGE = (255, 127, 0)
BLACK = (0, 0, 0)


class Canvas:
    def __init__(self, width, height, background=WHITE):
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]

    def _span(self, lo, hi, size):
        # Pixels whose centre c + 0.5 lies in [lo, hi).
        first = max(0, math.ceil(lo - 0.5))
        last = min(size, math.ceil(hi - 0.5))
        return range(first, last)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the pixels whose centres lie in [x0, x1) x [y0, y1)."""
        xs = self._span(min(x0, x1), max(x0, x1), self.width)
        for y in self._span(min(y0, y1), max(y0, y1), self.height):
            row = self.rows[y]
            for x in xs:
                row[x] = colour

    def shape(self, inside, box, colour):
        """Fills the pixels of box (x0, y0, x1, y1) whose centres satisfy inside(x, y)."""
        x0, y0, x1, y1 = box
        xs = list(self._span(x0, x1, self.width))
        for y in self._span(y0, y1, self.height):
            row = self.rows[y]
            cy = y + 0.5
            for x in xs:
                if inside(x + 0.5, cy):
                    row[x] = colour

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                   (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), colour)

    def disc(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        """Fills a polygon (even-odd rule)."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            result = False
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y):
                    if x < ax + (y - ay) * (bx - ax) / (by - ay):
                        result = not result
            return result

        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def stroke(self, p, q, width, colour, extend=0.0):
        """A straight line of the given width with square ends pushed out by extend."""
        (ax, ay), (bx, by) = p, q
        length = math.hypot(bx - ax, by - ay)
        ux, uy = (bx - ax) / length, (by - ay) / length
        half = width / 2.0

        def inside(x, y):
            t = (x - ax) * ux + (y - ay) * uy
            s = -(x - ax) * uy + (y - ay) * ux
            return -extend <= t <= length + extend and abs(s) <= half

        pad = half + extend + 1
        self.shape(inside, (min(ax, bx) - pad, min(ay, by) - pad,
                            max(ax, bx) + pad, max(ay, by) + pad), colour)

    # Straight lines along the axes, centred on x or y.
    def hline(self, y, x0, x1, width, colour):
        self.rect(min(x0, x1), y - width / 2, max(x0, x1), y + width / 2, colour)

    def vline(self, x, y0, y1, width, colour):
        self.rect(x - width / 2, min(y0, y1), x + width / 2, max(y0, y1), colour)

    def arrow(self, tip, direction, length, half_width, colour):
        """A filled arrowhead with its tip at tip, pointing along direction (dx, dy)."""
        dx, dy = direction
        n = math.hypot(dx, dy)
        dx, dy = dx / n, dy / n
        bx, by = tip[0] - dx * length, tip[1] - dy * length
        self.polygon([tip, (bx - dy * half_width, by + dx * half_width),
                      (bx + dy * half_width, by - dx * half_width)], colour)

    def colours(self):
        return {c for row in self.rows for c in row}


def write_png_rgb(path, canvas):
    raw = bytearray()
    for row in canvas.rows:
        raw.append(0)
        for c in row:
            raw.extend(c)
    _write_png(path, canvas.width, canvas.height, 8, 2, bytes(raw), [])


def write_png_four_colours(path, canvas):
    """The picture with its four colours as a palette: decoded fast, and the
    program makes white transparent by changing one palette entry."""
    palette = [WHITE, GREY, ORANGE, BLACK]
    index = {c: i for i, c in enumerate(palette)}
    indices = [[index[c] for c in row] for row in canvas.rows]
    write_png_palette(path, canvas.width, canvas.height, indices, [c + (255,) for c in palette])


def write_png_palette(path, width, height, indices, palette):
    """A 4-bit palette PNG; palette entries are (r, g, b, a)."""
    assert len(palette) <= 16
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        row = indices[y]
        for x in range(0, width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < width else 0
            raw.append(hi << 4 | lo)
    plte = b"".join(bytes(p[:3]) for p in palette)
    alpha = bytes(p[3] for p in palette)
    extra = [(b"PLTE", plte)]
    if any(a != 255 for a in alpha):
        extra.append((b"tRNS", alpha.rstrip(b"\xff")))
    _write_png(path, width, height, 4, 3, bytes(raw), extra)


def _write_png(path, width, height, depth, colour_type, raw, extra_chunks):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    for kind, payload in extra_chunks:
        data += chunk(kind, payload)
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# Wires

class Band:
    """Cross-section of an insulated wire as drawn: total width (black edges),
    insulation width (grey) and copper width (orange), in pixels."""

    def __init__(self, outline, insulation, copper):
        self.layers = [(BLACK, outline), (GREY, insulation), (ORANGE, copper)]


def wire_path(canvas, points, horizontal, vertical):
    """An insulated wire along a path of horizontal and vertical segments.

    horizontal gives the band of the horizontal segments (thickness in y),
    vertical that of the vertical ones (thickness in x); both share their
    layer colours. Each layer is laid over the whole path before the next,
    so the corners come out square."""
    for (colour, wh), (_, wv) in zip(horizontal.layers, vertical.layers):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            if ay == by:
                canvas.rect(min(ax, bx) - wv / 2, ay - wh / 2,
                            max(ax, bx) + wv / 2, ay + wh / 2, colour)
            else:
                canvas.rect(ax - wv / 2, min(ay, by) - wh / 2,
                            ax + wv / 2, max(ay, by) + wh / 2, colour)


def spiral(canvas, left, right, top, bottom, pitch_x, pitch_y, horizontal, vertical):
    """A rectangular flat spiral of three turns, wound inwards clockwise.

    The outer end comes up from below the picture on the right side of the
    outer turn (x = right); the inner end leaves the bottom right corner of
    the inner turn and runs down to the lower edge at right - 3 * pitch_x,
    crossing over the bottoms of the two outer turns. Returns the inner
    lead's x and the y where it starts."""
    below = canvas.height + 50
    px, py = pitch_x, pitch_y
    points = [(right, below), (right, top), (left, top), (left, bottom)]
    for k in (1, 2):
        points += [(right - k * px, bottom - (k - 1) * py),
                   (right - k * px, top + k * py),
                   (left + k * px, top + k * py),
                   (left + k * px, bottom - k * py)]
    lead_x, lead_top = right - 3 * px, bottom - 2 * py
    points.append((lead_x, lead_top))
    wire_path(canvas, points, horizontal, vertical)
    # The inner lead crosses over the turns: laid last, its edges cut them.
    # Each layer starts just below the same layer of the inner turn's
    # bottom, so the corner stays as the path drew it.
    for (colour, wh), (_, wv) in zip(horizontal.layers, vertical.layers):
        canvas.vline(lead_x, lead_top + wh / 2, below, wv, colour)
    return lead_x, lead_top


def ring_with_leads(canvas, cx, cy, rx, ry, thick, outline, lead_xs, lead, tip):
    """A closed grey ring (middle radii rx, ry; band thick, black edges of
    width outline) with leads running down from its bottom to the lower
    edge. The copper cores of the leads end in arrow tips inside the ring
    band; tip = (length, half width, how far above the band's middle the
    tip lies)."""
    h = thick / 2
    canvas.ellipse(cx, cy, rx + h, ry + h, BLACK)
    canvas.ellipse(cx, cy, rx + h - outline, ry + h - outline, GREY)
    canvas.ellipse(cx, cy, rx - h + outline, ry - h + outline, BLACK)
    canvas.ellipse(cx, cy, rx - h, ry - h, WHITE)
    below = canvas.height + 50
    (_, w_out), (_, w_ins), (_, w_cu) = lead.layers

    def middle_at(x):  # the band's middle line below the centre, at x
        return cy + ry * math.sqrt(1.0 - ((x - cx) / rx) ** 2)

    for x in lead_xs:
        canvas.vline(x, middle_at(x), below, w_out, BLACK)
    # Grey again over the lead outlines inside the band, then the leads'
    # insulation merges with the band's.
    ro, ri = rx + h - outline, rx - h + outline
    so, si = ry + h - outline, ry - h + outline
    for x in lead_xs:
        def in_band(px, py, x=x):
            return (((px - cx) / ro) ** 2 + ((py - cy) / so) ** 2 <= 1.0
                    and ((px - cx) / ri) ** 2 + ((py - cy) / si) ** 2 > 1.0)
        canvas.shape(in_band, (x - w_out, cy, x + w_out, cy + ry + h + 2), GREY)
        canvas.vline(x, middle_at(x), below, w_ins, GREY)
    length, half_width, above = tip
    for x in lead_xs:
        tip_y = middle_at(x) - above
        canvas.vline(x, tip_y + length - 1, below, w_cu, ORANGE)
        canvas.arrow((x, tip_y), (0, -1), length, half_width, ORANGE)


def cut_mark(canvas, x, y, band_width, width):
    """A short slanted stroke across a vertical lead at (x, y)."""
    reach = band_width / 2 + 6
    canvas.stroke((x - reach, y + reach * 0.6), (x + reach, y - reach * 0.6), width, BLACK)


# ---------------------------------------------------------------------------
# Dimension lines (all black)

def dim_h(canvas, y, x0, x1, width, head, gap=None):
    """Horizontal dimension line from x0 to x1 with arrowheads touching the
    extension lines from inside; gap = (a, b) leaves room for a label."""
    length, half = head
    if gap:
        canvas.hline(y, x0, gap[0], width, BLACK)
        canvas.hline(y, gap[1], x1, width, BLACK)
    else:
        canvas.hline(y, x0, x1, width, BLACK)
    canvas.arrow((x0, y), (-1, 0), length, half, BLACK)
    canvas.arrow((x1, y), (1, 0), length, half, BLACK)


def dim_v(canvas, x, y0, y1, width, head, gap=None):
    length, half = head
    if gap:
        canvas.vline(x, y0, gap[0], width, BLACK)
        canvas.vline(x, gap[1], y1, width, BLACK)
    else:
        canvas.vline(x, y0, y1, width, BLACK)
    canvas.arrow((x, y0), (0, -1), length, half, BLACK)
    canvas.arrow((x, y1), (0, 1), length, half, BLACK)


def dim_h_outside(canvas, y, x0, x1, width, head, tail):
    """A short horizontal dimension: arrowheads outside the extension lines,
    pointing in, with tails of length tail."""
    length, half = head
    canvas.hline(y, x0 - tail, x1 + tail, width, BLACK)
    canvas.arrow((x0, y), (1, 0), length, half, BLACK)
    canvas.arrow((x1, y), (-1, 0), length, half, BLACK)


# ---------------------------------------------------------------------------
# The pictures. Label boxes (x0, y0, x1, y1) in picture pixels, for --preview.

def picture0():
    """Rectangular loop, 318 x 366, shown at 217 x 313: three turns as a flat
    spiral, both leads leaving at the bottom right. The stretch squeezes
    the width to 0.68 and the height to 0.86, so vertical wires are drawn
    wider and the turns further apart across than down: on screen the
    bands and the spacing come out even."""
    c = Canvas(318, 366)
    horizontal = Band(16, 12, 4)
    vertical = Band(20, 14, 6)
    spiral(c, left=24, right=294, top=22, bottom=286, pitch_x=30, pitch_y=24,
           horizontal=horizontal, vertical=vertical)
    return c, (217, 313, 223), []


def picture1():
    """Round loop, 231 x 356, shown at 217 x 313. The ring is drawn slightly
    narrower than high so that it is round on screen."""
    c = Canvas(231, 356)
    sx, sy = 217 / 231, 313 / 356
    ring_with_leads(c, cx=115.5, cy=126, rx=104 * sy / sx, ry=104,
                    thick=20, outline=2, lead_xs=(98.5, 132.5),
                    lead=Band(18, 14, 4), tip=(10, 6, 5))
    return c, (217, 313, 223), []


# Picture 2 sits in a 265 x 377 box at 48, 8 of its window.
P2_BOX = (48, 8, 265, 377)
P2_LABELS = {  # window boxes: left, top, width, height
    "S1": (168, 8, 26, 25),
    "S2": (288, 120, 26, 25),
    "d": (135, 372, 16, 25),
    "S": (8, 42, 17, 25),
    "L=": (96, 128, 35, 34),
    "0.0uH": (133, 128, 64, 34),
}
P2_LINES = [(8, 44, 51), (8, 62, 67)]  # raised lines of the S label: left, top, length

# Picture 3 sits in a 257 x 265 box at 40, 32 of its window.
P3_BOX = (40, 32, 257, 265)
P3_LABELS = {
    "D": (288, 40, 18, 25),
    "S": (27, 232, 17, 25),
    "d": (92, 293, 16, 25),
    "L=": (136, 96, 31, 31),
    "0.0uH": (165, 96, 56, 31),
}


def to_picture(box, size, rect):
    """A window rectangle (left, top, width, height) in picture pixels."""
    bx, by, bw, bh = box
    fx, fy = size[0] / bw, size[1] / bh
    x, y, w, h = rect
    return ((x - bx) * fx, (y - by) * fy, (x + w - bx) * fx, (y + h - by) * fy)


def picture2():
    """The rectangular spiral as a dimensioned drawing, 320 x 407.

    The turns' tops sit where the window's two raised lines of the S label
    reach into the picture (y 40 and 59; the outer and second turn begin at
    x 10 and 30), S1 is centred under its label, S2 beside its label, and
    the result display fits inside the inner turn."""
    c = Canvas(320, 407)
    band = Band(12, 8, 2)
    left, right, top, bottom, px, py = 10, 271, 40, 267, 20, 19
    lead_x, inner_bottom = spiral(c, left, right, top, bottom, px, py, band, band)
    inner_left = left + 2 * px
    line, head = 2, (10, 4)

    # S1: from the inner turn's left copper line to the outer lead, above the loop.
    y1 = 14
    c.vline(inner_left, y1 - 6, top + 2 * py, line, BLACK)
    c.vline(right, y1 - 6, top, line, BLACK)
    dim_h(c, y1, inner_left, right, line, head, gap=(141, 180))

    # S2: from the outer turn's top to the inner turn's bottom, right of the loop.
    x2 = 305
    c.hline(top, right, x2 + 6, line, BLACK)
    c.hline(inner_bottom, lead_x + 6, x2 + 6, line, BLACK)
    dim_v(c, x2, top, inner_bottom, line, head, gap=(117, 152))

    # The wire's cross-section at the bottom left, with d under its core.
    cx, cy, r_disc, r_core = 115, 338, 30, 11
    c.disc(cx, cy, r_disc, BLACK)
    c.disc(cx, cy, r_disc - 2, GREY)
    c.disc(cx, cy, r_core + 2, BLACK)
    c.disc(cx, cy, r_core, ORANGE)
    yd = 386
    for x in (cx - r_core, cx + r_core):
        c.vline(x, cy, yd + 6, line, BLACK)
    dim_h_outside(c, yd, cx - r_core, cx + r_core, line, head, tail=16)

    # Leader from the disc to a cut mark across the inner lead.
    ym = cy - 12
    cut_mark(c, lead_x, ym, 12, 3)
    c.stroke((cx + r_disc - 1, cy - 4), (lead_x - 13, ym + 4), line, BLACK)

    labels = [to_picture(P2_BOX, (320, 407), r) for r in P2_LABELS.values()]
    lines = [to_picture(P2_BOX, (320, 407), (x, y, n, 2)) for x, y, n in P2_LINES]
    return c, (265, 377, 219), labels + lines


def picture3():
    """The round loop as a dimensioned drawing, 421 x 422, shown at 257 x 265."""
    c = Canvas(421, 422)
    cx, cy, rm, thick = 240, 190, 138, 24
    ring_with_leads(c, cx, cy, rm, rm, thick, outline=3, lead_xs=(220, 260),
                    lead=Band(24, 18, 6), tip=(14, 8, 8))
    line, head = 2, (14, 5)

    # D: a diameter line from lower left to upper right with ticks on the
    # middle of the band, then a short horizontal leader to the label.
    top_end = (372, 33)
    ux, uy = top_end[0] - cx, top_end[1] - cy
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    low_end = (cx - ux * (rm + thick / 2 + 14), cy - uy * (rm + thick / 2 + 14))
    c.stroke(low_end, top_end, 3, BLACK)
    c.hline(top_end[1], top_end[0] - 1, 402, 3, BLACK)
    for sign in (1, -1):
        mx, my = cx + sign * ux * rm, cy + sign * uy * rm
        c.stroke((mx + uy * 14, my - ux * 14), (mx - uy * 14, my + ux * 14), 4, BLACK)

    # The winding bundle at the bottom left: three cores in a triangle.
    r_core, side = 12, 51
    upper = (72, 320)
    lower_left = (upper[0] - side / 2, upper[1] + 44)
    lower_right = (upper[0] + side / 2, upper[1] + 44)
    gx = upper[0]
    gy = (upper[1] + 2 * lower_left[1]) / 3
    r_disc = 50
    c.disc(gx, gy, r_disc, BLACK)
    c.disc(gx, gy, r_disc - 3, GREY)
    for (x, y) in (upper, lower_left, lower_right):
        c.disc(x, y, r_core + 3, BLACK)
        c.disc(x, y, r_core, ORANGE)

    # S: vertical, left of the disc, between lines from the upper and the lower left core's centres.
    xs = 12
    c.hline(upper[1], xs - 6, upper[0], line, BLACK)
    c.hline(lower_left[1], xs - 6, lower_left[0], line, BLACK)
    dim_v(c, xs, upper[1], lower_left[1], line, head)

    # d: under the lower right core, between lines from its edges.
    yd = 409
    for x in (lower_right[0] - r_core, lower_right[0] + r_core):
        c.vline(x, lower_right[1], yd + 5, line, BLACK)
    dim_h_outside(c, yd, lower_right[0] - r_core, lower_right[0] + r_core, line, head, tail=20)

    # Leader from the disc to a cut mark across the left lead.
    ym = 392
    cut_mark(c, 220, ym, 24, 4)
    ax, ay = 220 - 18, ym + 4
    dx, dy = ax - gx, ay - gy
    d = math.hypot(dx, dy)
    c.stroke((gx + dx / d * (r_disc - 2), gy + dy / d * (r_disc - 2)), (ax, ay), line, BLACK)

    labels = [to_picture(P3_BOX, (421, 422), r) for r in P3_LABELS.values()]
    return c, (257, 265, 219), labels


# ---------------------------------------------------------------------------
# The program icon, drawn on a 32 x 32 grid: a copper loop of three turns
# wound as a flat spiral on a dark blue tile, both ends leaving at the bottom;
# the inner end crosses over the turns. Written as SVG (resources/tarvel.svg),
# the one source from which the build renders each size of the icon theme
# with render_icon below.

ICON_COLOURS = {
    "tile": (24, 44, 78),
    "rim": (70, 104, 150),
    "copper": (255, 127, 0),
}
ICON_GRID = 32
ICON_TILE = (0, 0, 32, 32, 5)  # x, y, width, height, corner radius

# Copper line, 2 grid units wide; each point is the top left unit of a corner.
ICON_LOOP = [(26, 32), (26, 4), (4, 4), (4, 24), (22, 24), (22, 8), (8, 8),
             (8, 20), (18, 20), (18, 12), (12, 12), (12, 16), (14, 16)]
ICON_LEAD = [(14, 16), (14, 32)]


def icon_rects():
    """Rectangles (x, y, width, height, colour name) in drawing order."""
    rects = []

    def line(points):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            rects.append((min(ax, bx), min(ay, by), abs(bx - ax) + 2, abs(by - ay) + 2, "copper"))

    line(ICON_LOOP)
    # Where the inner lead crosses a turn, a unit of tile on either side of
    # it shows the lead lying on top.
    lx = ICON_LEAD[0][0]
    for (ax, ay), (bx, by) in zip(ICON_LOOP, ICON_LOOP[1:]):
        if ay == by and min(ax, bx) < lx < max(ax, bx) and ay > ICON_LEAD[0][1]:
            rects.append((lx - 1, ay, 1, 2, "tile"))
            rects.append((lx + 2, ay, 1, 2, "tile"))
    line(ICON_LEAD)
    return rects


def icon_svg():
    x0, y0, w, h, r = ICON_TILE

    def colour(name):
        return "#%02x%02x%02x" % ICON_COLOURS[name]

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
           '  <title>Tarvel</title>',
           f'  <rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="{r}" fill="{colour("rim")}"/>',
           f'  <rect x="{x0 + 1}" y="{y0 + 1}" width="{w - 2}" height="{h - 2}" rx="{r - 1}" fill="{colour("tile")}"/>',
           '  <g shape-rendering="crispEdges">']
    for (rx, ry, rw, rh, name) in icon_rects():
        rh = min(rh, h - ry)
        out.append(f'    <rect x="{rx}" y="{ry}" width="{rw}" height="{rh}" fill="{colour(name)}"/>')
    out += ['  </g>', '</svg>']
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# Rendering the icon's SVG at any size. Only what the icon uses is
# understood: rectangles, optionally with rounded corners (rx), filled with a
# #rrggbb colour, and groups; anything else is refused rather than drawn wrong.
# Rectangles inside shape-rendering="crispEdges" snap to whole pixels; the
# rest is anti-aliased by sampling 8 x 8 points in each pixel on its edge.

SVG = "{http://www.w3.org/2000/svg}"


def svg_rects(path):
    """The SVG's rectangles as (x, y, width, height, rx, (r, g, b), crisp), in
    drawing order, and the side of its square view box."""
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    box = [float(v) for v in root.get("viewBox", "").split()]
    if root.tag != SVG + "svg" or len(box) != 4 or box[:2] != [0, 0] or box[2] != box[3]:
        raise ValueError(f"{path}: not an SVG with a square view box at 0 0")
    rects = []

    def walk(element, crisp):
        for child in element:
            crisp_here = crisp or child.get("shape-rendering") == "crispEdges"
            if child.tag == SVG + "title":
                continue
            if child.tag == SVG + "g":
                walk(child, crisp_here)
            elif child.tag == SVG + "rect":
                fill = child.get("fill", "")
                if len(fill) != 7 or fill[0] != "#" or set(child.attrib) - {"x", "y", "width", "height", "rx", "fill", "shape-rendering"}:
                    raise ValueError(f"{path}: a rect this renderer does not understand: {child.attrib}")
                colour = tuple(int(fill[i:i + 2], 16) for i in (1, 3, 5))
                rects.append(tuple(float(child.get(k, 0)) for k in ("x", "y", "width", "height", "rx"))
                             + (colour, crisp_here))
            else:
                raise ValueError(f"{path}: element {child.tag} is not handled")

    walk(root, False)
    return rects, box[2]


def render_icon(svg_path, size):
    """The SVG as size x size straight-alpha RGBA rows of floats (0..1)."""
    rects, side = svg_rects(svg_path)
    scale = size / side
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    n = 8
    offsets = [(i + 0.5) / n for i in range(n)]

    def over(dst, colour, cover):
        r, g, b, a = dst
        out = cover + a * (1 - cover)
        if out == 0:
            return dst
        keep = a * (1 - cover)
        return tuple((c / 255 * cover + d * keep) / out for c, d in zip(colour, (r, g, b))) + (out,)

    def snap(v):
        return math.floor(v * scale + 0.5)

    for (x, y, w, h, rx, colour, crisp) in rects:
        if crisp:
            for py in range(max(0, snap(y)), min(size, snap(y + h))):
                row = pixels[py]
                for px in range(max(0, snap(x)), min(size, snap(x + w))):
                    row[px] = over(row[px], colour, 1.0)
            continue
        x0, y0, x1, y1, r = x * scale, y * scale, (x + w) * scale, (y + h) * scale, min(rx * scale, w * scale / 2, h * scale / 2)

        def hits(px, py):
            """How many of the pixel's n x n samples lie inside: those within
            x0..x1 and y0..y1 whose squared distance from the inner rectangle
            (dx^2 + dy^2) is at most r^2, each square formed once a column or row."""
            dxs = [(sx - min(max(sx, x0 + r), x1 - r)) ** 2 for sx in (px + o for o in offsets) if x0 <= sx <= x1]
            count = 0
            for sy in (py + o for o in offsets):
                if y0 <= sy <= y1:
                    dy = (sy - min(max(sy, y0 + r), y1 - r)) ** 2
                    count += sum(dx + dy <= r * r for dx in dxs)
            return count

        for py in range(max(0, math.floor(y0)), min(size, math.ceil(y1))):
            row = pixels[py]
            for px in range(max(0, math.floor(x0)), min(size, math.ceil(x1))):
                # Whole pixels away from the edge and the corners need no sampling.
                if (x0 <= px and px + 1 <= x1 and y0 + r <= py and py + 1 <= y1 - r) or \
                   (x0 + r <= px and px + 1 <= x1 - r and y0 <= py and py + 1 <= y1):
                    cover = 1.0
                else:
                    cover = hits(px, py) / (n * n)
                if cover > 0:
                    row[px] = over(row[px], colour, cover)
    return pixels


def write_png_rgba(path, pixels):
    """Lossless: an 8-bit palette where the picture has at most 256 colours
    (a third the size of true colour), true colour with alpha otherwise."""
    rows = [[tuple(round(v * 255) for v in p) for p in row] for row in pixels]
    palette = sorted({p for row in rows for p in row}, key=lambda p: p[3])
    if len(palette) <= 256:
        index = {p: i for i, p in enumerate(palette)}
        raw = bytearray()
        for row in rows:
            raw.append(0)
            raw.extend(index[p] for p in row)
        extra = [(b"PLTE", b"".join(bytes(p[:3]) for p in palette))]
        alpha = bytes(p[3] for p in palette).rstrip(b"\xff")
        if alpha:
            extra.append((b"tRNS", alpha))
        _write_png(path, len(rows[0]), len(rows), 8, 3, bytes(raw), extra)
        return
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw.extend(p)
    _write_png(path, len(rows[0]), len(rows), 8, 6, bytes(raw), [])


# ---------------------------------------------------------------------------
# Preview: the picture stretched to its box (nearest pixel), white shown as
# the window's grey, label boxes outlined in red.

def write_preview(path, canvas, display, labels):
    bw, bh, grey = display
    fx, fy = canvas.width / bw, canvas.height / bh
    out = Canvas(bw, bh)
    for y in range(bh):
        src = canvas.rows[min(canvas.height - 1, int((y + 0.5) * fy))]
        row = out.rows[y]
        for x in range(bw):
            c = src[min(canvas.width - 1, int((x + 0.5) * fx))]
            row[x] = (grey, grey, grey) if c == WHITE else c
    red = (220, 0, 0)
    for (x0, y0, x1, y1) in labels:
        a, b = round(x0 / fx), round(y0 / fy)
        e, f = round(x1 / fx) - 1, round(y1 / fy) - 1
        for x in range(max(0, a), min(bw, e + 1)):
            for y in (b, f):
                if 0 <= y < bh:
                    out.rows[y][x] = red
        for y in range(max(0, b), min(bh, f + 1)):
            for x in (a, e):
                if 0 <= x < bw:
                    out.rows[y][x] = red
    write_png_rgb(path, out)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    res = os.path.join(root, "resources")
    preview = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview = argv[2]
        os.makedirs(preview, exist_ok=True)
    elif len(argv) == 5 and argv[1] == "--icon":
        out = argv[4]
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        size = int(argv[3])
        write_png_rgba(out, render_icon(argv[2], size))
        return
    elif len(argv) != 1:
        sys.exit("usage: draw-artwork.py [--preview DIR] | --icon SVG SIZE OUT.png")
    os.makedirs(res, exist_ok=True)
    for i, make in enumerate((picture0, picture1, picture2, picture3)):
        canvas, display, labels = make()
        assert canvas.colours() == {WHITE, GREY, ORANGE, BLACK}, f"spule{i}: colours"
        write_png_four_colours(os.path.join(res, f"spule{i}.png"), canvas)
        if preview:
            write_preview(os.path.join(preview, f"spule{i}-shown.png"), canvas, display, labels)
    with open(os.path.join(res, "tarvel.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())


if __name__ == "__main__":
    main(sys.argv)
