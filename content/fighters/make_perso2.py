#!/usr/bin/env python3
"""Writes "Perso 2.json" (player 2: red, facing left) from "Perso.json" (player 1).

Player 2 is player 1 mirrored about x = 0 with player 2's scene names, layers and colours, so the
two fighters never drift apart. Run it after every change to Perso.json.
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES = {
    "Perso": "Perso 2", "Corps": "Corps d", "Corps 2": "Corps 2 d", "Tete": "Tete (3)",
    "bras": "bras (3)", "bras 2": "bras 2 (3)", "main 2": "main 2d", "bout": "bout2",
    "bras 1": "bras 1 (3)", "bras 3": "bras 3 (3)", "main 1": "main 1d",
    "Jambe 1": "Jambe 1 (3)", "Jambe 2": "Jambe 2 (3)", "Pied 1": "Pied 1 (3)", "Pied 2": "Pied 2 (3)",
    "Shield": "Shield (3)", "Pet Pivot": "Pet Pivot (3)", "AbilityBarre": "AbilityBarre (3)",
    "Fire Leblanc": "Fire Leblanc (3)", "Fire Teemo": "Fire Teemo (3)",
}
LAYERS = {8: 11, 9: 12}
# Player 1's blue outline is player 2's red one.
COLOURS = {"#3D9BFF": "#FF4D4D"}
# Components only player 1 carries: head facing looks after both heads from player 1's side.
PLAYER1_ONLY = {"HeadDirection"}
# Fields that are not object paths even though they are strings.
NOT_PATHS = {"type", "comment", "sprite", "color", "PowerJump", "PowerBlock", "bodyType", "collisionDetection"}


def path(value):
    parts = value.split("/")
    if all(p in ("", ".", "..") or p in NAMES for p in parts):
        return "/".join(NAMES.get(p, p) for p in parts)
    return value


def mirror_x(v):
    return [-v[0], v[1]]


def component(c):
    c = copy.deepcopy(c)
    for key, value in list(c.items()):
        if isinstance(value, str) and key not in NOT_PATHS:
            c[key] = path(value)
    if c["type"] == "SpriteRenderer" and "sprite" in c:
        c["sprite"] = c["sprite"].replace("fighter/blue_", "fighter/red_")
    if c["type"] == "SpriteRenderer" and isinstance(c.get("color"), str):
        c["color"] = COLOURS.get(c["color"], c["color"])
    if c["type"] in ("HingeJoint", "DistanceJoint") and "anchor" in c:
        c["anchor"] = mirror_x(c["anchor"])
    if c["type"] == "HingeJoint" and "lowerAngle" in c:
        c["lowerAngle"], c["upperAngle"] = -c["upperAngle"], -c["lowerAngle"]
    if c["type"] in ("BoxCollider", "CircleCollider") and "offset" in c:
        c["offset"] = mirror_x(c["offset"])
    if c["type"] == "SkinOrientation" and "remembered" in c:
        c["remembered"] = mirror_x(c["remembered"])
    if c["type"] == "PlayerDirection":
        c["PlayerOneOrTwo"] = True
    return c


def node(n):
    out = {}
    for key, value in n.items():
        if key == "name":
            out[key] = NAMES.get(value, value)
        elif key == "layer":
            out[key] = LAYERS.get(value, value)
        elif key == "position":
            out[key] = mirror_x(value)
        elif key == "rotation":
            out[key] = -value
        elif key == "components":
            out[key] = [component(c) for c in value if c["type"] not in PLAYER1_ONLY]
        elif key == "children":
            out[key] = [node(c) for c in value]
        elif key == "comment":
            out[key] = value.replace("Player 1", "Player 2 (made by make_perso2.py from Perso.json)", 1)
        else:
            out[key] = copy.deepcopy(value)
    return out


def main():
    with open(os.path.join(HERE, "Perso.json")) as f:
        perso = json.load(f)
    with open(os.path.join(HERE, "Perso 2.json"), "w") as f:
        json.dump(node(perso), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
