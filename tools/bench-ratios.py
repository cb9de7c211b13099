#!/usr/bin/env python3
"""Prints each core function's time beside its bare reference from one
benchmark run (Google Benchmark's JSON output), with the ratio and its bound,
and the rates asked of the map's hot path on one core."""
import json
import sys

PAIRS = [
    ("BM_CrankSide", "BM_CrankSideBare", 2.0),
    ("BM_FourBarPosition", "BM_FourBarPositionBare", 1.5),
]

# Calls a second on one core, at least.
RATES = [
    ("BM_CheckVerdict", 5e6),
    ("BM_MapCandidates", 4e6),
]


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    # With repetitions the median stands for the run; without, the one result.
    times = {}
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("aggregate_name") == "median" or (
                run.get("run_type") == "iteration" and name not in times):
            times[name] = run["cpu_time"] * scale.get(run.get("time_unit", "ns"), 1)
    for core, bare, bound in PAIRS:
        if core not in times or bare not in times:
            continue
        ratio = times[core] / times[bare]
        ok = ratio <= bound
        print(f"{core}: {times[core]:.1f} ns beside {bare}: {times[bare]:.1f} ns, "
              f"ratio {ratio:.2f} (at most {bound:g}) {'met' if ok else 'NOT MET'}")
    for name, least in RATES:
        if name not in times or times[name] <= 0:
            continue
        rate = 1e9 / times[name]
        print(f"{name}: {times[name]:.1f} ns, {rate / 1e6:.2f} million a second "
              f"(at least {least / 1e6:g}) {'met' if rate >= least else 'NOT MET'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
