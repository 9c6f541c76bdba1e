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


# The long course: flat ground in pieces Box2D handles well, with its stairs, boosters and platform
# rows laid out at creation by the course generator from the three piece templates below.
COURSE = ("Course", [(-5 + 50 * i, 0, 50, 3) for i in range(6)],
          [(6, 3), (14, 3), (22, 3), (-22, 3)], (-16, 1), (18, 1))


def layout(name, pieces, spawns, heal, shield, generator=False):
    children = [ground(f"Ground {i + 1}", x, y, w, h, "survival/ground" if h > 1 else "survival/platform")
                for i, (x, y, w, h) in enumerate(pieces)]
    if generator:
        children.append({"name": "Course Generator", "components": [
            {"type": "SurvivorMapGeneration", "EscalierStable": "survival/EscalierStable.json",
             "Propulseur": "survival/Propulseur.json", "Plateform": "survival/Plateform.json"}]})
    return {"name": f"Layout {name}", "active": False, "children": children,
            "components": [{"type": "ContentMapSurvival", "listPosCreateAI": [list(p) for p in spawns],
                            "posItemHeal": list(heal), "posItemShield": list(shield)}]}


def pickup(name, kind):
    return {"name": name, "active": False,
            "components": [{"type": "CircleCollider", "radius": 0.6, "isTrigger": True},
                           {"type": "SpriteRenderer", "sprite": f"survival/item_{kind.lower()}", "sortingOrder": 5},
                           {"type": "ItemSurvival", "typeItem": kind}]}


# The course pieces: a two-step stair, a booster jet (its push runs along its length; the generator
# stands it up) that lifts players and enemies alike, and a plank platform.
PIECES = {
    "EscalierStable": {"name": "EscalierStable", "children": [
        ground("Step Low", 0, -0.5, 16, 1), ground("Step High", 0, 0.5, 9, 1)]},
    "Propulseur": {"name": "Propulseur", "components": [
        {"type": "BoxCollider", "size": [10, 3], "isTrigger": True},
        {"type": "AreaEffector", "forceMagnitude": 300, "forceAngle": 0, "colliderMask": [8, 11]},
        {"type": "SpriteRenderer", "sprite": "survival/booster", "sortingOrder": -5}]},
    "Plateform": {"name": "Plateform", "children": [ground("Plank", 0, 0.5, 12, 1, "survival/platform")]},
}
for piece, data in PIECES.items():
    write(os.path.join(HERE, f"{piece}.json"), dict(data, comment="Written by content/survival/make_survival.py."))

arena = {
    "name": "SurvivalMap",
    "comment": "Written by content/survival/make_survival.py.",
    "children": [layout(*l) for l in LAYOUTS] + [layout(*COURSE, generator=True)] + [
        pickup("Item Heal", "Heal"),
        pickup("Item Shield", "Shield"),
        {"name": "Shield Effect", "active": False,
         "components": [{"type": "SpriteRenderer", "sprite": "survival/shield_glow", "sortingOrder": 20}]},
    ],
    "components": [{"type": "MapSurvivalManager",
                    "listMapSurvival": [f"Layout {l[0]}" for l in LAYOUTS + [COURSE]],
                    "listPrefabAI": [f"survival/Enemy{n}.json" for n in range(1, 11)],
                    "textCustomMap": "survival/waves.txt",
                    "roundScreen": "ui/SurvivalRound.json",
                    "itemHeal": "Item Heal", "itemShield": "Item Shield", "effectShield": "Shield Effect"}],
}

# Per level: look (a character of the atlas, painted on by LoadSkinBossSurvival), size, running
# speed, grip (share of the missing speed gained per step), hop rhythm in steps, hop speed, score
# bonus. Levels 9 and 10 are the bosses: bigger, slower to turn, worth more, in the looks of two
# characters of the roster.
LEVELS = [
    ("char_default_rival", 1.2, 3.0, 0.06, 110, 10, 0),
    ("char_clown", 1.25, 3.6, 0.07, 100, 10, 0),
    ("char_ranger", 1.3, 4.2, 0.08, 95, 11, 0),
    ("char_yeti", 1.35, 4.6, 0.09, 90, 11, 0.5),
    ("char_venom", 1.4, 5.0, 0.1, 80, 12, 0.5),
    ("char_default_rival", 1.4, 5.6, 0.11, 75, 12, 1),
    ("char_clown", 1.45, 6.0, 0.12, 70, 13, 1),
    ("char_ranger", 1.5, 6.5, 0.13, 60, 13, 1.5),
    ("char_wonderwoman", 2.1, 4.0, 0.05, 120, 12, 4),
    ("char_robot", 2.4, 4.5, 0.06, 110, 13, 6),
]


def sprite(skin, piece, order):
    return {"type": "SpriteRenderer", "sprite": f"characters/{skin}_{piece}", "sortingOrder": order}


def look(name, pos, comps, children=None, rotation=None, scale=None, tag=None):
    o = {"name": name, "layer": 11, "position": list(pos), "components": comps}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["rotation"] = rotation
    if scale:
        o["scale"] = list(scale)
    if children:
        o["children"] = children
    return o


# An enemy is two bodies: the torso, which carries the head's collider and the arms as pictures,
# and the legs, hinged under it. The two weigh what a figure of four parts did: a lighter crowd
# jostles the player's limbs far more and bites far more often. The round's largest wave is twenty of them, so every body and joint saved
# here is saved twenty times over in each physics step.
def enemy(n, skin, s, speed, push, hop, jump, bonus):
    def arm(k, side):
        return look(f"Enemy Epaule {k}", (0.3 * side, 0.38), [], rotation=-90 + 30 * side, children=[
            look(f"Enemy Bras {k}", (0.4, 0), [sprite(skin, "hand1", 3)]),
            look(f"Enemy Main {k}", (1.15, 0), [sprite(skin, "hand2", 3)])])

    hair = look("Wonder Hair", (0, -0.15), [{"type": "SpriteRenderer", "sprite": "survival/wonder_hair",
                                              "sortingOrder": 3}])
    hair["active"] = False
    torso = look("Enemy Corps", (0, 1.7 * s), [
        {"type": "Rigidbody", "mass": 4 * s * s, "gravityScale": 2.0, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": [0.8, 1.1]},
        sprite(skin, "body1", 2),
        {"type": "skinad", "BonusScore": bonus}], tag="pointfaible", scale=(s, s), children=[
        look("Enemy Tete", (0, 1.05), [{"type": "CircleCollider", "radius": 0.45}, sprite(skin, "head", 4)],
             [hair], tag="tete"),
        look("Enemy Ventre", (0, -0.62), [sprite(skin, "body2", 1)], scale=(0.9, 0.9)),
        arm(1, 1), arm(2, -1)])

    def leg(k, side):
        # A picture only: both legs ride on one hinged body, splayed a little as a stance.
        return look(f"Enemy Jambe {k}", (0.17 * side, 0), [], rotation=8 * side, children=[
            look(f"Enemy Cuisse {k}", (0, 0.28), [sprite(skin, "foot1", 1)], scale=(0.9, 0.5)),
            look(f"Enemy Pied {k}", (0, -0.28), [sprite(skin, "foot2", 1)], scale=(0.9, 0.5))])

    legs = look("Enemy Jambes", (0, 0.6 * s), [
        {"type": "Rigidbody", "mass": 4 * s * s, "gravityScale": 2.0, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": [0.74, 1.1], "friction": 0.05},
        {"type": "HingeJoint", "connectedBody": "../Enemy Corps", "anchor": [0, 0.5], "useLimits": True,
         "lowerAngle": -30, "upperAngle": 30},
        {"type": "skinad", "BonusScore": bonus}], tag="membre", scale=(s, s), children=[leg(1, -1), leg(2, 1)])

    c = "Enemy Corps/"
    return {"name": f"Enemy {n}", "comment": "Written by content/survival/make_survival.py.",
            "children": [torso, legs],
            "components": [
                {"type": "AISurvival", "level": n - 1, "speed": speed, "push": push, "hopSteps": hop,
                 "hopImpulse": jump, "body": "Enemy Corps"},
                {"type": "LoadSkinBossSurvival", "id": skin, "head": c + "Enemy Tete", "body1": "Enemy Corps",
                 "body2": c + "Enemy Ventre", "wonderHair": c + "Enemy Tete/Wonder Hair",
                 "hand1": [c + f"Enemy Epaule {k}/Enemy Bras {k}" for k in (1, 2)],
                 "hand2": [c + f"Enemy Epaule {k}/Enemy Main {k}" for k in (1, 2)],
                 "foot1": [f"Enemy Jambes/Enemy Jambe {k}/Enemy Cuisse {k}" for k in (1, 2)],
                 "foot2": [f"Enemy Jambes/Enemy Jambe {k}/Enemy Pied {k}" for k in (1, 2)]}]}


for n, level in enumerate(LEVELS, start=1):
    write(os.path.join(HERE, f"Enemy{n}.json"), enemy(n, *level))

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
    # A long dark-auburn mane behind the head, with a gold band: the first boss's look.
    "wonder_hair": {"size": [1.3, 1.5], "shapes": [
        {"polygon": [[0.15, 1.1], [0.35, 1.45], [0.95, 1.45], [1.15, 1.1], [1.25, 0.2], [0.95, 0.0],
                     [0.75, 0.35], [0.55, 0.35], [0.35, 0.0], [0.05, 0.2]], "color": "#5A2418"},
        {"polygon": [[0.3, 1.2], [0.65, 1.42], [1.0, 1.2], [0.95, 1.1], [0.65, 1.28], [0.35, 1.1]],
         "color": "#E0B040"}]},
    # A rising jet, drawn lying along x (the generator turns it up): a pale column with chevrons.
    "booster": {"size": [10, 3], "shapes": [
        {"rect": [0, 0.4, 10, 2.2], "color": "#7FE3FF30", "radius": 1.0},
        {"rect": [0, 0.9, 10, 1.2], "color": "#7FE3FF40", "radius": 0.6},
        {"polygon": [[1.0, 0.6], [2.0, 1.5], [1.0, 2.4], [1.5, 2.4], [2.5, 1.5], [1.5, 0.6]], "color": "#C8F4FF"},
        {"polygon": [[4.5, 0.6], [5.5, 1.5], [4.5, 2.4], [5.0, 2.4], [6.0, 1.5], [5.0, 0.6]], "color": "#C8F4FF"},
        {"polygon": [[8.0, 0.6], [9.0, 1.5], [8.0, 2.4], [8.5, 2.4], [9.5, 1.5], [8.5, 0.6]], "color": "#C8F4FF"}]},
    "shield_glow": {"size": [4, 4], "shapes": [
        {"circle": [2, 2], "radius": 2, "color": "#6EC6FF30"},
        {"circle": [2, 2], "radius": 1.8, "color": "#6EC6FF20"}]},
}}
write(os.path.join(ATLASES, "survival.json"), atlas)
