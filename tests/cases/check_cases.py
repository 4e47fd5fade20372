#!/usr/bin/env python3
"""Checks a program against the published table of cases, docs/cases.csv.

  check_cases.py TABLE --generator PROGRAM   the table the program writes is TABLE, byte for byte
  check_cases.py TABLE --calc MERNIKS_CALC   merniks-calc writes every row's money texts
  check_cases.py TABLE --wine-calc EXE       the same for merniks-calc.exe, run under Wine

merniks-calc gets the rows of one rate pair and switch setting at a time, amounts on standard
input and each rate field's text as the number it reads as, and must write the table's eight
money texts for each, in order. Under Wine all the runs go through one batch file in one Wine
session: each start of wine from outside connects to the Wine server anew, and a few in a
thousand of those starts fail inside Wine 8 ("wine client error:0: recvmsg: Connection reset by
peer") before the program runs.
"""
import csv
import os
import re
import subprocess
import sys
import tempfile

MONEY = ["direct_net", "direct_vat", "direct_sales_tax", "direct_gross",
         "reverse_gross", "reverse_vat", "reverse_sales_tax", "reverse_net"]


def check_generator(table, program):
    written = subprocess.run([program], check=True, capture_output=True).stdout
    with open(table, "rb") as f:
        published = f.read()
    if written == published:
        rows = published.count(b"\n") - 1
        print(f"{program}: writes {table}, {rows} rows")
        return 0
    got, want = written.splitlines(), published.splitlines()
    first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
    print(f"{program}: differs from {table} first at line {first + 1} "
          f"({len(got)} lines written, {len(want)} in the table)")
    return 1


def run_each(calc, runs):
    """Runs calc once per (args, input): its exit status, output and errors."""
    for args, amounts in runs:
        run = subprocess.run([calc] + args, input=amounts, capture_output=True)
        yield run.returncode, run.stdout, run.stderr


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_if_there(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run_in_one_wine(exe, runs):
    """The same as run_each, for a Windows program: every run a line of one batch file."""
    with tempfile.TemporaryDirectory() as work:
        lines = ["@echo off", f"cd /d {windows_path(work)}"]
        for i, (args, amounts) in enumerate(runs):
            with open(os.path.join(work, f"in{i}.txt"), "wb") as f:
                f.write(amounts)
            command = " ".join(f'"{arg}"' for arg in [windows_path(exe)] + args)
            lines.append(f"{command} <in{i}.txt >out{i}.csv 2>err{i}.txt")
            lines.append(f"echo %ERRORLEVEL% >rc{i}.txt")
        with open(os.path.join(work, "runs.bat"), "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["wine", "cmd", "/c", windows_path(os.path.join(work, "runs.bat"))],
                       stdin=subprocess.DEVNULL, check=False)
        results = []
        for i in range(len(runs)):
            status = read_if_there(os.path.join(work, f"rc{i}.txt"))
            results.append((int(status) if status else -1,
                            read_if_there(os.path.join(work, f"out{i}.csv")) or b"",
                            read_if_there(os.path.join(work, f"err{i}.txt")) or b"not run"))
        return results


def read_as(text):
    """A rate field's text as the number it reads as: merniks-calc takes only whole numbers."""
    number = re.match(r"[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]+)?", text)
    return number.group(0) if number else "0"


def check_calc(table, calc, runner=run_each):
    with open(table, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    groups = {}
    for row in rows:
        key = (row["vat_percent"], row["sales_tax_percent"], row["apply_vat"],
               row["apply_sales_tax"])
        groups.setdefault(key, []).append(row)
    runs = []
    for (vat, sales, apply_vat, apply_sales), group in groups.items():
        args = ["--format", "csv", f"--vat={read_as(vat)}", f"--sales-tax={read_as(sales)}"]
        if apply_vat == "0":
            args.append("--no-vat")
        if apply_sales == "0":
            args.append("--no-sales-tax")
        runs.append((args, "".join(row["amount"] + "\n" for row in group).encode("utf-8")))
    failures = 0
    for group, (args, _), (status, output, errors) in zip(groups.values(), runs,
                                                          runner(calc, runs)):
        args = [calc] + args
        if status != 0:
            print(f"{' '.join(args)}: exit status {status}: {errors.decode(errors='replace')}")
            failures += len(group)
            continue
        lines = output.decode("utf-8").splitlines()
        if not lines or lines[0].split(",") != MONEY or len(lines) != len(group) + 1:
            print(f"{' '.join(args)}: header {lines[0] if lines else ''!r}, {len(lines) - 1} records "
                  f"for {len(group)} amounts")
            failures += len(group)
            continue
        for row, line in zip(group, lines[1:]):
            expected = [row[name] for name in MONEY]
            if line.split(",") != expected:
                failures += 1
                if failures <= 5:
                    print(f"amount {row['amount']!r} with {' '.join(args[3:])}:\n"
                          f"  merniks-calc {line}\n  table        {','.join(expected)}")
    print(f"merniks-calc: {len(rows) - failures} of {len(rows)} rows as in {table}, "
          f"{len(groups)} runs")
    return 0 if failures == 0 and rows else 1


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("--generator", "--calc", "--wine-calc"):
        print(__doc__, file=sys.stderr)
        return 2
    table, mode, program = sys.argv[1:]
    if mode == "--generator":
        return check_generator(table, program)
    return check_calc(table, program, run_in_one_wine if mode == "--wine-calc" else run_each)


if __name__ == "__main__":
    sys.exit(main())
