#!/usr/bin/env python3
"""Writes the templates of the thrown weapons: the bow, the throwing stars, the two boomerang pairs,
the javelin, the ice-cream cone and the ink brush (fighter 1's version; the catalogue paints fighter
2's from it, and each behaviour swaps the "..._blue" drawings for their red twins).

Each weapon lies along +x with its grip at the origin, as the atlas draws it. What a weapon launches
is a pool of inactive copies under it, made with the weapon once per round; each copy flies with a
continuous-collision body (so it cannot pass through ground or walls at full speed), puts itself
away with DestroyInTime, and is put back by its weapon if it flies off the arena. Edit here and
run `python3 content/weapons/thrown/make_templates.py`.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from template_kit import SPARKS, hits, point, weapon  # noqa: E402
import template_kit  # noqa: E402


TRAIL_BLUE = "#7FD3FFB0"


def write(name, data):
    template_kit.write(HERE, name, data)


def sprite(name, order=6, **extra):
    s = {"type": "SpriteRenderer", "sprite": name if "/" in name else "thrown/" + name, "sortingOrder": order}
    s.update(extra)
    return s


def look(name, order=6, position=None, child="Skin", **extra):
    o = {"name": child, "components": [sprite(name, order, **extra)]}
    if position:
        o["position"] = position
    return o


def gem(at, name="Gem"):
    return {"name": name, "position": at, "components": [sprite("weapons/gem", 7)]}


def held(mass, collider, limits=25, **rb):
    r = {"type": "Rigidbody", "mass": mass, "angularDrag": 2}
    r.update(rb)
    return [r, dict(collider, friction=0.3),
            {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -limits, "upperAngle": limits}]


def trail(color=TRAIL_BLUE, size=(0.06, 0.14), rate=70, life=(0.15, 0.3)):
    return {"name": "Trail", "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 1, "burstCount": 0, "rateOverTime": rate, "maxParticles": 60,
         "startLifetime": list(life), "startSpeed": [0.1, 0.6], "startSize": list(size), "startColor": color,
         "endSizeFactor": 0.2, "sortingOrder": 5}]}


def burst(name, color, count=16, life=0.5):
    return {"name": name, "active": False, "components": [
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": count, "startLifetime": [0.15, 0.35], "startSpeed": [3, 8],
         "startSize": [0.1, 0.22], "startColor": color, "endSizeFactor": 0.3, "sortingOrder": 30},
        {"type": "AutoDestroy", "time": life}]}


def projectile(name, art, collider, mass, damage, steps, gravity=1.0, order=9, drag=0, extra=(), children=(), source="..",
               **hit):
    rb = {"type": "Rigidbody", "mass": mass, "gravityScale": gravity, "collisionDetection": "Continuous", "angularDrag": 0.5}
    if drag:
        rb["drag"] = drag
    comps = [rb, collider, hits(damage, source=source, **hit),
             {"type": "DestroyInTime", "timeToDesactive": steps}] + list(extra)
    return {"name": name, "tag": "arme", "layer": 9, "active": False, "components": comps,
            "children": [look(art, order, child="Look"), trail(), SPARKS] + list(children)}


def bow():
    arrows = [projectile("Arrow %d" % i, "arrow_blue", {"type": "BoxCollider", "size": [1.5, 0.12]}, 0.25, 0.07, 150,
                         gravity=0.6, source="../..", extra=[{"type": "arrow"}], weapon=2, head=3, member=1.5, small=1.8)
              for i in range(1, 5)]
    string = {"name": "String", "components": [{"type": "LineRenderer", "useWorldSpace": True, "width": 0.03,
                                                "startColor": "#F4F1E8", "endColor": "#F4F1E8", "sortingOrder": 5}]}
    write("Arc1", weapon(
        "Arc1", "Weapon 7, the bow: while the stick is held the fighter draws toward the aim and looses an arrow every 50 steps; the power move is a dodge (the torso thrown along the aim, the body faded and untouchable for 60 steps).",
        held(0.5, {"type": "BoxCollider", "size": [0.3, 1.7], "offset": [0.05, 0]}) + [
            hits(0.008, weapon=2.5, head=1.5, member=1.2, small=1.2),
            {"type": "Arc", "maniment": 600, "positionCenter": "Center", "positionDirection": "Front",
             "SuperBullet": ["FlecheBLeu/Arrow %d" % i for i in range(1, 5)], "BulletSpeed": [0, 0], "Speed": 9,
             "dash": 70, "AttachFil1": "Tip Up", "AttachFil2": "Tip Down", "ArcFil": "String", "gunsprite": "Gem",
             "PowerAbility": "swing"}],
        [look("bow"), gem([0.2, 0]), point("Center", [0, 0]), point("Front", [1, 0]), point("Tip Up", [0.5, 0.866]),
         point("Tip Down", [0.5, -0.866]), string, SPARKS, {"name": "FlecheBLeu", "children": arrows}]))


def shuriken():
    stars = [projectile("Star %d" % i, "star_blue", {"type": "CircleCollider", "radius": 0.45}, 0.5, 0.034, 90,
                        gravity=0.3, weapon=3, head=2.5, member=2, small=2) for i in range(1, 4)]
    fire = {"name": "Fire", "tag": "arme", "layer": 9, "active": False, "position": [0.5, 0], "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": 1.0},
        hits(0.02, source="..", sparks="../Sparks", OnTrigger=True, weapon=4, head=3, member=2.5, small=2.5),
        {"type": "ParticleSystem", "looping": True, "duration": 1, "burstCount": 0, "rateOverTime": 90, "maxParticles": 80,
         "startLifetime": [0.2, 0.45], "startSpeed": [1, 3], "startSize": [0.15, 0.35], "startColor": "#FF8A1ED0",
         "endSizeFactor": 0.2, "gravityModifier": -0.3, "sortingOrder": 8}],
        "children": [look("flame_ring", 5, child="Look")]}
    write("Shuriken1", weapon(
        "Shuriken1", "Weapon 28, the throwing stars: three power moves each throw a spinning star; the fourth is the ultimate, in which the fighter vanishes for 120 steps and the burning star is flung along the aim.",
        held(0.5, {"type": "CircleCollider", "radius": 0.5, "offset": [0.5, 0]}) + [
            hits(0.02, weapon=3, head=2.2, member=1.8, small=1.8),
            {"type": "Shuriken", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Front",
             "Montagne": ["Star %d" % i for i in range(1, 4)], "fire": "Fire", "FireCooldownIndic": "Ultimate Symbol",
             "symboleUlt": "Symbol", "PowerAbility": "swing", "PowerAbilityUltime": "power_dash"}],
        [look("shuriken_blue"), point("Center", [0, 0]), point("Front", [1, 0]), SPARKS, fire,
         {"name": "Symbol", "active": False, "position": [0.5, 0.7], "components": [sprite("weapons/symbol", 8)]},
         {"name": "Ultimate Symbol", "active": False, "position": [0.5, 0.7], "components": [sprite("weapons/symbol", 8, color="#FF8A1E")]}]
        + stars))


def boomerangs(name, second, art, xien, comment, thrown_damage, held_damage):
    def one(n, other, no_move=False):
        behaviour = {"type": "Boomerang", "maniment": 150, "positionCenter": "Center", "positionDirection": "Front",
                     "retrunspeed": 1.5, "speed": 14, "thrownDamage": thrown_damage, "heldDamage": held_damage, "BoomGrab": ".", "BoomStat": ".", "AutreBoomerang": other,
                     "explosion": "Hit", "PowerAbility": "swing"}
        children = [look(art), point("Center", [0, 0]), point("Front", [1, 0]), SPARKS, burst("Hit", "#FFE45C"), trail(size=(0.08, 0.18))]
        if xien:
            behaviour.update({"isXien": True, "effectSkill": "Flash"})
            if no_move:
                behaviour["isXienNoMove"] = True
            children.append(burst("Flash", "#BFEFFF", count=12, life=0.4))
        collider = {"type": "CircleCollider", "radius": 0.5, "offset": [0.5, 0]} if not xien else \
            {"type": "BoxCollider", "size": [2.1, 0.3], "offset": [0.75, 0]}
        return {"name": n, "tag": "arme", "layer": 9,
                "components": [{"type": "AudioSource"}] + held(0.5, collider, gravityScale=0, collisionDetection="Continuous") + [
                    hits(held_damage, weapon=11.5, head=2, member=1.5, small=1.5), behaviour],
                "children": children}

    root = one(name, second)
    root["comment"] = comment
    root["children"].append(one(second, "..", no_move=xien))
    write(name, root)


def javelin():
    javelins = [projectile(n, "javelin_blue", {"type": "BoxCollider", "size": [2.5, 0.14]}, 0.6, 0.1, 150, gravity=0.8,
                           extra=[{"type": "arrow"}],
                           weapon=4, head=3, member=2.5, small=2.5) for n in ("Spear1", "Javelin 2")]
    write("Spear11", weapon(
        "Spear11", "Weapon 24, the javelin: the stick steers the spear arm while the other arm swings the other way; the power move hurls a javelin (Spear1, a pool of two) along the aim.",
        held(0.7, {"type": "BoxCollider", "size": [2.6, 0.12], "offset": [0.9, 0]}) + [
            hits(0.034, weapon=3, head=2.2, member=1.8, small=1.8),
            {"type": "Lancier", "maniment": 1500, "ReculLance": 600, "positionCenter": "Center", "positionDirection": "Tip",
             "Montagne": ["Spear1", "Javelin 2"], "symboleUlt": "Gem", "PowerAbility": "swing"}],
        [look("spear"), gem([0.4, 0]), point("Center", [0, 0]), point("Tip", [2.2, 0]), SPARKS] + javelins))


def icecream():
    scoops = [projectile("Scoop %d" % i, "scoop_blue", {"type": "CircleCollider", "radius": 0.42, "bounciness": 0.4}, 0.45, 0.07,
                         100, weapon=3, head=2.5, member=2, small=2) for i in (1, 2)]
    write("IceCream1", weapon(
        "IceCream1", "Weapon 10, the ice-cream cone: its power move flings the scoop off the top of the cone.",
        held(0.5, {"type": "BoxCollider", "size": [1.3, 0.5], "offset": [0.45, 0]}) + [
            hits(0.024, weapon=3, head=2, member=1.6, small=1.6),
            {"type": "IceCream", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Top",
             "Montagne": ["Scoop 1", "Scoop 2"], "symboleUlt": "Gem", "PowerAbility": "swing"}],
        [look("cone"), gem([0.3, 0]), point("Center", [0, 0]), point("Top", [1, 0]), SPARKS] + scoops))


def brush():
    def bar(i):
        return {"name": "Bar %d" % i, "tag": "arme", "layer": 9, "active": False, "components": [
            {"type": "Rigidbody", "mass": 1.5, "collisionDetection": "Continuous"},
            {"type": "BoxCollider", "size": [1, 1], "bounciness": 0.6},
            hits(0.08, source="../..", weapon=4, head=3, member=2.5, small=2.5),
            {"type": "DestroyInTime", "timeToDesactive": 100},
            {"type": "solidEncre", "Box": "Crate", "barAcier": "Steel"}],
            "children": [{"name": "Crate", "components": [sprite("crate", 7)]},
                         {"name": "Steel", "active": False, "components": [sprite("steel_bar", 7)]}, SPARKS]}

    ink = projectile("Ink", "ink_blue", {"type": "CircleCollider", "radius": 0.28}, 3.5, 0, 150, gravity=0.5, drag=1.5,
                     source="../..", extra=[
                         {"type": "LineRenderer", "useWorldSpace": True, "width": 0.14, "startColor": "#2A6FE0",
                          "endColor": "#5FB8FF", "sortingOrder": 5},
                         {"type": "Encre", "TraitEncre": ".", "encreOrigin": "/Pinceau1",
                          "Solid": ["../Bar %d" % i for i in (1, 2, 3)], "source": "../..",
                          "PowerAbilityLink": "power", "PowerAbilitySolid": "hit_heavy", "PowerAbilityCaisse": "clash2"}])
    del ink["components"][2]  # the blob itself only ties or settles; its bars hurt
    ink["children"][1] = trail("#2A6FE0C0", size=(0.1, 0.22), rate=90, life=(0.25, 0.5))
    write("Pinceau11", weapon(
        "Pinceau11", "Weapon 30, the ink brush: its power move throws an ink blob trailing an ink line: scenery turns the line into a fixed steel bar, a fighter's part is tied to the brush and dragged by the stick, and after 30 steps of touching nothing the line drops as a crate-plank that hurts.",
        held(0.6, {"type": "BoxCollider", "size": [2.0, 0.16], "offset": [0.65, 0]}) + [
            hits(0.033, weapon=3, head=2, member=1.6, small=1.6),
            {"type": "Pinceau", "speed": 1500, "positionCenter": "Center", "positionDirection": "Pinceau1",
             "Encre": "EncreBleu/Ink", "ImageIsReady": "Pinceau1", "PowerAbility": "power"}],
        [look("brush_blue"), point("Center", [0, 0]),
         {"name": "Pinceau1", "position": [1.65, 0], "components": [sprite("weapons/gem", 7)]}, SPARKS,
         {"name": "EncreBleu", "children": [ink] + [bar(i) for i in (1, 2, 3)]}]))


def main():
    bow()
    shuriken()
    boomerangs("BanhxePHL1", "BanhxePHL11", "wheel_blue", False,
               # What a hit takes when thrown and once caught again (the last two values). At 0.15 and
               # 0.145, about three times the sword's cut, a pair won every level-5 round against every weapon.
               "Weapon 35, the pair of throwing wheels, one in each hand (BanhxePHL11 in the other): the power move throws each wheel still in hand; a thrown wheel is pulled home harder the farther it flies and is caught within 5 units of the hand.", 0.055, 0.028)
    boomerangs("Xien1", "Xien11", "skewer_blue", True,
               "Weapon 40, the pair of skewers (boomerangs with isXien): a flash on every throw, and the second skewer (isXienNoMove) is thrown the other way, so one throw covers both sides.", 0.038, 0.02)
    javelin()
    icecream()
    brush()


if __name__ == "__main__":
    main()
