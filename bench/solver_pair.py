#!/usr/bin/env python3
"""Compares two builds of bench_solver in one run: they take turns, so a change in the machine's
load falls on both, and each must find the same answer over the same states. Prints every run,
the median and range of states expanded per CPU second of each, and the median of the pairs'
ratios (new over old), the figure to quote on a shared machine.

  bench/solver_pair.py OLD_BENCH [NEW_BENCH] [--runs N]
      (default: build/bench/bench_solver as the new one, 5 pairs)

An older build to compare with: `git worktree add old COMMIT`, then in it
`cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build --target bench_solver`.
"""
import argparse
import re
import statistics
import subprocess
import sys


def one_run(bench):
    out = subprocess.run([bench], check=True, capture_output=True, text=True).stdout
    rate = float(re.search(r"expanded per cpu second=(\d+)", out).group(1))
    # What the search found and how much it did: the same for two builds that play the same rules.
    answer = re.search(r"solve: .*", out).group(0) + " " + re.search(r"states expanded=\d+ stored=\d+", out).group(0)
    per_state = re.search(r"per stored state=([\d.]+)", out).group(1)
    return rate, answer, per_state


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new", nargs="?", default="build/bench/bench_solver")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    rates = {"old": [], "new": []}
    answers = {}
    ratios = []
    for i in range(args.runs):
        pair = {}
        for name in ("old", "new"):
            rate, answer, per_state = one_run(getattr(args, name))
            pair[name] = rate
            rates[name].append(rate)
            answers.setdefault(name, answer)
            if answers[name] != answer:
                sys.exit(f"{name}: a different answer in run {i + 1}: {answer}")
            print(f"run {i + 1} {name}: {rate / 1e6:.2f} million/s, {per_state} bytes per stored state", flush=True)
        ratios.append(pair["new"] / pair["old"])
    if answers["old"] != answers["new"]:
        sys.exit(f"the builds disagree:\n  old {answers['old']}\n  new {answers['new']}")
    print(answers["new"])
    for name in ("old", "new"):
        r = rates[name]
        print(f"{name}: median {statistics.median(r) / 1e6:.2f} million/s ({min(r) / 1e6:.2f}-{max(r) / 1e6:.2f})")
    print(f"new / old, median of {args.runs} pairs: {statistics.median(ratios):.2f}x "
          f"({min(ratios):.2f}-{max(ratios):.2f})")


if __name__ == "__main__":
    main()
