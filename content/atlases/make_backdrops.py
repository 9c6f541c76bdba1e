#!/usr/bin/env python3
"""Writes content/atlases/backdrops.json (the five match backdrops by background number, the sun and
the clouds), content/atlases/loadout.json (wings, pets, character effects and the extra hair) and
content/atlases/hud.json (the match HUD).
Backdrops are 46 x 26 units: the camera's view at its base size (11.69) with a margin, scaled by the
camera as it zooms.
    python3 content/atlases/make_backdrops.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 46.0, 26.0










def lerp_hex(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def sky(bottom, top, bands=14):
    return [rect(0, H * i / bands, W, H / bands + 0.05, lerp_hex(bottom, top, i / (bands - 1))) for i in range(bands)]


def ridge(rng, base, amp, color, step=2.5, sharp=False):
    pts = [(0, 0), (0, base)]
    x = 0
    while x < W:
        x += rng.uniform(step * 0.6, step * 1.4)
        y = base + (rng.uniform(0.3, 1) * amp if not sharp or len(pts) % 2 else rng.uniform(-0.2, 0.2) * amp)
        pts.append((min(x, W), y))
    pts += [(W, 0)]
    return poly(pts, color)


def backdrops():
    rng = random.Random(7)
    out = {}
    # 0: bright day over green hills.
    s = sky("#DFF4FF", "#6EC6FF")
    s += [ridge(rng, 6, 3, "#9ED9A0", 4), ridge(rng, 3.5, 2.5, "#72C17A", 3)]
    s += [circle(x, y, r, "#FFFFFF88") for x, y, r in ((8, 20, 1.6), (10, 20.5, 2.0), (12, 20, 1.4), (33, 22, 1.8), (35.5, 22.4, 1.3))]
    out["bg0"] = s
    # 1: warm afternoon, purple mountains.
    s = sky("#FFD08A", "#FF8FA3")
    s += [ridge(rng, 7, 6, "#B07AA8", 3, True), ridge(rng, 4, 3, "#8A5C8F", 2.5), ridge(rng, 1.5, 1.5, "#6E4A78", 2)]
    out["bg1"] = s
    # 2: evening, teal to deep blue with the first stars.
    s = sky("#2F6F8F", "#0E1B3D")
    s += [circle(rng.uniform(0, W), rng.uniform(10, H), rng.uniform(0.05, 0.14), "#FFFFFF") for _ in range(70)]
    s += [circle(36, 20, 1.6, "#F6F1D5"), circle(36.7, 20.5, 1.4, "#1A2E55")]
    s += [ridge(rng, 4, 3, "#17324A", 3), ridge(rng, 2, 1.5, "#0F2236", 2)]
    out["bg2"] = s
    # 3: cold blue sky over snowy peaks.
    s = sky("#EAF6FF", "#4A90D9")
    peaks = []
    x = -2
    while x < W:
        w = rng.uniform(6, 10)
        h = rng.uniform(7, 12)
        peaks.append(poly([(x, 0), (x + w / 2, h), (x + w, 0)], "#6F8FB0"))
        peaks.append(poly([(x + w / 2 - w * 0.12, h * 0.76), (x + w / 2, h), (x + w / 2 + w * 0.12, h * 0.76),
                           (x + w / 2, h * 0.7)], "#FFFFFF"))
        x += w * 0.7
    s += peaks + [ridge(rng, 2.5, 1.5, "#557595", 2)]
    out["bg3"] = s
    # 4: deep space with a ringed planet.
    s = sky("#1B0B3A", "#05030F")
    s += [circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.04, 0.16), rng.choice(["#FFFFFF", "#C9D8FF", "#FFE8C9"]))
          for _ in range(140)]
    s += [circle(12, 17, 3.2, "#C0703A"), circle(11.2, 17.6, 2.6, "#D98A4A"), line([(7, 15.8), (17, 18.2)], 0.25, "#F2D3A0"),
          circle(37, 7, 1.4, "#6AA8FF"), circle(36.6, 7.3, 1.1, "#8FC0FF")]
    out["bg4"] = s
    sprites = {k: {"size": [W, H], "shapes": v} for k, v in out.items()}
    sprites["sun"] = {"size": [5, 5], "shapes": [circle(2.5, 2.5, 2.5, "#FFE8A055"), circle(2.5, 2.5, 1.9, "#FFD95A"),
                                                 circle(2.5, 2.5, 1.5, "#FFE98A")]}
    for i, parts in enumerate(([(1.5, 1.2, 1.1), (2.7, 1.6, 1.4), (4.0, 1.2, 1.0)], [(1.2, 1.0, 0.9), (2.2, 1.3, 1.1)],
                               [(1.4, 1.1, 1.0), (2.6, 1.5, 1.3), (3.9, 1.3, 1.1), (5.0, 1.0, 0.8)])):
        sprites[f"cloud{i + 1}"] = {"size": [6, 3], "shapes": [rect(0.5, 0.4, 5, 1.0, "#FFFFFFD0", 0.5)] +
                                    [circle(x, y, r, "#FFFFFFD0") for x, y, r in parts]}
    return sprites


def wing(color, edge, feather):
    # One wing drawn behind the back, pointing up and back (-x); the pivot is its root.
    shapes = []
    for i in range(4):
        a = math.radians(110 + i * 18)
        tip = (1.6 + 1.6 * math.cos(a) * (1 - i * 0.12), 0.2 + 1.6 * math.sin(a) * (1 - i * 0.1))
        shapes.append(poly([(1.55, 0.25), tip, (1.55 + 0.35 * math.cos(a - 0.5), 0.25 + 0.35 * math.sin(a - 0.5))], feather if i % 2 else color))
    shapes.append(poly([(1.6, 0.1), (0.2, 1.9), (0.0, 1.2), (0.7, 0.4)], color))
    shapes.append(line([(1.6, 0.1), (0.2, 1.9)], 0.06, edge))
    return {"size": [1.8, 2.0], "pivot": [0.88, 0.1], "shapes": shapes}


def loadout():
    s = {}
    looks = [("#FFFFFF", "#C9D8E8", "#E8F0FA"), ("#3A2A3A", "#120812", "#5A3A5A"), ("#2FA84A", "#0F4A1E", "#6AD67A"),
             ("#FF8FD8", "#B03A8A", "#8FD8FF"), ("#FF6A1A", "#A02A00", "#FFD21F"), ("#9BE8FF", "#3A8AB0", "#E0FAFF")]
    for i, (c, e, f) in enumerate(looks):
        s[f"wing{i + 1}"] = wing(c, e, f)
    s["heal"] = {"size": [0.3, 0.3], "shapes": [rect(0.11, 0, 0.08, 0.3, "#5CFF7A"), rect(0, 0.11, 0.3, 0.08, "#5CFF7A")]}
    s["shield_bubble"] = {"size": [3.6, 3.6], "shapes": [circle(1.8, 1.8, 1.8, "#7FD6FF55"), circle(1.8, 1.8, 1.55, "#BFEFFF30"),
                                                        circle(1.2, 2.5, 0.35, "#FFFFFF80")]}
    # Pets by index (pet number - 1): a small companion each.
    s["pet0"] = {"size": [0.9, 0.7], "shapes": [rect(0.1, 0.2, 0.7, 0.35, "#5C6670", 0.15), circle(0.62, 0.38, 0.1, "#FF3C3C"),
                                                line([(0.0, 0.6), (0.9, 0.6)], 0.06, "#9AA5B1"), rect(0.4, 0.52, 0.1, 0.12, "#9AA5B1")]}
    s["pet1"] = {"size": [0.9, 0.7], "shapes": [rect(0.1, 0.2, 0.7, 0.35, "#8A3A1E", 0.15), circle(0.62, 0.38, 0.1, "#FFB21E"),
                                                line([(0.0, 0.6), (0.9, 0.6)], 0.06, "#FF6A1A"), rect(0.4, 0.52, 0.1, 0.12, "#FF6A1A")]}
    s["pet2"] = {"size": [1.2, 0.7], "shapes": [rect(0.1, 0.1, 0.9, 0.5, "#4A6FB5", 0.25), poly([(0.95, 0.35), (1.2, 0.6), (1.2, 0.1)], "#4A6FB5"),
                                                circle(0.3, 0.4, 0.07, "#FFFFFF"), rect(0.2, 0.1, 0.6, 0.15, "#CFE0FF", 0.07)]}
    s["pet3"] = {"size": [0.8, 0.8], "shapes": [circle(0.4, 0.4, 0.38, "#F2A2C9"), circle(0.55, 0.48, 0.08, "#FFFFFF"),
                                                circle(0.57, 0.48, 0.04, "#111111"), poly([(0.1, 0.6), (0.2, 0.85), (0.3, 0.65)], "#F2A2C9")]}
    s["pet4"] = {"size": [1.0, 0.7], "shapes": [poly([(0.1, 0.35), (0.6, 0.6), (1.0, 0.35), (0.6, 0.1)], "#2FB58A"),
                                                poly([(0.35, 0.45), (0.5, 0.7), (0.65, 0.45)], "#1F8A66"), circle(0.78, 0.38, 0.05, "#111111"),
                                                poly([(0.95, 0.36), (1.0, 0.38), (0.95, 0.32)], "#FFB21E")]}
    s["pet5"] = {"size": [0.9, 0.9], "shapes": [circle(0.45, 0.45, 0.42, "#3A1F6E"), circle(0.45, 0.45, 0.24, "#F2F2F2"),
                                                circle(0.5, 0.45, 0.12, "#B01E3A"), circle(0.52, 0.47, 0.04, "#111111")]}
    # Character effects: gusts around Aster, letters fluttering from Pip's satchel, the flames Tamsin
    # keeps in the air, and Marigold's braid.
    s["fx_wind"] = {"size": [2.6, 3.6], "shapes": [line([(0.1, 0.6), (0.4, 1.4), (0.3, 2.2), (0.6, 2.9)], 0.07, "#E8FBFF90"),
                                                   line([(2.5, 0.9), (2.2, 1.6), (2.35, 2.4), (2.0, 3.2)], 0.07, "#E8FBFF90"),
                                                   line([(0.5, 0.3), (0.7, 0.9), (0.6, 1.5)], 0.04, "#BFEFFF80"),
                                                   line([(2.1, 0.4), (1.95, 1.0), (2.05, 1.7)], 0.04, "#BFEFFF80"),
                                                   circle(0.62, 2.95, 0.08, "#E8FBFF90"), circle(1.98, 3.24, 0.08, "#E8FBFF90")]}
    letters = []
    for x, y, tilt in ((0.3, 0.35, 0.12), (1.05, 0.6, -0.1), (1.8, 0.3, 0.18)):
        corners = [(x, y), (x + 0.4, y + tilt), (x + 0.4 - tilt, y + 0.28 + tilt), (x - tilt, y + 0.28)]
        letters += [poly(corners, "#FFFDF4"), line([corners[3], ((corners[0][0] + corners[1][0]) / 2 - tilt / 2, y + 0.12 + tilt / 2), corners[2]], 0.025, "#C0392B")]
    s["fx_letters"] = {"size": [2.4, 1.0], "shapes": letters}
    flames = []
    for x, y in ((0.35, 2.6), (1.2, 3.05), (2.05, 2.6)):
        flames += [circle(x, y, 0.18, "#E0521FD0"), poly([(x - 0.16, y + 0.06), (x, y + 0.42), (x + 0.16, y + 0.06)], "#E0521FD0"),
                   circle(x, y, 0.1, "#FFC23DE0"), circle(x, y - 0.02, 0.05, "#FFF3C4")]
    flames += [line([(0.45, 2.85), (0.8, 3.1), (1.0, 3.18)], 0.02, "#FFC23D60"), line([(1.4, 3.18), (1.6, 3.1), (1.95, 2.85)], 0.02, "#FFC23D60")]
    s["fx_flames"] = {"size": [2.4, 3.4], "shapes": flames}
    braid = [circle(0.62 - 0.09 * i, 1.12 - 0.2 * i, 0.12 - 0.008 * i, "#8C3B1E" if i % 2 == 0 else "#A4492A") for i in range(5)]
    braid += [circle(0.22, 0.1, 0.07, "#6FAF73"), poly([(0.2, 0.04), (0.1, -0.12), (0.3, -0.1)], "#8C3B1E")]
    s["hair_braid"] = {"size": [0.8, 1.3], "pivot": [0.8, 1.0], "shapes": braid}
    return s


def hud():
    s = {}
    s["stick_bg"] = {"size": [2, 2], "shapes": [circle(1, 1, 1, "#FFFFFF30"), circle(1, 1, 0.94, "#10203A50"),
                                                circle(1, 1, 0.55, "#FFFFFF18")]}
    s["stick_knob"] = {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, "#FFFFFFB0"), circle(0.5, 0.5, 0.38, "#E8F0FFD0")]}
    s["button"] = {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, "#10203A90"), circle(0.5, 0.5, 0.45, "#2F8CFFB0")]}
    s["button_fill"] = {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, "#FFD23FC0")]}
    s["icon_attack"] = {"size": [1, 1], "shapes": [poly([(0.2, 0.25), (0.72, 0.77), (0.8, 0.8), (0.77, 0.72), (0.25, 0.2)], "#FFFFFF"),
                                                   line([(0.18, 0.42), (0.42, 0.18)], 0.07, "#FFFFFF"), circle(0.17, 0.17, 0.07, "#FFFFFF")]}
    s["icon_jump"] = {"size": [1, 1], "shapes": [poly([(0.5, 0.85), (0.82, 0.5), (0.62, 0.5), (0.62, 0.18), (0.38, 0.18), (0.38, 0.5), (0.18, 0.5)],
                                                      "#FFFFFF")]}
    s["score_blue"] = {"size": [1, 1], "shapes": [rect(0, 0, 1, 1, "#0F2C57D0", 0.2), rect(0.05, 0.05, 0.9, 0.9, "#2F8CFFD0", 0.17)]}
    s["score_red"] = {"size": [1, 1], "shapes": [rect(0, 0, 1, 1, "#5A0F12D0", 0.2), rect(0.05, 0.05, 0.9, 0.9, "#E0403FD0", 0.17)]}
    return s


def main():
    with open(os.path.join(HERE, "hud.json"), "w") as f:
        json.dump({"comment": "The match HUD's sticks, buttons and score plates, written by make_backdrops.py.",
                   "sprites": hud()}, f)
        f.write("\n")
    with open(os.path.join(HERE, "backdrops.json"), "w") as f:
        json.dump({"comment": "Match backdrops, sun and clouds, written by make_backdrops.py.", "sprites": backdrops()}, f)
        f.write("\n")
    with open(os.path.join(HERE, "loadout.json"), "w") as f:
        json.dump({"comment": "Wings, pets and character effects worn in a match, written by make_backdrops.py.",
                   "sprites": loadout()}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
