#!/usr/bin/env python3
"""The content check of `make test`: every planned level needs the mechanics of its theme, and
every pickup pulls its weight (see figures.needs_problems).

  check_content.py LEVTOOL [LEVEL_DIR] [--jobs N]

Prints one line per failing level and exits 1 when any fails.
"""
import argparse
import os
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import figures  # noqa: E402
from plan import PLAN, needs, source_path  # noqa: E402

# Far above what any shipped level needs; a level needing more is a design fault.
MAX_STATES = 6000000


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levtool")
    p.add_argument("level_dir", nargs="?", default=os.path.join(os.path.dirname(os.path.dirname(HERE)), "content", "levels"))
    p.add_argument("--jobs", type=int, default=2)
    args = p.parse_args()
    started = time.time()

    def check(entry):
        path, theme, _ = entry
        return path, figures.needs_problems(args.levtool, source_path(args.level_dir, path), needs(theme), MAX_STATES)

    failed = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for path, problems in pool.map(check, PLAN):
            for problem in problems:
                print("%s: %s" % (path, problem))
            failed += bool(problems)
    print("%d levels checked in %.1f s, %d failing" % (len(PLAN), time.time() - started, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
