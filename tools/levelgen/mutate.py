#!/usr/bin/env python3
"""Improves an existing level drawing by local search: small random changes (a tile changed, a
cell added or flooded, a pickup or the start moved) are kept when the level then fails fewer of
its needs (figures.needs_problems) or, failing none, rates at least as high; the best drawing is
written back with par set to its optimum after every improvement (stopping the search loses
nothing found).

  mutate.py LEVTOOL FILE.txt --needs CHARS [--steps N] [--seed S] [--min-moves M]
            [--max-moves M] [--max-states N] [--tiles CHARS] [--max-difficulty D] [--stop-when-clean]

The rating is the difficulty figure (at most --max-difficulty) less three points per move outside [--min-moves,
--max-moves] and twenty per failed need, so a gentle level can be mended without growing hard
(--max-moves) and a late one pushed long (--min-moves). The level stays on one screen: at most
12 columns wide and 21 half-rows high, the size of the game's 640x480 view.
"""
import argparse
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402
import levelgen  # noqa: E402

# The view shows about 13 columns of 46 pixels and 26 half-rows of 18 pixels; keep a margin.
MAX_COLUMNS = 12
MAX_HALF_ROWS = 21
PROBLEM_WEIGHT = 20.0
MOVE_WEIGHT = 3.0


class Level:
    """A drawing as cells: tiles {(x, y): char}, items {(x, y): char}, the player's cell and the
    header lines other than par (kept as they are)."""

    def __init__(self, head, tiles, items, player):
        self.head, self.tiles, self.items, self.player = head, tiles, items, player

    @staticmethod
    def parse(text):
        lines = text.split("\n")
        start = next(i for i, l in enumerate(lines) if l.startswith("field"))
        fx, fy = (int(v) for v in lines[start].split()[1:3])
        head = [l for l in lines[:start] if not l.startswith("par ")]
        tiles, items, player = {}, {}, None
        for row, line in enumerate(lines[start + 1:]):
            for col in range(0, len(line), 3):
                d = col // 3
                if (row - d) % 2:
                    continue
                p = (fx + d, fy + (row - d) // 2)
                tile, item = line[col], (line[col + 1] if col + 1 < len(line) else " ")
                if tile not in ". ":
                    tiles[p] = tile
                if item == "@":
                    player = p
                elif item in figures.ITEM_NAMES:
                    items[p] = item
        for l in head:
            if l.startswith("player "):
                player = tuple(int(v) for v in l.split()[1:3])
        head = [l for l in head if not l.startswith("player ")]
        return Level(head, tiles, items, player)

    def text(self, par):
        body = levelgen.draw(self.tiles, self.player, par, self.items).split("\n")
        out = [body[0]] + [l for l in self.head if not l.startswith("aux")] + body[1:]
        if self.player in self.items:
            out.insert(1, "player %d %d" % self.player)
            # levelgen.draw marks the player's cell with @; the item stays there.
            field = next(i for i, l in enumerate(out) if l.startswith("field"))
            fx, fy = (int(v) for v in out[field].split()[1:3])
            dx, dy = self.player[0] - fx, self.player[1] - fy
            row, col = 2 * dy + dx, 3 * dx + 1
            line = out[field + 1 + row]
            out[field + 1 + row] = line[:col] + self.items[self.player] + line[col + 1:]
        return "\n".join(out)

    def copy(self):
        return Level(list(self.head), dict(self.tiles), dict(self.items), self.player)

    def fits(self):
        cells = list(self.tiles) + [self.player]
        xs = [p[0] for p in cells]
        rows = [p[0] + 2 * p[1] for p in cells]
        return max(xs) - min(xs) < MAX_COLUMNS and max(rows) - min(rows) < MAX_HALF_ROWS


def neighbours(p):
    return [levelgen.step(p, d) for d in range(6)]


def mutate(level, rng, alphabet):
    """One random local change, or None when the drawn change does not apply."""
    out = level.copy()
    kind = rng.random()
    land = sorted(p for p in out.tiles if p != out.player)
    if kind < 0.55 and land:
        p = rng.choice(land)
        tile = rng.choice(alphabet)
        if tile != ".":
            out.tiles[p] = tile
        elif p in out.items:
            return None  # a pickup is moved, never drowned
        else:
            del out.tiles[p]
    elif kind < 0.75:
        shore = sorted({n for p in out.tiles for n in neighbours(p)} - set(out.tiles))
        if not shore:
            return None
        out.tiles[rng.choice(shore)] = rng.choice([c for c in alphabet if c != "."])
    elif kind < 0.9 and out.items:
        p = rng.choice(sorted(out.items))
        free = [q for q in land if q not in out.items]
        if not free:
            return None
        out.items[rng.choice(free)] = out.items.pop(p)
    else:
        free = [q for q in land if q not in out.items and out.tiles[q] in "fg"]
        if not free:
            return None
        out.player = rng.choice(free)
        out.tiles[out.player] = "f"
    if not out.fits():
        return None
    return out


class Rater:
    """Rates drawings with the level tool; keeps its scratch file in a temporary directory."""

    def __init__(self, levtool, needs, min_moves, max_moves, max_states, max_difficulty=None):
        self.levtool, self.needs, self.max_difficulty = levtool, needs, max_difficulty
        self.min_moves, self.max_moves, self.max_states = min_moves, max_moves, max_states
        self.tmp = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.tmp.name, "candidate.txt")

    def close(self):
        self.tmp.cleanup()

    def base(self, f):
        """The rating without the needs: None when the level is not solved."""
        d = figures.difficulty(f)
        if d is None:
            return None
        if self.max_difficulty is not None:
            d = min(d, self.max_difficulty)
        n = f["move_count"]
        return d - MOVE_WEIGHT * max(0, self.min_moves - n) - MOVE_WEIGHT * max(0, n - self.max_moves)

    def rate(self, level, skip_needs_below=None):
        """(rating, problems, stats) of a level; rating None when unsolved. When the rating
        before the needs is below skip_needs_below the needs are not checked (problems None)."""
        with open(self.path, "w") as fh:
            fh.write(level.text(0))
        f = figures.stats(self.levtool, self.path, self.max_states)
        r = self.base(f)
        if r is None:
            return None, None, f
        if skip_needs_below is not None and r < skip_needs_below:
            return r, None, f
        # Only as many failed needs as keep the rating above skip_needs_below matter.
        allowed = None if skip_needs_below is None else int((r - skip_needs_below) // PROBLEM_WEIGHT)
        problems = figures.needs_problems(self.levtool, self.path, self.needs, self.max_states, base=f,
                                          stop_after=allowed)
        return r - PROBLEM_WEIGHT * len(problems), problems, f


def improve(levtool, path, needs, steps, seed, min_moves, max_moves, max_states, tiles, stop_when_clean,
            max_difficulty=None, log=sys.stderr):
    with open(path) as fh:
        level = Level.parse(fh.read())
    rater = Rater(levtool, needs, min_moves, max_moves, max_states, max_difficulty)
    alphabet = sorted(set(level.tiles.values()) | set(c for c in needs if c in figures.TILE_NAMES) | set(tiles)
                      | {"f", "g", "."})
    rng = random.Random(seed)
    best, (rating, problems, f) = level, rater.rate(level)
    if rating is None:
        rating = -1e9
    print("start: rating %.1f problems %s" % (rating, problems), file=log, flush=True)
    for i in range(steps):
        if stop_when_clean and problems == [] and i > 0:
            break
        candidate = best
        for _ in range(rng.choice((1, 1, 2, 3))):
            candidate = mutate(candidate, rng, alphabet) or candidate
        if candidate is best:
            continue
        # A candidate rated below the best even with no failed need cannot win.
        r, p, g = rater.rate(candidate, skip_needs_below=rating)
        if r is None or p is None or r < rating:
            continue
        best, rating, problems, f = candidate, r, p, g
        # The best so far is kept in the file, so a long search can be stopped at any time.
        with open(path, "w") as fh:
            fh.write(best.text(f["optimum"]))
        print("step %d: rating %.1f difficulty %.1f moves %d reachable %d dead %.0f%% problems %d" %
              (i, r, figures.difficulty(g), g["move_count"], g["reachable_states"], 100 * figures.dead_share(g),
               len(p)), file=log, flush=True)
    rater.close()
    if f.get("status") != "solved":
        return 1
    with open(path, "w") as fh:
        fh.write(best.text(f["optimum"]))
    return 0 if problems == [] else 1


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levtool")
    p.add_argument("file")
    p.add_argument("--needs", default="", help="tile and pickup characters the level must need")
    p.add_argument("--tiles", default="", help="further tile characters the search may place")
    p.add_argument("--steps", type=int, default=200)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--min-moves", type=int, default=0)
    p.add_argument("--max-moves", type=int, default=1000)
    p.add_argument("--max-states", type=int, default=300000)
    p.add_argument("--max-difficulty", type=float, help="rate no level above this figure (keeps a gentle one gentle)")
    p.add_argument("--stop-when-clean", action="store_true", help="stop once no need fails")
    args = p.parse_args()
    return improve(args.levtool, args.file, args.needs, args.steps, args.seed, args.min_moves, args.max_moves,
                   args.max_states, args.tiles, args.stop_when_clean, args.max_difficulty)


if __name__ == "__main__":
    sys.exit(main())
