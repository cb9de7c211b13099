#!/usr/bin/env python3
"""The Python module's speed: the per-call cost of kynex.solve, and kynex.map
of a 1000x1000 grid beside the same map computed by the command line's code
(BM_MapGrid1000 of kynex_bench), measured in turns in this one run.

    python_bench.py BUILD_DIR
"""
import json
import statistics
import subprocess
import sys
import timeit
from pathlib import Path

MAP_BOUND = 1.2


def cpp_map_ms(bench):
    done = subprocess.run([str(bench), "--benchmark_filter=^BM_MapGrid1000/",
                           "--benchmark_repetitions=3", "--benchmark_format=json"],
                          capture_output=True, text=True, check=True)
    runs = json.loads(done.stdout)["benchmarks"]
    return [r["real_time"] for r in runs if r.get("run_type") == "iteration"]


def main(build):
    build = Path(build)
    sys.path.insert(0, str(build / "python"))
    import kynex  # noqa: E402  (from the build tree)

    problem = kynex.load(Path(__file__).resolve().parents[1] / "examples" / "HOOD.kyx")

    calls = 200_000
    solve = min(timeit.repeat(lambda: kynex.solve(problem), number=calls, repeat=5)) / calls
    checked = min(timeit.repeat(lambda: kynex.solve(problem)[0].check.verdict, number=calls // 10,
                                repeat=5)) / (calls // 10)
    print(f"kynex.solve (HOOD, one solution): {solve * 1e6:.2f} µs per call; "
          f"with its check read: {checked * 1e6:.2f} µs")

    kynex.map(problem, "left", grid=(1000, 1000))  # the threads started
    # In turns, so that both meet the same load of a shared machine; the
    # best of each is the cost itself, the medians show the spread.
    python, cpp = [], []
    for _ in range(5):
        cpp += cpp_map_ms(build / "bench" / "kynex_bench")
        python += [t * 1e3 for t in timeit.repeat(
            lambda: kynex.map(problem, "left", grid=(1000, 1000)), number=1, repeat=3)]
    p, c = min(python), min(cpp)
    pm, cm = statistics.median(python), statistics.median(cpp)
    ratio = p / c
    print(f"kynex.map 1000x1000: {p:.1f} ms beside BM_MapGrid1000: {c:.1f} ms (best of "
          f"{len(python)} and {len(cpp)}; medians {pm:.1f} and {cm:.1f} ms, ratio {pm / cm:.2f}), "
          f"ratio {ratio:.2f} (at most {MAP_BOUND:g}) {'met' if ratio <= MAP_BOUND else 'NOT MET'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build"))
