#!/usr/bin/env python3
"""Writes content/atlases/special.json: the special weapons as held and what their powers place
(beams, blasts, fields, bolts, crates, markers, dynamite, rocks, pistons, portals, logos).

The held weapons reuse the drawings of make_weapon_atlas.py (one drawing per weapon); everything
else is drawn here around its own origin (beams start at it and run along +x). Fighter 2's objects
have a drawing of their own, named with "_red". Edit here and run
`python3 content/weapons/special/make_special_atlas.py`.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_weapon_atlas as W  # noqa: E402

rect, poly, circle, line, arc, star = W.rect, W.poly, W.circle, W.line, W.arc, W.star
WHITE = W.WHITE


def ring(r, width, color, n=32):
    return line(arc(0, 0, r, 0, 360, n), width, color, closed=True)


def beam(length, half, glow, core):
    return [rect(0, -half * 1.6, length, half * 1.6, glow[:7] + "50", half),
            rect(0, -half, length, half, glow, half * 0.8),
            rect(0, -half * 0.35, length - 0.1, half * 0.35, core, half * 0.3)] + \
           [circle(length * t, 0, half * 1.3, glow[:7] + "70") for t in (0.25, 0.5, 0.75)]


def up_blast(c1, c2):
    return [poly([(-0.9, -0.2), (-0.3, 2.6), (0.3, 2.6), (0.9, -0.2)], c1 + "50")] + \
           [line(arc(0, y, 0.75 - 0.1 * i, 200, 340, 10), 0.09, c2 + "C0") for i, y in enumerate((0.3, 1.0, 1.7, 2.3))]


def notes(color):
    shapes = [circle(0, 0, 1.3, color + "28"), ring(1.25, 0.05, color + "80")]
    for i, (x, y) in enumerate([(-0.7, 0.3), (0.2, 0.75), (0.7, -0.25), (-0.2, -0.7)]):
        shapes += [circle(x, y, 0.16, color), rect(x + 0.11, y, x + 0.17, y + 0.5, color)]
        if i % 2 == 0:
            shapes.append(poly([(x + 0.11, y + 0.5), (x + 0.4, y + 0.35), (x + 0.4, y + 0.25), (x + 0.17, y + 0.38)], color))
    return shapes


def protection(color):
    return [circle(0, 0, 1.5, color + "30"), ring(1.45, 0.12, color + "C0"),
            poly(star(0, 0, 1.2, 0.9, 6), color + "30"), ring(0.9, 0.05, WHITE + "90")]


def black_hole(rim):
    return [circle(0, 0, 1.2, rim + "30"), line(arc(0, 0, 1.0, 0, 300, 24), 0.1, rim + "B0"),
            line(arc(0, 0, 0.7, 120, 420, 20), 0.07, rim + "90"), circle(0, 0, 0.5, "#0A0614"), circle(0, 0, 0.2, "#000000")]


def slowing(color):
    shapes = [circle(0, 0, 2.0, color + "22"), ring(1.95, 0.08, color + "A0"), ring(1.3, 0.04, color + "70")]
    for k in range(12):
        a = math.radians(30 * k)
        shapes.append(line([(1.7 * math.cos(a), 1.7 * math.sin(a)), (1.95 * math.cos(a), 1.95 * math.sin(a))], 0.06, color + "C0"))
    return shapes + [line([(0, 0), (0, 1.0)], 0.08, WHITE + "C0"), line([(0, 0), (0.6, 0)], 0.08, WHITE + "C0")]


def ray(color):
    return [poly([(-0.2, -0.25), (1.4, -0.12), (1.8, 0), (1.4, 0.12), (-0.2, 0.25)], color + "C0"),
            poly([(0.0, -0.1), (1.5, 0), (0.0, 0.1)], WHITE)]


def meteor(flame):
    return [poly([(0.0, 0.0), (-0.3, 1.4), (0.3, 1.6), (0.45, 0.2)], flame + "90"),
            circle(0, 0, 0.45, "#6A5644"), circle(-0.1, 0.1, 0.3, "#8C7560"), circle(0.15, -0.12, 0.1, "#4E4236")]


def flame(c1, c2):
    return [poly([(0, 0), (2.6, -0.8), (3.0, 0), (2.6, 0.8)], c1 + "90"), poly([(0, 0), (2.2, -0.4), (2.5, 0), (2.2, 0.4)], c2 + "C0")]


def fireball(c1, c2):
    return [poly(star(0, 0, 0.5, 0.3, 8), c1 + "D0"), circle(0, 0, 0.25, c2)]


def jet(c1, c2):
    return [poly([(0, -0.25), (-1.3, 0), (0, 0.25)], c1 + "C0"), poly([(0, -0.12), (-0.7, 0), (0, 0.12)], c2)]


def bolt(color):
    return [poly(star(0, 0, 0.35, 0.14, 5), color), circle(0, 0, 0.1, WHITE),
            line([(-0.9, 0), (-0.35, 0)], 0.12, color + "70")]


def crate(wood, band):
    return [rect(-0.5, -0.5, 0.5, 0.5, wood, 0.05), rect(-0.42, -0.42, 0.42, 0.42, band, 0.03),
            line([(-0.42, -0.42), (0.42, 0.42)], 0.1, wood), line([(-0.42, 0.42), (0.42, -0.42)], 0.1, wood)]


def marker(color):
    return [poly([(0, -0.4), (0.3, 0), (0, 0.4), (-0.3, 0)], color), poly([(0, -0.2), (0.15, 0), (0, 0.2), (-0.15, 0)], WHITE),
            ring(0.5, 0.04, color + "90")]


def tnt(stick):
    return [rect(-0.35, -0.12, 0.35, 0.12, stick, 0.04), rect(-0.1, -0.13, 0.1, 0.13, "#F2E0C0"),
            line([(0.35, 0), (0.5, 0.12), (0.6, 0.05)], 0.04, "#C8A070"), poly(star(0.62, 0.06, 0.12, 0.05, 5), "#FFE45C")]


def rock(shade, light):
    return [poly([(-0.8, 0), (-0.5, 0.9), (-0.2, 0.7), (0, 1.6), (0.3, 0.8), (0.5, 1.0), (0.8, 0)], shade),
            poly([(-0.45, 0), (-0.25, 0.55), (0, 1.3), (0.2, 0.5), (0.4, 0)], light)]


def piston(plate):
    return [rect(-0.2, -0.9, 0.2, 0.5, "#8A96A4", 0.05), rect(-0.12, -0.9, 0.12, 0.5, "#D4DCE6", 0.03),
            rect(-0.7, 0.5, 0.7, 0.75, plate, 0.06), rect(-0.35, -1.1, 0.35, -0.9, "#4A4F57", 0.04)]


def portal(rim, inner):
    return [circle(0, 0, 0.75, inner + "40"), ring(0.72, 0.14, rim), ring(0.5, 0.06, inner + "C0"),
            line(arc(0, 0, 0.3, 30, 300, 12), 0.05, WHITE + "B0")]


def logo_frame():
    return [rect(-0.22, -0.22, 0.22, 0.22, "#1E1F24A0", 0.06), line([(-0.22, -0.22), (0.22, -0.22), (0.22, 0.22), (-0.22, 0.22)], 0.03, WHITE, closed=True)]


def scaled(shapes, k):
    return W.mapped(shapes, lambda p: [p[0] * k, p[1] * k], k)


def indicator():
    return [circle(0, 0, 0.09, WHITE), circle(-0.03, 0.03, 0.03, "#FFFFFFAA")]


def main():
    # Blue side (fighter 1) first, then the red side's own colours.
    drawings = {
        # held
        "guitar": W.guitar(), "gauntlet": W.gauntlet(), "ironhand": W.ironhand(), "wand": W.wand(), "pickaxe": W.pickaxe(),
        "hook": W.hook(), "portalgun": W.portalgun(), "energyblade": W.energyblade(),
        "stone": [circle(0, 0, 0.11, WHITE), circle(-0.03, 0.04, 0.04, "#FFFFFFB0")],
        "glow": [circle(0, 0, 0.35, WHITE + "90"), circle(0, 0, 0.22, WHITE)],
        "indicator": indicator(),
        "rope": [rect(0, -0.02, 1, 0.02, "#C8A070")],
        "logo_frame": logo_frame(),
        "logo_tnt": scaled(tnt("#D8302A"), 0.3), "logo_rock": scaled(rock("#7A6A58", "#A8947C"), 0.2),
        "logo_piston": scaled(piston("#8A96A4"), 0.2),
        # powers, blue side
        "laser": beam(9, 0.16, "#FF3A3A", WHITE), "laser_red": beam(9, 0.16, "#FF8A1E", "#FFF3A0"),
        "energy_beam": beam(10, 0.2, "#5FF2FF", WHITE), "energy_beam_red": beam(10, 0.2, "#FFE45C", WHITE),
        "iron_laser": ray("#FF4FD8"), "iron_laser_red": ray("#FFB03A"),
        "up_blast": up_blast("#3DBE5A", "#B8FFB0"), "up_blast_red": up_blast("#FF8A1E", "#FFE0A0"),
        "notes": notes("#FF4FD8"), "notes_red": notes("#FFB03A"),
        "protection": protection("#FF3A3A"), "protection_red": protection("#FF8A1E"),
        "black_hole": black_hole("#5FF2FF"), "black_hole_red": black_hole("#FFE45C"),
        "slowing": slowing("#3DBE5A"), "slowing_red": slowing("#C8E04A"),
        "ray": ray("#FF8A1E"), "ray_red": ray("#FFE45C"),
        "meteor": meteor("#FF8A1E"), "meteor_red": meteor("#FF3A3A"),
        "flame": flame("#FF3A1E", "#FFE45C"), "flame_red": flame("#FF8A1E", "#FFF3A0"),
        "fireball": fireball("#FF5A1E", "#FFE45C"), "fireball_red": fireball("#FFA01E", "#FFF3A0"),
        "jet": jet("#3DBE5A", "#E0FFD0"), "jet_red": jet("#FF8A1E", "#FFF3A0"),
        "bolt": bolt("#FF3A3A"), "bolt_red": bolt("#FF8A1E"),
        "crate": crate("#5E3B1D", "#3DBE5A"), "crate_red": crate("#5E3B1D", "#C8E04A"),
        "marker": marker("#3A9BFF"), "marker_red": marker("#FFB03A"),
        "tnt": tnt("#D8302A"), "tnt_red": tnt("#FF8A1E"),
        "rock": rock("#6A6F7A", "#9AA5B1"), "rock_red": rock("#7A6A58", "#A8947C"),
        "piston": piston("#3A7BEF"), "piston_red": piston("#D8302A"),
        "portal_a": portal("#3A9BFF", "#9FD8FF"), "portal_b": portal("#5FF2FF", "#E0FFFF"),
        "portal_a_red": portal("#FF8A1E", "#FFD8A0"), "portal_b_red": portal("#FFE45C", "#FFF8D0"),
    }
    sprites = {name: W.held_sprite(shapes) for name, shapes in drawings.items()}
    atlas = {"comment": "Written by content/weapons/special/make_special_atlas.py; edit the drawings there.", "sprites": sprites}
    path = os.path.join(HERE, "..", "..", "atlases", "special.json")
    with open(path, "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
