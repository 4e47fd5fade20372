#!/usr/bin/env python3
"""Checks a program against the published table of cases, docs/cases.csv.

  check_cases.py TABLE --generator PROGRAM   the table the program writes is TABLE, byte for byte
  check_cases.py TABLE --calc MERNIKS_CALC   merniks-calc writes every row's money texts

merniks-calc gets the rows of one rate pair and switch setting at a time, amounts on standard
input, and must write the table's eight money texts for each, in order.
"""
import csv
import subprocess
import sys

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


def check_calc(table, calc):
    with open(table, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    groups = {}
    for row in rows:
        key = (row["vat_percent"], row["sales_tax_percent"], row["apply_vat"],
               row["apply_sales_tax"])
        groups.setdefault(key, []).append(row)
    failures = 0
    for (vat, sales, apply_vat, apply_sales), group in groups.items():
        args = [calc, "--format", "csv", f"--vat={vat}", f"--sales-tax={sales}"]
        if apply_vat == "0":
            args.append("--no-vat")
        if apply_sales == "0":
            args.append("--no-sales-tax")
        amounts = "".join(row["amount"] + "\n" for row in group).encode("utf-8")
        run = subprocess.run(args, input=amounts, capture_output=True)
        if run.returncode != 0:
            print(f"{' '.join(args)}: exit status {run.returncode}: {run.stderr.decode()}")
            failures += len(group)
            continue
        lines = run.stdout.decode("utf-8").splitlines()
        if lines[0].split(",") != MONEY or len(lines) != len(group) + 1:
            print(f"{' '.join(args)}: header {lines[0]!r}, {len(lines) - 1} records "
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
    if len(sys.argv) != 4 or sys.argv[2] not in ("--generator", "--calc"):
        print(__doc__, file=sys.stderr)
        return 2
    table, mode, program = sys.argv[1:]
    return (check_generator if mode == "--generator" else check_calc)(table, program)


if __name__ == "__main__":
    sys.exit(main())
