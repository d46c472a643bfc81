#!/usr/bin/env python3
"""Measures make test's content check: in each build folder given, the shipped levels' test
(ctest `content`: every par proven and replayed, the map's rules, nothing hidden behind tall
tiles) and the needs of every level (ctest `level_needs`, in the plain build only), one after
the other, with each one's wall and CPU time and the totals against the goal of two minutes.

  bench/content_check.py [BUILD_DIR...]     (default: build, and build-asan when configured)

The CPU time (user + system of ctest and everything it runs) is the figure to compare on a
shared machine: the wall time there depends on what else runs.
"""
import os
import resource
import subprocess
import sys
import time

TESTS = ("content", "level_needs")
GOAL_SECONDS = 120.0


def has_test(build, test):
    listing = subprocess.run(["ctest", "-N", "-R", "^%s$" % test], cwd=build, capture_output=True, text=True)
    return "Total Tests: 1" in listing.stdout


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def main():
    builds = sys.argv[1:] or ["build"] + (["build-asan"] if os.path.isfile("build-asan/CTestTestfile.cmake") else [])
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    wall_total = cpu_total = 0.0
    for build in builds:
        if not os.path.isfile(os.path.join(build, "CTestTestfile.cmake")):
            print("content_check.py: %s is not a configured build folder" % build, file=sys.stderr)
            return 1
        for test in TESTS:
            if not has_test(build, test):
                print("%-12s %-12s not in this build" % (build, test))
                continue
            cpu0, wall0 = children_cpu(), time.monotonic()
            run = subprocess.run(["ctest", "-R", "^%s$" % test], cwd=build, env=env, stdout=subprocess.DEVNULL)
            wall, cpu = time.monotonic() - wall0, children_cpu() - cpu0
            if run.returncode != 0:
                print("%s %s: FAILED (ctest -R '^%s$' --output-on-failure in %s)" % (build, test, test, build),
                      file=sys.stderr)
                return 1
            wall_total += wall
            cpu_total += cpu
            print("%-12s %-12s %7.1f s wall %7.1f s CPU" % (build, test, wall, cpu))
    print("%-25s %7.1f s wall %7.1f s CPU (goal: under %.0f s): %s" % (
        "total", wall_total, cpu_total, GOAL_SECONDS, "met" if cpu_total < GOAL_SECONDS else "NOT met"))
    print("load average: %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
