#!/usr/bin/env python3
"""Wraps PNG pictures into one Windows icon file (the ICO format holds PNG images since Vista).

usage: png_to_ico.py OUT.ico IN.png...  (each IN a square PNG of at most 256 pixels)
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    out, pictures = sys.argv[1], [open(path, "rb").read() for path in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for data in pictures:
        width, height = png_size(data)
        # 0 stands for 256 in the one-byte width and height.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        images += data
        offset += len(data)
    with open(out, "wb") as ico:
        ico.write(header + entries + images)


if __name__ == "__main__":
    main()
