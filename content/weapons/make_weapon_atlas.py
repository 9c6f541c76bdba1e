#!/usr/bin/env python3
"""Writes content/atlases/weapons.json: the weapons held in a match and the menu icons "_1" ... "_45".

Every weapon is drawn once, lying along +x with its grip at the origin (units are world units), and
that one drawing makes both its in-match sprite and its icon (turned to the diagonal and fitted into a
1 x 1 box). Edit the drawings here and run `python3 content/weapons/make_weapon_atlas.py`.
"""
import json
import math
import os

STEEL = "#D4DCE6"
STEEL_DARK = "#8A96A4"
IRON = "#4A4F57"
GOLD = "#F2C035"
GOLD_DARK = "#B8861B"
WOOD = "#8C5A2E"
WOOD_DARK = "#5E3B1D"
LEATHER = "#4A3023"
BLACK = "#1E1F24"
RED = "#D8302A"
RED_DARK = "#8E1B17"
ORANGE = "#FF8A1E"
YELLOW = "#FFE45C"
BLUE = "#3A7BEF"
CYAN = "#5FF2FF"
GREEN = "#3DBE5A"
PURPLE = "#8C4BDB"
PINK = "#FF8FC8"
WHITE = "#FFFFFF"
JADE = "#39D3A0"


def rect(x0, y0, x1, y1, color, radius=0):
    return {"rect": [x0, y0, x1 - x0, y1 - y0], "radius": radius, "color": color}


def poly(points, color):
    return {"polygon": [list(p) for p in points], "color": color}


def circle(x, y, r, color):
    return {"circle": [x, y], "radius": r, "color": color}


def line(points, width, color, closed=False, rounded=True):
    return {"line": [list(p) for p in points], "width": width, "color": color, "closed": closed, "round": rounded}


def arc(cx, cy, r, a0, a1, n=12):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def star(cx, cy, outer, inner, points, turn=90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def grip(x0, x1, half, color=LEATHER, wrap=None):
    shapes = [rect(x0, -half, x1, half, color, half * 0.6)]
    if wrap:
        step = (x1 - x0) / 4
        for i in range(4):
            a = x0 + step * i
            shapes.append(poly([(a, 0), (a + step / 2, half * 0.9), (a + step, 0), (a + step / 2, -half * 0.9)], wrap))
    return shapes


# Drawings of the catalogue ------------------------------------------------------------------------

def sword():
    return grip(-0.26, 0.26, 0.07) + [
        circle(-0.31, 0, 0.09, GOLD),
        rect(0.24, -0.29, 0.33, 0.29, GOLD, 0.04),
        poly([(0.33, -0.12), (2.15, -0.12), (2.45, 0), (2.15, 0.12), (0.33, 0.12)], STEEL),
        line([(0.42, 0), (2.05, 0)], 0.04, STEEL_DARK),
    ]


def hammer():
    return [rect(-0.3, -0.07, 1.55, 0.07, WOOD, 0.03)] + grip(-0.3, 0.3, 0.08) + [
        rect(1.42, -0.47, 2.08, 0.47, IRON, 0.06),
        rect(1.36, -0.5, 1.5, 0.5, STEEL_DARK, 0.04),
        rect(2.0, -0.5, 2.14, 0.5, STEEL_DARK, 0.04),
        rect(1.62, -0.47, 1.88, 0.47, STEEL_DARK),
    ]


def katana():
    blade = [(0.3, -0.06)] + [(0.3 + 2.2 * t, -0.06 + 0.18 * t * t) for t in (0.25, 0.5, 0.75, 1.0)] + \
            [(2.6, 0.2)] + [(0.3 + 2.2 * t, 0.07 + 0.18 * t * t) for t in (1.0, 0.75, 0.5, 0.25)] + [(0.3, 0.07)]
    return grip(-0.4, 0.24, 0.065, BLACK, wrap="#C9C2B0") + [
        rect(0.22, -0.17, 0.3, 0.17, GOLD_DARK, 0.04),
        poly(blade, STEEL),
        line([(0.34, -0.01)] + [(0.3 + 2.2 * t, -0.01 + 0.18 * t * t) for t in (0.5, 0.8, 1.0)], 0.025, WHITE),
    ]


def fireblade():
    flame = [(0.26, -0.12), (0.8, -0.2), (0.95, -0.08), (1.45, -0.2), (1.6, -0.05), (2.15, -0.12), (2.3, 0),
             (2.15, 0.16), (1.65, 0.06), (1.5, 0.22), (1.0, 0.08), (0.82, 0.24), (0.26, 0.12)]
    core = [(0.32, -0.05), (1.0, -0.06), (1.55, -0.02), (2.1, 0.0), (1.55, 0.06), (1.0, 0.05), (0.32, 0.05)]
    return grip(-0.26, 0.2, 0.07, RED_DARK) + [
        poly([(0.16, -0.22), (0.3, -0.1), (0.3, 0.1), (0.16, 0.22), (0.22, 0)], GOLD),
        poly(flame, ORANGE),
        poly(core, YELLOW),
    ]


def chainsaw(running=False):
    chain = RED if running else STEEL_DARK
    teeth = []
    for i in range(12):
        x = 0.62 + i * 0.14
        teeth += [(x, 0.2), (x + 0.07, 0.27)] if i % 2 == 0 else [(x, 0.2), (x + 0.07, 0.13)]
    return [
        rect(-0.32, -0.07, 0.1, 0.07, BLACK, 0.04),
        line([(-0.2, 0.07), (-0.2, 0.3), (0.3, 0.3), (0.3, 0.2)], 0.07, BLACK),
        rect(0.0, -0.32, 0.62, 0.3, ORANGE, 0.08),
        rect(0.08, -0.16, 0.5, -0.06, BLACK, 0.03),
        rect(0.55, -0.22, 2.35, 0.22, chain, 0.22),
        rect(0.6, -0.16, 2.3, 0.16, STEEL, 0.16),
        line(teeth, 0.03, chain),
        line([(t[0], -t[1]) for t in teeth], 0.03, chain),
    ]


def celestial():
    blade = [(0.35, -0.1), (2.3, -0.08), (2.62, 0), (2.3, 0.08), (0.35, 0.1)]
    return grip(-0.28, 0.26, 0.07, WHITE, wrap=GOLD) + [
        line([(-0.3, 0), (-0.5, -0.18), (-0.72, -0.1), (-0.9, -0.26)], 0.05, JADE),
        circle(-0.32, 0, 0.08, JADE),
        poly([(0.24, -0.32), (0.4, -0.12), (0.4, 0.12), (0.24, 0.32), (0.3, 0)], GOLD),
        circle(0.33, 0, 0.07, JADE),
        poly(blade, "#F4F8FF"),
        line([(0.45, 0), (2.35, 0)], 0.035, GOLD),
    ]


def hook():
    return [line([(-0.3, 0), (0.2, 0.1), (0.6, -0.1), (1.0, 0)], 0.05, "#C8A070"),
            rect(1.0, -0.06, 1.6, 0.06, STEEL_DARK, 0.03),
            line(arc(1.6, 0.25, 0.25, -90, 90, 8), 0.08, STEEL_DARK),
            line(arc(1.6, -0.25, 0.25, 270, 90, 8), 0.08, STEEL_DARK),
            poly([(1.6, -0.06), (1.85, 0), (1.6, 0.06)], STEEL)]


def gun():
    return [poly([(-0.15, -0.05), (0.15, -0.05), (0.05, -0.55), (-0.25, -0.55)], BLACK),
            rect(-0.2, -0.05, 0.95, 0.18, IRON, 0.04),
            rect(0.2, 0.02, 1.15, 0.12, STEEL_DARK, 0.03),
            line([(0.2, -0.05), (0.25, -0.22), (0.4, -0.22), (0.4, -0.05)], 0.04, IRON)]


def wand():
    return [rect(-0.3, -0.05, 1.2, 0.05, WOOD_DARK, 0.04), poly(star(1.35, 0, 0.3, 0.13, 5, 0), YELLOW),
            circle(1.35, 0, 0.07, WHITE)]


def yoyo():
    return [line([(-0.3, 0), (0.5, 0.1), (0.85, 0)], 0.03, WHITE), circle(1.2, 0, 0.38, RED),
            circle(1.2, 0, 0.24, RED_DARK), circle(1.2, 0, 0.08, WHITE)]


def bow():
    return [line(arc(0.0, 0, 1.0, -60, 60, 12), 0.09, WOOD), line([arc(0, 0, 1.0, -60, 60, 1)[0], (0.05, 0),
            arc(0, 0, 1.0, -60, 60, 1)[1]], 0.025, WHITE), rect(0.05, -0.025, 1.25, 0.025, WOOD_DARK),
            poly([(1.2, -0.08), (1.4, 0), (1.2, 0.08)], STEEL), poly([(0.05, 0), (-0.1, 0.1), (0.15, 0.03)], RED)]


def boot(color=RED):
    return [poly([(0, 0.6), (0.35, 0.6), (0.35, 0.1), (0.85, 0.0), (0.85, -0.2), (0, -0.2)], color),
            rect(-0.02, -0.28, 0.88, -0.18, BLACK, 0.04), poly([(0.1, -0.3), (0.3, -0.3), (0.2, -0.75)], ORANGE),
            poly([(0.5, -0.3), (0.7, -0.3), (0.6, -0.65)], YELLOW)]


def fist():
    return [rect(-0.3, -0.25, 0.3, 0.25, STEEL_DARK, 0.08), rect(0.25, -0.35, 0.85, 0.35, RED, 0.14)] + \
           [line([(0.8, y), (0.6, y)], 0.035, RED_DARK) for y in (-0.17, 0.0, 0.17)] + \
           [poly([(-0.3, -0.15), (-0.75, 0), (-0.3, 0.15)], ORANGE)]


def icecream():
    return [poly([(-0.3, 0), (0.6, -0.28), (0.6, 0.28)], "#E0A860"), circle(0.75, 0, 0.3, PINK),
            circle(1.05, 0.1, 0.22, "#FFF3D6"), circle(0.85, 0.28, 0.08, RED)]


def shoe():
    return boot(BLUE)[:2] + [line([(0.12, 0.45), (0.3, 0.45)], 0.04, WHITE), line([(0.12, 0.3), (0.3, 0.3)], 0.04, WHITE)]


def knife():
    return grip(-0.25, 0.2, 0.06, WOOD) + [rect(0.18, -0.1, 0.24, 0.1, STEEL_DARK),
                                            poly([(0.24, -0.08), (0.95, -0.02), (1.1, 0.08), (0.24, 0.08)], STEEL)]


def guitar():
    return [circle(0.0, 0, 0.32, RED), circle(0.42, 0, 0.25, RED), circle(0.1, 0, 0.1, BLACK),
            rect(0.4, -0.05, 1.4, 0.05, WOOD_DARK), rect(1.38, -0.09, 1.6, 0.09, BLACK, 0.03)]


def bomb():
    return [circle(0.4, 0, 0.42, BLACK), rect(0.72, -0.1, 0.88, 0.1, IRON), line([(0.88, 0), (1.05, 0.12), (1.15, 0.05)], 0.04, "#C8A070"),
            poly(star(1.2, 0.08, 0.14, 0.06, 5), YELLOW), circle(0.25, 0.15, 0.08, "#60646E")]


def portalgun():
    return [rect(-0.2, -0.2, 0.8, 0.2, WHITE, 0.1), rect(0.8, -0.12, 1.1, 0.12, STEEL_DARK, 0.05),
            circle(1.2, 0, 0.14, CYAN), circle(0.3, 0, 0.1, ORANGE), poly([(-0.1, -0.2), (0.2, -0.2), (0.05, -0.55), (-0.2, -0.55)], IRON)]


def scythe(blade=STEEL):
    return [rect(-0.4, -0.05, 1.8, 0.05, WOOD_DARK, 0.04),
            poly([(1.7, 0.05), (1.85, 0.05), (1.55, 0.6), (0.9, 0.95), (1.35, 0.55)], blade)]


def saw():
    return grip(-0.3, 0.2, 0.07) + [rect(0.2, -0.05, 0.55, 0.05, STEEL_DARK), poly(star(0.95, 0, 0.42, 0.34, 14), STEEL),
                                     circle(0.95, 0, 0.12, IRON)]


def axe():
    return [rect(-0.3, -0.06, 1.6, 0.06, WOOD, 0.03),
            poly([(1.2, 0.06), (1.45, 0.06), (1.6, 0.55), (1.05, 0.5)], STEEL),
            poly([(1.2, -0.06), (1.45, -0.06), (1.6, -0.55), (1.05, -0.5)], STEEL_DARK)]


def lance():
    return [rect(-0.4, -0.05, 1.6, 0.05, WOOD, 0.03), poly([(0.2, -0.25), (0.5, -0.06), (0.5, 0.06), (0.2, 0.25)], STEEL_DARK),
            poly([(1.55, -0.1), (2.3, 0), (1.55, 0.1)], STEEL)]


def sniper():
    return [poly([(-0.4, -0.2), (0.1, -0.05), (0.1, 0.08), (-0.4, 0.12)], WOOD), rect(0.1, -0.05, 1.1, 0.08, IRON, 0.02),
            rect(1.1, -0.02, 1.8, 0.04, BLACK), rect(0.3, 0.1, 0.8, 0.2, BLACK, 0.04), circle(0.82, 0.15, 0.06, CYAN)]


def shield():
    return [poly([(-0.1, 0.55), (0.7, 0.55), (0.7, -0.1), (0.3, -0.6), (-0.1, -0.1)], BLUE),
            poly([(0.0, 0.45), (0.6, 0.45), (0.6, -0.07), (0.3, -0.47), (0.0, -0.07)], STEEL),
            poly(star(0.3, 0.05, 0.22, 0.09, 5), RED)]


def gauntlet():
    return [rect(-0.3, -0.28, 0.35, 0.28, GOLD_DARK, 0.06), rect(0.3, -0.35, 0.9, 0.35, GOLD, 0.14)] + \
           [circle(0.45 + 0.12 * i, 0.22 - 0.09 * (i % 2), 0.05, c) for i, c in enumerate([RED, BLUE, GREEN, PURPLE, ORANGE])]


def spear():
    return [rect(-0.4, -0.045, 1.6, 0.045, WOOD_DARK, 0.03), poly([(1.55, 0), (1.8, -0.14), (2.2, 0), (1.8, 0.14)], STEEL),
            line([(1.5, 0.04), (1.4, 0.25)], 0.03, RED), line([(1.5, -0.04), (1.4, -0.25)], 0.03, RED)]


def lightsaber(glow="#7FD3FF"):
    return [rect(-0.3, -0.07, 0.3, 0.07, STEEL_DARK, 0.03), rect(-0.1, -0.08, 0.0, 0.08, BLACK),
            rect(0.3, -0.09, 2.0, 0.09, glow, 0.09), rect(0.3, -0.04, 1.95, 0.04, WHITE, 0.04)]


def bazooka():
    return [rect(-0.4, -0.18, 1.3, 0.18, GREEN, 0.06), rect(1.2, -0.22, 1.45, 0.22, IRON, 0.04),
            rect(-0.5, -0.22, -0.35, 0.22, IRON, 0.04), rect(0.3, -0.55, 0.45, -0.18, BLACK), rect(0.5, 0.18, 0.7, 0.3, BLACK)]


def pickaxe():
    return [rect(-0.3, -0.05, 1.4, 0.05, WOOD, 0.03),
            line([(1.4, -0.6), (1.52, -0.2), (1.55, 0), (1.52, 0.2), (1.4, 0.6)], 0.12, STEEL_DARK)]


def shuriken():
    return [poly(star(0.5, 0, 0.55, 0.16, 4, 45), STEEL_DARK), circle(0.5, 0, 0.1, BLACK)]


def ironhand():
    return [rect(-0.3, -0.3, 0.5, 0.3, IRON, 0.08)] + \
           [rect(0.45, y - 0.06, 1.1, y + 0.06, STEEL_DARK, 0.05) for y in (-0.2, -0.07, 0.07, 0.2)] + \
           [rect(0.1, 0.28, 0.5, 0.4, STEEL_DARK, 0.05)]


def brush():
    return [rect(-0.4, -0.05, 1.0, 0.05, RED, 0.04), rect(0.95, -0.08, 1.2, 0.08, STEEL),
            poly([(1.2, -0.1), (1.6, -0.04), (1.7, 0), (1.6, 0.04), (1.2, 0.1)], BLACK), circle(1.6, 0, 0.04, BLUE)]


def armblade():
    return [rect(-0.4, -0.2, 0.4, 0.2, IRON, 0.06), poly([(0.2, 0.05), (1.6, 0.1), (1.8, 0.2), (0.2, 0.2)], STEEL)]


def buster():
    return [rect(-0.3, -0.3, 0.9, 0.3, BLUE, 0.12), rect(0.8, -0.2, 1.05, 0.2, "#2A5BBF", 0.05),
            circle(1.05, 0, 0.14, CYAN), circle(1.05, 0, 0.07, WHITE)]


def energyblade():
    return grip(-0.26, 0.26, 0.07, IRON) + [poly([(0.26, -0.1), (0.8, -0.14), (1.1, -0.04), (1.5, -0.12), (2.0, 0),
                                                   (1.5, 0.12), (1.1, 0.04), (0.8, 0.14), (0.26, 0.1)], CYAN),
                                             line([(0.3, 0), (1.9, 0)], 0.04, WHITE)]


def wheel():
    return [circle(0.5, 0, 0.5, IRON), circle(0.5, 0, 0.38, "#2B2E33")] + \
           [line([(0.5, 0), (0.5 + 0.38 * math.cos(math.radians(a)), 0.38 * math.sin(math.radians(a)))], 0.05, STEEL_DARK)
            for a in range(0, 360, 60)] + [circle(0.5, 0, 0.09, RED)]


def staff():
    return [rect(-0.4, -0.06, 2.0, 0.06, RED, 0.05), rect(-0.45, -0.09, -0.25, 0.09, GOLD, 0.03),
            rect(1.85, -0.09, 2.05, 0.09, GOLD, 0.03)]


def bustersword():
    return grip(-0.3, 0.3, 0.08) + [rect(0.28, -0.25, 0.38, 0.25, IRON),
                                     poly([(0.38, -0.3), (2.2, -0.3), (2.45, 0.05), (2.3, 0.3), (0.38, 0.3)], STEEL_DARK),
                                     circle(0.55, 0, 0.06, IRON), circle(0.75, 0, 0.06, IRON)]


def unicorn():
    return [poly([(-0.2, -0.3), (0.4, -0.3), (0.7, 0.1), (0.35, 0.35), (0.0, 0.25)], WHITE), circle(0.3, 0.12, 0.05, BLACK),
            poly([(0.55, 0.2), (1.2, 0.55), (0.65, 0.05)], GOLD), line([(0.0, 0.25), (-0.2, 0.45), (0.1, 0.4)], 0.08, PINK)]


def skewer():
    return [rect(-0.3, -0.03, 1.7, 0.03, "#D9B27A"), rect(0.2, -0.15, 0.5, 0.15, "#8B3A1F", 0.06),
            rect(0.6, -0.15, 0.9, 0.15, GREEN, 0.06), rect(1.0, -0.15, 1.3, 0.15, "#8B3A1F", 0.06)]


def jayce():
    return [rect(-0.3, -0.07, 1.4, 0.07, STEEL_DARK, 0.03), rect(1.3, -0.4, 1.95, 0.4, GOLD_DARK, 0.08),
            rect(1.45, -0.25, 1.8, 0.25, CYAN, 0.06)]


def blowgun():
    return [rect(-0.3, -0.06, 1.3, 0.06, "#6B8E23", 0.05), poly([(1.3, -0.04), (1.55, 0), (1.3, 0.04)], PURPLE),
            circle(-0.1, 0.18, 0.16, RED), circle(-0.1, 0.18, 0.05, WHITE)]


def darkin():
    return grip(-0.3, 0.3, 0.08, RED_DARK) + [poly([(0.3, -0.2), (1.0, -0.3), (1.2, -0.1), (1.8, -0.3), (2.4, 0.1),
                                                    (1.9, 0.15), (1.5, 0.35), (1.2, 0.15), (0.3, 0.2)], RED),
                                              circle(0.45, 0, 0.09, YELLOW)]


def orbstaff():
    return [line([(-0.3, 0), (0.2, 0.08), (0.5, -0.05), (0.9, 0)], 0.04, GOLD), circle(1.15, 0, 0.28, PURPLE),
            circle(1.1, 0.06, 0.1, PINK)]


CATALOGUE = {
    1: sword, 2: hammer, 3: hook, 4: gun, 5: wand, 6: yoyo, 7: bow, 8: boot, 9: fist, 10: icecream, 11: shoe,
    12: knife, 13: guitar, 14: katana, 15: bomb, 16: portalgun, 17: scythe, 18: saw, 19: axe, 20: lance,
    21: sniper, 22: shield, 23: gauntlet, 24: spear, 25: lightsaber, 26: bazooka, 27: pickaxe, 28: shuriken,
    29: ironhand, 30: brush, 31: armblade, 32: buster, 33: energyblade, 34: fireblade, 35: wheel, 36: staff,
    37: bustersword, 38: chainsaw, 39: unicorn, 40: skewer, 41: jayce, 42: blowgun, 43: lambda: scythe(RED),
    44: orbstaff, 45: celestial,
}


# Geometry -----------------------------------------------------------------------------------------

def points_of(shape):
    if "polygon" in shape:
        return shape["polygon"]
    if "line" in shape:
        return shape["line"]
    if "circle" in shape:
        (x, y), r = shape["circle"], shape["radius"]
        return [[x - r, y - r], [x + r, y + r]]
    x, y, w, h = shape["rect"]
    return [[x, y], [x + w, y + h]]


def bounds(shapes):
    pts = [p for s in shapes for p in points_of(s)]
    pad = max((s.get("width", 0) / 2 for s in shapes), default=0)
    return (min(p[0] for p in pts) - pad, min(p[1] for p in pts) - pad,
            max(p[0] for p in pts) + pad, max(p[1] for p in pts) + pad)


def mapped(shapes, f, scale):
    """Shapes through a point map f that scales lengths by scale; rectangles become polygons."""
    out = []
    for s in shapes:
        s = dict(s)
        if "rect" in s:
            x, y, w, h = s.pop("rect")
            s.pop("radius", None)
            s["polygon"] = [[x, y], [x + w, y], [x + w, y + h], [x, y + h]]
        if "polygon" in s:
            s["polygon"] = [f(p) for p in s["polygon"]]
        if "line" in s:
            s["line"] = [f(p) for p in s["line"]]
            s["width"] = round(s["width"] * scale, 4)
        if "circle" in s:
            s["circle"] = f(s["circle"])
            s["radius"] = round(s["radius"] * scale, 4)
        out.append(s)
    return out


def rounded(v):
    return [round(v[0], 4), round(v[1], 4)]


def held_sprite(shapes):
    """A weapon as held: pivot on the grip (the drawing's origin)."""
    x0, y0, x1, y1 = bounds(shapes)
    return {"size": [round(x1 - x0, 4), round(y1 - y0, 4)],
            "pivot": [round(-x0 / (x1 - x0), 4), round(-y0 / (y1 - y0), 4)],
            "shapes": mapped(shapes, lambda p: rounded((p[0] - x0, p[1] - y0)), 1)}


def icon_sprite(shapes):
    """The same drawing turned to the diagonal, fitted into a 1 x 1 box with a margin."""
    c, s = math.cos(math.radians(45)), math.sin(math.radians(45))
    turn = lambda p: (p[0] * c - p[1] * s, p[0] * s + p[1] * c)
    turned = mapped(shapes, lambda p: list(turn(p)), 1)
    x0, y0, x1, y1 = bounds(turned)
    k = 0.86 / max(x1 - x0, y1 - y0)
    ox, oy = 0.5 - k * (x0 + x1) / 2, 0.5 - k * (y0 + y1) / 2
    return {"size": [1, 1], "shapes": mapped(turned, lambda p: rounded((ox + k * p[0], oy + k * p[1])), k)}


# Effects and indicators ---------------------------------------------------------------------------

def effects():
    return {
        "spark": {"size": [0.6, 0.6], "shapes": [poly([[x + 0.3, y + 0.3] for x, y in star(0, 0, 0.3, 0.08, 4, 0)], YELLOW),
                                                 circle(0.3, 0.3, 0.07, WHITE)]},
        "gem": {"size": [0.16, 0.16], "shapes": [circle(0.08, 0.08, 0.08, WHITE), circle(0.06, 0.1, 0.025, "#FFFFFFAA")]},
        "boost_fire": {"size": [2.4, 0.7], "pivot": [0.0, 0.5], "shapes": [
            poly([(0, 0.25), (0.6, 0.0), (0.8, 0.2), (1.3, 0.02), (1.5, 0.22), (2.1, 0.12), (2.4, 0.35), (2.1, 0.58),
                  (1.5, 0.48), (1.3, 0.68), (0.8, 0.5), (0.6, 0.7), (0, 0.45)], "#FF6A0088"),
            poly([(0.1, 0.3), (0.9, 0.22), (1.6, 0.28), (2.2, 0.35), (1.6, 0.42), (0.9, 0.48), (0.1, 0.4)], "#FFE45CAA")]},
        "dash_glow": {"size": [2.8, 0.8], "pivot": [0.1, 0.5], "shapes": [
            rect(0, 0.1, 2.8, 0.7, "#FFFFFF40", 0.3), rect(0.2, 0.25, 2.6, 0.55, "#FFFFFF70", 0.15)]},
        "spin_ring": {"size": [2.4, 2.4], "shapes": [line(arc(1.2, 1.2, 1.1, 0, 300, 20), 0.12, "#FFFFFF80")]},
    }


def power_objects():
    """What the melee power moves throw, raise or show, and the pets' shots; drawn centred."""
    def centred(size, shapes):
        return {"size": list(size), "shapes": shapes}
    w, h = 1.6, 2.4
    return {
        "shockwave": centred((w, h), [line(arc(0.0, 1.2, 1.4, -55, 55, 14), 0.22, "#9FE8FFB0"),
                                      line(arc(0.0, 1.2, 1.1, -50, 50, 12), 0.1, "#FFFFFFC0")]),
        "rock": centred((1.6, 1.6), [poly([(0.0, 0.0), (0.3, 0.9), (0.55, 0.7), (0.8, 1.6), (1.1, 0.8), (1.3, 1.0), (1.6, 0.0)], "#7A6A58"),
                                     poly([(0.35, 0.0), (0.55, 0.55), (0.8, 1.3), (1.0, 0.5), (1.2, 0.0)], "#A8947C"),
                                     line([(0.8, 1.5), (0.85, 1.0), (0.7, 0.6)], 0.04, "#4E4236")]),
        "slash": centred((1.8, 0.8), [poly([(0.0, 0.4), (0.9, 0.05), (1.8, 0.4), (0.9, 0.25)], "#E8F6FFE0"),
                                      line([(0.15, 0.4), (0.9, 0.15), (1.65, 0.4)], 0.04, "#7FD3FF")]),
        "sweep": centred((2, 2), [circle(1, 1, 1, "#5A2A7A30"), line(arc(1, 1, 0.96, 0, 330, 30), 0.05, "#C9A2FF90"),
                                  line(arc(1, 1, 0.7, 40, 300, 20), 0.035, "#E8D4FF60")]),
        "aura": centred((2.6, 2.6), [circle(1.3, 1.3, 1.3, "#B0102040"), poly(star(1.3, 1.3, 1.3, 0.8, 9), "#FF3A3A50")]),
        "explosion": centred((2, 2), [poly(star(1, 1, 1.0, 0.55, 10), "#FF8A1ED0"), poly(star(1, 1, 0.65, 0.35, 8, 20), "#FFE45CE0"),
                                      circle(1, 1, 0.25, "#FFFFFFE0")]),
        "blast_ring": centred((2, 2), [line(arc(1, 1, 0.92, 0, 350, 30), 0.12, "#FFB03AC0")]),
        "jet": {"size": [0.9, 0.4], "pivot": [1.0, 0.5], "shapes": [poly([(0.9, 0.05), (0.0, 0.2), (0.9, 0.35)], "#FF8A1EC0"),
                                                                    poly([(0.9, 0.12), (0.35, 0.2), (0.9, 0.28)], "#FFF3A0E0")]},
        "fist_fly": centred((1.2, 0.8), mapped(fist(), lambda p: rounded((p[0] + 0.8, p[1] + 0.4)), 1)[:5]),
        "lightning": centred((0.8, 3.2), [line([(0.4, 0.0), (0.15, 0.8), (0.55, 1.3), (0.2, 2.1), (0.6, 2.5), (0.4, 3.2)], 0.1, "#9FD8FF"),
                                          line([(0.4, 0.0), (0.15, 0.8), (0.55, 1.3), (0.2, 2.1), (0.6, 2.5), (0.4, 3.2)], 0.04, WHITE)]),
        "force_push": centred((1.6, 2.4), [line(arc(0.0, 1.2, 1.3, -50, 50, 12), 0.12, "#C8F0FF90"),
                                          line(arc(0.0, 1.2, 0.9, -45, 45, 10), 0.08, "#C8F0FF70"),
                                          line(arc(0.0, 1.2, 0.5, -40, 40, 8), 0.05, "#C8F0FF50")]),
        "symbol": centred((0.22, 0.22), [poly(star(0.11, 0.11, 0.11, 0.045, 4, 45), WHITE)]),
        "saw_glow": centred((1.2, 1.2), [circle(0.6, 0.6, 0.6, "#FFB03A50"), line(arc(0.6, 0.6, 0.55, 0, 300, 20), 0.05, "#FFE45C90")]),
        "yoyo_trail": centred((0.9, 0.9), [circle(0.45, 0.45, 0.45, "#FFFFFF60"), line(arc(0.45, 0.45, 0.4, 20, 320, 16), 0.06, WHITE)]),
        "saber_back": {"size": [1.8, 0.2], "pivot": [1.0, 0.5], "shapes": [rect(0.0, 0.01, 1.8, 0.19, "#7FD3FF", 0.09),
                                                                           rect(0.05, 0.06, 1.78, 0.14, WHITE, 0.04)]},
        # Pets' shots: each pet's own shape and colour.
        "pet_drone": centred((0.5, 0.3), [rect(0.05, 0.08, 0.45, 0.22, "#5C6670", 0.07), circle(0.36, 0.15, 0.04, "#FF3C3C"),
                                          line([(0.0, 0.27), (0.5, 0.27)], 0.03, "#9AA5B1")]),
        "pet_field": centred((2.4, 2.4), [circle(1.2, 1.2, 1.2, "#FF6A1A40"), poly(star(1.2, 1.2, 1.2, 0.85, 12), "#FFB21E50"),
                                          circle(1.2, 1.2, 0.5, "#FFE45C40")]),
        "pet_bomb": centred((0.6, 0.8), [circle(0.3, 0.3, 0.28, "#2E4A8A"), rect(0.22, 0.5, 0.38, 0.62, "#CFE0FF"),
                                         poly([(0.3, 0.62), (0.18, 0.8), (0.42, 0.8)], "#4A6FB5")]),
        "pet_shot": centred((0.5, 0.5), [circle(0.25, 0.25, 0.25, "#F2A2C9"), poly(star(0.25, 0.25, 0.2, 0.09, 5), "#FFFFFF")]),
        "pet_homing": centred((0.8, 0.4), [poly([(0.0, 0.2), (0.5, 0.0), (0.8, 0.2), (0.5, 0.4)], "#2FB58A"),
                                           circle(0.55, 0.2, 0.07, "#FFFFFF"), poly([(0.0, 0.2), (0.15, 0.05), (0.15, 0.35)], "#1F8A66")]),
        "pet_mark": centred((1.2, 1.2), [line(arc(0.6, 0.6, 0.55, 0, 350, 24), 0.06, "#B01E3A"), circle(0.6, 0.6, 0.2, "#3A1F6E"),
                                         circle(0.6, 0.6, 0.08, "#F2F2F2"), line([(0.6, 0.0), (0.6, 1.2)], 0.03, "#B01E3A"),
                                         line([(0.0, 0.6), (1.2, 0.6)], 0.03, "#B01E3A")]),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sprites = {}
    held = {"sword": sword(), "hammer": hammer(), "katana": katana(), "fireblade": fireblade(),
            "chainsaw": chainsaw(), "chainsaw_ulti": chainsaw(True), "celestial": celestial(),
            "staff": staff(), "shield": shield(), "bustersword": bustersword(), "axe": axe(), "lance": lance(),
            "knife": knife(), "scythe": scythe(), "darkin": darkin(), "saw": saw(), "boot": boot(), "shoe": shoe(),
            "fist": fist(), "yoyo": yoyo(), "yoyo_ball": [circle(0, 0, 0.38, RED), circle(0, 0, 0.24, RED_DARK), circle(0, 0, 0.08, WHITE)], "lightsaber": lightsaber(), "lightsaber_red": lightsaber("#FF6A6A"),
            "jayce": jayce()}
    for name, shapes in held.items():
        sprites[name] = held_sprite(shapes)
    for n, draw in CATALOGUE.items():
        sprites["_%d" % n] = icon_sprite(draw())
    sprites.update(effects())
    sprites.update(power_objects())
    atlas = {"comment": "Written by content/weapons/make_weapon_atlas.py; edit the drawings there.", "sprites": sprites}
    path = os.path.join(here, "..", "atlases", "weapons.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
