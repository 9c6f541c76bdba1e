#!/usr/bin/env python3
"""Writes content/atlases/characters.json: one skin per character id of content/settings.json, seven
sprites each (id + "_head", "_body1", "_body2", "_hand1", "_hand2", "_foot1", "_foot2"), sized like
the fighter's own parts (content/atlases/fighter.json) so a skin covers its body exactly. Heads
face +x; arm pieces lie along x, leg pieces stand along y. Run it after adding a character:
    python3 content/atlases/make_characters.py
and look at the whole roster side by side: skirmora --headless --scene lineup --frames 5 --screenshot roster.png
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
TAN = "#C68642"
DEEP = "#8D5524"

# The roster: twenty fighters of our own. The ids are the catalogue's and stay as saved records
# know them; the shown names are listNameCharacter of content/settings.json, in the same order.
# id -> outline, face, top (chest), hips, arm upper/lower, leg upper/lower, then the head and chest
# drawings named below. Each has its own silhouette (headgear or head shape) and main colours.
CHARACTERS = {
    # Rook: the everyday brawler in a white tee and blue jeans.
    "char_default":     dict(o="#1E1E1E", face=SKIN, top="#EDEDED", hips="#3A5BA0", arm1="#EDEDED", arm2=SKIN, leg1="#3A5BA0", leg2="#2B2B2B", head="short_hair", hair="#4A2F1B", chest="tee_stripe"),
    # Kestrel: a falconer with a swept teal crest, amber goggles and a copper shoulder guard.
    "char_spiderman":   dict(o="#12302C", face=TAN, top="#2A9D8F", hips="#B5651D", arm1="#2A9D8F", arm2="#7A4A2A", leg1="#C9B38A", leg2="#7A4A2A", head="crest", hair="#1F6F66", chest="shoulder_guard"),
    # Marigold: a herbalist with an auburn braid, a marigold behind the ear and a white sash.
    "char_wonderwoman": dict(o="#2B3A22", face=TAN, top="#8FD694", hips="#F1E3C6", arm1=TAN, arm2="#8FD694", leg1="#F1E3C6", leg2="#6FAF73", head="flower", hair="#8C3B1E", chest="sash"),
    # Obsidian: a living lava rock, angular and cracked with glowing seams.
    "char_venom":       dict(o="#0E0E10", face="#2B2B30", top="#2B2B30", hips="#3A3A40", arm1="#34343A", arm2="#2B2B30", leg1="#34343A", leg2="#2B2B30", head="rock", chest="lava"),
    # Tinker: a mechanic in an orange coverall, welding mask pushed up.
    "char_ironman":     dict(o="#3A1A08", face=SKIN, top="#E76F24", hips="#5A4030", arm1="#E76F24", arm2="#5E6670", leg1="#E76F24", leg2="#C85A18", head="welder", hair="#1A1A1A", chest="coverall"),
    # Gallant: a knight in a closed helm with a white plume and a crimson tabard.
    "char_knight":      dict(o="#2B2E33", face="#B8BEC6", top="#A4161A", hips="#6E747C", arm1="#B8BEC6", arm2="#8C939C", leg1="#8C939C", leg2="#B8BEC6", head="plume_helm", chest="chevron"),
    # Tessen: a duellist in an indigo kimono with an iron fan on the chest.
    "char_samurai":     dict(o="#101430", face=SKIN, top="#2E3A87", hips="#5A5A66", arm1="#2E3A87", arm2=SKIN, leg1="#5A5A66", leg2="#3A3A44", head="topknot", hair="#111111", chest="fan"),
    # Halvard: a northern woodsman, round iron helm, braided red beard, green cloak.
    "char_viking":      dict(o="#1E2A14", face=SKIN, top="#3F6B3A", hips="#5A3E26", arm1="#3F6B3A", arm2=SKIN, leg1="#6A6A60", leg2="#4A3320", head="beard_helm", hair="#C2461B", chest="fur_collar"),
    # PIM-4: a service robot with a screen for a face in an amber frame, gunmetal body.
    "char_robot":       dict(o="#1C2836", face="#F2A541", top="#4F6D8A", hips="#3A5068", arm1="#6E8AA6", arm2="#4F6D8A", leg1="#6E8AA6", leg2="#3A5068", head="screen", chest="grille"),
    # Lumen: a night mage in a hooded midnight robe sprinkled with gold stars.
    "char_wizard":      dict(o="#0C1226", face=TAN, top="#1D2B53", hips="#D9A935", arm1="#1D2B53", arm2=TAN, leg1="#1D2B53", leg2="#141E3C", head="hood_star", hair="#7B4FA0", chest="stars"),
    # Calloway: a drifter in a tan duster, grey hat and a red kerchief over the face.
    "char_cowboy":      dict(o="#2A2012", face=SKIN, top="#C2A878", hips="#2B2B2B", arm1="#C2A878", arm2="#A08A5E", leg1="#3B4A66", leg2="#4A3A2A", head="drifter", hair="#3A2A1A", chest="duster"),
    # Pip: a courier in a mustard jacket and red cap, satchel on the hip.
    "char_luffy":       dict(o="#2A1E06", face=SKIN, top="#D4A017", hips="#22304A", arm1="#D4A017", arm2=SKIN, leg1="#22304A", leg2="#2E3E5E", head="cap", hair="#C8621E", chest="satchel"),
    # Tamsin: a fire juggler in a plum vest, a cloud of curls held by a red band.
    "char_naruto":      dict(o="#1A0E1C", face=DEEP, top="#4A2E52", hips="#C1121F", arm1=DEEP, arm2="#E07A1F", leg1="#4A2E52", leg2="#2E1C34", head="puff", hair="#141010", chest="flame_trim"),
    # Orla: a test pilot of orbit in a white suit with magenta trim and a teal visor.
    "char_astronaut":   dict(o="#2A2A36", face="#F2F2F5", top="#F2F2F5", hips="#C2185B", arm1="#F2F2F5", arm2="#C2185B", leg1="#F2F2F5", leg2="#D8D8E0", head="visor", chest="mission"),
    # Aster: an aviator with a leather cap, goggles and a long red scarf, olive jacket.
    "char_goku":        dict(o="#1E200E", face=SKIN, top="#6B7A3A", hips="#5A3E26", arm1="#6B7A3A", arm2="#7A5230", leg1="#B5A57A", leg2="#5A3E26", head="aviator", hair="#6A4428", chest="jacket"),
    # Dunewalker: a desert wanderer in sand wrappings with a turquoise scarab.
    "char_mummy":       dict(o="#3A3020", face="#DCCFAE", top="#DCCFAE", hips="#B89A5A", arm1="#DCCFAE", arm2="#CDBF9C", leg1="#DCCFAE", leg2="#CDBF9C", head="wraps", chest="scarab"),
    # Grimsby: a sleepless undertaker, blue-grey skin, stitched brow, maroon waistcoat.
    "char_zombie":      dict(o="#1E1A22", face="#9FB3B8", top="#6D2E46", hips="#3C3C44", arm1="#E8DFC0", arm2="#9FB3B8", leg1="#3C3C44", leg2="#55555E", head="stitched", hair="#2E3A2E", chest="waistcoat"),
    # Motley: a jester in sky-blue and coral diamonds with a belled two-horned cap.
    "char_clown":       dict(o="#10202E", face="#FFF4E8", top="#3FA7D6", hips="#F25F5C", arm1="#F25F5C", arm2="#3FA7D6", leg1="#3FA7D6", leg2="#F25F5C", head="jester", chest="diamonds"),
    # Hollis: a beekeeper under a wide veiled hat, pale suit and thick gloves.
    "char_ranger":      dict(o="#3A3218", face=TAN, top="#F3E7B3", hips="#B09A5A", arm1="#F3E7B3", arm2="#FFFFFF", leg1="#F3E7B3", leg2="#D9CC96", head="veil", chest="bee"),
    # Tundra: a shaggy mountain beast, grey-lilac fur, slate face and short ivory horns.
    "char_yeti":        dict(o="#2A2836", face="#3E4A5C", top="#A7A3B5", hips="#8E8AA0", arm1="#A7A3B5", arm2="#8E8AA0", leg1="#A7A3B5", leg2="#8E8AA0", head="beast", chest="belly"),
}


# Second looks for two players on one device who would wear the same character: player 2 wears the
# rival look instead (sprites id + "_rival" + suffix), drawn for the default character.
RIVALS = {
    # Rook's rival: red tee, black jeans, dark hair swept the other way.
    "char_default": dict(o="#1E1E1E", face=TAN, top="#D7263D", hips="#2B2B2B", arm1="#D7263D", arm2=TAN, leg1="#2B2B2B", leg2="#4A4A4A", head="short_hair", hair="#141010", chest="rival_stripe"),
}

# The outline: a white rim a little larger than each body part, drawn behind the whole fighter and
# tinted with its side's colour by the fighter template.
OUTLINE = 0.1


def outlines():
    out = {}
    for part, (w, h) in SIZES.items():
        m = OUTLINE
        if part == "head":
            shapes = [circle(w / 2 + m, h / 2 + m, w / 2 + m, "#FFFFFF")]
        else:
            shapes = [rect(0, 0, w + 2 * m, h + 2 * m, "#FFFFFF", min(w, h) / 2 + m if part != "body1" else 0.3 + m)]
        out["outline_" + part] = {"size": [round(w + 2 * m, 3), round(h + 2 * m, 3)], "shapes": shapes}
    # The fists are the fighter's own 0.4 circles (content/atlases/fighter.json).
    out["outline_fist"] = {"size": [0.4 + 2 * OUTLINE, 0.4 + 2 * OUTLINE], "shapes": [circle(0.2 + OUTLINE, 0.2 + OUTLINE, 0.2 + OUTLINE, "#FFFFFF")]}
    return out


def eye(shapes, x, y, r=0.11, white="#FFFFFF", pupil="#101010"):
    shapes.append(circle(x, y, r, white))
    shapes.append(circle(x + r * 0.3, y, r * 0.5, pupil))


def mouth(shapes, c, y=0.26, x0=0.52, x1=0.7):
    shapes.append(line([(x0, y), (x1, y + 0.02)], 0.04, c["o"]))


def head(c):
    o, face, kind = c["o"], c["face"], c["head"]
    hair = c.get("hair", o)
    s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.39, face)]
    if kind == "short_hair":
        s.append(poly([(0.1, 0.55), (0.2, 0.84), (0.55, 0.9), (0.82, 0.72), (0.62, 0.7), (0.3, 0.62)], hair))
        eye(s, 0.62, 0.5)
        mouth(s, c)
    elif kind == "crest":
        # Three swept feathers off the crown, pointing back.
        for dx, dy, col in ((0.0, 0.0, hair), (0.06, -0.1, "#2A9D8F"), (0.1, -0.2, "#E9C46A")):
            s.append(poly([(0.55 + dx, 0.86 + dy), (-0.25 + dx, 1.05 + dy), (0.05 + dx, 0.84 + dy), (0.3 + dx, 0.72 + dy)], col))
        s += [rect(0.38, 0.47, 0.5, 0.1, "#5A3A1A", 0.04), circle(0.66, 0.52, 0.09, "#F4A261"), circle(0.66, 0.52, 0.05, "#FFE3B0")]
        mouth(s, c, x0=0.55)
    elif kind == "flower":
        s.append(poly([(0.02, 0.35), (0.06, 0.8), (0.4, 0.94), (0.78, 0.8), (0.5, 0.7), (0.25, 0.58), (0.2, 0.3)], hair))
        for a, b in ((0.22, 0.72), (0.32, 0.78), (0.3, 0.64), (0.18, 0.62), (0.14, 0.74)):
            s.append(circle(a, b, 0.06, "#F4A300"))
        s.append(circle(0.24, 0.7, 0.04, "#B85C00"))
        eye(s, 0.64, 0.5, 0.09)
        mouth(s, c, x0=0.56, x1=0.7)
    elif kind == "rock":
        # An angular boulder instead of a round head, cracks glowing through.
        s = [poly([(0.05, 0.1), (-0.02, 0.55), (0.2, 0.92), (0.62, 0.98), (0.92, 0.7), (0.95, 0.25), (0.6, 0.0)], o),
             poly([(0.1, 0.14), (0.04, 0.54), (0.24, 0.86), (0.6, 0.92), (0.86, 0.68), (0.88, 0.28), (0.58, 0.06)], face),
             line([(0.2, 0.8), (0.35, 0.6), (0.3, 0.4)], 0.03, "#FF7A1A"), line([(0.75, 0.2), (0.6, 0.3)], 0.03, "#FF7A1A"),
             poly([(0.56, 0.5), (0.86, 0.56), (0.84, 0.46), (0.58, 0.44)], "#FFB347"), line([(0.5, 0.22), (0.78, 0.26)], 0.04, "#FF7A1A")]
    elif kind == "welder":
        s.append(poly([(0.1, 0.55), (0.18, 0.8), (0.5, 0.84), (0.7, 0.7), (0.3, 0.62)], hair))
        # The mask pushed up over the brow, its green pane catching the light.
        s += [poly([(0.2, 0.78), (0.86, 0.7), (0.92, 1.0), (0.3, 1.1)], "#4A5058"), poly([(0.42, 0.86), (0.8, 0.8), (0.83, 0.94), (0.46, 1.0)], "#3DDC97"),
              circle(0.25, 0.82, 0.05, "#2A2E33")]
        eye(s, 0.63, 0.5, 0.09)
        s.append(line([(0.58, 0.36), (0.62, 0.32)], 0.03, "#8A4A1A"))
        mouth(s, c)
    elif kind == "plume_helm":
        s = [circle(0.45, 0.45, 0.45, o), circle(0.45, 0.45, 0.39, face),
             rect(0.48, 0.44, 0.42, 0.09, "#1E2126", 0.03), line([(0.52, 0.3), (0.86, 0.3)], 0.03, "#6E747C"),
             line([(0.52, 0.22), (0.8, 0.22)], 0.03, "#6E747C"), rect(0.4, 0.06, 0.06, 0.78, "#9AA1AA"),
             poly([(0.42, 0.86), (0.18, 1.22), (-0.28, 1.02), (-0.1, 0.92), (0.2, 0.84)], "#F4F4F4"),
             poly([(0.3, 0.9), (0.05, 1.08), (-0.12, 1.0), (0.12, 0.88)], "#D9DDE3")]
    elif kind == "topknot":
        s += [poly([(0.05, 0.5), (0.15, 0.85), (0.6, 0.9), (0.7, 0.72), (0.3, 0.66)], hair), circle(0.3, 0.95, 0.11, hair),
              rect(0.28, 0.9, 0.04, 0.1, "#E8E8E8")]
        eye(s, 0.62, 0.5, 0.09)
        s.append(line([(0.55, 0.62), (0.74, 0.6)], 0.03, hair))
        mouth(s, c, y=0.28)
    elif kind == "beard_helm":
        s += [poly([(0.02, 0.5), (0.1, 0.85), (0.45, 0.96), (0.82, 0.84), (0.9, 0.55)], "#7E858E"),
              rect(0.0, 0.5, 0.92, 0.08, "#5C636B", 0.03), rect(0.64, 0.28, 0.06, 0.3, "#7E858E", 0.02),
              poly([(0.4, 0.3), (0.92, 0.34), (0.86, 0.05), (0.7, -0.3), (0.6, -0.05), (0.5, 0.02)], hair),
              line([(0.66, 0.0), (0.7, -0.24)], 0.03, "#E9C46A")]
        eye(s, 0.74, 0.44, 0.07)
    elif kind == "screen":
        s = [rect(0.0, 0.04, 0.9, 0.82, o, 0.1), rect(0.06, 0.1, 0.78, 0.7, face, 0.08), rect(0.14, 0.18, 0.62, 0.54, "#12202A", 0.05),
             rect(0.44, 0.44, 0.1, 0.12, "#6FE8FF"), rect(0.62, 0.44, 0.1, 0.12, "#6FE8FF"), rect(0.48, 0.28, 0.22, 0.04, "#6FE8FF"),
             line([(0.3, 0.86), (0.2, 1.1)], 0.04, o), circle(0.2, 1.12, 0.06, "#FF9F1C")]
    elif kind == "hood_star":
        # A deep hood whose tip falls behind the shoulders.
        s = [poly([(0.45, 1.0), (-0.05, 0.9), (-0.3, 0.2), (-0.1, 0.3), (0.05, 0.6)], o),
             circle(0.45, 0.45, 0.47, o), circle(0.45, 0.45, 0.42, "#1D2B53"), circle(0.58, 0.42, 0.28, face),
             poly([(0.34, 0.66), (0.62, 0.74), (0.84, 0.62), (0.56, 0.6)], hair),
             poly([(0.22, 0.78), (0.3, 0.8), (0.32, 0.9), (0.34, 0.8), (0.42, 0.78), (0.34, 0.76), (0.32, 0.66), (0.3, 0.76)], "#FFE28A")]
        eye(s, 0.66, 0.48, 0.07, pupil="#4B2A8C")
        mouth(s, c, y=0.28, x0=0.58, x1=0.72)
    elif kind == "drifter":
        s += [rect(-0.1, 0.66, 1.1, 0.08, "#5E5E66", 0.04), poly([(0.14, 0.72), (0.2, 0.98), (0.45, 0.92), (0.7, 0.98), (0.76, 0.72)], "#6E6E78"),
              rect(0.16, 0.72, 0.6, 0.06, "#2E2E34"), poly([(0.36, 0.4), (0.92, 0.42), (0.9, 0.14), (0.64, 0.04)], "#B3261E"),
              circle(0.6, 0.22, 0.03, "#F4F4F4"), circle(0.74, 0.3, 0.03, "#F4F4F4")]
        eye(s, 0.64, 0.52, 0.08)
    elif kind == "cap":
        s += [poly([(0.05, 0.48), (0.1, 0.7), (0.3, 0.66), (0.2, 0.5)], hair),
              poly([(0.1, 0.66), (0.2, 0.88), (0.6, 0.92), (0.8, 0.74)], "#C0392B"), rect(0.6, 0.66, 0.42, 0.08, "#8E2B20", 0.04),
              circle(0.4, 0.9, 0.04, "#8E2B20")]
        eye(s, 0.63, 0.5, 0.09)
        for x in (0.7, 0.76, 0.73):
            s.append(circle(x, 0.38 if x != 0.73 else 0.34, 0.015, "#A0522D"))
        mouth(s, c)
    elif kind == "puff":
        # A cloud of curls gathered high at the back, held by a red band.
        for x, y, r in ((0.1, 0.8, 0.2), (0.28, 0.98, 0.2), (-0.04, 0.58, 0.17), (0.48, 0.96, 0.15), (0.12, 1.04, 0.15)):
            s.append(circle(x, y, r, hair))
        s += [poly([(0.0, 0.5), (0.14, 0.78), (0.66, 0.86), (0.84, 0.62), (0.4, 0.7)], hair),
              line([(0.06, 0.62), (0.46, 0.8), (0.8, 0.72)], 0.07, "#C1121F")]
        eye(s, 0.64, 0.5, 0.09)
        mouth(s, c, x0=0.56)
    elif kind == "visor":
        s = [circle(0.45, 0.45, 0.46, o), circle(0.45, 0.45, 0.41, face), rect(0.05, 0.0, 0.8, 0.1, "#C2185B", 0.04),
             poly([(0.38, 0.22), (0.88, 0.28), (0.88, 0.66), (0.42, 0.72), (0.34, 0.48)], "#1B8F88"),
             poly([(0.5, 0.56), (0.74, 0.62), (0.7, 0.55)], "#B9FFF7"), circle(0.2, 0.5, 0.06, "#C2185B")]
    elif kind == "aviator":
        s += [poly([(0.02, 0.3), (0.04, 0.72), (0.3, 0.92), (0.7, 0.9), (0.86, 0.66), (0.5, 0.66), (0.3, 0.5), (0.22, 0.18)], "#7A5230"),
              circle(0.45, 0.8, 0.1, "#3A2A1A"), circle(0.45, 0.8, 0.07, "#F4A261"), circle(0.66, 0.78, 0.1, "#3A2A1A"), circle(0.66, 0.78, 0.07, "#F4A261"),
              # The scarf's two tails stream out behind.
              rect(0.12, 0.02, 0.6, 0.12, "#C62828", 0.05), poly([(0.14, 0.1), (-0.6, 0.28), (-0.5, 0.12), (0.12, 0.02)], "#C62828"),
              poly([(0.14, 0.06), (-0.44, -0.06), (-0.36, -0.14), (0.16, 0.0)], "#A61E1E")]
        eye(s, 0.64, 0.5, 0.08)
        mouth(s, c, y=0.24)
    elif kind == "wraps":
        for y in (0.2, 0.36, 0.52, 0.68):
            s.append(line([(0.08, y), (0.82, y + 0.06)], 0.06, "#B8A67E"))
        s += [poly([(0.1, 0.9), (-0.3, 0.7), (-0.2, 0.6), (0.14, 0.8)], "#DCCFAE"),
              circle(0.66, 0.47, 0.08, "#123C3A"), circle(0.66, 0.47, 0.05, "#3FE0D0")]
    elif kind == "stitched":
        s += [poly([(0.06, 0.62), (0.2, 0.9), (0.42, 0.82), (0.6, 0.92), (0.8, 0.74), (0.5, 0.72)], hair),
              line([(0.3, 0.68), (0.72, 0.66)], 0.02, "#3A2E3A")]
        for x in (0.38, 0.5, 0.62):
            s.append(line([(x, 0.62), (x + 0.02, 0.72)], 0.02, "#3A2E3A"))
        s += [circle(0.58, 0.5, 0.1, "#FFFDE8"), circle(0.6, 0.49, 0.045, "#3A1A2A"), circle(0.76, 0.46, 0.06, "#FFFDE8"),
              circle(0.77, 0.45, 0.03, "#3A1A2A"), poly([(0.52, 0.57), (0.68, 0.6), (0.66, 0.54)], "#9FB3B8"),
              line([(0.52, 0.24), (0.6, 0.27), (0.68, 0.23), (0.76, 0.27)], 0.03, "#2A1A20")]
    elif kind == "jester":
        # A two-horned cap: one horn each colour, a bell at each tip.
        s += [poly([(0.05, 0.6), (0.2, 0.84), (-0.2, 1.2), (0.3, 0.96), (0.45, 0.9)], "#3FA7D6"),
              poly([(0.45, 0.9), (0.6, 0.96), (1.05, 1.2), (0.72, 0.82), (0.86, 0.6)], "#F25F5C"),
              circle(-0.2, 1.2, 0.07, "#FFD23F"), circle(1.05, 1.2, 0.07, "#FFD23F"), rect(0.02, 0.58, 0.86, 0.1, "#FFD23F", 0.04)]
        eye(s, 0.62, 0.46, 0.08)
        s += [poly([(0.62, 0.36), (0.66, 0.3), (0.62, 0.24), (0.58, 0.3)], "#10202E"), line([(0.52, 0.22), (0.64, 0.18), (0.76, 0.24)], 0.04, "#F25F5C")]
    elif kind == "veil":
        s += [rect(-0.2, 0.66, 1.3, 0.09, "#E8DDB0", 0.04), rect(0.14, 0.72, 0.62, 0.26, "#E8DDB0", 0.12),
              rect(0.14, 0.72, 0.62, 0.05, "#B09A5A")]
        eye(s, 0.62, 0.48, 0.08)
        mouth(s, c)
        # The veil: a fine dark mesh hanging from the brim over the whole face.
        s.append(poly([(-0.18, 0.68), (1.08, 0.68), (0.96, 0.0), (-0.06, 0.0)], "#2A2A2A55"))
        for x in (0.0, 0.2, 0.4, 0.6, 0.8):
            s.append(line([(x, 0.66), (x + 0.02, 0.02)], 0.01, "#1A1A1A66"))
    elif kind == "beast":
        s = [circle(0.45, 0.45, 0.47, o), circle(0.45, 0.45, 0.43, "#A7A3B5"),
             poly([(0.05, 0.7), (0.15, 1.0), (0.3, 0.84), (0.45, 1.04), (0.58, 0.86), (0.7, 0.98), (0.8, 0.7)], "#A7A3B5"),
             circle(0.6, 0.42, 0.26, face), poly([(0.62, 0.84), (0.74, 1.1), (0.8, 0.8)], "#EFE6CF"), poly([(0.3, 0.88), (0.3, 1.12), (0.44, 0.88)], "#EFE6CF")]
        eye(s, 0.64, 0.5, 0.07, white="#BDEBFF", pupil="#0E2A3A")
        s += [line([(0.54, 0.28), (0.8, 0.3)], 0.04, "#1E242E"), poly([(0.62, 0.3), (0.65, 0.24), (0.68, 0.3)], "#EFE6CF")]
    return s


def emblem(c, w, h):
    kind = c["chest"]
    s = []
    if kind == "tee_stripe":
        s.append(rect(0.06, h * 0.55, w - 0.12, 0.12, "#3A5BA0"))
    elif kind == "rival_stripe":
        s += [rect(0.06, h * 0.55, w - 0.12, 0.12, "#FFFFFF"), rect(0.06, h * 0.4, w - 0.12, 0.05, "#FFFFFF")]
    elif kind == "shoulder_guard":
        s += [poly([(0.06, h - 0.06), (0.5, h - 0.06), (0.36, h * 0.62), (0.06, h * 0.7)], "#B5651D"),
              line([(0.12, h * 0.8), (0.38, h * 0.82)], 0.03, "#7A4A2A"),
              poly([(w * 0.55, h * 0.45), (w * 0.75, h * 0.3), (w * 0.62, h * 0.25)], "#E9C46A")]
    elif kind == "sash":
        s += [line([(0.1, h * 0.92), (w - 0.1, h * 0.1)], 0.12, "#FFFFFF"), circle(w * 0.45, h * 0.5, 0.06, "#2E7D32")]
    elif kind == "lava":
        s += [line([(0.15, h * 0.85), (0.35, h * 0.6), (0.3, h * 0.35), (0.5, h * 0.15)], 0.04, "#FF7A1A"),
              line([(0.6, h * 0.8), (0.5, h * 0.55)], 0.03, "#FFB347"), circle(0.45, h * 0.6, 0.05, "#FFB347")]
    elif kind == "coverall":
        s += [rect(0.14, h * 0.62, 0.22, 0.14, "#FFFFFF", 0.06), line([(0.18, h * 0.69), (0.32, h * 0.69)], 0.02, "#3A1A08"),
              rect(0.46, h * 0.35, 0.2, 0.18, "#C85A18", 0.03), line([(w / 2, h - 0.1), (w / 2, 0.08)], 0.02, "#9A4A14")]
    elif kind == "chevron":
        s += [rect(0.06, h * 0.02, w - 0.12, h * 0.96, "#A4161A", 0.2),
              line([(0.14, h * 0.62), (w / 2, h * 0.38), (w - 0.14, h * 0.62)], 0.08, "#E8B923")]
    elif kind == "fan":
        s += [line([(0.12, h * 0.95), (w / 2, h * 0.5)], 0.07, "#E8E8E8"), line([(w - 0.12, h * 0.95), (w / 2, h * 0.5)], 0.07, "#E8E8E8"),
              poly([(w / 2, h * 0.2), (w / 2 - 0.2, h * 0.42), (w / 2 - 0.1, h * 0.48), (w / 2 + 0.1, h * 0.48), (w / 2 + 0.2, h * 0.42)], "#C9A227")]
        for dx in (-0.12, 0.0, 0.12):
            s.append(line([(w / 2, h * 0.2), (w / 2 + dx, h * 0.46)], 0.015, "#6E5A10"))
    elif kind == "fur_collar":
        for x in (0.12, 0.28, 0.44, 0.6):
            s.append(circle(x + 0.04, h - 0.12, 0.1, "#CBB894"))
        s.append(circle(w / 2, h * 0.72, 0.05, "#C9A227"))
    elif kind == "grille":
        s += [circle(w / 2, h * 0.58, 0.16, "#2A3A4C")]
        for dy in (-0.06, 0.0, 0.06):
            s.append(line([(w / 2 - 0.1, h * 0.58 + dy), (w / 2 + 0.1, h * 0.58 + dy)], 0.02, "#F2A541"))
        s.append(rect(0.14, h * 0.2, w - 0.28, 0.08, "#F2A541", 0.03))
    elif kind == "stars":
        for x, y in ((0.22, 0.72), (0.55, 0.55), (0.32, 0.3), (0.6, 0.85)):
            s.append(poly([(x - 0.05, h * y), (x, h * y + 0.06), (x + 0.05, h * y), (x, h * y - 0.06)], "#FFE28A"))
    elif kind == "duster":
        s += [poly([(0.06, h - 0.08), (0.34, h - 0.08), (0.38, 0.08), (0.06, 0.08)], "#A08A5E"),
              poly([(w - 0.06, h - 0.08), (w - 0.34, h - 0.08), (w - 0.38, 0.08), (w - 0.06, 0.08)], "#A08A5E"),
              rect(0.36, 0.1, w - 0.72, h - 0.2, "#E6E0D0")]
    elif kind == "satchel":
        s += [line([(0.1, h - 0.1), (w - 0.14, 0.18)], 0.07, "#6B3F1F"), rect(w - 0.34, 0.06, 0.26, 0.22, "#8B5A2B", 0.04),
              rect(0.14, h * 0.64, 0.16, 0.1, "#C0392B", 0.02)]
    elif kind == "flame_trim":
        for x in (0.14, 0.32, 0.5):
            s.append(poly([(x, 0.08), (x + 0.08, 0.32), (x + 0.16, 0.08)], "#E07A1F"))
        s.append(line([(0.1, h - 0.12), (w - 0.1, h - 0.12)], 0.05, "#C1121F"))
    elif kind == "mission":
        s += [circle(0.3, h * 0.66, 0.12, "#22306A"), circle(0.3, h * 0.66, 0.06, "#F2F2F5"),
              rect(0.1, h * 0.3, w - 0.2, 0.08, "#C2185B"), rect(0.46, h * 0.52, 0.2, 0.24, "#D8D8E0", 0.04)]
    elif kind == "jacket":
        s += [poly([(0.06, h - 0.06), (0.3, h - 0.06), (0.2, h * 0.7)], "#B5A57A"), poly([(w - 0.06, h - 0.06), (w - 0.3, h - 0.06), (w - 0.2, h * 0.7)], "#B5A57A"),
              line([(w / 2, h - 0.12), (w / 2, 0.1)], 0.03, "#3E4A22"), rect(0.14, h * 0.35, 0.18, 0.14, "#55622C", 0.03)]
    elif kind == "scarab":
        for y in (0.2, 0.4, 0.6, 0.8):
            s.append(line([(0.08, h * y), (w - 0.08, h * y + 0.06)], 0.05, "#B8A67E"))
        s += [rect(0.08, h - 0.2, w - 0.16, 0.12, "#D9A935", 0.04), circle(w / 2, h * 0.6, 0.1, "#1FA89A"),
              line([(w / 2, h * 0.68), (w / 2, h * 0.52)], 0.02, "#0E4A44")]
    elif kind == "waistcoat":
        s += [poly([(w / 2 - 0.14, h - 0.06), (w / 2 + 0.14, h - 0.06), (w / 2 + 0.05, h * 0.45), (w / 2 - 0.05, h * 0.45)], "#E8DFC0"),
              circle(w / 2 + 0.1, h * 0.35, 0.025, "#D9A935"), circle(w / 2 + 0.1, h * 0.22, 0.025, "#D9A935"),
              line([(0.14, h * 0.5), (0.3, h * 0.45)], 0.02, "#3A1A28")]
    elif kind == "diamonds":
        for i, (x, y) in enumerate(((0.22, 0.78), (0.58, 0.78), (0.4, 0.5), (0.22, 0.22), (0.58, 0.22))):
            s.append(poly([(x - 0.14, h * y), (x, h * y + 0.16), (x + 0.14, h * y), (x, h * y - 0.16)], "#F25F5C"))
        for x in (0.14, 0.32, 0.5):
            s.append(circle(x + 0.04, h - 0.06, 0.08, "#FFFFFF"))
    elif kind == "bee":
        s += [circle(w / 2, h * 0.55, 0.14, "#F2C12E"), line([(w / 2 - 0.04, h * 0.68), (w / 2 - 0.04, h * 0.42)], 0.04, "#1A1A1A"),
              line([(w / 2 + 0.06, h * 0.66), (w / 2 + 0.06, h * 0.44)], 0.04, "#1A1A1A"), circle(w / 2 - 0.1, h * 0.68, 0.07, "#FFFFFFB0"),
              circle(w / 2 + 0.06, h * 0.72, 0.07, "#FFFFFFB0"), rect(0.1, 0.1, w - 0.2, 0.08, "#B09A5A", 0.03)]
    elif kind == "belly":
        s += [rect(0.2, 0.12, w - 0.4, h * 0.7, "#C8C4D4", 0.16)]
        for x in (0.14, 0.34, 0.54):
            s.append(poly([(x, h - 0.06), (x + 0.06, h - 0.22), (x + 0.12, h - 0.06)], "#8E8AA0"))
    return s


def body1(c):
    w, h = SIZES["body1"]
    s = [rect(0, 0, w, h, c["o"], 0.3), rect(0.06, 0.06, w - 0.12, h - 0.12, c["top"], 0.26)]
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
    for cid, c in RIVALS.items():
        sprites.update(skins(cid + "_rival", c))
    sprites.update(outlines())
    with open(os.path.join(HERE, "characters.json"), "w") as f:
        json.dump({"comment": "Character skins, written by content/atlases/make_characters.py.", "sprites": sprites}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
