#!/usr/bin/env python3
"""Writes content/atlases/characters.json: one skin per character id of content/settings.json, seven
sprites each (id + "_head", "_body1", "_body2", "_hand1", "_hand2", "_foot1", "_foot2"), sized like
the fighter's own parts (content/atlases/fighter.json) so a skin covers its body exactly. Heads
face +x; arm pieces lie along x, leg pieces stand along y. Run it after adding a character:
    python3 content/atlases/make_characters.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = {"head": (0.9, 0.9), "body1": (0.8, 1.1), "body2": (0.7, 0.7), "hand1": (0.8, 0.24), "hand2": (0.75, 0.22),
         "foot1": (0.38, 1.1), "foot2": (0.34, 1.1)}
SKIN = "#F1C27D"










# id -> outline, head colour (face), body1 (top), body2 (belt/hips), arm upper, arm lower, leg upper,
# leg lower, plus a head decoration and a chest emblem drawn on top.
CHARACTERS = {
    "char_default":     dict(o="#1E1E1E", face=SKIN, top="#E8E8E8", hips="#3A5BA0", arm1="#E8E8E8", arm2=SKIN, leg1="#3A5BA0", leg2="#2B2B2B", head="hair_short", hair="#4A2F1B", chest=None),
    "char_spiderman":   dict(o="#101020", face="#D4202A", top="#D4202A", hips="#1F3FA8", arm1="#D4202A", arm2="#1F3FA8", leg1="#1F3FA8", leg2="#D4202A", head="mask_spider", chest="spider_black", web=True),
    "char_wonderwoman": dict(o="#2A0E0E", face=SKIN, top="#C8102E", hips="#1B3C8C", arm1=SKIN, arm2="#C0C0C8", leg1=SKIN, leg2="#C8102E", head="tiara", hair="#151010", chest="eagle_gold"),
    "char_venom":       dict(o="#000000", face="#141418", top="#141418", hips="#141418", arm1="#1C1C22", arm2="#141418", leg1="#1C1C22", leg2="#141418", head="mask_venom", chest="spider_white"),
    "char_ironman":     dict(o="#3A0A0A", face="#B3141B", top="#B3141B", hips="#E0A526", arm1="#B3141B", arm2="#E0A526", leg1="#B3141B", leg2="#E0A526", head="helmet_iron", chest="reactor"),
    "char_knight":      dict(o="#2B2E33", face="#A7ADB5", top="#A7ADB5", hips="#6B4A2B", arm1="#A7ADB5", arm2="#8C939C", leg1="#8C939C", leg2="#A7ADB5", head="helmet_knight", chest="cross_red"),
    "char_samurai":     dict(o="#1A0D0D", face=SKIN, top="#7A1E1E", hips="#1A1A1A", arm1="#7A1E1E", arm2=SKIN, leg1="#1A1A1A", leg2="#3A3A3A", head="topknot", hair="#111111", chest="kimono"),
    "char_viking":      dict(o="#2A1A0A", face=SKIN, top="#7B5B3A", hips="#4A3320", arm1="#A07850", arm2=SKIN, leg1="#5A4A3A", leg2="#4A3320", head="horns", hair="#D2691E", chest="fur"),
    "char_robot":       dict(o="#2A2F36", face="#9AA5B1", top="#9AA5B1", hips="#5C6670", arm1="#7E8A96", arm2="#9AA5B1", leg1="#7E8A96", leg2="#5C6670", head="robot", chest="panel"),
    "char_wizard":      dict(o="#1A0F2A", face=SKIN, top="#4B2A8C", hips="#D9B64A", arm1="#4B2A8C", arm2=SKIN, leg1="#4B2A8C", leg2="#3A1F6E", head="wizard_hat", hair="#EDEDED", chest="stars"),
    "char_cowboy":      dict(o="#2A1A0A", face=SKIN, top="#F2F2F2", hips="#6B3F1F", arm1="#F2F2F2", arm2=SKIN, leg1="#3B5A8C", leg2="#6B3F1F", head="cowboy_hat", hair="#5A3A1A", chest="vest"),
    "char_luffy":       dict(o="#1A0A0A", face=SKIN, top="#D7263D", hips="#2E5AAC", arm1=SKIN, arm2=SKIN, leg1="#2E5AAC", leg2=SKIN, head="straw_hat", hair="#111111", chest="open_vest"),
    "char_naruto":      dict(o="#2A1505", face=SKIN, top="#F77F00", hips="#1E2A44", arm1="#F77F00", arm2=SKIN, leg1="#F77F00", leg2="#1E2A44", head="spiky_blond", hair="#FFD21F", chest="zip"),
    "char_astronaut":   dict(o="#2A2F36", face="#F4F6F8", top="#F4F6F8", hips="#C9CED4", arm1="#F4F6F8", arm2="#C9CED4", leg1="#F4F6F8", leg2="#C9CED4", head="space_helmet", chest="patch"),
    "char_goku":        dict(o="#1A0A00", face=SKIN, top="#F2781E", hips="#1F4FBF", arm1="#1F4FBF", arm2=SKIN, leg1="#F2781E", leg2="#1F4FBF", head="spiky_black", hair="#111111", chest="kanji"),
    "char_mummy":       dict(o="#3A3226", face="#E6DCC3", top="#E6DCC3", hips="#CFC3A5", arm1="#E6DCC3", arm2="#D8CCB0", leg1="#E6DCC3", leg2="#D8CCB0", head="bandage", chest="bandage"),
    "char_zombie":      dict(o="#1A2A12", face="#7FB069", top="#3E6A8A", hips="#5A4A3A", arm1="#3E6A8A", arm2="#7FB069", leg1="#5A4A3A", leg2="#7FB069", head="zombie", hair="#2A2A1A", chest="torn"),
    "char_clown":       dict(o="#2A0A2A", face="#FFFFFF", top="#FFD21F", hips="#2EC4B6", arm1="#E71D36", arm2="#FFFFFF", leg1="#2EC4B6", leg2="#E71D36", head="clown", hair="#FF3CAC", chest="dots"),
    "char_ranger":      dict(o="#0F2A14", face=SKIN, top="#2F6B3A", hips="#6B4A2B", arm1="#2F6B3A", arm2="#8C6A45", leg1="#4A3A2A", leg2="#6B4A2B", head="hood", hair="#2F6B3A", chest="strap"),
    "char_yeti":        dict(o="#2A3A4A", face="#7FA8D9", top="#F2F6FA", hips="#DCE6F0", arm1="#F2F6FA", arm2="#DCE6F0", leg1="#F2F6FA", leg2="#DCE6F0", head="yeti", chest="fur_white"),
}


def eye(shapes, x, y, r=0.11, white="#FFFFFF", pupil="#101010"):
    shapes.append(circle(x, y, r, white))
    shapes.append(circle(x + r * 0.3, y, r * 0.5, pupil))


def head(c):
    w, h = SIZES["head"]
    o, face, kind = c["o"], c["face"], c["head"]
    s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.39, face)]
    hair = c.get("hair", o)
    if kind == "hair_short":
        s.append(poly([(0.1, 0.55), (0.2, 0.84), (0.55, 0.9), (0.82, 0.72), (0.62, 0.7), (0.3, 0.62)], hair))
        eye(s, 0.62, 0.5)
        s.append(line([(0.52, 0.26), (0.7, 0.28)], 0.05, o))
    elif kind == "mask_spider":
        for a in (0.2, 0.45, 0.7):
            s.append(line([(0.45, 0.45), (0.45 + 0.4 * (a - 0.45) * 2, 0.84)], 0.02, "#111111"))
        s += [line([(0.1, 0.45), (0.8, 0.45)], 0.02, "#111111"), line([(0.16, 0.25), (0.74, 0.25)], 0.02, "#111111"),
              poly([(0.5, 0.42), (0.78, 0.62), (0.76, 0.4)], "#111111"), poly([(0.54, 0.44), (0.74, 0.58), (0.72, 0.44)], "#FFFFFF")]
    elif kind == "tiara":
        s.append(poly([(0.05, 0.3), (0.1, 0.8), (0.5, 0.92), (0.78, 0.76), (0.3, 0.66), (0.22, 0.2)], hair))
        s.append(poly([(0.3, 0.7), (0.5, 0.86), (0.75, 0.72), (0.52, 0.76)], "#E8B923"))
        s.append(poly([(0.5, 0.74), (0.54, 0.84), (0.58, 0.74)], "#C8102E"))
        eye(s, 0.62, 0.5)
        s.append(line([(0.55, 0.27), (0.7, 0.29)], 0.05, "#B0202A"))
    elif kind == "mask_venom":
        s += [poly([(0.42, 0.5), (0.84, 0.74), (0.78, 0.38)], "#FFFFFF"), poly([(0.36, 0.2), (0.84, 0.26), (0.78, 0.14), (0.5, 0.1)], "#F2F2F2"),
              line([(0.44, 0.2), (0.82, 0.2)], 0.02, "#141418")]
    elif kind == "helmet_iron":
        s += [poly([(0.42, 0.2), (0.84, 0.28), (0.86, 0.62), (0.6, 0.72), (0.42, 0.62)], "#E0A526"),
              rect(0.56, 0.48, 0.22, 0.06, "#BFF4FF"), line([(0.55, 0.3), (0.8, 0.32)], 0.03, "#8A6A10")]
    elif kind == "helmet_knight":
        s += [rect(0.5, 0.46, 0.36, 0.08, "#1E2126"), line([(0.6, 0.36), (0.85, 0.36)], 0.03, "#6E747C"),
              poly([(0.3, 0.86), (0.25, 1.15), (0.0, 1.05), (0.12, 0.82)], "#C8102E")]
    elif kind == "topknot":
        s += [poly([(0.05, 0.5), (0.15, 0.85), (0.6, 0.9), (0.7, 0.72), (0.3, 0.66)], hair), circle(0.3, 0.95, 0.11, hair),
              rect(0.05, 0.64, 0.8, 0.08, "#E8E8E8")]
        eye(s, 0.62, 0.5, 0.09)
        s.append(line([(0.52, 0.28), (0.7, 0.28)], 0.04, o))
    elif kind == "horns":
        s += [poly([(0.0, 0.55), (0.45, 0.95), (0.9, 0.55)], "#8C939C"), poly([(0.08, 0.66), (-0.15, 1.0), (0.16, 0.8)], "#F2E6C9"),
              poly([(0.82, 0.66), (1.05, 1.0), (0.74, 0.8)], "#F2E6C9"), poly([(0.3, 0.35), (0.9, 0.4), (0.75, 0.02), (0.4, 0.05)], hair)]
        eye(s, 0.66, 0.48, 0.08)
    elif kind == "robot":
        s = [rect(0.02, 0.05, 0.86, 0.8, c["o"], 0.1), rect(0.08, 0.11, 0.74, 0.68, face, 0.08),
             rect(0.48, 0.44, 0.3, 0.14, "#101820", 0.04), circle(0.56, 0.51, 0.05, "#3CFF7A"), circle(0.7, 0.51, 0.05, "#3CFF7A"),
             line([(0.45, 0.85), (0.45, 1.05)], 0.04, o), circle(0.45, 1.08, 0.06, "#FF3C3C"),
             rect(0.5, 0.2, 0.28, 0.08, "#5C6670", 0.03)]
    elif kind == "wizard_hat":
        s += [poly([(0.0, 0.68), (0.9, 0.68), (0.55, 1.35), (0.35, 1.1)], "#4B2A8C"), circle(0.6, 0.95, 0.05, "#FFD21F"),
              rect(-0.05, 0.64, 1.0, 0.08, "#3A1F6E", 0.04), poly([(0.35, 0.3), (0.85, 0.35), (0.7, -0.15), (0.5, -0.1)], hair)]
        eye(s, 0.64, 0.5, 0.08)
    elif kind == "cowboy_hat":
        s += [rect(-0.1, 0.66, 1.1, 0.08, "#8B5A2B", 0.04), rect(0.16, 0.72, 0.58, 0.28, "#8B5A2B", 0.08),
              rect(0.16, 0.74, 0.58, 0.06, "#3A2412")]
        eye(s, 0.62, 0.5, 0.09)
        s.append(line([(0.5, 0.26), (0.72, 0.3)], 0.04, o))
    elif kind == "straw_hat":
        s += [poly([(0.05, 0.55), (0.2, 0.7), (0.6, 0.72), (0.8, 0.62), (0.3, 0.5)], hair),
              rect(-0.12, 0.66, 1.14, 0.1, "#E8C66A", 0.05), rect(0.14, 0.72, 0.62, 0.22, "#E8C66A", 0.1),
              rect(0.14, 0.72, 0.62, 0.07, "#C8102E")]
        eye(s, 0.62, 0.48, 0.09)
        s.append(line([(0.6, 0.38), (0.66, 0.34)], 0.02, "#8A2A1A"))
        s.append(line([(0.5, 0.24), (0.74, 0.26)], 0.05, o))
    elif kind == "spiky_blond":
        spikes = [(0.0, 0.6), (-0.1, 0.85), (0.15, 0.8), (0.15, 1.05), (0.35, 0.88), (0.5, 1.1), (0.6, 0.88), (0.85, 0.98), (0.8, 0.7)]
        s.append(poly(spikes, hair))
        s += [rect(0.18, 0.6, 0.7, 0.12, "#2E5AAC", 0.04), rect(0.52, 0.61, 0.18, 0.1, "#C9CED4", 0.02)]
        eye(s, 0.64, 0.48, 0.09, pupil="#1F5FD0")
        for y in (0.32, 0.38):
            s.append(line([(0.72, y), (0.84, y)], 0.015, "#8A5A2A"))
    elif kind == "space_helmet":
        s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.4, face), poly([(0.35, 0.2), (0.86, 0.28), (0.86, 0.66), (0.4, 0.72)], "#E0A526"),
             poly([(0.48, 0.52), (0.7, 0.62), (0.66, 0.55)], "#FFF3C4")]
    elif kind == "spiky_black":
        spikes = [(0.0, 0.55), (-0.18, 0.7), (0.02, 0.85), (-0.05, 1.1), (0.25, 0.95), (0.4, 1.2), (0.55, 0.92), (0.85, 1.02), (0.75, 0.72), (0.9, 0.62)]
        s.append(poly(spikes, hair))
        eye(s, 0.64, 0.48, 0.09)
        s.append(line([(0.55, 0.6), (0.76, 0.56)], 0.03, o))
    elif kind == "bandage":
        for y in (0.22, 0.38, 0.54, 0.7):
            s.append(line([(0.1, y), (0.82, y + 0.05)], 0.05, "#BFB296"))
        s += [circle(0.64, 0.47, 0.07, "#FF3C3C"), circle(0.65, 0.47, 0.03, "#FFE08A")]
    elif kind == "zombie":
        s += [poly([(0.1, 0.6), (0.3, 0.85), (0.5, 0.78), (0.7, 0.86), (0.8, 0.66)], hair), circle(0.62, 0.5, 0.1, "#FFFFDD"),
              circle(0.64, 0.5, 0.04, "#8A0000"), line([(0.5, 0.26), (0.58, 0.3), (0.66, 0.25), (0.74, 0.3)], 0.03, "#2A1A10"),
              line([(0.3, 0.62), (0.38, 0.5)], 0.03, "#4A7A3A")]
    elif kind == "clown":
        s += [circle(0.1, 0.7, 0.2, hair), circle(0.25, 0.88, 0.2, hair), circle(0.02, 0.45, 0.16, hair),
              circle(0.86, 0.38, 0.1, "#E71D36"), line([(0.5, 0.22), (0.62, 0.18), (0.76, 0.24)], 0.06, "#E71D36")]
        eye(s, 0.62, 0.55, 0.08)
        s.append(poly([(0.55, 0.65), (0.62, 0.78), (0.69, 0.65)], "#2EC4B6"))
    elif kind == "hood":
        s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.4, hair), circle(0.58, 0.42, 0.28, face),
             poly([(0.1, 0.8), (0.45, 0.92), (-0.1, 1.1)], hair)]
        eye(s, 0.66, 0.48, 0.07)
        s.append(line([(0.56, 0.28), (0.74, 0.3)], 0.04, o))
    elif kind == "yeti":
        s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.41, "#F2F6FA"), circle(0.6, 0.42, 0.26, face),
             poly([(0.1, 0.75), (0.2, 0.98), (0.35, 0.82), (0.5, 1.0), (0.6, 0.82)], "#F2F6FA")]
        eye(s, 0.64, 0.5, 0.07)
        s += [poly([(0.52, 0.26), (0.8, 0.26), (0.72, 0.2), (0.6, 0.2)], "#2A3A4A"), poly([(0.6, 0.26), (0.64, 0.2), (0.68, 0.26)], "#FFFFFF")]
    return s


def emblem(c, w, h):
    kind = c["chest"]
    s = []
    if kind == "spider_black" or kind == "spider_white":
        col = "#111111" if kind == "spider_black" else "#F2F2F2"
        s += [circle(w / 2, h * 0.62, 0.08, col), circle(w / 2, h * 0.5, 0.06, col)]
        for dx in (-1, 1):
            for dy in (0.05, -0.05):
                s.append(line([(w / 2, h * 0.56), (w / 2 + dx * 0.22, h * 0.56 + dy * 3)], 0.025, col))
    elif kind == "eagle_gold":
        s.append(poly([(0.1, h * 0.7), (w / 2, h * 0.6), (w - 0.1, h * 0.7), (w / 2, h * 0.5)], "#E8B923"))
    elif kind == "reactor":
        s += [circle(w / 2, h * 0.62, 0.13, "#2A3A4A"), circle(w / 2, h * 0.62, 0.1, "#9BE8FF"), circle(w / 2, h * 0.62, 0.05, "#FFFFFF"),
              poly([(0.1, h * 0.3), (w / 2, h * 0.4), (w - 0.1, h * 0.3), (w / 2, h * 0.2)], "#E0A526")]
    elif kind == "cross_red":
        s += [rect(w / 2 - 0.05, h * 0.3, 0.1, h * 0.5, "#C8102E"), rect(0.15, h * 0.6, w - 0.3, 0.1, "#C8102E")]
    elif kind == "kimono":
        s += [line([(0.12, h * 0.95), (w / 2, h * 0.45)], 0.08, "#E8E8E8"), line([(w - 0.12, h * 0.95), (w / 2, h * 0.45)], 0.08, "#E8E8E8")]
    elif kind == "fur":
        for x in (0.15, 0.32, 0.49, 0.66):
            s.append(poly([(x - 0.08, h - 0.06), (x, h - 0.3), (x + 0.08, h - 0.06)], "#D9C9A5"))
        s.append(line([(0.1, h * 0.35), (w - 0.1, h * 0.55)], 0.06, "#5A3A1A"))
    elif kind == "panel":
        s += [rect(0.18, h * 0.4, w - 0.36, h * 0.35, "#3A434D", 0.05), circle(0.3, h * 0.6, 0.04, "#FF3C3C"),
              circle(0.42, h * 0.6, 0.04, "#FFD21F"), circle(0.54, h * 0.6, 0.04, "#3CFF7A"), rect(0.26, h * 0.46, 0.28, 0.04, "#9AA5B1")]
    elif kind == "stars":
        for x, y in ((0.25, 0.7), (0.55, 0.5), (0.35, 0.3)):
            s.append(poly([(x - 0.07, h * y), (x, h * y + 0.08), (x + 0.07, h * y), (x, h * y - 0.08)], "#FFD21F"))
    elif kind == "vest":
        s += [poly([(0.06, h - 0.08), (0.3, h - 0.08), (0.36, 0.1), (0.06, 0.1)], "#6B3F1F"),
              poly([(w - 0.06, h - 0.08), (w - 0.3, h - 0.08), (w - 0.36, 0.1), (w - 0.06, 0.1)], "#6B3F1F"),
              poly([(w / 2 - 0.04, h * 0.6), (w / 2 + 0.04, h * 0.7), (w / 2 + 0.04, h * 0.6)], "#E8B923")]
    elif kind == "open_vest":
        s += [poly([(w / 2 - 0.12, h - 0.06), (w / 2 + 0.12, h - 0.06), (w / 2 + 0.05, 0.12), (w / 2 - 0.05, 0.12)], SKIN),
              line([(w / 2 - 0.12, h * 0.2), (w / 2 + 0.1, h * 0.45)], 0.03, "#B22A2A")]
    elif kind == "zip":
        s += [rect(w / 2 - 0.03, 0.1, 0.06, h - 0.2, "#1E2A44"), rect(0.06, h - 0.25, w - 0.12, 0.16, "#1E2A44", 0.05),
              circle(0.28, h * 0.6, 0.07, "#D7263D")]
    elif kind == "patch":
        s += [rect(0.2, h * 0.55, 0.4, 0.22, "#2E5AAC", 0.03), rect(0.2, h * 0.55, 0.2, 0.11, "#D7263D"),
              rect(0.18, h * 0.2, w - 0.36, 0.14, "#C9CED4", 0.04)]
    elif kind == "kanji":
        s += [circle(w / 2, h * 0.62, 0.14, "#FFFFFF"), line([(w / 2 - 0.07, h * 0.66), (w / 2 + 0.07, h * 0.66)], 0.025, "#111111"),
              line([(w / 2, h * 0.72), (w / 2, h * 0.52)], 0.025, "#111111"), rect(0.06, h * 0.1, w - 0.12, 0.12, "#1F4FBF")]
    elif kind == "bandage":
        for y in (0.2, 0.38, 0.56, 0.74, 0.9):
            s.append(line([(0.08, h * y), (w - 0.08, h * y + 0.06)], 0.05, "#BFB296"))
    elif kind == "torn":
        s += [poly([(0.1, 0.06), (0.25, 0.3), (0.4, 0.08), (0.55, 0.28), (0.7, 0.06)], "#7FB069"), line([(0.2, h * 0.7), (0.35, h * 0.55)], 0.03, "#8A0000")]
    elif kind == "dots":
        for x, y, col in ((0.25, 0.75, "#E71D36"), (0.55, 0.6, "#2EC4B6"), (0.3, 0.35, "#7B2CBF"), (0.58, 0.25, "#E71D36")):
            s.append(circle(x, h * y, 0.07, col))
        s.append(poly([(w / 2 - 0.18, h - 0.06), (w / 2, h - 0.2), (w / 2 + 0.18, h - 0.06)], "#FFFFFF"))
    elif kind == "strap":
        s += [line([(0.1, h - 0.1), (w - 0.12, 0.15)], 0.08, "#6B4A2B"), rect(0.06, h * 0.28, w - 0.12, 0.1, "#6B4A2B")]
    elif kind == "fur_white":
        for x in (0.2, 0.4, 0.6):
            s.append(poly([(x - 0.1, 0.1), (x, 0.32), (x + 0.1, 0.1)], "#DCE6F0"))
    return s


def body1(c):
    w, h = SIZES["body1"]
    s = [rect(0, 0, w, h, c["o"], 0.3), rect(0.06, 0.06, w - 0.12, h - 0.12, c["top"], 0.26)]
    if c.get("web"):
        for y in (0.3, 0.6, 0.85):
            s.append(line([(0.1, y), (w - 0.1, y)], 0.015, "#111111"))
        s.append(line([(w / 2, 0.08), (w / 2, h - 0.08)], 0.015, "#111111"))
    if c["chest"]:
        s += emblem(c, w, h)
    return s


def body2(c):
    w, h = SIZES["body2"]
    return [rect(0, 0, w, h, c["o"], 0.25), rect(0.06, 0.06, w - 0.12, h - 0.12, c["hips"], 0.21),
            rect(0.05, h - 0.22, w - 0.1, 0.1, c["o"], 0.05), rect(w / 2 - 0.07, h - 0.24, 0.14, 0.14, "#E8B923", 0.03)]


def limb(size, col, o, stripe=None, vertical=False):
    w, h = size
    r = min(w, h) / 2
    s = [rect(0, 0, w, h, o, r), rect(0.05, 0.05, w - 0.1, h - 0.1, col, r - 0.05)]
    if stripe:
        if vertical:
            s.append(rect(0.05, 0.05, w - 0.1, 0.25, stripe, r - 0.05))
        else:
            s.append(rect(w - 0.2, 0.05, 0.15, h - 0.1, stripe, 0.04))
    return s


def skins(cid, c):
    out = {}
    out[cid + "_head"] = {"size": list(SIZES["head"]), "shapes": head(c)}
    out[cid + "_body1"] = {"size": list(SIZES["body1"]), "shapes": body1(c)}
    out[cid + "_body2"] = {"size": list(SIZES["body2"]), "shapes": body2(c)}
    out[cid + "_hand1"] = {"size": list(SIZES["hand1"]), "shapes": limb(SIZES["hand1"], c["arm1"], c["o"])}
    out[cid + "_hand2"] = {"size": list(SIZES["hand2"]), "shapes": limb(SIZES["hand2"], c["arm2"], c["o"], stripe=c["arm1"])}
    out[cid + "_foot1"] = {"size": list(SIZES["foot1"]), "shapes": limb(SIZES["foot1"], c["leg1"], c["o"], vertical=True)}
    out[cid + "_foot2"] = {"size": list(SIZES["foot2"]), "shapes": limb(SIZES["foot2"], c["leg2"], c["o"], stripe=c["o"], vertical=True)}
    return out


def main():
    with open(os.path.join(HERE, "..", "settings.json")) as f:
        ids = json.load(f)["listIdCharacter"]
    missing = [i for i in ids if i not in CHARACTERS]
    assert not missing, f"no skin drawn for {missing}"
    sprites = {}
    for cid in ids:
        sprites.update(skins(cid, CHARACTERS[cid]))
        # The portrait the menus and the in-match screen show for the character.
        sprites[cid] = {"size": [0.9, 0.9], "shapes": head(CHARACTERS[cid])}
    with open(os.path.join(HERE, "characters.json"), "w") as f:
        json.dump({"comment": "Character skins, written by content/atlases/make_characters.py.", "sprites": sprites}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
