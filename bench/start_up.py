#!/usr/bin/env python3
"""Measures the game's start-up: the CPU time (user + system) of a whole run, headless, that
draws one frame of the title and quits (a key script of one millisecond's wait), repeated, with
the best and the median run. Then the same with the title shown for 0.3 s, by when the pictures
the title does not draw are decoded too (the game decodes them after its first frame). With a
second game binary (an older build), the two take turns, so a change in the machine's load falls
on both.

  bench/start_up.py [GAME [OLD_GAME]] [--runs N] [--data-dir DIR]
      (default: build/game/pebbleskip, 20 runs each, the data beside the first binary)

The CPU time of the process is the figure to compare on a shared machine; its wall time, also
shown, depends on what else runs. Nothing is written to the player's saves (a scratch folder).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

GOAL_SECONDS = 0.1


SCRIPTS = (("one frame", "one_frame.txt", "wait 1\n"), ("the title for 0.3 s", "title_shown.txt", "wait 300\n"))


def one_run(game, data_dir, scratch, script):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               PEBBLESKIP_INPUT_SCRIPT=os.path.join(scratch, script))
    saves = os.path.join(scratch, "saves")
    shutil.rmtree(saves, ignore_errors=True)
    os.makedirs(saves)
    start = time.monotonic()
    child = subprocess.Popen([game, "--data-dir", data_dir, "--save-dir", saves], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s failed (status %d)" % (game, os.waitstatus_to_exitcode(status)))
    return usage.ru_utime + usage.ru_stime, wall


def main():
    parser = argparse.ArgumentParser(description="CPU time from start to the first frame, headless.")
    parser.add_argument("games", nargs="*", default=["build/game/pebbleskip"])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--data-dir", default=None)
    args = parser.parse_args()
    games = [os.path.abspath(g) for g in args.games]
    data_dir = os.path.abspath(args.data_dir or os.path.dirname(games[0]))
    scratch = tempfile.mkdtemp(prefix="pebbleskip_start_up_")
    try:
        # The first frame is drawn at once; with one millisecond's wait the quit comes at the
        # poll after it.
        for _, name, text in SCRIPTS:
            with open(os.path.join(scratch, name), "w") as script:
                script.write(text)
        runs = [(what, name, game) for what, name, _ in SCRIPTS for game in games]
        cpu = {r: [] for r in runs}
        wall = {r: [] for r in runs}
        for _ in range(args.runs):
            for r in runs:
                c, w = one_run(r[2], data_dir, scratch, r[1])
                cpu[r].append(c)
                wall[r].append(w)
        print("start-up, then quit; %d runs of each%s (load average %.1f after):" %
              (args.runs, ", taken in turns" if len(runs) > 1 else "", os.getloadavg()[0]))
        for r in runs:
            print("  %-20s %-36s CPU best %.3f s, median %.3f s; wall median %.3f s" %
                  (r[0], r[2], min(cpu[r]), statistics.median(cpu[r]), statistics.median(wall[r])))
        best = min(cpu[runs[0]])
        print("goal (one frame): %.2f s CPU: %s" % (GOAL_SECONDS, "met" if best <= GOAL_SECONDS else "not met"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
