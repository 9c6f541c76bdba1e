"""Writes collection.json: the vector sprites of the collection screen (entry cells, their highlight,
the random-weapon and none marks, the carousel arrows and cards).

Run from this folder: python3 make_collection.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

GOLD, CELL, CELL_EDGE, INK = "#F2B33D", "#1E2A44", "#33446A", "#F4F1EA"

SPRITES = {
    # One entry of a list: a rounded tile with a lighter top band.
    "cell": {"size": [1, 1], "shapes": [rect(0, 0, 1, 1, CELL_EDGE, 0.14), rect(0.04, 0.04, 0.92, 0.92, CELL, 0.12),
                                        rect(0.04, 0.62, 0.92, 0.34, "#FFFFFF10", 0.12)]},
    # The highlight frame of the chosen entry, drawn over the tile.
    "cell_selected": {"size": [1, 1], "shapes": [
        line([(0.04, 0.04), (0.96, 0.04), (0.96, 0.96), (0.04, 0.96)], 0.06, GOLD, closed=True),
        poly([(0.7, 0.96), (0.96, 0.96), (0.96, 0.7)], GOLD)]},
    # A die for the random weapon.
    "random": {"size": [1, 1], "shapes": [rect(0.25, 0.25, 0.5, 0.5, INK, 0.09)] + [
        circle(x, y, 0.045, "#141B2D") for x, y in [(0.37, 0.37), (0.5, 0.5), (0.63, 0.63), (0.37, 0.63), (0.63, 0.37)]]},
    # No wing, no pet: a slashed ring.
    "none": {"size": [1, 1], "shapes": [
        line([(0.5 + 0.32 * c, 0.5 + 0.32 * s) for c, s in [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0),
                                                               (-0.7, -0.7), (0, -1), (0.7, -0.7)]],
             0.08, "#9AA7BA", closed=True),
        line([(0.28, 0.28), (0.72, 0.72)], 0.08, "#9AA7BA")]},
    "arrow_left": {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.48, "#0B1020C8"),
                                              poly([(0.62, 0.22), (0.62, 0.78), (0.3, 0.5)], GOLD)]},
    "arrow_right": {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.48, "#0B1020C8"),
                                               poly([(0.38, 0.22), (0.38, 0.78), (0.7, 0.5)], GOLD)]},
    # A carousel card: a tall frame with a stage at its foot.
    "card": {"size": [3, 4], "shapes": [rect(0, 0, 3, 4, CELL_EDGE, 0.3), rect(0.08, 0.08, 2.84, 3.84, CELL, 0.26),
                                        rect(0.3, 0.3, 2.4, 0.3, "#0B1020A0", 0.15)]},
    # The player switch of the two-player set-up: on and off.
    "player_on": {"size": [2, 1], "shapes": [rect(0, 0, 2, 1, GOLD, 0.3), rect(0.08, 0.1, 1.84, 0.8, "#FFD36E", 0.25)]},
    "player_off": {"size": [2, 1], "shapes": [rect(0, 0, 2, 1, CELL_EDGE, 0.3), rect(0.08, 0.1, 1.84, 0.8, CELL, 0.25)]},
}

if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(__file__), "collection.json"), "w") as f:
        f.write("{\n  \"sprites\": {\n")
        items = list(SPRITES.items())
        for i, (name, sprite) in enumerate(items):
            f.write("    %s: %s%s\n" % (json.dumps(name), json.dumps(sprite), "," if i + 1 < len(items) else ""))
        f.write("  }\n}\n")
