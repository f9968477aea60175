#!/usr/bin/env python3
"""Draws Paneweaver's launcher background as a PNG file.

Only the standard library is used, so the pictures can be redrawn anywhere:
    python3 draw_artwork.py        (writes launcher.png beside this script)
Shapes are sampled 4 x 4 times a pixel for smooth edges.
"""

import math
import os
import struct
import zlib

SAMPLES = 4


class Canvas:
    def __init__(self, width, height, top, bottom):
        self.width = width
        self.height = height
        self.rgb = []
        for y in range(height):
            t = y / max(1, height - 1)
            row = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
            self.rgb.append([list(row) for _ in range(width)])

    def paint(self, box, inside, colour, alpha=1.0):
        """Blends colour over every pixel of box by the share of its samples inside."""
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / SAMPLES
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    a = alpha * hits / (SAMPLES * SAMPLES)
                    pixel = self.rgb[py][px]
                    for i in range(3):
                        pixel[i] += (colour[i] - pixel[i]) * a

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0, radius=0.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

        self.paint((x0, y0, x1, y1), inside, colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.paint((cx - r, cy - r, cx + r, cy + r),
                   lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        self.paint((min(xs), min(ys), max(xs), max(ys)), inside, colour, alpha)

    def stroke(self, points, width, colour, alpha=1.0):
        """A polyline of the given width with round ends."""
        half = width / 2.0
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            def inside(x, y, ax=ax, ay=ay, bx=bx, by=by):
                dx, dy = bx - ax, by - ay
                length = dx * dx + dy * dy
                t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
                qx, qy = ax + t * dx, ay + t * dy
                return (x - qx) ** 2 + (y - qy) ** 2 <= half * half

            box = (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)
            self.paint(box, inside, colour, alpha)

    def save(self, path):
        raw = bytearray()
        for row in self.rgb:
            raw.append(0)
            for pixel in row:
                raw.extend(max(0, min(255, int(round(c)))) for c in pixel)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))


def hexcolour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def bezier(p0, p1, p2, p3, steps=40):
    points = []
    for k in range(steps + 1):
        t = k / steps
        u = 1 - t
        points.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                       u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return points


NAVY = hexcolour("#1f3a5f")
TEAL = hexcolour("#2f8f9d")
PALE_TEAL = hexcolour("#d5eef0")
PAPER = hexcolour("#fdfcf8")
INK = hexcolour("#9aa7b5")
THREAD = hexcolour("#d9572b")
GOLD = hexcolour("#e9b44c")


def weave(canvas, top, bottom, pitch=12, band=6):
    """A basket weave: warp and weft bands crossing over and under in turn."""
    warp = hexcolour("#8fb2d2")
    weft = hexcolour("#d2b48c")
    rows = list(range(top + 3, bottom - band, pitch))
    columns = list(range(3, canvas.width, pitch))
    for y in rows:
        canvas.rect(0, y, canvas.width, y + band, weft, 0.45)
    for x in columns:
        canvas.rect(x, top, x + band, bottom, warp, 0.45)
    # Where the weft passes over, it is drawn again across the warp.
    for row, y in enumerate(rows):
        for column, x in enumerate(columns):
            if (row + column) % 2 == 0:
                canvas.rect(x - 0.5, y, x + band + 0.5, y + band, weft, 0.75)


def browser_window(canvas, x0, y0, x1, y1, split):
    canvas.rect(x0 + 3, y0 + 4, x1 + 3, y1 + 4, NAVY, 0.18, radius=5)  # shadow
    canvas.rect(x0, y0, x1, y1, NAVY, radius=5)
    canvas.rect(x0 + 3, y0 + 16, x1 - 3, y1 - 3, PAPER, radius=2)
    for k, colour in enumerate(("#e06c5a", "#e9b44c", "#6cbf84")):
        canvas.circle(x0 + 10 + k * 10, y0 + 8, 3, hexcolour(colour))
    canvas.rect(x0 + 44, y0 + 5, x1 - 10, y0 + 11, PAPER, 0.35, radius=3)

    divider = x0 + 3 + (x1 - x0 - 6) * split
    # The left frame: a list of links.
    canvas.rect(x0 + 3, y0 + 16, divider - 2, y1 - 3, PALE_TEAL)
    for k in range(6):
        y = y0 + 26 + k * 15
        if y + 5 > y1 - 8:
            break
        canvas.circle(x0 + 11, y + 2.5, 2.2, TEAL)
        canvas.rect(x0 + 17, y, divider - 8 - (k % 3) * 6, y + 5, TEAL, 0.75, radius=2.5)
    # The right frame: a heading, a picture and lines of text.
    left = divider + 8
    canvas.rect(left, y0 + 24, x1 - 22, y0 + 32, NAVY, 0.85, radius=3)
    canvas.rect(left, y0 + 40, left + 34, y0 + 66, hexcolour("#a8d5b8"), radius=2)
    canvas.polygon([(left + 2, y0 + 64), (left + 14, y0 + 50), (left + 22, y0 + 58),
                    (left + 27, y0 + 53), (left + 33, y0 + 64)], hexcolour("#4f9a6a"))
    canvas.circle(left + 26, y0 + 46, 3, GOLD)
    for k in range(3):
        y = y0 + 42 + k * 9
        canvas.rect(left + 40, y, x1 - 12 - (k == 2) * 16, y + 4, INK, radius=2)
    for k in range(4):
        y = y0 + 74 + k * 9
        if y + 4 > y1 - 8:
            break
        canvas.rect(left, y, x1 - 12 - (k % 2) * 20, y + 4, INK, radius=2)
    # The divider the user drags, with its grip.
    canvas.rect(divider - 2, y0 + 16, divider + 2, y1 - 3, NAVY)
    canvas.rect(divider - 5, (y0 + y1) / 2 - 10, divider + 5, (y0 + y1) / 2 + 10, GOLD, radius=3)
    for k in (-5, 0, 5):
        canvas.rect(divider - 3, (y0 + y1) / 2 + k - 0.7, divider + 3, (y0 + y1) / 2 + k + 0.7, NAVY)
    return divider


def needle(canvas, tip, eye):
    """A sewing needle from its eye to its tip."""
    (tx, ty), (ex, ey) = tip, eye
    dx, dy = tx - ex, ty - ey
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * 2.2, dx / length * 2.2
    canvas.polygon([(ex + nx, ey + ny), (tx, ty), (ex - nx, ey - ny),
                    (ex - dx / length * 3 - nx, ey - dy / length * 3 - ny),
                    (ex - dx / length * 3 + nx, ey - dy / length * 3 + ny)], hexcolour("#8c96a3"))
    canvas.stroke([(ex + dx / length * 1, ey + dy / length * 1), (ex + dx / length * 5, ey + dy / length * 5)],
                  1.2, PAPER)


def launcher(path):
    canvas = Canvas(242, 245, hexcolour("#d7e7f5"), hexcolour("#f3eee2"))
    weave(canvas, 150, 204)
    canvas.circle(222, 14, 22, GOLD, 0.30)
    canvas.circle(222, 14, 14, GOLD, 0.55)
    divider = browser_window(canvas, 28, 18, 214, 150, 0.36)
    # A thread stitched in and out of the frameset, ending at its needle.
    thread = (bezier((4, 184), (40, 150), (70, 200), (divider, 172))
              + bezier((divider, 172), (150, 146), (176, 206), (222, 176)))
    canvas.stroke(thread, 2.6, THREAD)
    for x in (26, 60, 136, 190):
        canvas.circle(x, min(thread, key=lambda p: abs(p[0] - x))[1], 2.0, PAPER, 0.9)
    needle(canvas, (238, 160), (220, 178))
    canvas.save(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    launcher(os.path.join(here, "launcher.png"))
