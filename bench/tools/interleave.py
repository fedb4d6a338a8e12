#!/usr/bin/env python3
"""Runs benchmark programs alternately, repetition by repetition, and reports the fastest and
the median real time of each benchmark in each program: a shared, noisy machine slows all of
them alike when their runs are interleaved.

  interleave.py --repetitions 15 --filter 'CachedGet|FastGet' label=path/to/bench ...
"""
import argparse
import json
import statistics
import subprocess


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repetitions", type=int, default=15)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--min-time", default="0.1")
    parser.add_argument("programs", nargs="+", help="label=path")
    args = parser.parse_args()
    programs = [p.split("=", 1) for p in args.programs]
    times = {}  # (benchmark, label) -> [ns]
    for _ in range(args.repetitions):
        for label, path in programs:
            out = subprocess.run(
                [path, "--benchmark_filter=" + args.filter, "--benchmark_min_time=" + args.min_time,
                 "--benchmark_format=json"], capture_output=True, text=True, check=True).stdout
            for run in json.loads(out)["benchmarks"]:
                scale = {"ns": 1, "us": 1e3, "ms": 1e6}[run["time_unit"]]
                times.setdefault((run["name"], label), []).append(run["real_time"] * scale)
    names = sorted({name for name, _ in times}, key=lambda n: list(k[0] for k in times).index(n))
    labels = [label for label, _ in programs]
    print("| benchmark | " + " | ".join(f"{l} fastest | {l} median" for l in labels) + " |")
    print("|---|" + "---|---|" * len(labels))
    for name in names:
        cells = []
        for label in labels:
            samples = times.get((name, label))
            cells += [f"{min(samples):.1f}", f"{statistics.median(samples):.1f}"] if samples else ["-", "-"]
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
