#!/usr/bin/env python3
"""Times merniks-calc against the same work in Python's decimal, side by side, on one core.

  run.py MERNIKS_CALC STAGES ROWS

Writes ROWS random whole-cent amounts (0.00 to 999999.99, a fixed seed), then runs
`merniks-calc --format csv` on them three times and bench/calc/decimal_calc.py once, each pinned
to the same core, and reports rows per second from each process's own CPU time and from the wall
clock; then the rows where the two disagree, and merniks-calc's stages timed apart. Reports
figures; asserts nothing.
"""
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def pinned(args, core):
    return ["taskset", "-c", str(core)] + args


def timed(args, stdin_path, stdout_path):
    """Runs args; returns (wall seconds, CPU seconds of the child, of them in the kernel)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        subprocess.run(args, stdin=stdin, stdout=stdout, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    system = after.ru_stime - before.ru_stime
    return wall, (after.ru_utime - before.ru_utime) + system, system


def main():
    calc, stages, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
    core = max(os.sched_getaffinity(0))
    with tempfile.TemporaryDirectory() as tmp:
        amounts = os.path.join(tmp, "amounts.txt")
        generator = random.Random(20261219)
        with open(amounts, "w") as f:
            for _ in range(rows):
                c = generator.randrange(100_000_000)
                f.write(f"{c // 100}.{c % 100:02d}\n")
        calc_out = os.path.join(tmp, "calc.csv")
        python_out = os.path.join(tmp, "python.csv")
        calc_runs = [timed(pinned([calc, "--format", "csv"], core), amounts, calc_out)
                     for _ in range(3)]
        python_run = timed(pinned([sys.executable, os.path.join(HERE, "decimal_calc.py")], core),
                           amounts, python_out)
        with open(calc_out) as a, open(python_out) as b:
            differing = sum(1 for x, y in zip(a, b) if x != y)
        stage_report = subprocess.run(pinned([stages, amounts], core), check=True,
                                      capture_output=True, text=True).stdout
    calc_cpu = statistics.median(cpu for _, cpu, _ in calc_runs)
    calc_system = statistics.median(system for _, _, system in calc_runs)
    calc_wall = statistics.median(wall for wall, _, _ in calc_runs)
    py_wall, py_cpu, py_system = python_run
    load = os.getloadavg()[0]
    print(f"{rows:,} amounts, core {core}, {os.cpu_count()} CPUs, load average {load:.2f}")
    print()
    print("| program | CPU s | of it in the kernel, s | rows/s by CPU | wall s | rows/s by wall |")
    print("|---|---:|---:|---:|---:|---:|")
    print(f"| merniks-calc --format csv (median of 3) | {calc_cpu:.2f} | {calc_system:.2f} "
          f"| {rows / calc_cpu:,.0f} | {calc_wall:.2f} | {rows / calc_wall:,.0f} |")
    print(f"| Python decimal | {py_cpu:.2f} | {py_system:.2f} | {rows / py_cpu:,.0f} "
          f"| {py_wall:.2f} | {rows / py_wall:,.0f} |")
    print()
    print(f"merniks-calc / Python: {py_cpu / calc_cpu:.1f}x by CPU time, "
          f"{py_wall / calc_wall:.1f}x by wall time")
    print(f"rows where the two write other cents: {differing:,} of {rows:,}")
    print()
    print("merniks-calc's stages, in memory:")
    print(stage_report, end="")


if __name__ == "__main__":
    main()
