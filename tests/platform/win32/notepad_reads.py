#!/usr/bin/env python3
"""Reads a text file as Notepad of Windows 7 and 8.1 does and compares it with the expected text.

Notepad takes a byte-order mark at face value and otherwise reads the bytes in the system's ANSI
code page. Usage: notepad_reads.py FILE EXPECTED CODEPAGE...; EXPECTED has LF line ends, FILE must
have CR LF, as Notepad of those versions shows nothing else as a line break.
"""
import sys

MARKS = [(b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe", "utf-16-le"), (b"\xfe\xff", "utf-16-be")]


def as_notepad_reads(data: bytes, codepage: str) -> str:
    for mark, encoding in MARKS:
        if data.startswith(mark):
            return data[len(mark):].decode(encoding)
    return data.decode(codepage, errors="replace")


def main() -> int:
    data = open(sys.argv[1], "rb").read()
    expected = open(sys.argv[2], encoding="utf-8").read().replace("\n", "\r\n")
    wrong = 0
    for codepage in sys.argv[3:]:
        shown = as_notepad_reads(data, codepage)
        if shown != expected:
            pairs = zip(shown.split("\r\n"), expected.split("\r\n"))
            seen, meant = next(((a, b) for a, b in pairs if a != b), ("(line ends or length)", ""))
            print(f"    {codepage}: shows {seen!r} for {meant!r}")
            wrong += 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
