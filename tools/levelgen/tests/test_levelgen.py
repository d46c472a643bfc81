"""Tests of the level scripts: the difficulty figure, the needs check against the real level
tool, the plan's themes and the world map layout. LEVTOOL names the built level tool."""
import math
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import figures  # noqa: E402
import levelgen  # noqa: E402
import mapgen  # noqa: E402
import mutate  # noqa: E402
import plan  # noqa: E402
import readme  # noqa: E402

LEVTOOL = os.environ.get("LEVTOOL", "")


def stats_dict(**over):
    f = {"status": "solved", "move_count": 20, "forced_moves": 0, "trap_moves": 0,
         "reachable_states": 1000, "dead_end_states": 500}
    f.update(over)
    return f


class DifficultyFigure(unittest.TestCase):
    # The formula's cases are tested where it lives (tests/solver/level_proof_test.cpp); here the
    # scripts read the figure the tool prints, which agrees with the formula over its figures.
    @unittest.skipUnless(LEVTOOL, "needs LEVTOOL")
    def test_read_from_the_tool(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            with open(path, "w") as fh:
                fh.write("par 0\naux 0\nfield 10 10\nf@    t\n   g\n      g\n         f\n")
            f = figures.stats(LEVTOOL, path)
        self.assertEqual(f["status"], "solved")
        moves = f["move_count"]
        dead = f["dead_end_states"] / f["reachable_states"]
        by_hand = ((moves - f["forced_moves"]) * (0.5 + dead) * (1 + f["trap_moves"] / (2.0 * moves))
                   + math.log10(f["reachable_states"]))
        self.assertGreater(moves, 0)
        self.assertAlmostEqual(figures.difficulty(f), round(by_hand, 1), places=6)

    def test_unsolved(self):
        self.assertIsNone(figures.difficulty(stats_dict(status="unsolvable")))
        self.assertIsNone(figures.difficulty(stats_dict(status="state-limit")))

    def test_median(self):
        self.assertEqual(figures.median([3, 1, 2]), 2)
        self.assertEqual(figures.median([4, 1, 2, 3]), 2.5)
        self.assertIsNone(figures.median([]))


class Drawings(unittest.TestCase):
    def test_drawing_chars_reads_tiles_and_items_by_column(self):
        text = "par 0\naux 0\nfield 5 5\nf@ tj ga\n   *  . \n"
        tiles, items = figures.drawing_chars(text)
        self.assertEqual(tiles, {"f", "t", "g", "*"})
        self.assertEqual(items, {"j", "a"})

    def test_every_planned_theme_names_known_mechanics(self):
        for path, theme, _ in plan.PLAN:
            for c in plan.needs(theme):
                self.assertTrue(c in figures.TILE_NAMES or c in figures.ITEM_NAMES, (path, c))
        self.assertEqual(plan.needs("lasers, ice, jumps"), "*ij")
        self.assertEqual(plan.needs("green"), "")


@unittest.skipUnless(LEVTOOL, "LEVTOOL is not set")
class NeedsCheck(unittest.TestCase):
    """The check of make test, run on small drawings through the real level tool."""

    def problems(self, cells, needs, items=None, player=(10, 10)):
        text = levelgen.draw(cells, player, 0, items)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            with open(path, "w") as fh:
                fh.write(text)
            return figures.needs_problems(LEVTOOL, path, needs)

    def test_a_trampoline_over_water_is_needed(self):
        # floor, trampoline, water, green, floor in a row: only the bounce crosses the water.
        cells = {(10, 10): "f", (11, 10): "t", (13, 10): "g", (14, 10): "f"}
        self.assertEqual(self.problems(cells, "t"), [])

    def test_a_trampoline_beside_the_way_is_decoration(self):
        cells = {(10, 10): "f", (11, 10): "g", (12, 10): "f", (10, 11): "t"}
        found = self.problems(cells, "t")
        self.assertTrue(any("never lands on Trampoline" in p for p in found), found)
        self.assertTrue(any("still won" in p for p in found), found)

    def test_an_idle_pickup_fails_even_when_not_in_the_theme(self):
        cells = {(10, 10): "f", (11, 10): "g", (12, 10): "f"}
        found = self.problems(cells, "", items={(12, 10): "j"})
        self.assertTrue(any("without JumpPickup" in p for p in found), found)

    def test_a_needed_jump(self):
        # Stepping onto the laser (and its pickup) shoots the green down-right across the water;
        # only the jump in place there fires up the column at the other green.
        cells = {(10, 10): "f", (11, 10): "*", (11, 8): "g", (13, 10): "g"}
        self.assertEqual(self.problems(cells, "*j", items={(11, 10): "j"}), [])

    def test_missing_mechanic_and_unsolvable_level(self):
        cells = {(10, 10): "f", (11, 10): "g", (12, 10): "f"}
        self.assertEqual(self.problems(cells, "s"), ["holds no Spinner"])
        stuck = {(10, 10): "f", (11, 10): "g", (12, 10): "g"}
        self.assertEqual(self.problems(stuck, ""), ["not solved (unsolvable)"])

    def test_stats_json_has_every_figure(self):
        cells = {(10, 10): "f", (11, 10): "g", (12, 10): "g", (13, 10): "f"}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            with open(path, "w") as fh:
                fh.write(levelgen.draw(cells, (10, 10), 0))
            f = figures.stats(LEVTOOL, path)
        self.assertEqual((f["status"], f["optimum"], f["moves"], f["landed"]), ("solved", 3, "222", "fg"))
        self.assertEqual((f["reachable_states"], f["dead_end_states"]), (5, 1))
        self.assertEqual((f["forced_moves"], f["trap_moves"]), (2, 1))
        self.assertIsNotNone(figures.difficulty(f))

    def test_a_damaged_drawing_raises(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            with open(path, "w") as fh:
                fh.write("par x\n")
            with self.assertRaises(RuntimeError):
                figures.stats(LEVTOOL, path)


class LocalSearch(unittest.TestCase):
    """The drawing model of mutate.py and its random changes."""

    def test_parse_and_text_keep_every_cell_item_and_the_start(self):
        cells = {(10, 10): "f", (11, 10): "t", (13, 10): "g", (14, 9): "*", (12, 11): "i"}
        level = mutate.Level.parse(levelgen.draw(cells, (10, 10), 0, {(13, 10): "j"}))
        self.assertEqual((level.tiles, level.items, level.player), (cells, {(13, 10): "j"}, (10, 10)))
        again = mutate.Level.parse(level.text(7))
        self.assertEqual((again.tiles, again.items, again.player), (cells, {(13, 10): "j"}, (10, 10)))
        self.assertTrue(level.text(7).startswith("par 7\n"))

    def test_a_start_on_a_pickup_is_kept_in_the_player_line(self):
        text = "par 3\naux 0\nplayer 10 10\nfield 10 10\nfa\n   g\n"
        level = mutate.Level.parse(text)
        self.assertEqual((level.player, level.items), ((10, 10), {(10, 10): "a"}))
        again = mutate.Level.parse(level.text(3))
        self.assertEqual((again.player, again.items, again.tiles), (level.player, level.items, level.tiles))

    def test_changes_keep_the_start_on_land_and_the_level_on_one_screen(self):
        import random
        rng = random.Random(5)
        level = mutate.Level({}, {(10 + k, 10): "g" for k in range(8)}, {(12, 10): "a"}, (10, 10))
        level.tiles[(10, 10)] = "f"
        for _ in range(400):
            level = mutate.mutate(level, rng, ["f", "g", "i", "."]) or level
            self.assertIn(level.player, level.tiles)
            self.assertTrue(level.fits())
            self.assertEqual(len(level.items), 1)
            self.assertTrue(set(level.items) <= set(level.tiles))
        wide = mutate.Level({}, {(k, 10): "f" for k in range(mutate.MAX_COLUMNS + 1)}, {}, (0, 10))
        self.assertFalse(wide.fits())

    @unittest.skipUnless(LEVTOOL, "LEVTOOL is not set")
    def test_the_search_mends_an_idle_trampoline(self):
        # The trampoline stands beside the way; the search must make it needed.
        cells = {(10, 10): "f", (11, 10): "g", (12, 10): "f", (10, 11): "t", (11, 11): "g"}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            with open(path, "w") as fh:
                fh.write(levelgen.draw(cells, (10, 10), 0))
            with open(os.devnull, "w") as quiet:
                status = mutate.improve(LEVTOOL, path, "t", 300, 3, 0, 1000, 10000, "", True, log=quiet)
            self.assertEqual(status, 0)
            self.assertEqual(figures.needs_problems(LEVTOOL, path, "t"), [])
            with open(path) as fh:
                par = int(fh.readline().split()[1])
            self.assertEqual(par, figures.solve(LEVTOOL, path)["optimum"])

    @unittest.skipUnless(LEVTOOL, "LEVTOOL is not set")
    def test_a_stopped_search_keeps_its_best_drawing(self):
        class Stopped(Exception):
            pass

        class StopAtFirstImprovement:
            def write(self, text):
                if text.startswith("step"):
                    raise Stopped()

            def flush(self):
                pass

        # A straight walk that the search can only lengthen: its first kept change is in the file.
        cells = {(10, 10): "f", (10, 11): "g", (10, 12): "g", (10, 13): "f"}
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.txt")
            first = levelgen.draw(cells, (10, 10), 3)
            with open(path, "w") as fh:
                fh.write(first)
            with self.assertRaises(Stopped):
                mutate.improve(LEVTOOL, path, "", 300, 3, 12, 1000, 10000, "", False, log=StopAtFirstImprovement())
            with open(path) as fh:
                kept = fh.read()
            self.assertNotEqual(kept, first)
            self.assertEqual(int(kept.split()[1]), figures.solve(LEVTOOL, path)["optimum"])


class WorldMapLayout(unittest.TestCase):
    def test_the_map_opens_gradually_and_region_by_region(self):
        names, queue, opened, gates = mapgen.layout()
        self.assertEqual(len(queue), len(plan.PLAN))
        self.assertEqual(queue[0], mapgen.FIRST_CELL)
        self.assertLessEqual(max(opened), mapgen.MAX_OPENED)
        self.assertEqual(len(gates), len(mapgen.REGIONS) - 1)
        for cell in names:
            self.assertTrue(mapgen.in_table(cell), cell)
        # The plan's levels take the cells in the order a new game opens them.
        for i, cell in enumerate(queue):
            self.assertEqual(names[cell], "Levels\\" + plan.PLAN[i][0])

    def test_walk_counts_what_each_completion_opens(self):
        a, b, c = mapgen.FIRST_CELL, (4, 19), (5, 18)
        queue, opened = mapgen.walk({a, b, c}, {})
        self.assertEqual(queue, [a, b, c])
        self.assertEqual(opened, [1, 1, 0])
        # A gate needs its count of completions: with _2 next to b, c opens only after b.
        queue, opened = mapgen.walk({a, b, (6, 18)}, {(5, 18): 2})
        self.assertEqual(queue, [a, b, (6, 18)])


class ReadmeFigures(unittest.TestCase):
    def test_the_late_game_is_the_last_twenty_to_open(self):
        # 80 short levels, then 20 whose moves are 21..40: only the last 20 count.
        rows = [stats_dict(move_count=5)] * 80 + [stats_dict(move_count=21 + k, dead_end_states=900)
                                                  for k in range(20)]
        late = readme.late_game(rows)
        self.assertEqual(late["median_moves"], 30.5)
        self.assertEqual(late["forty_or_more"], 1)
        self.assertAlmostEqual(late["median_dead_share"], 0.9)

    def test_blocks_follow_the_map_regions(self):
        self.assertEqual(readme.blocks(100), [(0, 19), (20, 49), (50, 79), (80, 99)])


if __name__ == "__main__":
    unittest.main()
