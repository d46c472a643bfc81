#!/usr/bin/env python3
"""The level plan: the 100 levels in the order the world map opens them (the difficulty ramp),
each with its theme and, for generated ones, the candidate recipe the generator starts from.

  plan.py LEVTOOL LEVELDIR [NAME...]   generates the listed (default: every missing) level
  plan.py --list                        prints the ramp

Hand-made levels ("hand") are drawn directly under LEVELDIR and only get their par checked.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# (path below Levels\, theme, recipe). A recipe is a dict of levelgen.py options, or "hand".
PLAN = [
    # Breaking green tiles.
    ("0_green\\triangular.lev", "green", "hand"),
    ("0_green\\there and back.lev", "green", dict(shape="road:5", mix="g=3,f=1", target=10)),
    ("0_green\\hive.lev", "green", dict(shape="walk:10", radius=2, mix="g=5,f=1", target=10)),
    ("0_green\\asymmetrix.lev", "green", dict(shape="walk:14", mix="g=6,f=1", target=13)),
    # Trampolines.
    ("1_trampoline\\test_trampoline.lev", "trampoline", "hand"),
    ("1_trampoline\\01.lev", "trampoline", dict(shape="walk:11", mix="g=4,f=1", require="t=1", target=8)),
    ("1_trampoline\\Bridges.lev", "trampoline", dict(shape="road:6", mix="g=4,f=1,.=1", require="t=2", target=12)),
    ("1_trampoline\\01_b.lev", "trampoline", dict(shape="walk:13", mix="g=4,f=1", require="t=2", target=10)),
    ("1_trampoline\\arrow.lev", "trampoline", dict(shape="walk:12", mix="g=4,f=1", require="t=2", target=12)),
    ("1_trampoline\\archipeligo.lev", "trampoline", dict(shape="walk:16", mix="g=4,f=1", require="t=3", target=14)),
    ("1_trampoline\\explorer.lev", "trampoline", dict(shape="walk:16", mix="g=5,f=1,.=1", require="t=3", target=16)),
    # Green walls.
    ("2_greendoor\\test_green_gate.lev", "green walls", "hand"),
    ("2_greendoor\\Mountain.lev", "green walls", dict(shape="hexagon:2", mix="g=3,G=2,f=1", target=12)),
    ("2_greendoor\\more mountain.lev", "green walls", dict(shape="walk:15", walls=4, mix="g=4,f=1", target=16)),
    ("2_greendoor\\Loopy.lev", "green walls", dict(shape="walk:15", walls=3, mix="g=4,f=1", target=16)),
    ("2_greendoor\\winding order.lev", "green walls", dict(shape="walk:16", walls=3, mix="g=3,f=1", islands=2, radius=4, target=18)),
    # Blue and tough tiles.
    ("3_2hitfloor\\test_2hit_floor.lev", "blue tiles", "hand"),
    ("3_2hitfloor\\collapse2.lev", "tough tiles", "hand"),
    ("3_2hitfloor\\Stripey.lev", "blue tiles", dict(shape="hexagon:2", mix="g=2,b=2,f=1", target=14)),
    ("3_2hitfloor\\Turtle.lev", "tough tiles", dict(shape="walk:14", mix="g=3,b=1,h=1,f=1", target=16)),
    ("3_2hitfloor\\Island.lev", "blue tiles", dict(shape="walk:16", mix="g=3,b=2,f=1", islands=2, radius=4, target=16)),
    ("3_2hitfloor\\more stripes.lev", "blue tiles", dict(shape="walk:16", mix="g=2,b=2,f=1", target=16)),
    # Lasers.
    ("4_gun\\Test_gun.lev", "lasers", "hand"),
    ("4_gun\\eagerness.lev", "lasers", dict(shape="walk:12", mix="g=5,f=1", require="*=1", target=10)),
    ("4_gun\\Sniper.lev", "lasers", dict(shape="walk:14", mix="g=4,f=1", require="*=1", target=12)),
    ("4_gun\\gun platform.lev", "lasers", dict(shape="walk:15", mix="g=4,f=1,F=1", require="*=1", target=12)),
    ("4_gun\\trigger happy.lev", "lasers", dict(shape="walk:16", mix="g=4,f=1", require="*=2", target=14)),
    ("4_gun\\Nucleus.lev", "lasers", dict(shape="walk:12", mix="g=4,b=1,f=1", shots=1, target=14)),
    ("4_gun\\snowflake.lev", "lasers", dict(shape="star:3", mix="g=2,f=1", require="*=3", target=14, tries=40)),
    ("4_gun\\deathtrap.lev", "lasers", dict(shape="walk:16", mix="g=4,f=1", require="*=2,t=1", target=16)),
    # Spinners.
    ("5_spinner\\test_spinner.lev", "spinners", "hand"),
    ("5_spinner\\Sprocket.lev", "spinners", dict(shape="star:2", mix="g=3,f=1", require="s=1", target=12, tries=40)),
    ("5_spinner\\Motion.lev", "spinners", dict(shape="walk:13", radius=2, mix="g=3,f=1", require="s=3", target=16, tries=40)),
    ("5_spinner\\preperation mk 3.lev", "spinners, walls", dict(shape="walk:15", walls=3, mix="g=3,f=1", require="s=2", target=18, tries=40)),
    ("5_spinner\\revolver cannon.lev", "spinners, lasers", dict(shape="walk:16", mix="g=4,f=1", require="s=1,*=1", target=16)),
    ("5_spinner\\small cog.lev", "spinners", dict(shape="hexagon:2", mix="g=5,f=1,.=1", require="s=1", target=10)),
    ("5_spinner\\three ways mk 2.lev", "spinners", dict(shape="walk:14", mix="g=4,f=1", require="s=2", target=14)),
    ("5_spinner\\switch.lev", "spinners", dict(shape="walk:14", mix="g=4,f=1", require="s=1", target=12)),
    ("5_spinner\\Maxe.lev", "spinners", dict(shape="walk:13", radius=2, mix="g=3,f=1", require="s=2", extra=0.5, target=16, tries=60, seed=7)),
    ("5_spinner\\lure.lev", "spinners", dict(shape="walk:15", mix="g=4,f=1", require="s=1,t=1", target=14)),
    ("5_spinner\\three more ways.lev", "spinners", dict(shape="walk:16", mix="g=4,f=1", require="s=2", target=16)),
    # Ice.
    ("ice intro.lev", "ice", "hand"),
    ("icy road.lev", "ice", dict(shape="road:6", mix="g=3,i=2,f=1", target=10)),
    ("6_ice\\oo.lev", "ice", dict(shape="walk:16", mix="g=3,i=2,F=1,f=1", target=14)),
    ("6_ice\\slippy.lev", "ice", dict(shape="walk:15", mix="g=3,i=2,f=1", target=12)),
    ("6_ice\\route finder.lev", "ice", dict(shape="walk:15", mix="g=3,i=1,f=1", islands=2, radius=4, target=16)),
    # Anti-ice pickups.
    ("7_item\\test_ice.lev", "anti-ice", "hand"),
    ("7_item\\spinners mk2.lev", "anti-ice, spinners", dict(shape="walk:16", mix="g=3,i=2,f=1", require="s=2", items="a=2", target=18)),
    ("7_item\\crooked.lev", "anti-ice", dict(shape="road:6", mix="g=3,i=2,f=1", items="a=2", target=14)),
    ("de-icing.lev", "anti-ice", dict(shape="walk:14", mix="g=3,i=2,f=1", items="a=1", target=12)),
    ("7_item\\kx.lev", "anti-ice, blue", dict(shape="walk:14", mix="g=3,b=1,f=1", ice_turns=2, target=18)),
    ("7_item\\tt.lev", "anti-ice", dict(shape="walk:14", mix="g=3,f=1", ice_turns=2, target=16)),
    ("7_item\\spinners.lev", "anti-ice, spinners", dict(shape="walk:16", mix="g=3,i=2,f=1", require="s=1", items="a=1", target=16)),
    ("7_item\\slider.lev", "anti-ice", dict(shape="walk:14", mix="g=3,f=1", ice_turns=3, target=16, tries=50)),
    ("7_item\\radioactive ice.lev", "anti-ice, lasers", dict(shape="walk:14", mix="g=3,f=1", shots=1, ice_turns=1, target=16)),
    ("7_item\\Wheel.lev", "anti-ice, spinners", dict(shape="ring:3", mix="g=3,i=2,f=1", require="s=1", items="a=2", target=18)),
    # Jump pickups.
    ("8_item2\\p2.lev", "jumps", "hand"),
    ("8_item2\\finishing strike.lev", "jumps, lasers", dict(shape="walk:14", mix="g=4,f=1", require="*=1", items="j=1", target=12)),
    ("8_item2\\wave cannon.lev", "jumps, lasers", dict(shape="walk:16", mix="g=4,f=1,b=1", require="*=2", items="j=2", target=14)),
    # Lifts.
    ("2005_11_15\\learn lift.lev", "lifts", "hand"),
    ("A_Lift\\test_lift.lev", "lifts", dict(shape="walk:12", mix="g=3,f=1", lifts=1, walls=2, target=12)),
    ("A_Lift\\Lifting.lev", "lifts", dict(shape="walk:16", mix="g=3,G=2,F=1,f=1", require="l=1,L=1", target=14)),
    ("a.lev", "lifts", dict(shape="walk:15", mix="g=3,G=1,F=1,f=1", require="l=2", target=14)),
    ("A_Lift\\upper.lev", "lifts", dict(shape="walk:16", mix="g=3,G=2,F=1,f=1", require="l=2,L=1", target=16)),
    ("A_Lift\\opportunist_mini.lev", "lifts", dict(shape="walk:16", mix="g=3,G=2,b=1,f=1", require="l=2", target=18)),
    ("A_Lift\\house.lev", "lifts", dict(shape="hexagon:2", mix="g=2,G=2,F=1", require="l=2", target=16)),
    ("A_Lift\\hunting.lev", "lifts", dict(shape="walk:16", mix="g=3,G=2,f=1", require="l=2,t=1", target=18)),
    # Boats.
    ("2005_11_15\\boating.lev", "boats", "hand"),
    ("9_boat\\floating.lev", "boats", dict(shape="walk:12", mix="g=4,f=1", require="o=1", target=10)),
    ("2005_11_15\\ferry.lev", "boats", dict(shape="walk:14", mix="g=4,f=1", require="o=2", target=12)),
    ("9_boat\\no swimming allowed.lev", "boats", dict(shape="walk:15", mix="g=4,f=1", require="o=2", target=14)),
    ("9_boat\\clearance.lev", "boats", dict(shape="walk:16", mix="g=3,G=1,f=1", require="o=2", target=14)),
    # Returns to earlier themes, harder: they keep the third block harder than the second.
    ("3_2hitfloor\\Wand.lev", "tough tiles", dict(shape="star:3", mix="g=3,b=1,h=1,f=1", target=16)),
    # Not a return: the blue walls' only level, so it teaches them in six moves (the wall flattens
    # once the blue tile beside it has turned green). It sits here, after the blue tiles it needs
    # are known; the returns around it keep the block's median above the second block's.
    ("3_2hitfloor\\all wound up.lev", "blue walls", "hand"),
    ("4_gun\\snowflake 2.lev", "lasers", dict(shape="star:3", mix="g=4,b=1,f=1", require="*=2", target=16)),
    # Builders.
    ("B_Builder\\test_builder.lev", "builders", "hand"),
    ("B_Builder\\overbuild.lev", "builders", dict(shape="walk:13", mix="g=3,f=2", require="c=1", target=12)),
    ("B_Builder\\airlock ending.lev", "builders", dict(shape="walk:16", mix="g=3,G=1,f=2", require="c=2", target=16)),
    ("B_Builder\\reversing space.lev", "builders", dict(shape="walk:15", mix="g=3,f=2", require="c=2", target=14)),
    # The inverter.
    ("invertor.lev", "inverter", "hand"),
    # Everything combined: the late game, the last 20 levels to open. Their generated drawings
    # were then lengthened by tools/levelgen/mutate.py (--min-moves 33, 43 for the longest;
    # Roundabouts, Branching Pathway, Leftovers and Outposts later with --min-moves 34).
    ("2005_11_19\\aa.lev", "lasers, walls, blue", dict(shape="walk:16", mix="g=3,G=1,b=1,f=1", require="*=2", target=16)),
    ("2005_11_19\\turntables.lev", "spinners, trampolines", dict(shape="walk:16", mix="g=4,f=1", require="s=2,t=2", target=18)),
    ("6_ice\\refraction.lev", "ice, lasers", dict(shape="walk:16", mix="g=3,i=2,f=1", require="*=1", target=14)),
    ("7_item\\green honey.lev", "anti-ice, walls", dict(shape="walk:16", mix="g=3,i=2,G=1,f=1", items="a=2", target=16)),
    ("9_boat\\forced fire.lev", "boats, lasers", dict(shape="walk:16", mix="g=4,f=1", require="o=1,*=1", target=16)),
    ("e.lev", "lasers, ice, jumps", dict(shape="walk:18", mix="g=3,i=1,b=1,f=1", require="*=2", items="j=1", tries=40, target=21)),
    ("2005_11_16\\breakthrough.lev", "walls, lasers", dict(shape="walk:18", mix="g=3,G=2,F=1", require="*=2", tries=40, target=21)),
    ("2005_11_15\\leftovers.lev", "builders, blue", dict(shape="walk:18", mix="g=3,b=1,f=1", require="c=1", tries=40, target=19)),
    ("2005_11_19\\two fish.lev", "boats, ice", dict(shape="walk:18", mix="g=3,i=1,f=1", require="o=2", tries=40, target=21)),
    ("2005_11_15\\lumpy.lev", "trampolines, lifts", dict(shape="walk:18", mix="g=3,G=1,F=1,f=1", require="t=2,l=1", tries=40, target=19)),
    ("c.lev", "inverter, spinners", dict(shape="walk:18", mix="g=3,G=2,f=1", require="n=1,s=1", tries=40, target=21)),
    ("d.lev", "trampolines, jumps", dict(shape="walk:18", mix="g=4,f=1", require="t=3", items="j=1", tries=40, target=21)),
    ("2005_11_19\\branches.lev", "builders, trampolines", dict(shape="walk:18", mix="g=3,f=2", require="c=1,t=2", tries=40, target=21)),
    ("2005_11_19\\one way up.lev", "lifts, ice", dict(shape="walk:18", mix="g=3,G=2,i=1,f=1", require="l=1", tries=40, target=21)),
    ("commute.lev", "boats, lifts", dict(shape="walk:18", mix="g=3,G=1,f=1", require="o=1,l=1", tries=40, target=21)),
    ("2005_11_15\\HUB.LEV", "boats, trampolines", dict(shape="walk:18", mix="g=4,f=1", require="o=2,t=2", tries=40, target=19)),
    ("2005_11_15\\rolling hexagons.lev", "spinners, boats", dict(shape="walk:16", mix="g=4,f=1", require="s=1", gaps=1, gap_device="o", tries=40, target=19)),
    ("2005_11_19\\outposts.lev", "trampolines, blue", dict(shape="walk:18", mix="g=3,b=1,f=1", islands=3, radius=4, tries=40, target=21)),
    ("2005_11_15\\telephone.lev", "lasers, lifts", dict(shape="walk:18", mix="g=3,G=1,f=1", require="*=1,l=1", tries=40, target=19)),
    ("b.lev", "inverter, builders", dict(shape="walk:18", mix="g=3,G=2,f=1", require="n=1,c=1", tries=40, target=21)),
]


# The mechanic each word of a theme names, as the drawing character of its tile or pickup.
THEME_WORDS = {
    "green": "", "trampoline": "t", "trampolines": "t", "green walls": "G", "walls": "G",
    "blue tiles": "b", "blue": "b", "tough tiles": "h", "blue walls": "B", "lasers": "*",
    "spinners": "s", "ice": "i", "anti-ice": "a", "jumps": "j", "lifts": "l", "boats": "o",
    "builders": "c", "inverter": "n",
}


def needs(theme):
    """The drawing characters of the mechanics a level of this theme must need."""
    return "".join(THEME_WORDS[w.strip()] for w in theme.split(","))


def source_path(leveldir, path):
    rel = path.replace("\\", os.sep)
    if rel.lower().endswith(".lev") and rel.endswith(".lev"):
        rel = rel[:-4]
    return os.path.join(leveldir, rel + ".txt")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--list":
        for i, (path, theme, recipe) in enumerate(PLAN):
            print("%3d %-40s %-24s %s" % (i + 1, path, theme, "hand" if recipe == "hand" else "generated"))
        return 0
    argv = sys.argv[1:]
    part = None
    if argv and argv[0].startswith("--part="):
        part = [int(v) for v in argv.pop(0)[7:].split("/")]  # k/n: every n-th level from k
    levtool, leveldir = argv[0], argv[1]
    wanted = argv[2:]
    status = 0
    for i, (path, theme, recipe) in enumerate(PLAN):
        if wanted and path not in wanted:
            continue
        if part and i % part[1] != part[0]:
            continue
        out = source_path(leveldir, path)
        if recipe == "hand" or (not wanted and os.path.exists(out)):
            continue
        args = [sys.executable, os.path.join(HERE, "levelgen.py"), levtool, out,
                "--shape", recipe["shape"], "--mix", recipe["mix"],
                "--target-moves", str(recipe["target"]), "--seed", str(recipe.get("seed", i + 1)),
                "--tries", str(recipe.get("tries", 35)), "--max-states", "120000"]
        if recipe.get("require"):
            args += ["--require", recipe["require"]]
        if recipe["shape"].startswith("walk") and "extra" not in recipe:
            args += ["--extra", "0.1"]
        for key in ("walls", "radius", "extra", "gaps", "gap_device", "ice_turns", "lifts", "shots", "islands"):
            if key in recipe:
                args += ["--" + key.replace("_", "-"), str(recipe[key])]
        if recipe.get("items"):
            args += ["--items", recipe["items"]]
        args += ["--theme", needs(theme)]
        print("%s" % path, flush=True)
        if subprocess.run(args).returncode != 0:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
