#!/usr/bin/env python3
"""Prints each core function's time beside its bare reference from one
benchmark run (Google Benchmark's JSON output), with the ratio and its bound."""
import json
import sys

PAIRS = [
    ("BM_CrankSide", "BM_CrankSideBare", 2.0),
    ("BM_FourBarPosition", "BM_FourBarPositionBare", 1.5),
]


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    # With repetitions the median stands for the run; without, the one result.
    times = {}
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("aggregate_name") == "median" or (
                run.get("run_type") == "iteration" and name not in times):
            times[name] = run["cpu_time"]
    for core, bare, bound in PAIRS:
        if core not in times or bare not in times:
            continue
        ratio = times[core] / times[bare]
        ok = ratio <= bound
        print(f"{core}: {times[core]:.1f} ns beside {bare}: {times[bare]:.1f} ns, "
              f"ratio {ratio:.2f} (at most {bound:g}) {'met' if ok else 'NOT MET'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
