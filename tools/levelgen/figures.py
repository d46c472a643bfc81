"""The level tool's figures, read from its JSON output, and the difficulty figure made from them.

Every script here asks `levtool stats --format=json` or `levtool solve --format=json` and never
parses the tool's human text.
"""
import json
import subprocess

# Drawing characters of the tiles and pickups a level can be built around.
TILE_NAMES = {
    "f": "Floor", "g": "Green", "G": "GreenWall", "t": "Trampoline", "s": "Spinner",
    "F": "RaisedFloor", "b": "Blue", "B": "BlueWall", "*": "Laser", "i": "Ice", "h": "ToughBlue",
    "c": "Builder", "n": "Inverter", "o": "Boat", "l": "LiftDown", "L": "LiftUp",
}
ITEM_NAMES = {"a": "AntiIce", "j": "JumpPickup"}
PICKUPS = "aj"

# The tiles that count as one mechanic: a lift is a lift whichever way up it stands.
SAME_MECHANIC = {"l": "lL", "L": "lL", "b": "bB", "h": "h", "G": "G"}


def run_levtool(levtool, command, path, max_states=None, without=""):
    """Runs `levtool COMMAND PATH --format=json` and returns the parsed object. A tool that
    prints no JSON (an unreadable level) raises RuntimeError with its message."""
    args = [levtool, command, path, "--format=json"]
    if max_states is not None:
        args += ["--max-states", str(max_states)]
    if without:
        args += ["--without", without]
    proc = subprocess.run(args, capture_output=True, text=True)
    try:
        return json.loads(proc.stdout)
    except ValueError:
        raise RuntimeError("%s %s: %s" % (command, path, proc.stderr.strip() or "no output"))


def stats(levtool, path, max_states=None, without=""):
    return run_levtool(levtool, "stats", path, max_states, without)


def solve(levtool, path, max_states=None, without=""):
    return run_levtool(levtool, "solve", path, max_states, without)


def dead_share(f):
    return f["dead_end_states"] / max(1, f["reachable_states"])


def difficulty(f):
    """The difficulty figure of a level's stats, as the level tool computes it (one decimal;
    its formula is DifficultyFigure in src/solver/level_stats.h, shared with the game's
    editor). None when the level is unsolved."""
    if f.get("status") != "solved":
        return None
    return f["difficulty"]


def median(values):
    values = sorted(values)
    n = len(values)
    if n == 0:
        return None
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2.0


def drawing_chars(text):
    """The tile characters and the pickup characters a level drawing holds, as two sets."""
    lines = text.split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("field")) + 1
    tiles, items = set(), set()
    for line in lines[start:]:
        for col, ch in enumerate(line):
            if col % 3 == 0 and ch in TILE_NAMES:
                tiles.add(ch)
            elif col % 3 == 1 and ch in ITEM_NAMES:
                items.add(ch)
    return tiles, items


def needs_problems(levtool, path, needs, max_states=None, base=None, stop_after=None):
    """What a level fails of its needs, as a list of messages (empty when it passes).

    needs: drawing characters. A tile character means: the optimal solution lands on such a
    tile, and the level with those tiles turned into floor has another optimum or none. Every
    pickup the drawing holds (needed or not) must pull its weight: without that kind of pickup
    the level is unsolvable or its optimum is higher. base: the level's own solve or stats
    figures when the caller has them already. stop_after: return as soon as more than this many
    problems are found (a search that only wants to know whether a level beats another).
    """
    with open(path) as fh:
        tiles, items = drawing_chars(fh.read())
    if base is None:
        base = solve(levtool, path, max_states)
    if base["status"] != "solved":
        return ["not solved (%s)" % base["status"]]
    problems = []

    class Enough(Exception):
        pass

    def found(message):
        problems.append(message)
        if stop_after is not None and len(problems) > stop_after:
            raise Enough()

    try:
        check_needs(levtool, path, needs, max_states, base, tiles, items, found)
    except Enough:
        pass
    return problems


def check_needs(levtool, path, needs, max_states, base, tiles, items, found):
    """needs_problems' checks, cheapest first; found(message) is called for each problem."""
    for c in needs:
        same = SAME_MECHANIC.get(c, c)
        if c in PICKUPS and c not in items:
            found("holds no %s" % ITEM_NAMES[c])
        elif c not in PICKUPS and not any(t in tiles for t in same):
            found("holds no %s" % TILE_NAMES[c])
        elif c not in PICKUPS and not any(t in base["landed"] for t in same):
            found("the optimal solution %s never lands on %s" % (base["moves"], TILE_NAMES[c]))
    for c in needs:
        if c in PICKUPS:
            continue
        same = SAME_MECHANIC.get(c, c)
        if not any(t in tiles for t in same):
            continue
        variant = solve(levtool, path, max_states, without="".join(t for t in same if t in tiles))
        if variant["status"] == "state-limit":
            found("with %s as floor: state limit" % TILE_NAMES[c])
        elif variant["status"] == "solved" and variant["optimum"] == base["optimum"]:
            found("with %s as floor it is still won with %d (%s)" %
                  (TILE_NAMES[c], base["optimum"], variant["moves"]))
    for c in sorted(items):
        variant = solve(levtool, path, max_states, without=c)
        if variant["status"] == "state-limit":
            found("without %s: state limit" % ITEM_NAMES[c])
        elif variant["status"] == "solved" and variant["optimum"] <= base["optimum"]:
            found("without %s it is still won with %d (%s)" %
                  (ITEM_NAMES[c], variant["optimum"], variant["moves"]))
