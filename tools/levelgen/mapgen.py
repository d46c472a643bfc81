#!/usr/bin/env python3
"""Places the level markers and gates of the world map in the order of the level plan.

  mapgen.py MAP.txt     rewrites the name lines of MAP.txt, keeping its tiles and player
  mapgen.py --show      prints the layout and what each completion opens

The keyboard cursor reaches columns 3-23, each within its own y range. A level opens when a
neighbouring level is completed, so the layout decides how the map opens. Cells are taken one
by one, sweeping the columns from the first level's cell: each the first free cell (in sweep
order) next to a cell of its region such that

- no completion opens more than two levels (the map opens gradually), in a new game that always
  plays the level that opened first, as the game's map opens them (scan order x, then y);
- the levels of a region touch no level of another region: the only way on is the region's
  gate, which opens once all the levels before it but two are completed.

The planned levels then take the cells in the order that game opens them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plan import PLAN  # noqa: E402

LOW = [17, 16, 15, 14, 13, 13, 13, 13, 13, 13, 12, 11, 11, 13, 12, 11, 8, 8, 7, 6, 7]
HIGH = [20, 20, 19, 19, 19, 19, 18, 21, 20, 20, 19, 19, 18, 18, 17, 16, 16, 16, 15, 15, 14]
DIRS = [(0, -1), (1, -1), (1, 0), (0, 1), (-1, 1), (-1, 0)]

# Levels per region, in plan order; a gate stands before every region but the first. The last
# region holds the late game, the last levels to open.
REGIONS = [20, 30, 30, 20]
FIRST_CELL = (4, 20)  # where the map cursor starts
MAX_OPENED = 2


def region_sizes():
    return list(REGIONS)


def in_table(c):
    x, y = c
    return 3 <= x <= 23 and LOW[x - 3] <= y <= HIGH[x - 3]


def neighbours(c):
    return [(c[0] + dx, c[1] + dy) for dx, dy in DIRS]


def sweep():
    """Every cursor cell, column by column from the first level's column, down and up in turn."""
    cells = []
    for x in range(3, 24):
        column = [(x, y) for y in range(LOW[x - 3], HIGH[x - 3] + 1)]
        cells += column[::-1] if x % 2 == 0 else column
    return cells


def walk(levels, gates):
    """Plays a new game on the layout as the game's map does: the first level is open; after
    each completion the map is scanned (x, then y) and every newly opened level joins the queue;
    the level that opened first is completed next. A gate opens next to a completed level once
    its number of levels is completed, and opens its own neighbours.
    levels: set of cells; gates: {cell: number}. Returns (completion order, levels opened by
    each completion)."""
    done, queued, queue, opened, gate_open = set(), {FIRST_CELL}, [FIRST_CELL], [], set()
    while len(done) < len(queue):
        c = queue[len(done)]
        done.add(c)
        for g, number in gates.items():
            if g not in gate_open and len(done) >= number and any(n in done for n in neighbours(g)):
                gate_open.add(g)
        new = [n for n in sorted(levels)
               if n not in queued and any(m in done or m in gate_open for m in neighbours(n))]
        queue += new
        queued.update(new)
        opened.append(len(new))
    return queue, opened


def layout():
    """Cells for every planned level and the gates: ({cell: name}, completion order, opened)."""
    order = sweep()
    levels, gates = {FIRST_CELL}, {}
    region_of = {FIRST_CELL: 0}

    def touches(c, region):
        return any(region_of.get(n, region) != region for n in neighbours(c) if n in levels) or \
            any(n in gates and gates_region[n] != region for n in neighbours(c))

    gates_region = {}
    total = 0
    for region, count in enumerate(REGIONS):
        start = 1 if region == 0 else 0
        if region > 0:
            # The gate stands next to a level of the region before and opens once all but the
            # last two levels before it are completed.
            number = total - 2
            for g in order:
                if g in levels or g in gates or any(n in levels and region_of[n] != region - 1 for n in neighbours(g)):
                    continue
                if not any(n in levels for n in neighbours(g)):
                    continue
                room = [c for c in neighbours(g) if in_table(c) and c not in levels and c not in gates and
                        not any(m in levels for m in neighbours(c))]
                if room:
                    gates[g] = number
                    gates_region[g] = region
                    break
            else:
                raise SystemExit("no room for the gate of region %d" % region)
        for _ in range(count - start):
            for c in order:
                if c in levels or c in gates or touches(c, region):
                    continue
                near = [n for n in neighbours(c) if (n in levels and region_of[n] == region) or
                        (n in gates and gates_region[n] == region)]
                if not near:
                    continue
                levels.add(c)
                region_of[c] = region
                queue, opened = walk(levels, gates)
                if len(queue) == len(levels) and max(opened) <= MAX_OPENED:
                    break
                levels.discard(c)
                del region_of[c]
            else:
                raise SystemExit("no room for level %d in region %d" % (total + _ + start + 1, region))
        total += count
    queue, opened = walk(levels, gates)
    regions = [region_of[c] for c in queue]
    assert regions == sorted(regions), "regions open out of order"
    assert len(queue) == len(PLAN), len(queue)
    names = {c: "Levels\\" + PLAN[i][0] for i, c in enumerate(queue)}
    for g, number in gates.items():
        names[g] = "_%d" % number
    return names, queue, opened, gates


def show():
    names, queue, opened, gates = layout()
    index = {c: i for i, c in enumerate(queue)}
    for y in range(5, 23):
        row = ""
        for x in range(3, 24):
            c = (x, y)
            row += ("%3d " % (index[c] + 1)) if c in index else (" G  " if c in gates else ("  . " if in_table(c) else "    "))
        print(row)
    print("most levels opened by one completion:", max(opened), "gates:", gates)


def main():
    if sys.argv[1] == "--show":
        show()
        return 0
    path = sys.argv[1]
    with open(path) as fh:
        lines = fh.read().split("\n")
    head = [l for l in lines[:lines.index(next(l for l in lines if l.startswith("field")))]
            if not l.startswith("name ")]
    body = lines[len(head) + sum(1 for l in lines if l.startswith("name ")):]
    names = layout()[0]
    out = head + ["name %d %d %s" % (x, y, names[(x, y)]) for (x, y) in sorted(names)] + body
    with open(path, "w") as fh:
        fh.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
