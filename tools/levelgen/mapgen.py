#!/usr/bin/env python3
"""Places the level markers and gates of the world map in the order of the level plan.

  mapgen.py MAP.txt     rewrites the name lines of MAP.txt, keeping its tiles and player

The keyboard cursor reaches columns 3-23, each within its own y range. The map is cut into
regions of whole columns; an empty column with one gate separates two regions, so the levels
beyond a gate can only open through it. Inside a region, levels take the cells in order of their
distance from the region's entrance (the first level, or the cell beyond the gate), so each level
touches an earlier one and completing the plan in order opens every level.
"""
import os
import sys
from collections import deque

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plan import PLAN  # noqa: E402

LOW = [17, 16, 15, 14, 13, 13, 13, 13, 13, 13, 12, 11, 11, 13, 12, 11, 8, 8, 7, 6, 7]
HIGH = [20, 20, 19, 19, 19, 19, 18, 21, 20, 20, 19, 19, 18, 18, 17, 16, 16, 16, 15, 15, 14]
DIRS = [(0, -1), (1, -1), (1, 0), (0, 1), (-1, 1), (-1, 0)]

# (first column, last column, number of levels, gate before the region as (name, cell)).
REGIONS = [
    (3, 6, 20, None),
    (8, 12, 35, ("_10", (7, 16))),
    (14, 18, 30, ("_30", (13, 15))),
    (20, 23, 15, ("_60", (19, 12))),
]
FIRST_CELL = (4, 20)  # where the map cursor starts


def in_table(c):
    x, y = c
    return 3 <= x <= 23 and LOW[x - 3] <= y <= HIGH[x - 3]


def region_cells(first, last, entrance):
    cells = {(x, y) for x in range(first, last + 1) for y in range(LOW[x - 3], HIGH[x - 3] + 1)}
    order, seen, queue = [], {entrance}, deque([entrance])
    while queue:
        c = queue.popleft()
        order.append(c)
        for dx, dy in DIRS:
            n = (c[0] + dx, c[1] + dy)
            if n in cells and n not in seen:
                seen.add(n)
                queue.append(n)
    return order


def layout():
    names = {}
    index = 0
    for first, last, count, gate in REGIONS:
        if gate is None:
            entrance = FIRST_CELL
        else:
            name, cell = gate
            assert in_table(cell)
            names[cell] = name
            entrance = (cell[0] + 1, cell[1])
        cells = region_cells(first, last, entrance)
        assert len(cells) >= count, (first, last, len(cells))
        for c in cells[:count]:
            names[c] = "Levels\\" + PLAN[index][0]
            index += 1
    assert index == len(PLAN), index
    return names


def main():
    path = sys.argv[1]
    with open(path) as fh:
        lines = fh.read().split("\n")
    head = [l for l in lines[:lines.index(next(l for l in lines if l.startswith("field")))]
            if not l.startswith("name ")]
    body = lines[len(head) + sum(1 for l in lines if l.startswith("name ")):]
    names = layout()
    out = head + ["name %d %d %s" % (x, y, names[(x, y)]) for (x, y) in sorted(names)] + body
    with open(path, "w") as fh:
        fh.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
