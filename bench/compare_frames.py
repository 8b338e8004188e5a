#!/usr/bin/env python3
"""Frame benchmarks of two builds side by side, in one run.

    bench/compare_frames.py BEFORE_BUILD AFTER_BUILD [--rounds N] [--filter REGEX]

BEFORE_BUILD and AFTER_BUILD are build folders (say build/release of an older checkout and of
this one). Every frame benchmark both have is run in alternating rounds, before then after,
so that both see the same machine; the median of each benchmark's rounds is printed with the
after/before ratio. A benchmark more than MAX_SLOWDOWN slower is marked, and the exit status
is 1 when there is one.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

# The benchmarks that time a frame (update and draw) or a part of one.
FRAME_BENCHES = [
    "ballsort_frame/bench_ballsort_frame",
    "block1010_frame/bench_block1010_frame",
    "drop2048_frame/bench_drop2048_frame",
    "engine_frame/bench_engine_frame",
    "render_frame/bench_render_frame",
    "shoot2048_frame/bench_shoot2048_frame",
]
MAX_SLOWDOWN = 0.10
DEFAULT_ROUNDS = 5
MIN_TIME_SECONDS = "0.3"


def run_once(binary, bench_filter):
    args = [binary, "--benchmark_format=json", "--benchmark_min_time=" + MIN_TIME_SECONDS]
    if bench_filter:
        args.append("--benchmark_filter=" + bench_filter)
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    times = {}
    # A filter that matches none of a binary's benchmarks leaves it printing a line, not JSON.
    try:
        report = json.loads(out)
    except json.JSONDecodeError:
        return times
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        times[b["name"]] = b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=DEFAULT_ROUNDS)
    parser.add_argument("--filter", default="")
    opts = parser.parse_args()

    slower = []
    print(f"{'benchmark':<64} {'before':>10} {'after':>10} {'after/before':>12}")
    for rel in FRAME_BENCHES:
        paths = [os.path.join(opts.before, "bench", rel), os.path.join(opts.after, "bench", rel)]
        if not all(os.access(p, os.X_OK) for p in paths):
            print(f"{rel}: not in both builds, skipped")
            continue
        samples = [{}, {}]
        for _ in range(opts.rounds):
            for side, path in enumerate(paths):
                for name, t in run_once(path, opts.filter).items():
                    samples[side].setdefault(name, []).append(t)
        for name in samples[1]:
            if name not in samples[0]:
                continue
            before = statistics.median(samples[0][name])
            after = statistics.median(samples[1][name])
            ratio = after / before
            mark = "  SLOWER" if ratio > 1.0 + MAX_SLOWDOWN else ""
            if mark:
                slower.append(name)
            print(f"{name:<64} {before * 1e3:>8.3f}ms {after * 1e3:>8.3f}ms {ratio:>12.2f}{mark}")
    if slower:
        print(f"{len(slower)} benchmark(s) more than {MAX_SLOWDOWN:.0%} slower")
        return 1
    print(f"no benchmark more than {MAX_SLOWDOWN:.0%} slower")
    return 0


if __name__ == "__main__":
    sys.exit(main())
