#!/usr/bin/env python3
"""Writes content/atlases/thrown.json: the thrown weapons as held, what they throw, and the ink.

Held weapons reuse the catalogue's drawings from ../make_weapon_atlas.py, so a weapon in the hand
looks like its menu icon. Everything a fighter launches comes as "..._blue" and "..._red": fighter 2's
weapon swaps each blue drawing for its red twin. Edit here and run
`python3 content/weapons/thrown/make_thrown_atlas.py`.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_weapon_atlas as W  # noqa: E402

SIDES = {"blue": ("#3FA9FF", "#BFE6FF", "#1F5FBF"), "red": ("#FF5A3C", "#FFD0B8", "#A82A14")}


def centred(size, shapes, pivot=None):
    s = {"size": list(size), "shapes": shapes}
    if pivot:
        s["pivot"] = pivot
    return s


def sided(name, draw):
    """A drawing in both sides' colours: draw(main, light, dark) -> sprite."""
    return {"%s_%s" % (name, side): draw(*colors) for side, colors in SIDES.items()}


def arrow(main, light, dark):
    # Drawn along +x, tip at the right, centred on the shaft's middle; thick enough to read at a
    # duel's zoom.
    return centred((1.7, 0.5), [W.rect(0.15, 0.21, 1.4, 0.29, W.WOOD, 0.03),
                                W.poly([(1.3, 0.08), (1.7, 0.25), (1.3, 0.42)], W.STEEL),
                                W.poly([(0.0, 0.0), (0.45, 0.2), (0.4, 0.25), (0.0, 0.14)], main),
                                W.poly([(0.0, 0.5), (0.45, 0.3), (0.4, 0.25), (0.0, 0.36)], main),
                                W.line([(0.05, 0.25), (0.5, 0.25)], 0.05, light)])


def javelin(main, light, dark):
    return centred((2.6, 0.4), [W.rect(0.0, 0.16, 2.15, 0.24, W.WOOD_DARK, 0.04),
                                W.poly([(2.1, 0.2), (2.3, 0.04), (2.6, 0.2), (2.3, 0.36)], W.STEEL),
                                W.rect(1.0, 0.15, 1.25, 0.25, main, 0.03),
                                W.poly([(0.0, 0.2), (0.25, 0.0), (0.35, 0.2), (0.25, 0.4)], main)])


def star(main, light, dark):
    return centred((1.1, 1.1), [W.poly([(x + 0.55, y + 0.55) for x, y in W.star(0, 0, 0.55, 0.16, 4, 45)], W.STEEL_DARK),
                                W.poly([(x + 0.55, y + 0.55) for x, y in W.star(0, 0, 0.42, 0.12, 4, 45)], W.STEEL),
                                W.circle(0.55, 0.55, 0.13, main), W.circle(0.55, 0.55, 0.05, W.BLACK)])


def scoop(main, light, dark):
    return centred((0.9, 0.9), [W.circle(0.45, 0.45, 0.43, main), W.circle(0.35, 0.56, 0.15, light),
                                W.circle(0.58, 0.28, 0.06, dark), W.circle(0.28, 0.32, 0.05, dark)])


def wheel(main, light, dark):
    shapes = W.wheel()
    shapes[-1] = W.circle(0.5, 0, 0.11, main)
    return shapes


def skewer(main, light, dark):
    shapes = W.skewer()
    shapes.append(W.poly([(1.7, -0.05), (1.9, 0), (1.7, 0.05)], W.STEEL))
    shapes.append(W.rect(-0.3, -0.05, -0.15, 0.05, main, 0.02))
    return shapes


def ink(main, light, dark):
    return centred((0.7, 0.7), [W.circle(0.35, 0.35, 0.3, dark), W.circle(0.33, 0.38, 0.24, main),
                                W.circle(0.62, 0.2, 0.07, dark), W.circle(0.1, 0.55, 0.05, dark),
                                W.circle(0.25, 0.47, 0.07, light)])


def brush(main, light, dark):
    shapes = W.brush()
    shapes[-1] = W.circle(1.6, 0, 0.05, main)
    return shapes


def held(shapes):
    return W.held_sprite(shapes)


def main():
    sprites = {}
    bow = W.bow()
    del bow[1]  # the string is a line the bow draws itself, pulled back while aiming
    sprites["bow"] = held(bow)
    sprites["spear"] = held(W.spear())
    sprites["cone"] = held(W.icecream()[:1] + [W.circle(0.75, 0, 0.3, "#FFF3D6")])
    for side, colors in SIDES.items():
        sprites["shuriken_" + side] = held([dict(s) for s in W.mapped(star(*colors)["shapes"], lambda p: [round(p[0] - 0.05, 4), round(p[1] - 0.55, 4)], 1)])
        sprites["wheel_" + side] = held(wheel(*colors))
        sprites["skewer_" + side] = held(skewer(*colors))
        sprites["brush_" + side] = held(brush(*colors))
    for name, draw in (("arrow", arrow), ("javelin", javelin), ("star", star), ("scoop", scoop), ("ink", ink)):
        sprites.update(sided(name, draw))
    sprites["steel_bar"] = centred((1, 1), [W.rect(0, 0, 1, 1, "#FFFFFF"), W.rect(0.0, 0.8, 1, 0.9, "#FFFFFF80")])
    sprites["crate"] = centred((1, 1), [W.rect(0, 0, 1, 1, "#FFFFFFB0", 0.05), W.line([(0.08, 0.08), (0.92, 0.92)], 0.08, "#FFFFFF"),
                                        W.line([(0.08, 0.92), (0.92, 0.08)], 0.08, "#FFFFFF"),
                                        W.line([(0.04, 0.04), (0.96, 0.04), (0.96, 0.96), (0.04, 0.96)], 0.08, "#FFFFFF", closed=True)])
    sprites["flame_ring"] = centred((2, 2), [W.circle(1, 1, 0.95, "#FF6A1A50"), W.poly(W.star(1, 1, 0.95, 0.6, 10), "#FFB21E70"),
                                             W.circle(1, 1, 0.45, "#FFE45C60")])
    atlas = {"comment": "Written by content/weapons/thrown/make_thrown_atlas.py; edit the drawings there.", "sprites": sprites}
    with open(os.path.join(HERE, "..", "..", "atlases", "thrown.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
