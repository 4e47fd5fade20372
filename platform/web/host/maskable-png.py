#!/usr/bin/env python3
"""Writes the web app's maskable icon: the drawn icon in the middle of a larger square filled with
the colour of its own outer edge, so that a launcher's mask of any shape (which keeps at least the
circle of 80 % of the side) cuts only that fill. Reads the icon export's PNG (8-bit RGBA,
rows unfiltered) and writes an opaque one, its data deflated.

Usage: maskable-png.py IN.png SIDE OUT.png"""

import struct
import sys
import zlib

from png_chunks import SIGNATURE, chunk, chunks


def main(source, side, target):
    side = int(side)
    with open(source, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        print(f"maskable-png: {source} is not a PNG", file=sys.stderr)
        return 1
    parts = dict(chunks(data))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", parts[b"IHDR"])
    if (depth, colour, interlace) != (8, 6, 0) or width > side or height > side:
        print(f"maskable-png: {source} is not 8-bit RGBA of at most {side} px", file=sys.stderr)
        return 1
    raw = zlib.decompress(b"".join(body for kind, body in chunks(data) if kind == b"IDAT"))
    stride = 1 + 4 * width
    rows = [raw[y * stride : (y + 1) * stride] for y in range(height)]
    if any(row[0] != 0 for row in rows):
        print(f"maskable-png: {source} has filtered rows", file=sys.stderr)
        return 1
    # The art's outer colour: the first opaque pixel down the middle column (the art may stand
    # inside a clear margin, its corners rounded off).
    middle = 1 + 4 * (width // 2)
    edge = next((row[middle : middle + 3] for row in rows if row[middle + 3] == 255), b"\xff" * 3)
    fill = edge + b"\xff"
    left = (side - width) // 2
    top = (side - height) // 2
    out_rows = []
    for y in range(side):
        line = bytearray(fill * side)
        if top <= y < top + height:
            for x in range(width):
                pixel = rows[y - top][1 + 4 * x : 5 + 4 * x]
                alpha = pixel[3]
                # Over the opaque fill, so that no part of the icon is see-through.
                mixed = bytes((p * alpha + f * (255 - alpha) + 127) // 255
                              for p, f in zip(pixel[:3], fill[:3]))
                line[4 * (left + x) : 4 * (left + x) + 4] = mixed + b"\xff"
        out_rows.append(b"\x00" + bytes(line))
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    with open(target, "wb") as file:
        file.write(SIGNATURE + chunk(b"IHDR", header) +
                   chunk(b"IDAT", zlib.compress(b"".join(out_rows), 9)) + chunk(b"IEND", b""))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
