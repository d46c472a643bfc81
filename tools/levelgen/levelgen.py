#!/usr/bin/env python3
"""Level generator helper: draws random candidates from a shape and a tile mix, keeps the one
with the highest difficulty figure (figures.difficulty) near the wanted number of moves among
those that need their theme (--theme) and whose pickups pull their weight, and writes it as a
level drawing with par set to its optimum.

Usage:
  levelgen.py LEVTOOL OUT.txt --shape hexagon:3 --mix g=6,f=1,t=1 [--tries N] [--seed S]
              [--target-moves M] [--max-states N] [--require t=2,...] [--fixed x,y=c ...]
  levelgen.py LEVTOOL --par FILE.txt...     sets the par line of existing drawings to their optimum

Every shipped level is still chosen by hand: this script only proposes candidates.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures as lib  # noqa: E402

DIRS = [(0, -1), (1, -1), (1, 0), (0, 1), (-1, 1), (-1, 0)]
CENTRE = (12, 12)


def step(p, d):
    return (p[0] + DIRS[d][0], p[1] + DIRS[d][1])


def dist(a, b):
    dx, dy = a[0] - b[0], a[1] - b[1]
    return (abs(dx) + abs(dy) + abs(dx + dy)) // 2


# --- shapes: sets of cells around CENTRE ---------------------------------------------------

def shape_hexagon(r, rng):
    return {(CENTRE[0] + dx, CENTRE[1] + dy) for dx in range(-r, r + 1) for dy in range(-r, r + 1)
            if dist((0, 0), (dx, dy)) <= r}


def shape_ring(r, rng):
    return {c for c in shape_hexagon(r, rng) if dist(c, CENTRE) >= r - 1}


def shape_triangle(n, rng):
    return {(CENTRE[0] + x, CENTRE[1] + y) for x in range(n) for y in range(n) if x + y < n}


def shape_blob(n, rng):
    cells = {CENTRE}
    while len(cells) < n:
        c = rng.choice(sorted(cells))
        d = step(c, rng.randrange(6))
        if dist(d, CENTRE) <= 5:
            cells.add(d)
    return cells


def shape_star(r, rng):
    cells = {CENTRE}
    for d in range(6):
        p = CENTRE
        for _ in range(r):
            p = step(p, d)
            cells.add(p)
    for d in range(6):
        cells.add(step(CENTRE, d))
    return cells


def shape_holey(n, rng):
    cells = shape_hexagon(3 if n < 30 else 4, rng)
    cells = sorted(cells)
    rng.shuffle(cells)
    return set(cells[:n])


def shape_road(n, rng):
    cells = set()
    p = (CENTRE[0] - n // 2, CENTRE[1])
    for i in range(n):
        cells.add(p)
        cells.add((p[0], p[1] + 1))
        p = step(p, rng.choice([1, 2, 2, 2]))
    return cells


def walk(n, rng, radius=3):
    """A self-avoiding random walk of n cells inside a hexagon, as a list in walking order."""
    for _ in range(1000):
        path = [CENTRE]
        while len(path) < n:
            options = [step(path[-1], d) for d in range(6)]
            options = [c for c in options if c not in path and dist(c, CENTRE) <= radius]
            if not options:
                break
            # Prefer cells that touch many earlier ones: a compact path hides its own route.
            options.sort(key=lambda c: -sum(step(c, d) in path for d in range(6)))
            path.append(options[0] if rng.random() < 0.4 else rng.choice(options))
        if len(path) == n:
            return path
    raise SystemExit("no walk of %d cells fits" % n)


def island_walk(n, islands, rng, radius):
    """A walk over separate islands: each island is entered by a hop over one water cell on a
    straight line (the device's cell, the water, the landing), and no cell of a later island
    touches an earlier one. Returns the path and the indices of the device cells."""
    per = max(3, n // islands)
    for _ in range(2000):
        path = [CENTRE]
        devices = []
        blocked = set()  # earlier islands and their shores
        ok = True
        while len(path) < n and ok:
            if len(path) % per == 0 and len(devices) < islands - 1 and len(path) >= 2:
                a, b = path[-2], path[-1]
                d = (b[0] - a[0], b[1] - a[1])
                water = (b[0] + d[0], b[1] + d[1])
                land = (water[0] + d[0], water[1] + d[1])
                near = {step(c, k) for c in path for k in range(6)} | set(path)
                if land in near or dist(land, CENTRE) > radius or water in path:
                    ok = False
                    break
                devices.append(len(path) - 1)
                blocked = near | {water}
                path.append(land)
                continue
            options = [step(path[-1], k) for k in range(6)]
            options = [c for c in options if c not in path and c not in blocked
                       and dist(c, CENTRE) <= radius]
            if devices:
                # Stay off the water cell's other neighbours too, so the gap stays a gap.
                options = [c for c in options if all(step(c, k) not in blocked - set(path[devices[-1] + 1:]) for k in range(6))]
            if not options:
                ok = False
                break
            # Keep straight now and then, so the next island can be reached in a line.
            if len(path) >= 2 and rng.random() < 0.5:
                a, b = path[-2], path[-1]
                ahead = (2 * b[0] - a[0], 2 * b[1] - a[1])
                if ahead in options:
                    path.append(ahead)
                    continue
            path.append(rng.choice(options))
        if ok and len(path) == n and len(devices) == islands - 1:
            return path, devices
    raise SystemExit("no island walk of %d cells fits" % n)


def shape_walk(n, rng):
    return set(walk(n, rng))


SHAPES = {"walk": shape_walk, "hexagon": shape_hexagon, "ring": shape_ring, "triangle": shape_triangle,
          "blob": shape_blob, "star": shape_star, "holey": shape_holey, "road": shape_road}


# --- drawings ---------------------------------------------------------------------------------

def draw(cells, player, par, items=None):
    """cells: {(x, y): tile char}; items: {(x, y): item char}. Returns the level drawing."""
    items = items or {}
    cells = {p: c for p, c in cells.items() if c != "."}
    keys = set(cells) | set(items) | {player}
    minx = min(p[0] for p in keys)
    maxx = max(p[0] for p in keys)
    miny = min(p[1] for p in keys)
    maxy = max(p[1] for p in keys)
    lines = ["par %d" % par, "aux 0", "field %d %d" % (minx, miny)]
    count = (maxx - minx) + 2 * (maxy - miny) + 1
    for line in range(count):
        text = ""
        for dx in range(line % 2, min(maxx - minx, line) + 1, 2):
            y = miny + (line - dx) // 2
            if y > maxy:
                continue
            p = (minx + dx, y)
            text = text.ljust(3 * dx)
            text += cells.get(p, ".")
            text += "@" if p == player else items.get(p, " ")
        lines.append(text.rstrip())
    return "\n".join(lines) + "\n"


def set_par(text, par):
    return re.sub(r"^par -?\d+", "par %d" % par, text, count=1, flags=re.M)


# --- the solver's figures -----------------------------------------------------------------

def figures(levtool, path, max_states):
    """The level tool's stats of a drawing (figures.stats), with "solved" set."""
    f = lib.stats(levtool, path, max_states)
    f["solved"] = f["status"] == "solved"
    return f


def rating(f, target):
    """How good a candidate is: its difficulty figure, less a penalty for missing the wanted
    number of moves (short of it weighs three times as much as beyond it)."""
    if not f.get("solved"):
        return None
    n = f["move_count"]
    return lib.difficulty(f) - 3.0 * max(0, target - n) - 1.0 * max(0, n - target - 8)


def theme_needed(levtool, text, theme, max_states, tmp):
    """True when the drawing needs every mechanic of theme and its pickups pull their weight."""
    path = os.path.join(tmp, "needs.txt")
    with open(path, "w") as fh:
        fh.write(text)
    return not lib.needs_problems(levtool, path, theme, max_states)


def parse_mix(text):
    mix = []
    if not text:
        return mix
    for part in text.split(","):
        c, w = part.split("=")
        mix.append((c, float(w)))
    return mix


def place_devices(args, rng, path, tiles):
    """Builds the theme's devices into the walk so that walking it needs them: a trampoline
    or a boat before a water gap on a straight run, ice where the walk turns (with an anti-ice
    pickup earlier on), a lift below a raised floor, a laser aimed at a green island."""
    used = set()
    items = {}
    def d_of(a, b):
        return DIRS.index((b[0] - a[0], b[1] - a[1]))
    def straight(i):
        return (0 < i < len(path) - 2 and d_of(path[i - 1], path[i]) == d_of(path[i], path[i + 1])
                == d_of(path[i + 1], path[i + 2]))
    def free(*idx):
        return all(path[j] not in used for j in idx) and all(0 < j < len(path) - 1 for j in idx)
    order = list(range(1, len(path) - 2))
    for char, count in ((args.gap_device[0] if args.gap_device else "t", args.gaps),):
        rng.shuffle(order)
        for i in order:
            if count and straight(i) and free(i - 1, i, i + 1):
                tiles[path[i]] = char
                tiles[path[i + 1]] = "."
                used.update((path[i - 1], path[i], path[i + 1]))
                count -= 1
    count = args.ice_turns
    rng.shuffle(order)
    for i in order:
        if count and i >= 3 and free(i, i - 2) and d_of(path[i - 1], path[i]) != d_of(path[i], path[i + 1]):
            tiles[path[i]] = "i"
            j = rng.randrange(1, i - 1)
            if path[j] in used:
                continue
            items[path[j]] = "a"
            used.update((path[i], path[j]))
            count -= 1
    count = args.lifts
    rng.shuffle(order)
    for i in order:
        if count and free(i, i + 1):
            tiles[path[i]] = "l"
            tiles[path[i + 1]] = "F"
            used.update((path[i], path[i + 1]))
            count -= 1
    count = args.shots
    rng.shuffle(order)
    for i in order:
        if not count or not free(i):
            continue
        d = d_of(path[i - 1], path[i])
        gap = [(path[i][0] + k * DIRS[d][0], path[i][1] + k * DIRS[d][1]) for k in (1, 2)]
        target = (path[i][0] + 3 * DIRS[d][0], path[i][1] + 3 * DIRS[d][1])
        if any(c in path or tiles.get(c, ".") != "." for c in gap + [target]):
            continue
        tiles[path[i]] = "*"
        tiles[target] = "g"
        used.update((path[i], target))
        for c in gap:
            tiles[c] = "."
        count -= 1
    args._device_items = items
    return used


def walk_candidate(args, rng, n):
    """Tiles along a walk that solves the level: start and end on floor, the mix on the way,
    and with --walls K the last K cells raised green walls behind a floor cell."""
    if args.islands > 1:
        path, devices = island_walk(n, args.islands, rng, args.radius)
    else:
        path, devices = walk(n, rng, args.radius), []
    mix = parse_mix(args.mix)
    chars = [c for c, _ in mix]
    weights = [w for _, w in mix]
    tiles = {c: rng.choices(chars, weights)[0] for c in path}
    tiles[path[0]] = args.start
    tiles[path[-1]] = "f"
    if args.walls:
        k = args.walls
        for c in path[-1 - k:-1]:
            tiles[c] = "G"
        tiles[path[-2 - k]] = "f"
    used = place_devices(args, rng, path, tiles)
    for i in devices:
        tiles[path[i]] = args.gap_device
        used.add(path[i])
    inner = [c for c in path[1:-1] if c not in used]
    rng.shuffle(inner)
    for part in (args.require.split(",") if args.require else []):
        c, m = part.split("=")
        for _ in range(int(m)):
            if inner:
                tiles[inner.pop()] = c
    items = dict(args._device_items)
    for part in (args.items.split(",") if args.items else []):
        c, m = part.split("=")
        for _ in range(int(m)):
            if inner:
                items[inner.pop()] = c
    for c in sorted(args.extra and shape_hexagon(args.radius, rng) or []):
        if c not in tiles and c not in items and rng.random() < args.extra:
            tiles[c] = rng.choice(chars)
    return tiles, items, path[0]


def candidate(args, rng):
    kind, _, size = args.shape.partition(":")
    if kind == "walk":
        return walk_candidate(args, rng, int(size))
    cells = SHAPES[kind](int(size), rng)
    mix = parse_mix(args.mix)
    chars = [c for c, _ in mix]
    weights = [w for _, w in mix]
    tiles = {c: rng.choices(chars, weights)[0] for c in sorted(cells)}
    free = sorted(cells)
    rng.shuffle(free)
    for part in (args.require.split(",") if args.require else []):
        c, n = part.split("=")
        for _ in range(int(n)):
            if free:
                tiles[free.pop()] = c
    items = {}
    for part in (args.items.split(",") if args.items else []):
        c, n = part.split("=")
        for _ in range(int(n)):
            if free:
                items[free.pop()] = c
    player = free.pop() if free else sorted(cells)[0]
    tiles[player] = args.start
    items.pop(player, None)
    return tiles, items, player


def generate(args):
    rng = random.Random(args.seed)
    best = None
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "c.txt")
        for i in range(args.tries):
            tiles, items, player = candidate(args, rng)
            text = draw(tiles, player, 0, items)
            with open(path, "w") as fh:
                fh.write(text)
            f = figures(args.levtool, path, args.max_states)
            r = rating(f, args.target_moves)
            if r is None:
                continue
            if best is not None and r <= best[0]:
                continue
            if not theme_needed(args.levtool, text, args.theme, args.max_states, tmp):
                continue  # the theme's tiles are only decoration here, or a pickup is idle
            best = (r, set_par(text, f["optimum"]), f)
            print("try %d: rating %.1f difficulty %.1f optimum %d moves %s reachable %d dead %d" %
                  (i, r, lib.difficulty(f), f["optimum"], f["moves"], f["reachable_states"], f["dead_end_states"]),
                  file=sys.stderr, flush=True)
    if best is None:
        print("no solvable candidate", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w") as fh:
        fh.write(best[1])
    return 0


def fix_par(levtool, files, max_states):
    status = 0
    for path in files:
        f = figures(levtool, path, max_states)
        if not f.get("solved"):
            print("%s: not solved" % path, file=sys.stderr)
            status = 1
            continue
        with open(path) as fh:
            text = fh.read()
        with open(path, "w") as fh:
            fh.write(set_par(text, f["optimum"]))
        print("%s: par %d moves %s reachable %d dead %d difficulty %.1f" %
              (path, f["optimum"], f["moves"], f["reachable_states"], f["dead_end_states"], lib.difficulty(f)))
    return status


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levtool")
    p.add_argument("out", nargs="?")
    p.add_argument("--par", nargs="+")
    p.add_argument("--shape", default="hexagon:2")
    p.add_argument("--mix", default="g=1")
    p.add_argument("--require", default="")
    p.add_argument("--items", default="")
    p.add_argument("--start", default="f")
    p.add_argument("--walls", type=int, default=0)
    p.add_argument("--gaps", type=int, default=0, help="water gaps crossed by --gap-device")
    p.add_argument("--gap-device", default="t", help="t (trampoline) or o (boat)")
    p.add_argument("--islands", type=int, default=1, help="walk over islands joined by --gap-device")
    p.add_argument("--ice-turns", type=int, default=0)
    p.add_argument("--lifts", type=int, default=0)
    p.add_argument("--shots", type=int, default=0)
    p.add_argument("--theme", default="", help="tile and item characters the solution must need")
    p.add_argument("--radius", type=int, default=3)
    p.add_argument("--extra", type=float, default=0.0)
    p.add_argument("--tries", type=int, default=50)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--target-moves", type=int, default=12)
    p.add_argument("--max-states", type=int, default=200000)
    args = p.parse_args()
    if args.par:
        return fix_par(args.levtool, args.par, args.max_states)
    if not args.out:
        p.error("OUT.txt needed")
    return generate(args)


if __name__ == "__main__":
    sys.exit(main())
