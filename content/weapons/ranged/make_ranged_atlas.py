#!/usr/bin/env python3
"""Writes content/atlases/ranged.json: the ranged weapons as held in a match (the same drawings as
their menu icons in the weapon atlas) and everything they fire: bullets, darts, orbs, rockets, bombs,
blasts, muzzle flashes and the beam. Sprites are named "ranged/<name>". Edit the drawings here and
run `python3 content/weapons/ranged/make_ranged_atlas.py`.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_weapon_atlas as w  # noqa: E402  (the held drawings and the shape helpers)

circle, rect, poly, line, star, arc = w.circle, w.rect, w.poly, w.line, w.star, w.arc


def centred(size, shapes):
    return {"size": list(size), "shapes": shapes}


def along(length, height, shapes):
    """A shot drawn along +x, centred on its middle."""
    return {"size": [length, height], "shapes": shapes}


def held():
    return {"gun": w.gun(), "armblade": w.armblade(), "orbstaff": w.orbstaff(), "blowgun": w.blowgun(),
            "sniper": w.sniper(), "unicorn": w.unicorn(), "buster": w.buster(), "bazooka": w.bazooka(),
            "bomb_held": w.bomb()}


def shots():
    return {
        "bullet": along(0.5, 0.16, [rect(0.0, 0.05, 0.34, 0.11, "#FFB347A0", 0.03), rect(0.22, 0.03, 0.5, 0.13, w.GOLD, 0.05),
                                    circle(0.44, 0.08, 0.04, w.WHITE)]),
        "big_bullet": along(0.8, 0.3, [rect(0.0, 0.09, 0.5, 0.21, "#FF8A1EA0", 0.05), rect(0.3, 0.04, 0.8, 0.26, w.ORANGE, 0.11),
                                       circle(0.66, 0.15, 0.07, w.YELLOW)]),
        "blade_shard": along(0.9, 0.26, [poly([(0.0, 0.13), (0.3, 0.0), (0.9, 0.13), (0.3, 0.26)], w.STEEL),
                                         line([(0.15, 0.13), (0.8, 0.13)], 0.03, w.CYAN)]),
        "orb": centred((0.5, 0.5), [circle(0.25, 0.25, 0.25, "#8C4BDB90"), circle(0.25, 0.25, 0.16, w.PURPLE),
                                    circle(0.21, 0.29, 0.06, w.PINK)]),
        "big_orb": centred((1.0, 1.0), [circle(0.5, 0.5, 0.5, "#FF8FC860"), circle(0.5, 0.5, 0.34, w.PURPLE),
                                        poly(star(0.5, 0.5, 0.3, 0.12, 5, 90), w.PINK), circle(0.5, 0.5, 0.08, w.WHITE)]),
        "dart": along(0.6, 0.14, [rect(0.0, 0.05, 0.42, 0.09, "#6B8E23"), poly([(0.42, 0.02), (0.6, 0.07), (0.42, 0.12)], w.PURPLE),
                                  poly([(0.0, 0.0), (0.12, 0.07), (0.0, 0.14)], w.RED)]),
        "big_dart": along(1.1, 0.3, [rect(0.0, 0.11, 0.8, 0.19, "#6B8E23"), poly([(0.8, 0.03), (1.1, 0.15), (0.8, 0.27)], w.PURPLE),
                                     poly([(0.0, 0.0), (0.25, 0.15), (0.0, 0.3)], w.RED), circle(0.5, 0.15, 0.06, "#B4FF5C")]),
        "round": along(0.7, 0.12, [rect(0.0, 0.04, 0.5, 0.08, "#BFEFFF90"), rect(0.4, 0.02, 0.7, 0.1, w.STEEL, 0.04)]),
        "big_round": along(1.2, 0.2, [rect(0.0, 0.06, 0.8, 0.14, "#5FF2FFA0"), rect(0.6, 0.02, 1.2, 0.18, w.WHITE, 0.08)]),
        "horn": along(1.2, 0.4, [poly([(0.0, 0.05), (1.2, 0.2), (0.0, 0.35)], w.GOLD), line([(0.2, 0.1), (0.35, 0.3)], 0.04, w.GOLD_DARK),
                                 line([(0.55, 0.13), (0.65, 0.27)], 0.04, w.GOLD_DARK), circle(0.05, 0.2, 0.1, w.PINK)]),
        "plasma": centred((0.44, 0.44), [circle(0.22, 0.22, 0.22, "#5FF2FF70"), circle(0.22, 0.22, 0.13, w.CYAN),
                                         circle(0.22, 0.22, 0.06, w.WHITE)]),
        "beam": {"size": [8, 0.7], "pivot": [0.0, 0.5], "shapes": [rect(0, 0.0, 8, 0.7, "#5FF2FF50", 0.35),
                                                                  rect(0, 0.15, 8, 0.55, "#5FF2FFC0", 0.2),
                                                                  rect(0, 0.28, 8, 0.42, w.WHITE, 0.07)]},
        "rocket": along(0.9, 0.3, [rect(0.1, 0.08, 0.7, 0.22, w.STEEL_DARK, 0.05), poly([(0.7, 0.06), (0.9, 0.15), (0.7, 0.24)], w.RED),
                                   poly([(0.1, 0.08), (0.0, 0.0), (0.25, 0.08)], w.RED_DARK), poly([(0.1, 0.22), (0.0, 0.3), (0.25, 0.22)], w.RED_DARK)]),
        "big_rocket": along(1.5, 0.5, [rect(0.15, 0.12, 1.15, 0.38, w.IRON, 0.1), poly([(1.15, 0.1), (1.5, 0.25), (1.15, 0.4)], w.ORANGE),
                                       poly([(0.15, 0.12), (0.0, 0.0), (0.4, 0.12)], w.RED), poly([(0.15, 0.38), (0.0, 0.5), (0.4, 0.38)], w.RED),
                                       rect(0.5, 0.2, 0.9, 0.3, w.YELLOW)]),
        "bomb": centred((0.7, 0.8), [circle(0.35, 0.35, 0.34, w.BLACK), circle(0.25, 0.47, 0.08, "#60646E"),
                                     rect(0.28, 0.65, 0.42, 0.74, w.IRON), poly(star(0.5, 0.74, 0.1, 0.04, 5, 0), w.YELLOW)]),
    }


def blasts():
    return {
        "blast": centred((0.2, 0.2), [circle(0.1, 0.1, 0.1, "#FF6A0070"), circle(0.1, 0.1, 0.072, "#FFB347B0"),
                                      circle(0.1, 0.1, 0.042, "#FFF3B0E0")]),
        "flash": {"size": [0.7, 0.5], "pivot": [0.0, 0.5], "shapes": [poly([(0.0, 0.25), (0.35, 0.0), (0.7, 0.25), (0.35, 0.5)], "#FFE45CC0"),
                                                                    poly([(0.0, 0.25), (0.25, 0.12), (0.45, 0.25), (0.25, 0.38)], w.WHITE)]},
        "sight": centred((0.16, 0.16), [circle(0.08, 0.08, 0.08, w.WHITE), circle(0.08, 0.08, 0.04, "#00000060")]),
        "gem": centred((0.16, 0.16), [circle(0.08, 0.08, 0.08, w.WHITE), circle(0.06, 0.1, 0.025, "#FFFFFFAA")]),
    }


def main():
    sprites = {name: w.held_sprite(shapes) for name, shapes in held().items()}
    sprites.update(shots())
    sprites.update(blasts())
    atlas = {"comment": "Written by content/weapons/ranged/make_ranged_atlas.py; edit the drawings there.", "sprites": sprites}
    with open(os.path.join(HERE, "..", "..", "atlases", "ranged.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
