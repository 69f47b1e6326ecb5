#!/usr/bin/env python3
"""Draws the program's bitmaps and icons and writes them as PNG files next to this script.

Only the standard library is used. Shapes are described as inside-tests and rendered with 4 x 4
supersampling; the output is committed, so the build never runs this script.

    python3 resources/art/make_art.py
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "png")
SS = 4  # samples per pixel along each axis


def write_png(path, width, height, rows, alpha):
    """rows: list of rows, each a list of (r, g, b, a) tuples with 0..255 ints."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        r, g, b, a = background
        self.px = [[(r / 255, g / 255, b / 255, a / 255) for _ in range(width)] for _ in range(height)]

    def fill(self, inside, colour, opacity=1.0):
        """inside(x, y) -> bool in pixel coordinates; colour is (r, g, b) or a function of (x, y)."""
        for py in range(self.h):
            for px in range(self.w):
                hits = 0
                sx = sy = 0.0
                for j in range(SS):
                    for i in range(SS):
                        x = px + (i + 0.5) / SS
                        y = py + (j + 0.5) / SS
                        if inside(x, y):
                            hits += 1
                            sx += x
                            sy += y
                if not hits:
                    continue
                cover = hits / (SS * SS) * opacity
                c = colour(sx / hits, sy / hits) if callable(colour) else colour
                self.blend(px, py, c, cover)

    def blend(self, px, py, c, cover):
        r, g, b = (v / 255 for v in c)
        dr, dg, db, da = self.px[py][px]
        oa = cover + da * (1 - cover)
        if oa <= 0:
            return
        mix = lambda s, d: (s * cover + d * da * (1 - cover)) / oa
        self.px[py][px] = (mix(r, dr), mix(g, dg), mix(b, db), oa)

    def rows(self):
        return [[tuple(int(round(v * 255)) for v in p) for p in row] for row in self.px]

    def save(self, name, alpha=True):
        write_png(os.path.join(OUT, name), self.w, self.h, self.rows(), alpha)


# Shapes: each returns an inside-test.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rrect(x0, y0, x1, y1, rad):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, y0 + rad), y1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad

    return inside


def polygon(points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                result = not result
        return result

    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2

    return inside


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def outline_of(shape, width=1.0):
    """The band of a shape within width pixels of its edge."""
    steps = [(dx, dy) for dx in (-width, 0, width) for dy in (-width, 0, width) if dx or dy]
    return lambda x, y: shape(x, y) and not all(shape(x + dx, y + dy) for dx, dy in steps)


def gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))

    return colour


def shade(c, k):
    """k > 0 lightens toward white, k < 0 darkens toward black."""
    return tuple(v + (255 - v) * k if k > 0 else v * (1 + k) for v in c)


def star_points(cx, cy, r_out, r_in, n=5, turn=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def body(canvas, shape, base):
    """A filled shape with a soft top-to-bottom gradient and a darker rim: the look of every icon."""
    canvas.fill(shape, gradient(shade(base, 0.35), shade(base, -0.1), 1, 15))
    canvas.fill(outline_of(shape), shade(base, -0.45), 0.9)


# The twenty shortcut icons, 16 x 16.

def icon_dot(c):
    body(c, circle(8, 8, 6.5), (220, 50, 47))
    c.fill(circle(6, 5.5, 1.8), (255, 255, 255), 0.55)


def icon_square(c):
    body(c, rrect(1.5, 1.5, 14.5, 14.5, 3), (240, 128, 30))
    c.fill(rrect(5, 5, 11, 11, 1.5), (255, 255, 255), 0.85)


def icon_triangle(c):
    body(c, polygon([(8, 1.2), (15, 14.5), (1, 14.5)]), (230, 180, 20))
    c.fill(rrect(7.2, 5.5, 8.8, 10.5, 0.8), (70, 50, 0))
    c.fill(circle(8, 12.5, 0.9), (70, 50, 0))


def icon_diamond(c):
    body(c, polygon([(8, 0.8), (15.2, 8), (8, 15.2), (0.8, 8)]), (40, 170, 90))


def icon_star(c):
    body(c, polygon(star_points(8, 8.6, 7.6, 3.2)), (245, 190, 25))


def icon_heart(c):
    heart = union(circle(5.2, 6, 3.6), circle(10.8, 6, 3.6), polygon([(1.9, 7.5), (14.1, 7.5), (8, 14.8)]))
    body(c, heart, (226, 60, 120))


def icon_house(c):
    roof = polygon([(8, 1), (15.3, 7.8), (0.7, 7.8)])
    walls = rrect(2.8, 7, 13.2, 14.8, 0.8)
    body(c, walls, (235, 225, 205))
    body(c, roof, (200, 60, 50))
    c.fill(rrect(6.6, 9.8, 9.4, 14.8, 0.5), (120, 80, 40))


def icon_folder(c):
    back = union(rrect(1, 2.5, 7, 6, 1), rrect(1, 4, 15, 13.5, 1.2))
    body(c, back, (215, 160, 40))
    body(c, polygon([(1, 13.5), (3, 6.8), (15.3, 6.8), (15, 13.5)]), (245, 200, 80))


def icon_document(c):
    page = polygon([(3, 1), (10, 1), (13.5, 4.5), (13.5, 15), (3, 15)])
    body(c, page, (240, 244, 250))
    c.fill(polygon([(10, 1), (13.5, 4.5), (10, 4.5)]), (170, 185, 205))
    for y in (7, 9.5, 12):
        c.fill(rrect(5, y - 0.5, 11.5, y + 0.5, 0.4), (60, 110, 190))


def icon_envelope(c):
    env = rrect(1, 3, 15, 13, 1.2)
    body(c, env, (90, 150, 220))
    c.fill(polyline([(1.6, 3.8), (8, 9), (14.4, 3.8)], 1.3), (255, 255, 255))


def icon_clock(c):
    body(c, circle(8, 8, 7), (60, 120, 200))
    c.fill(circle(8, 8, 5.2), (250, 250, 252))
    c.fill(segment(8, 8, 8, 4.2, 1.3), (40, 40, 50))
    c.fill(segment(8, 8, 10.8, 9.4, 1.3), (40, 40, 50))


def icon_flag(c):
    c.fill(rrect(2, 1, 3.6, 15.5, 0.6), (110, 80, 60))
    cloth = polygon([(3.6, 1.8), (14.5, 1.8), (12, 5.2), (14.5, 8.6), (3.6, 8.6)])
    body(c, cloth, (210, 40, 50))


def icon_bolt(c):
    bolt = polygon([(9.5, 0.8), (3, 9), (7.5, 9), (6, 15.2), (13, 6.5), (8.5, 6.5), (10.8, 0.8)])
    body(c, bolt, (250, 200, 30))


def icon_check(c):
    body(c, circle(8, 8, 7), (50, 165, 80))
    c.fill(polyline([(4.4, 8.2), (7, 10.8), (11.8, 5.3)], 2.0), (255, 255, 255))


def icon_cup(c):
    cup = rrect(2, 5, 11.5, 14.5, 2)
    body(c, union(cup, ring(11.5, 9, 3.2, 1.8)), (150, 95, 60))
    c.fill(rrect(3, 5.2, 10.5, 7, 0.8), (90, 50, 25))
    for x in (5, 8):
        c.fill(polyline([(x, 3.8), (x + 0.8, 2.5), (x, 1.2)], 0.9), (160, 160, 170), 0.8)


def icon_person(c):
    body(c, circle(8, 5, 3.4), (30, 160, 160))
    body(c, minus(circle(8, 16.5, 7), lambda x, y: y > 15.3), (30, 160, 160))


def icon_book(c):
    book = rrect(2.5, 1.5, 13.5, 14.5, 1.2)
    body(c, book, (130, 70, 180))
    c.fill(rrect(2.5, 1.5, 4.5, 14.5, 1), (90, 40, 130))
    c.fill(rrect(6.5, 4.5, 11.5, 6.5, 0.5), (235, 225, 245))


def icon_note(c):
    stem = rrect(10, 2, 11.6, 12, 0.5)
    flag = polygon([(11.6, 2), (14.8, 4.2), (14.8, 6.6), (11.6, 4.6)])
    head = lambda x, y: ((x - 8.3) * 0.9 + (y - 12.2) * 0.45) ** 2 / 9 + ((y - 12.2) * 0.9 - (x - 8.3) * 0.45) ** 2 / 4 <= 1
    body(c, union(stem, flag, head), (70, 80, 200))


def icon_leaf(c):
    leaf = lambda x, y: circle(13, 13, 10)(x, y) and circle(3, 3, 10)(x, y)
    body(c, leaf, (90, 175, 50))
    c.fill(segment(1.5, 14.5, 10.5, 5.5, 0.9), (45, 110, 25))


def icon_target(c):
    body(c, circle(8, 8, 7), (220, 50, 47))
    c.fill(circle(8, 8, 4.9), (250, 250, 250))
    c.fill(circle(8, 8, 3.0), (220, 50, 47))
    c.fill(circle(8, 8, 1.2), (250, 250, 250))


ICONS = [icon_dot, icon_square, icon_triangle, icon_diamond, icon_star, icon_heart, icon_house,
         icon_folder, icon_document, icon_envelope, icon_clock, icon_flag, icon_bolt, icon_check,
         icon_cup, icon_person, icon_book, icon_note, icon_leaf, icon_target]

COLOUR_IDS = [154, 155, 189, 190, 191, 192, 193, 194, 195, 196,
              197, 198, 199, 200, 201, 202, 203, 204, 205, 206]
GREY_IDS = [187, 188, 207, 208, 209, 210, 211, 212, 213, 214,
            216, 217, 218, 219, 220, 221, 222, 223, 224, 215]


def greyed(canvas):
    """The grey variant: luminance, lifted and flattened so it reads as inactive."""
    g = Canvas(canvas.w, canvas.h)
    for y in range(canvas.h):
        for x in range(canvas.w):
            r, gg, b, a = canvas.px[y][x]
            lum = 0.30 * r + 0.59 * gg + 0.11 * b
            v = 0.33 + lum * 0.55
            g.px[y][x] = (v, v, v, a * 0.9)
    return g


# The web button: a globe turning once over the eight frames, on pure red.

LAND = [(-100, 40, 30, 22), (-60, -15, 18, 25), (15, 48, 28, 14), (20, 5, 20, 28), (90, 45, 40, 18),
        (130, -25, 20, 12), (60, 20, 12, 10)]


def land(lon, lat):
    v = 0.0
    for clon, clat, wlon, wlat in LAND:
        d = (lon - clon + 180) % 360 - 180
        v += math.exp(-((d / wlon) ** 2 + ((lat - clat) / wlat) ** 2))
    return v > 0.55


def globe_frame(n):
    w, h = 53, 42
    cx, cy, r = 26.5, 21.0, 18.5
    spin = n * 45.0
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            hits, acc = 0, [0.0, 0.0, 0.0]
            for j in range(SS):
                for i in range(SS):
                    x = (px + (i + 0.5) / SS - cx) / r
                    y = (py + (j + 0.5) / SS - cy) / r
                    d = x * x + y * y
                    if d > 1:
                        continue
                    hits += 1
                    z = math.sqrt(1 - d)
                    lat = math.degrees(math.asin(-y))
                    lon = math.degrees(math.atan2(x, z)) + spin
                    light = 0.45 + 0.55 * max(0.0, -0.45 * x - 0.5 * y + 0.75 * z)
                    if d > 0.88:
                        col = (20, 40, 90)  # rim
                    elif abs(((lon + 180) % 30) - 15) > 14.2 or abs(((lat + 90) % 30) - 15) > 14.2:
                        col = (225, 240, 255)  # grid
                    elif land(lon, lat):
                        col = (70, 170, 70)
                    else:
                        col = (40, 110, 210)
                    for k in range(3):
                        acc[k] += min(255.0, col[k] * light + (40 if col[0] > 200 else 0))
            if hits * 2 < SS * SS:
                row.append((255, 0, 0, 255))
            else:
                row.append(tuple(int(v / hits) for v in acc) + (255,))
        rows.append(row)
    write_png(os.path.join(OUT, "%d.png" % (179 + n)), w, h, rows, alpha=False)


# The Menu button's pictures: three bars, grey when normal and in the program's purple when hot.

def menu_picture(name, colour):
    c = Canvas(16, 16)
    for y in (4, 8, 12):
        body(c, rrect(2, y - 1.3, 14, y + 1.3, 1.3), colour)
    c.save(name)


# The window icon: a clock on a purple tile.

PURPLE = (170, 0, 102)


def app_icon(size):
    c = Canvas(size, size)
    k = size / 16.0
    tile = rrect(0.5 * k, 0.5 * k, 15.5 * k, 15.5 * k, 3.5 * k)
    c.fill(tile, gradient(shade(PURPLE, 0.3), shade(PURPLE, -0.2), 0, size))
    c.fill(outline_of(tile, max(1.0, k * 0.6)), shade(PURPLE, -0.5), 0.8)
    c.fill(circle(8 * k, 8 * k, 5.6 * k), (252, 250, 252))
    for t in range(12):
        a = t * math.pi / 6
        r0 = 4.4 if t % 3 else 3.9
        c.fill(segment(8 * k + r0 * k * math.sin(a), 8 * k - r0 * k * math.cos(a),
                       8 * k + 5.0 * k * math.sin(a), 8 * k - 5.0 * k * math.cos(a), max(0.7, 0.45 * k)),
               (90, 60, 90), 0.8 if size > 16 else 0.0)
    c.fill(segment(8 * k, 8 * k, 8 * k, 4.3 * k, max(1.2, 0.8 * k)), (40, 20, 40))
    c.fill(segment(8 * k, 8 * k, 10.9 * k, 9.6 * k, max(1.2, 0.8 * k)), PURPLE)
    c.fill(circle(8 * k, 8 * k, max(0.8, 0.7 * k)), (40, 20, 40))
    return c


def about_picture():
    c = Canvas(53, 42)
    tile = rrect(1, 1, 52, 41, 7)
    c.fill(tile, gradient(shade(PURPLE, 0.35), shade(PURPLE, -0.25), 0, 42))
    c.fill(outline_of(tile), shade(PURPLE, -0.5))
    c.fill(circle(19, 21, 14), (252, 250, 252))
    for t in range(12):
        a = t * math.pi / 6
        c.fill(segment(19 + 11 * math.sin(a), 21 - 11 * math.cos(a), 19 + 12.6 * math.sin(a),
                       21 - 12.6 * math.cos(a), 1.2), (90, 60, 90))
    c.fill(segment(19, 21, 19, 11, 2.0), (40, 20, 40))
    c.fill(segment(19, 21, 26, 25, 2.0), PURPLE)
    c.fill(circle(19, 21, 1.6), (40, 20, 40))
    c.fill(polyline([(36, 22), (40, 27), (48, 14)], 3.2), (255, 255, 255))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for draw, cid, gid in zip(ICONS, COLOUR_IDS, GREY_IDS):
        c = Canvas(16, 16)
        draw(c)
        c.save("%d.png" % cid)
        greyed(c).save("%d.png" % gid)
    for n in range(8):
        globe_frame(n)
    menu_picture("226.png", (120, 120, 128))
    menu_picture("227.png", PURPLE)
    app_icon(32).save("128.png")
    app_icon(16).save("141.png")
    about_picture().save("228.png")
    write_qrc()


def write_qrc():
    """Every picture under :/art/<number>.png."""
    names = sorted(os.listdir(OUT), key=lambda n: int(n.split(".")[0]))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/art">']
    lines += ['        <file alias="%s">png/%s</file>' % (n, n) for n in names]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(os.path.dirname(OUT), "art.qrc"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
