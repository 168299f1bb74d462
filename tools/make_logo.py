#!/usr/bin/python3
"""Draws the window's logo: a 120 x 25, 24-bit bitmap with a page symbol and the program's name.

The bottom-left pixel holds the colour that the window shows as see-through, so the rounded corners
take the panel's colour. Run it again after changing the drawing: tools/make_logo.py app/logo.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 120, 25
KEY = (255, 0, 255)        # see-through
BADGE = (31, 78, 121)      # deep blue
PAGE = (255, 255, 255)
FOLD = (176, 196, 222)
STRIPE = (242, 142, 43)    # orange: the new name
TEXT = (255, 255, 255)

# 5 x 7 capitals, one string per row, '#' for a lit pixel.
GLYPHS = {
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
}


def draw():
    pixels = [[KEY] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    # The badge: a rectangle whose corners are cut round (radius 4).
    radius = 4
    for y in range(HEIGHT):
        for x in range(WIDTH):
            cx = min(max(x, radius), WIDTH - 1 - radius)
            cy = min(max(y, radius), HEIGHT - 1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                put(x, y, BADGE)

    # A page with a folded corner and an orange stripe where its name would be.
    left, top, w, h = 6, 4, 11, 16
    for y in range(top, top + h):
        for x in range(left, left + w):
            put(x, y, PAGE)
    for i in range(4):
        for j in range(4 - i):
            put(left + w - 1 - j, top + i, BADGE if j < 3 - i else FOLD)
    for y in range(top + 9, top + 12):
        for x in range(left + 2, left + w - 2):
            put(x, y, STRIPE)

    # The name, each glyph pixel drawn 2 x 2.
    x0, y0 = 22, 5
    for letter in "QUORVANE":
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    for dy in range(2):
                        for dx in range(2):
                            put(x0 + col * 2 + dx, y0 + row * 2 + dy, TEXT)
        x0 += 12
    return pixels


def write_bmp(path, pixels):
    row_size = (WIDTH * 3 + 3) // 4 * 4
    image_size = row_size * HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + image_size, 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size, 3780, 3780, 0, 0)
    body = bytearray()
    for row in reversed(pixels):  # bottom-up
        for r, g, b in row:
            body += bytes((b, g, r))
        body += bytes(row_size - WIDTH * 3)
    with open(path, "wb") as out:
        out.write(header + info + body)


if __name__ == "__main__":
    write_bmp(sys.argv[1] if len(sys.argv) > 1 else "app/logo.bmp", draw())
