#!/usr/bin/env python3
"""Draws the game's desktop icon: a bold bus front on a rounded square, as PNG files.

Usage: draw-icon.py FOLDER SIZE...   writes FOLDER/<SIZE>x<SIZE>/apps/busgame.png for each size.

Every size is drawn from the shapes themselves (not scaled down from a large picture), with
each edge smoothed over one pixel, so the small sizes stay sharp. Only the standard library.
"""

import math
import os
import struct
import sys
import zlib

# Colours, red green blue alpha from 0 to 1.
TILE_TOP = (0.16, 0.55, 0.67, 1.0)
TILE_BOTTOM = (0.07, 0.33, 0.45, 1.0)
OUTLINE = (0.09, 0.10, 0.12, 1.0)
BODY = (1.0, 0.78, 0.16, 1.0)
BODY_SHADE = (0.93, 0.62, 0.08, 1.0)
GLASS = (0.72, 0.89, 0.96, 1.0)
GLASS_SHINE = (0.93, 0.98, 1.0, 1.0)
SIGN = (0.14, 0.16, 0.19, 1.0)
SIGN_TEXT = (1.0, 0.64, 0.15, 1.0)
LAMP = (1.0, 0.98, 0.86, 1.0)
RUBBER = (0.12, 0.12, 0.14, 1.0)


def rounded_box(px, py, x0, y0, x1, y1, radius):
    """Signed distance from (px, py) to a rounded box; negative inside. Units of the icon."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(px, py, cx, cy, radius):
    return math.hypot(px - cx, py - cy) - radius


def shapes(size):
    """(distance function, colour function) pairs, painted in order. y grows downwards."""
    detailed = size >= 32
    tile = (lambda x, y: rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.2),
            lambda x, y: mix(TILE_TOP, TILE_BOTTOM, y))
    # The outline is the body grown by a line that stays at least a pixel wide.
    line = max(0.035, 1.2 / size)
    body = (0.19, 0.13, 0.81, 0.83)
    out = [tile]
    # Wheels under the body, then the mirrors on their arms, then the body over both.
    for x0 in (0.25, 0.63):
        out.append((lambda x, y, x0=x0: rounded_box(x, y, x0, 0.76, x0 + 0.12, 0.92, 0.03),
                    const(RUBBER)))
    if detailed:
        for side in (-1, 1):
            cx = 0.5 + side * 0.37
            out.append((lambda x, y, cx=cx: rounded_box(x, y, cx - 0.035, 0.27, cx + 0.035, 0.43,
                                                        0.02), const(OUTLINE)))
    out.append((lambda x, y: rounded_box(x, y, body[0] - line, body[1] - line, body[2] + line,
                                         body[3] + line, 0.1 + line), const(OUTLINE)))
    out.append((lambda x, y: rounded_box(x, y, *body, 0.1),
                lambda x, y: mix(BODY, BODY_SHADE, max(0.0, (y - 0.45) / 0.4))))
    # The destination sign over the windscreen.
    out.append((lambda x, y: rounded_box(x, y, 0.27, 0.19, 0.73, 0.29, 0.025), const(SIGN)))
    if detailed:
        out.append((lambda x, y: rounded_box(x, y, 0.33, 0.225, 0.67, 0.255, 0.012),
                    const(SIGN_TEXT)))
    # The windscreen, with a band of light across it.
    out.append((lambda x, y: rounded_box(x, y, 0.25, 0.32, 0.75, 0.58, 0.045), const(GLASS)))
    if detailed:
        out.append((lambda x, y: max(rounded_box(x, y, 0.25, 0.32, 0.75, 0.58, 0.045),
                                     abs((x - 0.45) + (y - 0.45) * 0.9) - 0.045),
                    const(GLASS_SHINE)))
    # Headlamps and the bumper.
    for cx in (0.31, 0.69):
        out.append((lambda x, y, cx=cx: circle(x, y, cx, 0.68, 0.055), const(LAMP)))
    out.append((lambda x, y: rounded_box(x, y, 0.24, 0.755, 0.76, 0.8, 0.02), const(OUTLINE)))
    return out


def const(colour):
    return lambda x, y: colour


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def draw(size):
    """Rows of RGBA bytes."""
    layers = shapes(size)
    rows = []
    for j in range(size):
        row = bytearray()
        y = (j + 0.5) / size
        for i in range(size):
            x = (i + 0.5) / size
            r = g = b = a = 0.0
            for distance, colour in layers:
                # Coverage over one pixel across the edge.
                cover = min(max(0.5 - distance(x, y) * size, 0.0), 1.0)
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = colour(x, y)
                ca *= cover
                # "Over", in premultiplied terms.
                r = cr * ca + r * (1 - ca)
                g = cg * ca + g * (1 - ca)
                b = cb * ca + b * (1 - ca)
                a = ca + a * (1 - ca)
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(min(255, max(0, round(v * 255))) for v in (r, g, b, a))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # no filter on any row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    for text in argv[2:]:
        if not text.isdigit() or not 8 <= int(text) <= 1024:
            sys.stderr.write("draw-icon: a size is a whole number from 8 to 1024, not %r\n" % text)
            return 2
        size = int(text)
        target = os.path.join(folder, "%dx%d" % (size, size), "apps")
        os.makedirs(target, exist_ok=True)
        path = os.path.join(target, "busgame.png")
        with open(path + ".part", "wb") as out:
            out.write(png(size, draw(size)))
        os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
