"""Writes ranking.json: the ranking rows' medals for ranks 1 to 3.

Run from this folder: python3 make_ranking.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, poly  # noqa: E402

MEDALS = {"medal_1": ("#F2C23D", "#B8861B"), "medal_2": ("#D9DEE6", "#8E98A8"), "medal_3": ("#D98A4E", "#9A5526")}


def medal(face, rim):
    ribbon_l = poly([(0.3, 1.0), (0.45, 1.0), (0.58, 0.62), (0.43, 0.62)], "#2F6FD0")
    ribbon_r = poly([(0.7, 1.0), (0.55, 1.0), (0.42, 0.62), (0.57, 0.62)], "#D0452F")
    return {"size": [1, 1], "shapes": [ribbon_l, ribbon_r, circle(0.5, 0.38, 0.34, rim), circle(0.5, 0.38, 0.27, face),
                                       circle(0.42, 0.46, 0.07, "#FFFFFF70")]}


def main():
    sprites = {name: medal(*colours) for name, colours in MEDALS.items()}
    data = {"comment": "Ranking medals, drawn by make_ranking.py.", "sprites": sprites}
    with open(os.path.join(os.path.dirname(__file__), "ranking.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
