#!/usr/bin/env python3
"""Writes a PNG again with its image data deflated at zlib's best level: the icon export stores
its pixels uncompressed, which for the web app's 192 and 512 px icons is most of a megabyte.
The pixels and every other chunk stay as they are; the output depends on the input alone.

Usage: compress-png.py IN.png OUT.png"""

import sys
import zlib

from png_chunks import SIGNATURE, chunk, chunks


def main(source, target):
    with open(source, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        print(f"compress-png: {source} is not a PNG", file=sys.stderr)
        return 1
    parts = list(chunks(data))
    pixels = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    out = [SIGNATURE]
    for kind, body in parts:
        if kind == b"IDAT":
            if pixels is not None:
                out.append(chunk(b"IDAT", zlib.compress(pixels, 9)))
                pixels = None
        else:
            out.append(chunk(kind, body))
    with open(target, "wb") as file:
        file.write(b"".join(out))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
