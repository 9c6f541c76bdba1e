"""Writes select.json: the vector sprites of the in-scene selection screen.

Run from this folder: python3 make_select.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

NAVY, INK, GOLD = "#141B2D", "#F4F1EA", "#F2B33D"
# Accessory colours and shapes: 6 colours x 5 shapes give the 30 head accessories.
FACE_COLOURS = ["#E5484D", "#2F8CFF", "#F2B33D", "#1FB5A8", "#8A5CF6", "#F4F1EA"]
# Map tiles follow the arena's backdrop number: sky and ground colours.
MAP_TILES = [("#3B5B8C", "#23314F"), ("#6FB7E8", "#3F7A3A"), ("#E89A5A", "#7A4A2A"), ("#2A2350", "#4B3A78"),
             ("#0E1424", "#55607A")]


def shade(hex_color, factor):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda c: max(0, min(255, int(c * factor)))
    return "#%02X%02X%02X" % (f(r), f(g), f(b))


def face(shape, colour):
    dark = shade(colour, 0.6)
    if shape == 0:  # a band with a knot
        shapes = [rect(0.1, 0.3, 0.8, 0.22, dark, 0.08), rect(0.12, 0.33, 0.76, 0.16, colour, 0.06),
                  poly([(0.78, 0.4), (0.98, 0.55), (0.95, 0.3)], colour)]
    elif shape == 1:  # a cap with a peak
        shapes = [poly([(0.15, 0.3), (0.2, 0.62), (0.5, 0.8), (0.8, 0.62), (0.85, 0.3)], dark),
                  poly([(0.19, 0.33), (0.23, 0.6), (0.5, 0.76), (0.77, 0.6), (0.81, 0.33)], colour),
                  rect(0.55, 0.24, 0.42, 0.1, dark, 0.05)]
    elif shape == 2:  # a crown of three points
        shapes = [poly([(0.15, 0.25), (0.15, 0.7), (0.32, 0.5), (0.5, 0.8), (0.68, 0.5), (0.85, 0.7), (0.85, 0.25)],
                       dark),
                  poly([(0.19, 0.29), (0.19, 0.6), (0.32, 0.45), (0.5, 0.72), (0.68, 0.45), (0.81, 0.6),
                        (0.81, 0.29)], colour),
                  circle(0.5, 0.38, 0.06, INK)]
    elif shape == 3:  # two horns
        shapes = [poly([(0.2, 0.3), (0.05, 0.85), (0.38, 0.38)], dark), poly([(0.8, 0.3), (0.95, 0.85), (0.62, 0.38)], dark),
                  poly([(0.22, 0.33), (0.1, 0.76), (0.35, 0.4)], colour),
                  poly([(0.78, 0.33), (0.9, 0.76), (0.65, 0.4)], colour)]
    else:  # a visor
        shapes = [rect(0.08, 0.36, 0.84, 0.3, dark, 0.15), rect(0.12, 0.4, 0.76, 0.22, colour, 0.11),
                  rect(0.2, 0.52, 0.3, 0.06, "#FFFFFF70", 0.03)]
    return {"size": [1, 1], "shapes": shapes}


def arrow(left):
    pts = [(0.7, 0.12), (0.25, 0.5), (0.7, 0.88)] if left else [(0.3, 0.12), (0.75, 0.5), (0.3, 0.88)]
    return {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, shade(GOLD, 0.6)), circle(0.5, 0.53, 0.46, GOLD),
                                       line(pts, 0.12, NAVY)]}


def tile(colour):
    return {"size": [1, 1], "shapes": [rect(0, 0, 1, 1, shade(colour, 0.55), 0.14),
                                       rect(0.04, 0.06, 0.92, 0.9, colour, 0.12),
                                       rect(0.1, 0.72, 0.8, 0.14, "#FFFFFF22", 0.07)]}


def ring():
    return {"size": [1, 1], "shapes": [line([(0.03, 0.03), (0.97, 0.03), (0.97, 0.97), (0.03, 0.97)], 0.06, GOLD,
                                            closed=True)]}


def map_tile(sky, ground):
    return {"size": [1.6, 1], "shapes": [rect(0, 0, 1.6, 1, shade(sky, 0.5), 0.1), rect(0.04, 0.04, 1.52, 0.92, sky, 0.08),
                                         poly([(0.04, 0.3), (0.5, 0.42), (1.1, 0.34), (1.56, 0.45), (1.56, 0.04),
                                               (0.04, 0.04)], ground),
                                         rect(0.3, 0.42, 1.0, 0.07, shade(ground, 1.4))]}


def die():
    dots = [(0.3, 0.3), (0.7, 0.7), (0.5, 0.5), (0.3, 0.7), (0.7, 0.3)]
    return {"size": [1, 1], "shapes": [rect(0.1, 0.1, 0.8, 0.8, shade(INK, 0.7), 0.16),
                                       rect(0.13, 0.15, 0.74, 0.72, INK, 0.14)] +
            [circle(x, y, 0.07, NAVY) for x, y in dots]}


SPRITES = {"random": die(), "arrow_left": arrow(True), "arrow_right": arrow(False), "tile": tile("#24304D"),
           "tile_blue": tile("#2F6FD0"), "tile_red": tile("#C23B40"), "ring": ring()}
for i in range(30):
    SPRITES["face_%d" % i] = face(i % 5, FACE_COLOURS[i // 5])
for i, (sky, ground) in enumerate(MAP_TILES):
    SPRITES["map_%d" % i] = map_tile(sky, ground)

if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(__file__), "select.json"), "w") as f:
        f.write("{\n  \"sprites\": {\n")
        items = list(SPRITES.items())
        for i, (name, sprite) in enumerate(items):
            f.write("    %s: %s%s\n" % (json.dumps(name), json.dumps(sprite), "," if i + 1 < len(items) else ""))
        f.write("  }\n}\n")
