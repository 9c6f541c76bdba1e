#!/usr/bin/env python3
"""Writes the survival arena (SurvivalMap.json: round manager, prepared layouts, pickups), the
enemy templates Enemy1.json ... Enemy10.json and the survival sprites (atlases/survival.json)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ATLASES = os.path.join(HERE, "..", "atlases")


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def ground(name, x, y, w, h, sprite="survival/ground"):
    return {"name": name, "tag": "sol", "position": [x, y - h / 2], "scale": [w / 4, h / 1],
            "components": [{"type": "BoxCollider", "size": [4, 1], "friction": 0.8},
                           {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": -10}]}


# Each layout: ground pieces (x, top y, width, height) in the layout's frame, where the player's
# feet stand near (-7.7, 0) when the round starts; spawn points; the two pickups. Only flat ground and
# platforms to drop from (a step an enemy's hop cannot clear would hold it back for good), and a gap
# wide enough to fall through.
LAYOUTS = [
    ("Plain", [(0, 0, 64, 3)], [(6, 3), (12, 3), (18, 3), (-22, 3)], (-16, 1), (16, 1)),
    ("Ledges", [(0, 0, 64, 3), (14, 4, 10, 1), (-20, 4, 8, 1)],
     [(14, 7), (20, 3), (-20, 7), (4, 3)], (14, 5.2), (-20, 5.2)),
    ("Towers", [(0, 0, 64, 3), (20, 4, 8, 1), (26, 8, 6, 1), (-24, 5, 10, 1)],
     [(20, 7), (26, 11), (-24, 8), (8, 3)], (26, 9.2), (-24, 6.2)),
    ("Gap", [(-10, 0, 40, 3), (25, 0, 20, 3), (4, 5, 8, 1)],
     [(18, 3), (28, 3), (-24, 3), (4, 8)], (4, 6.2), (-20, 1)),
]


def layout(name, pieces, spawns, heal, shield):
    children = [ground(f"Ground {i + 1}", x, y, w, h, "survival/ground" if h > 1 else "survival/platform")
                for i, (x, y, w, h) in enumerate(pieces)]
    return {"name": f"Layout {name}", "active": False, "children": children,
            "components": [{"type": "ContentMapSurvival", "listPosCreateAI": [list(p) for p in spawns],
                            "posItemHeal": list(heal), "posItemShield": list(shield)}]}


def pickup(name, kind):
    return {"name": name, "active": False,
            "components": [{"type": "CircleCollider", "radius": 0.6, "isTrigger": True},
                           {"type": "SpriteRenderer", "sprite": f"survival/item_{kind.lower()}", "sortingOrder": 5},
                           {"type": "ItemSurvival", "typeItem": kind}]}


arena = {
    "name": "SurvivalMap",
    "comment": "Written by content/survival/make_survival.py.",
    "children": [layout(*l) for l in LAYOUTS] + [
        pickup("Item Heal", "Heal"),
        pickup("Item Shield", "Shield"),
        {"name": "Shield Effect", "active": False,
         "components": [{"type": "SpriteRenderer", "sprite": "survival/shield_glow", "sortingOrder": 20}]},
    ],
    "components": [{"type": "MapSurvivalManager",
                    "listMapSurvival": [f"Layout {l[0]}" for l in LAYOUTS],
                    "listPrefabAI": [f"survival/Enemy{n}.json" for n in range(1, 11)],
                    "textCustomMap": "survival/waves.txt",
                    "roundScreen": "ui/SurvivalRound.json",
                    "itemHeal": "Item Heal", "itemShield": "Item Shield", "effectShield": "Shield Effect"}],
}

# Per level: look (character skin of the parts), size, running speed, grip (share of the missing speed
# gained per step), hop rhythm in steps, hop speed, score bonus.
# Levels 9 and 10 are the bosses: bigger, slower to turn, worth more.
LEVELS = [
    ("char_default_rival", 1.2, 3.0, 0.06, 110, 10, 0),
    ("char_clown", 1.25, 3.6, 0.07, 100, 10, 0),
    ("char_ranger", 1.3, 4.2, 0.08, 95, 11, 0),
    ("char_yeti", 1.35, 4.6, 0.09, 90, 11, 0.5),
    ("char_venom", 1.4, 5.0, 0.1, 80, 12, 0.5),
    ("char_default_rival", 1.4, 5.6, 0.11, 75, 12, 1),
    ("char_clown", 1.45, 6.0, 0.12, 70, 13, 1),
    ("char_ranger", 1.5, 6.5, 0.13, 60, 13, 1.5),
    ("char_yeti", 2.1, 4.0, 0.05, 120, 12, 4),
    ("char_venom", 2.4, 4.5, 0.06, 110, 13, 6),
]


def part(name, tag, skin, sprite, pos, size, collider, s, extra=None, bonus=0):
    comps = [{"type": "Rigidbody", "mass": 2 * s * s, "gravityScale": 2.0, "angularDrag": 0.05}, collider,
             {"type": "SpriteRenderer", "sprite": f"characters/{skin}_{sprite}", "sortingOrder": 2}]
    if extra:
        comps.append(extra)
    comps.append({"type": "skinad", "BonusScore": bonus})
    return {"name": name, "tag": tag, "layer": 11, "position": [pos[0] * s, pos[1] * s], "scale": [s, s],
            "components": comps}


for n, (skin, s, speed, push, hop, jump, bonus) in enumerate(LEVELS, start=1):
    hinge = lambda anchor: {"type": "HingeJoint", "connectedBody": "../Enemy Corps", "anchor": anchor,
                            "useLimits": True, "lowerAngle": -35, "upperAngle": 35}
    parts = [
        part("Enemy Corps", "pointfaible", skin, "body1", (0, 1.7), None,
             {"type": "BoxCollider", "size": [0.8, 1.1]}, s, bonus=bonus),
        part("Enemy Tete", "tete", skin, "head", (0, 2.75), None, {"type": "CircleCollider", "radius": 0.45}, s,
             hinge([0, -0.5]), bonus),
        part("Enemy Jambe 1", "membre", skin, "foot1", (-0.2, 0.6), None,
             {"type": "BoxCollider", "size": [0.34, 1.1], "friction": 0.05}, s, hinge([0, 0.5]), bonus),
        part("Enemy Jambe 2", "membre", skin, "foot2", (0.2, 0.6), None,
             {"type": "BoxCollider", "size": [0.34, 1.1], "friction": 0.05}, s, hinge([0, 0.5]), bonus),
    ]
    write(os.path.join(HERE, f"Enemy{n}.json"),
          {"name": f"Enemy {n}", "comment": "Written by content/survival/make_survival.py.", "children": parts,
           "components": [{"type": "AISurvival", "level": n - 1, "speed": speed, "push": push,
                           "hopSteps": hop, "hopImpulse": jump, "body": "Enemy Corps"}]})

write(os.path.join(HERE, "SurvivalMap.json"), arena)

# Our own sprites: mossy stone ground, a plank platform, a heart-leaf heal and a ward shield.
atlas = {"comment": "Survival sprites, written by content/survival/make_survival.py.", "sprites": {
    "ground": {"size": [4, 1], "shapes": [
        {"rect": [0, 0, 4, 1], "color": "#3B3F4A"},
        {"rect": [0, 0.82, 4, 0.18], "color": "#5FA86B"},
        {"rect": [0.3, 0.3, 0.8, 0.2], "color": "#4A4F5C", "radius": 0.08},
        {"rect": [2.4, 0.45, 1.0, 0.2], "color": "#4A4F5C", "radius": 0.08}]},
    "platform": {"size": [4, 1], "shapes": [
        {"rect": [0, 0, 4, 1], "color": "#7A5230", "radius": 0.2},
        {"rect": [0.1, 0.6, 3.8, 0.25], "color": "#A8743F", "radius": 0.1}]},
    "item_heal": {"size": [1.2, 1.2], "shapes": [
        {"circle": [0.6, 0.6], "radius": 0.6, "color": "#1E3B24"},
        {"circle": [0.6, 0.6], "radius": 0.52, "color": "#7BD88F"},
        {"rect": [0.5, 0.25, 0.2, 0.7], "color": "#FFFFFF", "radius": 0.05},
        {"rect": [0.25, 0.5, 0.7, 0.2], "color": "#FFFFFF", "radius": 0.05}]},
    "item_shield": {"size": [1.2, 1.2], "shapes": [
        {"circle": [0.6, 0.6], "radius": 0.6, "color": "#1B2A4A"},
        {"polygon": [[0.6, 1.05], [1.0, 0.85], [0.92, 0.35], [0.6, 0.12], [0.28, 0.35], [0.2, 0.85]],
         "color": "#6EC6FF"},
        {"polygon": [[0.6, 0.9], [0.85, 0.78], [0.8, 0.42], [0.6, 0.26]], "color": "#B9E6FF"}]},
    "bonus_damage": {"size": [1.2, 1.2], "shapes": [
        {"circle": [0.6, 0.6], "radius": 0.6, "color": "#4A1414"},
        {"circle": [0.6, 0.6], "radius": 0.52, "color": "#E2533D"},
        {"line": [[0.3, 0.3], [0.9, 0.9]], "width": 0.12, "color": "#FFFFFF", "closed": False, "round": True},
        {"line": [[0.9, 0.3], [0.3, 0.9]], "width": 0.12, "color": "#FFFFFF", "closed": False, "round": True}]},
    "shield_glow": {"size": [4, 4], "shapes": [
        {"circle": [2, 2], "radius": 2, "color": "#6EC6FF30"},
        {"circle": [2, 2], "radius": 1.8, "color": "#6EC6FF20"}]},
}}
write(os.path.join(ATLASES, "survival.json"), atlas)
