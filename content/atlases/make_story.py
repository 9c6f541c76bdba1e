"""Writes story.json: the vector sprites of the story map (map backdrops, level nodes, the hand pointer).

Run from this folder: python3 make_story.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

INK, GOLD, NAVY = "#F4F1EA", "#F2B33D", "#141B2D"

# Sky, far ridge, near ground and an accent per world map; later maps are darker and hotter.
MAPS = [
    ("#7FC4E8", "#5E9C6A", "#3F7A4A", "#E8D9A8"),
    ("#F2C48D", "#4F8FA8", "#2E6C86", "#F4F1EA"),
    ("#3B2530", "#8A3B2E", "#4A1E1A", "#F07A2A"),
    ("#9FB7D6", "#DDE7F2", "#A8BCD4", "#5A6478"),
]


def backdrop(sky, ridge, ground, accent, seed):
    s = [rect(0, 0, 16, 9, sky), circle(12.5, 7.0, 0.9, accent + "C0")]
    peaks = [(0, 3.2)] + [(x, 3.2 + ((x * 7 + seed * 3) % 5) * 0.45) for x in range(1, 16, 2)] + [(16, 3.2)]
    s.append(poly([(0, 0)] + peaks + [(16, 0)], ridge))
    s.append(poly([(0, 0), (0, 2.0), (4, 2.5), (9, 1.8), (13, 2.4), (16, 2.0), (16, 0)], ground))
    for i in range(6):
        x = 1.2 + i * 2.6 + (seed % 3) * 0.3
        s.append(line([(x, 2.0), (x, 2.9)], 0.08, NAVY + "90"))
        s.append(circle(x, 3.0, 0.28, ground))
    return {"size": [16, 9], "shapes": s}


def node(face, rim):
    return {"size": [1, 1], "shapes": [circle(0.5, 0.47, 0.48, NAVY + "A0"), circle(0.5, 0.52, 0.46, rim),
                                       circle(0.5, 0.54, 0.39, face), rect(0.25, 0.72, 0.5, 0.1, "#FFFFFF30", 0.05)]}


def hand():
    # A pointing glove seen from above, finger down toward the level it marks.
    return {"size": [1, 1.3], "shapes": [
        rect(0.42, 0.05, 0.18, 0.6, INK, 0.09),
        rect(0.2, 0.5, 0.62, 0.55, INK, 0.2), rect(0.2, 0.95, 0.62, 0.25, GOLD, 0.08),
        line([(0.3, 0.6), (0.3, 0.9)], 0.04, "#9AA7BA"), line([(0.72, 0.6), (0.72, 0.9)], 0.04, "#9AA7BA")]}


def dot():
    return {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, "#FFFFFF")]}


sprites = {f"map{i}": backdrop(*c, seed=i) for i, c in enumerate(MAPS)}
sprites["soon"] = backdrop("#0B1020", "#1E2A44", "#141B2D", "#9AA7BA", seed=7)
sprites["node"] = node("#2F8CFF", "#DDE7F2")
sprites["node_boss"] = node("#E5484D", GOLD)
sprites["node_done"] = node(GOLD, "#FFF3C8")
sprites["hand"] = hand()
sprites["dot"] = dot()

with open(os.path.join(os.path.dirname(__file__), "story.json"), "w") as f:
    json.dump({"sprites": sprites}, f, separators=(",", ":"))
    f.write("\n")
