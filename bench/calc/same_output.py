#!/usr/bin/env python3
"""Whether two merniks-calc builds write the same: ROWS random texts of every shape (whole and
fraction digits from none to dozens, exponents far past the doubles' range, leading zeros,
partly read and unreadable lines), fed to each build in csv, json and text, and the md5 of each
output and of the stderr report printed side by side. Reports; asserts nothing.

  same_output.py OLD_MERNIKS_CALC NEW_MERNIKS_CALC [ROWS]      (default 1000000)
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile


def digits(generator, most):
    return "".join(generator.choice("0123456789") for _ in range(generator.randrange(most + 1)))


def text(generator):
    kind = generator.randrange(10)
    if kind == 0:
        return generator.choice(["", "abc", "1,5", " 20", "-5", ".5", "e5", "0x10", "inf", "1e"])
    whole = generator.choice(["", "0", "00"]) + (digits(generator, 25) or "0")
    if kind < 4:  # cents
        whole = str(generator.randrange(10**generator.randrange(1, 12)))
        return f"{whole}.{generator.randrange(100):02d}"
    value = whole
    if generator.random() < 0.6:
        value += "." + digits(generator, 30)
    if generator.random() < 0.4:
        value += generator.choice("eE") + generator.choice(["", "+", "-"]) + str(
            generator.randrange(10**generator.randrange(1, 4)))
    if generator.random() < 0.05:
        value += generator.choice([",5", "x", " 1", "..1", "e", "e+"])
    return value


def main():
    old, new = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
    generator = random.Random(20270105)
    with tempfile.TemporaryDirectory() as tmp:
        texts = os.path.join(tmp, "texts.txt")
        with open(texts, "w") as f:
            for _ in range(rows):
                f.write(text(generator) + "\n")
        print(f"{rows:,} texts")
        print("| format | old stdout md5 | new stdout md5 | old stderr md5 | new stderr md5 | same |")
        print("|---|---|---|---|---|---|")
        for format in ["csv", "json", "text"]:
            sums = []
            for build in [old, new]:
                with open(texts, "rb") as stdin:
                    run = subprocess.run([build, "--format", format], stdin=stdin,
                                         capture_output=True)
                sums.append((hashlib.md5(run.stdout).hexdigest(),
                             hashlib.md5(run.stderr).hexdigest(), run.returncode))
            (out0, err0, rc0), (out1, err1, rc1) = sums
            same = "yes" if sums[0] == sums[1] else "NO"
            print(f"| {format} | {out0} | {out1} | {err0} | {err1} | {same} (exit {rc0}, {rc1}) |")


if __name__ == "__main__":
    main()
