#!/usr/bin/env python3
"""Times merniks-calc against a strtod+printf floor and Python's decimal, interleaved, on one core.

  run.py MERNIKS_CALC FLOOR STAGES ROWS ROUNDS

Writes ROWS amounts in a fixed mix (a fixed seed), then for each of ROUNDS rounds runs, each
pinned to the same core: `merniks-calc --format csv`, the floor (bench/calc/floor.c: strtod on
each line and two numbers by printf) and bench/calc/decimal_calc.py. Reports rows per second
from each process's own CPU time and from the wall clock (medians and ranges of the rounds),
merniks-calc against the floor round by round, the rows where merniks-calc and Python write
other cents, and merniks-calc's stages timed apart. Reports figures; asserts nothing.

The mix, row by row:
  80 % whole cents, 0.00 to 999999.99            "4821.07"
  10 % 17 significant digits below 10^6          "70261.946216483478"
   5 % whole amounts below 10^9                  "150000"
   5 % one or two digits times 10^16 to 10^23    "84e21"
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


def amount(generator):
    kind = generator.randrange(100)
    if kind < 80:
        c = generator.randrange(100_000_000)
        return f"{c // 100}.{c % 100:02d}"
    if kind < 90:
        return f"{generator.uniform(1, 1e6):.17g}"
    if kind < 95:
        return str(generator.randrange(1_000_000_000))
    return f"{generator.randrange(1, 100)}e{generator.randrange(16, 24)}"


def timed(args, core, stdin_path, stdout_path):
    """Runs args on core; returns (wall seconds, CPU seconds of the child, of them in the kernel)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        subprocess.run(["taskset", "-c", str(core)] + args, stdin=stdin, stdout=stdout, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    system = after.ru_stime - before.ru_stime
    return wall, (after.ru_utime - before.ru_utime) + system, system


def spread(values, show):
    """The median and the range of values, each as show writes it."""
    values = sorted(values)
    return f"{show(statistics.median(values))} ({show(values[0])} – {show(values[-1])})"


def main():
    calc, floor, stages, rows, rounds = sys.argv[1:4] + [int(a) for a in sys.argv[4:6]]
    core = max(os.sched_getaffinity(0))
    programs = {
        "merniks-calc --format csv": [calc, "--format", "csv"],
        "strtod+printf floor": [floor],
        "Python decimal": [sys.executable, os.path.join(HERE, "decimal_calc.py")],
    }
    runs = {name: [] for name in programs}
    with tempfile.TemporaryDirectory() as tmp:
        amounts = os.path.join(tmp, "amounts.txt")
        generator = random.Random(20261219)
        with open(amounts, "w") as f:
            for _ in range(rows):
                f.write(amount(generator) + "\n")
        outputs = {name: os.path.join(tmp, f"out{i}") for i, name in enumerate(programs)}
        for _ in range(rounds):
            for name, args in programs.items():
                runs[name].append(timed(args, core, amounts, outputs[name]))
        with open(outputs["merniks-calc --format csv"]) as a, \
                open(outputs["Python decimal"]) as b:
            differing = sum(1 for x, y in zip(a, b) if x != y)
        stage_report = subprocess.run(["taskset", "-c", str(core), stages, amounts], check=True,
                                      capture_output=True, text=True).stdout
    load = os.getloadavg()[0]
    print(f"{rows:,} amounts in the mix, {rounds} interleaved rounds on core {core}, "
          f"{os.cpu_count()} CPUs, load average {load:.2f}")
    print()
    print("| program (median of rounds, range) | CPU s | of it in the kernel, s "
          "| rows/s by CPU | wall s | rows/s by wall |")
    print("|---|---:|---:|---:|---:|---:|")
    seconds = lambda v: f"{v:.2f}"
    per_second = lambda v: f"{v / 1e6:.2f} × 10^6"
    for name, results in runs.items():
        walls = [w for w, _, _ in results]
        cpus = [c for _, c, _ in results]
        systems = [s for _, _, s in results]
        print(f"| {name} | {spread(cpus, seconds)} | {spread(systems, seconds)} "
              f"| {spread([rows / c for c in cpus], per_second)} | {spread(walls, seconds)} "
              f"| {spread([rows / w for w in walls], per_second)} |")
    print()
    calc_runs, floor_runs = runs["merniks-calc --format csv"], runs["strtod+printf floor"]
    ratio = lambda v: f"{v:.2f}x"
    by_cpu = [f[1] / c[1] for c, f in zip(calc_runs, floor_runs)]
    by_wall = [f[0] / c[0] for c, f in zip(calc_runs, floor_runs)]
    py_by_cpu = [p[1] / c[1] for c, p in zip(calc_runs, runs["Python decimal"])]
    print(f"merniks-calc against the floor, round by round: {spread(by_cpu, ratio)} by CPU time, "
          f"{spread(by_wall, ratio)} by wall time")
    print(f"merniks-calc against Python: {spread(py_by_cpu, ratio)} by CPU time")
    calc_rate = rows / statistics.median(c for _, c, _ in calc_runs)
    print(f"Targets: {calc_rate / 1e6:.2f} × 10^6 rows/s by CPU (at least 8: "
          f"{'met' if calc_rate >= 8e6 else 'not met'}), "
          f"{statistics.median(by_cpu):.2f}x the floor (at least 2.5: "
          f"{'met' if statistics.median(by_cpu) >= 2.5 else 'not met'})")
    print(f"rows where merniks-calc and Python write other cents: {differing:,} of {rows:,}")
    print()
    print("merniks-calc's stages, in memory:")
    print(stage_report, end="")


if __name__ == "__main__":
    main()
