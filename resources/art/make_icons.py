#!/usr/bin/env python3
"""Draws the application icon for the desktop's icon theme: hicolor PNGs of 16 to 256 pixels.

The two small sizes are the window icons of make_art.py (the 16 and 32 pixel clock tile); from 48
pixels up the same tile is drawn with the detail a larger picture can carry: minute marks, a
shadow under the face and a bezel. The output is committed under packaging/icons/.

    python3 resources/art/make_icons.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402
from make_art import PURPLE, Canvas, circle, gradient, outline_of, ring, rrect, segment, shade  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "packaging", "icons", "hicolor")
SIZES = (16, 32, 48, 64, 128, 256)


class BoxCanvas(Canvas):
    """A canvas whose fills only visit the pixels of a bounding box, so large sizes stay fast."""

    def fill(self, inside, colour, opacity=1.0, box=None):
        if box is None:
            return Canvas.fill(self, inside, colour, opacity)
        x0, y0, x1, y1 = (int(math.floor(box[0])), int(math.floor(box[1])),
                          int(math.ceil(box[2])), int(math.ceil(box[3])))
        sub = _Window(self, max(0, x0), max(0, y0), min(self.w, x1 + 1), min(self.h, y1 + 1))
        Canvas.fill(sub, lambda x, y: inside(x + sub.ox, y + sub.oy),
                    (lambda x, y: colour(x + sub.ox, y + sub.oy)) if callable(colour) else colour, opacity)


class _Window:
    """A rectangle of a canvas that Canvas.fill can paint as if it were a canvas of its own."""

    def __init__(self, canvas, x0, y0, x1, y1):
        self.canvas, self.ox, self.oy = canvas, x0, y0
        self.w, self.h = x1 - x0, y1 - y0

    def blend(self, px, py, c, cover):
        self.canvas.blend(px + self.ox, py + self.oy, c, cover)


def seg_box(ax, ay, bx, by, width):
    pad = width / 2 + 1
    return (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad)


def large_icon(size):
    c = BoxCanvas(size, size)
    k = size / 16.0
    cx = cy = 8 * k
    whole = (0, 0, size, size)
    tile = rrect(0.5 * k, 0.5 * k, 15.5 * k, 15.5 * k, 3.5 * k)
    c.fill(tile, gradient(shade(PURPLE, 0.3), shade(PURPLE, -0.2), 0, size), box=whole)
    c.fill(outline_of(tile, max(1.0, k * 0.35)), shade(PURPLE, -0.5), 0.8, box=whole)
    face_box = (cx - 6.2 * k, cy - 6.2 * k, cx + 6.6 * k, cy + 6.8 * k)
    # A soft shadow under the face, a little below and to the right.
    for n, spread in enumerate((0.55, 0.35, 0.15)):
        c.fill(circle(cx + 0.25 * k, cy + 0.45 * k, (5.6 + spread) * k), (60, 0, 40), 0.12 + 0.06 * n,
               box=face_box)
    c.fill(circle(cx, cy, 5.6 * k), gradient((255, 255, 255), (236, 230, 238), cy - 5.6 * k, cy + 5.6 * k),
           box=face_box)
    c.fill(ring(cx, cy, 5.6 * k, 5.6 * k - max(1.0, 0.28 * k)), shade(PURPLE, -0.35), 0.9, box=face_box)
    for t in range(60):
        a = t * math.pi / 30
        hour = t % 5 == 0
        if not hour and size < 64:
            continue
        r0 = (3.9 if t % 15 == 0 else 4.3) if hour else 4.75
        r1 = 5.0
        width = max(0.9, (0.42 if hour else 0.16) * k)
        ax, ay = cx + r0 * k * math.sin(a), cy - r0 * k * math.cos(a)
        bx, by = cx + r1 * k * math.sin(a), cy - r1 * k * math.cos(a)
        c.fill(segment(ax, ay, bx, by, width), (90, 60, 90), 0.9 if hour else 0.6,
               box=seg_box(ax, ay, bx, by, width))
    hands = ((8, 4.3, max(1.2, 0.62 * k), (40, 20, 40)), (10.9, 9.6, max(1.2, 0.62 * k), PURPLE))
    for hx, hy, width, colour in hands:
        c.fill(segment(cx, cy, hx * k, hy * k, width), colour, box=seg_box(cx, cy, hx * k, hy * k, width))
    c.fill(circle(cx, cy, max(0.8, 0.6 * k)), (40, 20, 40), box=face_box)
    c.fill(circle(cx, cy, max(0.4, 0.25 * k)), (230, 220, 232), box=face_box)
    return c


def main():
    for size in SIZES:
        canvas = make_art.app_icon(size) if size <= 32 else large_icon(size)
        folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        make_art.write_png(os.path.join(folder, "zelta.png"), size, size, canvas.rows(), True)


if __name__ == "__main__":
    main()
