#!/usr/bin/env python3
"""Writes the templates of the special weapons (fighter 1's version; the catalogue paints fighter 2's
from it, and RedLook gives fighter 2's power objects their own drawings).

Each weapon lies along +x with its grip at the origin; power objects (beams, blasts, fields, bolts,
crates, markers, dynamite, rocks, pistons, portals) are inactive children that the behaviour places
and activates, and they put themselves away (DestroyInTime) or are put away by the behaviour.
Edit here and run `python3 content/weapons/special/make_templates.py`.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from template_kit import SOUNDS, SPARKS, point, weapon  # noqa: E402
import template_kit  # noqa: E402


ENEMY = [11]  # fields push the other side's bodies; the catalogue turns this for fighter 2


def write(name, data):
    template_kit.write(HERE, name, data)


def hits(damage, weapon=3, head=2, member=1.5, small=1.5, trigger=False, sparks="Sparks", enemy_only=False):
    c = {"type": "CollisionWeapon", "AttackOnlyEnnemy": enemy_only, "source": "/", "collision": sparks, "DAMAGE": damage,
         "chocpowerWeapon": weapon, "chocpowerTete": head, "chocpowerMember": member, "chocpowerSmallMember": small}
    if trigger:
        c["OnTrigger"] = True
    c.update(SOUNDS)
    return c


def sprite(name, order=6, **extra):
    s = {"type": "SpriteRenderer", "sprite": "special/" + name, "sortingOrder": order}
    s.update(extra)
    return s


def look(name, order=6, red=None, position=None, name_="Skin"):
    comps = [sprite(name, order)]
    if red:
        comps.append({"type": "RedLook", "red": "special/" + red})
    o = {"name": name_, "components": comps}
    if position:
        o["position"] = position
    return o


def particles(name, color, count=16, life=(0.2, 0.5), speed=(2, 5), size=(0.08, 0.2), rate=0, duration=0.1,
              looping=False, gravity=0, active=True, position=None, auto=None):
    ps = {"type": "ParticleSystem", "duration": duration, "burstCount": count, "startLifetime": list(life),
          "startSpeed": list(speed), "startSize": list(size), "startColor": color, "endSizeFactor": 0.3,
          "gravityModifier": gravity, "sortingOrder": 30}
    if rate:
        ps["rateOverTime"] = rate
    if looping:
        ps["looping"] = True
    o = {"name": name, "components": [ps]}
    if auto:
        o["components"].append({"type": "AutoDestroy", "time": auto})
    if not active:
        o["active"] = False
    if position:
        o["position"] = position
    return o


def held(mass, size, offset, limits=30, angular_drag=2):
    return [{"type": "Rigidbody", "mass": mass, "angularDrag": angular_drag},
            {"type": "BoxCollider", "size": size, "offset": offset, "friction": 0.3},
            {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -limits, "upperAngle": limits}]


def power(name, art, collider, steps, damage, frozen=True, mass=1, gravity=0, drag=0, layer=9, trigger=True,
          order=9, extra=(), children=(), bullet=False, upright=False, **hit):
    """A power object with its own body: placed and activated by the weapon, put away after `steps` steps."""
    rb = {"type": "Rigidbody", "mass": mass, "gravityScale": gravity}
    if drag:
        rb["drag"] = drag
    if frozen:
        rb["constraints"] = "FreezeAll"
    elif upright:
        rb["constraints"] = "FreezeRotation"
    if bullet:
        rb["collisionDetection"] = "Continuous"
    collider = dict(collider)
    collider["isTrigger"] = trigger
    comps = [rb, collider]
    if damage:
        comps.append(hits(damage, trigger=trigger, **hit))
    if steps:
        comps.append({"type": "DestroyInTime", "timeToDesactive": steps})
    comps += list(extra)
    return {"name": name, "tag": "arme", "layer": layer, "active": False, "components": comps,
            "children": [look(art, order, red=art + "_red", name_="Look"), SPARKS] + list(children)}


def circle(r, offset=(0, 0)):
    return {"type": "CircleCollider", "radius": r, "offset": list(offset)}


def box(size, offset=(0, 0)):
    return {"type": "BoxCollider", "size": list(size), "offset": list(offset)}


def push(magnitude):
    return {"type": "PointEffector", "forceMagnitude": magnitude, "colliderMask": ENEMY, "falloff": "Linear"}


def lift(magnitude, angle=90):
    return {"type": "AreaEffector", "forceAngle": angle, "forceMagnitude": magnitude, "useGlobalAngle": True,
            "colliderMask": ENEMY}


def beam(art, length, damage):
    # Only the other fighter's body: a beam crossing a blade would lock itself out of hurting.
    return power("Laser", art, box((length, 0.4), (length / 2, 0)), 90, damage, weapon=4, head=3, member=3, small=3, enemy_only=True,
                 children=[particles("Flash", "#FFFFFF", count=20, speed=(3, 8))])


def guitar():
    write("Guitare1", weapon(
        "Guitare1", "Weapon 13, the guitar: its power move is a laser, an up-blast or a burst of notes, drawn anew after each use; the symbol on the neck shows the next power's colour while ready.",
        held(0.8, [1.6, 0.5], [0.6, 0]) + [hits(0.024, weapon=3, head=2.2, member=1.8, small=1.8),
                                           {"type": "Guitarre", "maniment": 1400, "positionCenter": "Center", "positionDirection": "Tip",
                                            "Laser": "Laser", "UpSouffle": "UpSouffle", "RandomAttackNote": "Notes", "symboleUlt": "Symbol",
                                            "PowerAbilityATTACK": "laser", "PowerAbilityMONTE": "power_dash", "PowerAbilitySTAGNE": "power"}],
        [look("guitar"), point("Center", [0, 0]), point("Tip", [1.6, 0]), SPARKS,
         {"name": "Symbol", "position": [0.1, 0], "components": [sprite("indicator", 8)]},
         beam("laser", 9, 0.018),
         power("UpSouffle", "up_blast", box((1.8, 2.8), (0, 1.2)), 90, 0.02, extra=[lift(170)], weapon=2, head=1.5, member=1.5, small=1.5,
               children=[particles("Gust", "#B8FFB0", count=0, rate=40, looping=True, speed=(3, 6), life=(0.3, 0.6))]),
         power("Notes", "notes", circle(1.3), 70, 0.03, extra=[push(140)], weapon=3, head=2.5, member=2, small=2,
               children=[particles("Burst", "#FF4FD8", count=24, speed=(2, 6))])]))


def energyblade():
    write("EnergyBlade1", weapon(
        "EnergyBlade1", "Weapon 33, the energy blade: its power move fires a beam along the blade that follows it while fresh; the blade's aim holds for the beam's first 80 steps.",
        held(0.8, [1.9, 0.26], [1.05, 0]) + [hits(0.03, weapon=3, head=2.2, member=1.8, small=1.8),
                                             {"type": "EnergyBlade", "maniment": 1400, "positionCenter": "Center", "positionDirection": "Tip",
                                              "Laser": "Laser", "Indic": "Gem", "PowerAbilityATTACK": "laser"}],
        [look("energyblade"), point("Center", [0, 0]), point("Tip", [2, 0]), SPARKS,
         {"name": "Gem", "position": [-0.1, 0], "components": [sprite("indicator", 8)]},
         beam("energy_beam", 10, 0.03)]))


def gauntlet():
    meteors = [power("Meteor %d" % i, "meteor", circle(0.45), 110, 0.05, frozen=False, gravity=1, mass=2, trigger=False,
                     bullet=True, weapon=4, head=3, member=3, small=3,
                     children=[particles("Trail", "#FF8A1E", count=0, rate=30, looping=True, life=(0.2, 0.4), speed=(0.5, 1.5))])
               for i in range(4)]
    rain = {"name": "Meteor Rain", "components": [{"type": "MeteoreApparition", "fireTime": 0.4, "MinPosition": -2.5, "MaxPosition": 2.5,
                                                   "height": 10, "blocs": ["Meteor %d" % i for i in range(4)]}],
            "children": meteors}
    write("Gauntlet1", weapon(
        "Gauntlet1", "Weapon 23, the gauntlet of stones: six powers drawn anew after each use (protection, black hole, meteor rain, slowing field, confusion of the other fighters, ray); the stone shows the next power's colour and glows while ready.",
        held(0.9, [1.2, 0.7], [0.3, 0]) + [hits(0.023, weapon=3, head=2.4, member=2, small=2),
                                           {"type": "InfinityGauntlet", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Front",
                                            "Protection": "Protection", "TrouNoir": "Black Hole", "Ralentissement": "Slowing", "Rayon": "Ray",
                                            "MeteorLOL": "Meteor Rain", "ConfusionLook": "Confusion", "ImageCrystale": "Stone", "ImageReflet": "Glow", "PowerAbility": "power"}],
        [look("gauntlet"), point("Center", [0, 0]), point("Front", [1, 0]), SPARKS,
         {"name": "Glow", "position": [0.55, 0], "components": [sprite("glow", 7)]},
         {"name": "Stone", "position": [0.55, 0], "components": [sprite("stone", 8)]},
         power("Protection", "protection", circle(1.5), 120, 0.02, extra=[push(220)], layer=9, weapon=6, head=2, member=2, small=2),
         power("Black Hole", "black_hole", circle(2.2), 150, 0.015, frozen=False, drag=3, extra=[push(-160)], weapon=1, head=1, member=1, small=1,
               children=[particles("Swirl", "#5FF2FF", count=0, rate=30, looping=True, speed=(-2, -1), life=(0.4, 0.8), size=(0.05, 0.12))]),
         power("Slowing", "slowing", circle(2.0), 150, 0, extra=[{"type": "AreaEffector", "forceMagnitude": 0, "drag": 12, "angularDrag": 10,
                                                                  "colliderMask": ENEMY}]),
         power("Ray", "ray", box((1.8, 0.45), (0.8, 0)), 60, 0.05, frozen=False, mass=0.5, bullet=True, weapon=4, head=3, member=3, small=3,
               children=[particles("Trail", "#FFB03A", count=0, rate=50, looping=True, life=(0.1, 0.3), speed=(0.5, 1))]),
         rain,
         particles("Confusion", "#FFE45C", count=0, rate=30, looping=True, life=(0.3, 0.6), speed=(1, 2), size=(0.08, 0.16),
                   active=False)]))


def ironhand():
    write("IronHand1", weapon(
        "IronHand1", "Weapon 29, the armoured hand: a flame thrower puffing fireballs, a jet that lifts the fighter against the aim, or a laser shot, drawn anew after each use; the light on the wrist shows the next power's colour.",
        held(1.0, [1.2, 0.6], [0.4, 0]) + [hits(0.021, weapon=3, head=2.4, member=2, small=2),
                                           {"type": "IronHand", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Front",
                                            "Flamme": "Flame", "FlammeEffect": "Fireball", "Propulsion": "Jet", "Laser": "Laser", "Indic": "Light",
                                            "PowerAbilityFire": "explosion", "PowerAbilityFly": "power_dash", "PowerAbilityLaser": "laser"}],
        [look("ironhand"), point("Center", [0, 0]), point("Front", [1, 0]), SPARKS,
         {"name": "Light", "position": [0.1, 0.34], "components": [sprite("indicator", 8)]},
         power("Flame", "flame", box((2.8, 1.2), (1.5, 0)), 110, 0.02, weapon=2, head=1.5, member=1.5, small=1.5,
               children=[particles("Fire", "#FF8A1E", count=0, rate=60, looping=True, speed=(4, 8), life=(0.2, 0.4), size=(0.1, 0.25))]),
         power("Fireball", "fireball", circle(0.45), 40, 0.035, frozen=False, mass=3, weapon=3, head=2, member=2, small=2),
         power("Jet", "jet", box((1.0, 0.4), (-0.6, 0)), 0, 0,
               children=[particles("Exhaust", "#B8FFB0", count=0, rate=60, looping=True, speed=(2, 4), life=(0.15, 0.3))]),
         power("Laser", "iron_laser", box((1.8, 0.45), (0.8, 0)), 60, 0.05, frozen=False, mass=0.5, bullet=True, weapon=4, head=3, member=3, small=3,
               children=[particles("Trail", "#FF4FD8", count=0, rate=50, looping=True, life=(0.1, 0.3), speed=(0.5, 1))])]))


def wand_object(name, children_extra=()):
    bolts = [power("Bolt %d" % i, "bolt", circle(0.3), 80, 0.06, frozen=False, mass=0.3, bullet=True, weapon=3, head=2.5, member=2, small=2,
                   children=[particles("Trail", "#FF6A6A", count=0, rate=40, looping=True, life=(0.1, 0.3), speed=(0.3, 1))])
             for i in range(2)]
    crates = [power("Crate %d" % i, "crate", box((1, 1)), 200, 0.05, frozen=False, mass=2, gravity=1, trigger=False, weapon=4, head=3, member=2, small=2)
              for i in range(2)]
    marker = {"name": "Marker", "layer": 9, "active": False, "components": [
        {"type": "Rigidbody", "mass": 0.3, "gravityScale": 0.6}, {"type": "CircleCollider", "radius": 0.2, "isTrigger": True},
        {"type": "teleport", "xVeloce": 0, "yVeloce": 3}],
        "children": [look("marker", 9, red="marker_red", name_="Look"),
                     particles("Trail", "#3A9BFF", count=0, rate=40, looping=True, life=(0.2, 0.5), speed=(0.3, 1))]}
    return {"name": name, "tag": "arme", "layer": 9, "components": [{"type": "AudioSource"}] + held(0.5, [1.5, 0.16], [0.6, 0]) + [
        # 0.04 left the wand at 36 % against the field once its teleport stopped carrying its holder
        # under the arena and out of reach (0.055: 59 %).
        hits(0.05, weapon=2, head=2, member=1.5, small=1.5),
        {"type": "Baguette", "maniment": 1200, "positionCenter": "Center", "positionDirection": "Tip", "speed": 9,
         "arrow": ["Bolt 0", "Bolt 1"], "caisse": ["Crate 0", "Crate 1"], "Teleportation": ["Marker"], "TrailBaguette": "Tip",
         "PowerAbilityAttack": "laser", "PowerAbilityShield": "shield", "PowerAbilityTeleport": "power_dash"}],
        "children": [look("wand"), point("Center", [0, 0]),
                     particles("Tip", "#FFFFFF", count=0, rate=25, looping=True, life=(0.2, 0.5), speed=(0.2, 0.8), position=[1.35, 0]),
                     SPARKS] + bolts + crates + [marker] + list(children_extra)}


def wand():
    second = wand_object("Baguette1")
    main = wand_object("Baguette11", [second])
    main["comment"] = "Weapon 5, the magic wands, one in each hand (Baguette1 in the other): a bolt, a crate or a teleport marker that carries the fighter where it flew, drawn anew after each use; the tip's sparkles show the next power."
    write("Baguette11", main)


def pickaxe_object(name, children_extra=()):
    logos = [{"name": "Logo", "position": [0.2, 0.35], "components": [sprite("logo_frame", 8)]},
             {"name": "TntLogo", "position": [0.2, 0.35], "components": [sprite("logo_tnt", 9)]},
             {"name": "RockLogo", "position": [0.2, 0.35], "components": [sprite("logo_rock", 9)]},
             {"name": "PistonLogo", "position": [0.2, 0.35], "components": [sprite("logo_piston", 9)]}]
    # Dynamite bursts on what it touches: a heavy knock-back, its fuse sparkling in flight.
    tnt = power("Tnt", "tnt", circle(0.25), 90, 0.03, frozen=False, mass=0.4, gravity=1, trigger=False, weapon=5, head=3, member=3, small=3,
                children=[particles("Fuse", "#FFE45C", count=0, rate=30, looping=True, life=(0.1, 0.3), speed=(0.5, 1.5), position=[0.6, 0.06])])
    # The rock and the piston drop where they are set and stand on the ground.
    rock = power("Rock", "rock", box((1.4, 1.5), (0, 0.75)), 120, 0.025, trigger=False, frozen=False, upright=True, mass=8, gravity=1.5,
                 weapon=5, head=3, member=3, small=3,
                 children=[particles("Dust", "#A8947C", count=24, speed=(2, 6), gravity=1)])
    piston = power("Piston", "piston", box((1.4, 1.85), (0, -0.18)), 60, 0.02, trigger=False, frozen=False, upright=True, mass=6, gravity=1.5,
                   weapon=6, head=3, member=3, small=3,
                   extra=[{"type": "AreaEffector", "forceAngle": 90, "forceMagnitude": 500, "colliderMask": ENEMY}])
    piston["components"].insert(1, box((1.6, 1.0), (0, 0.8)) | {"isTrigger": True})  # the field's area comes first
    return {"name": name, "tag": "arme", "layer": 9, "components": [{"type": "AudioSource"}] + held(0.9, [1.7, 0.14], [0.55, 0]) + [
        {"type": "BoxCollider", "size": [0.2, 1.2], "offset": [1.5, 0], "friction": 0.3},
        hits(0.017, weapon=3, head=2.5, member=2, small=2),
        {"type": "Pioche", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Tip", "Tnt": "Tnt", "Rock": "Rock",
         "Piston": "Piston", "Logo": "Logo", "TntLogo": "TntLogo", "RockLogo": "RockLogo", "PistonLogo": "PistonLogo", "PowerAbility": "hit_heavy"}],
        "children": [look("pickaxe"), point("Center", [0, 0]), point("Tip", [1.5, 0]), SPARKS, tnt, rock, piston] + logos + list(children_extra)}


def pickaxe():
    second = pickaxe_object("Pioche1")
    main = pickaxe_object("Pioche11", [second])
    main["comment"] = "Weapon 27, the pickaxes, one in each hand (Pioche1 in the other): dynamite, a rock or a piston; the next power is drawn when the cooldown ends, and its logo appears then."
    write("Pioche11", main)


def hook_object(name, children_extra=()):
    return {"name": name, "tag": "arme", "layer": 9, "components": [
        {"type": "AudioSource"}, {"type": "Rigidbody", "mass": 0.5, "angularDrag": 2, "collisionDetection": "Continuous"},
        {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -30, "upperAngle": 30},
        hits(0.026, weapon=3, head=2, member=1.5, small=1.5),
        {"type": "LineRenderer", "positions": [[0, 0], [0, 0]], "width": 0.06, "startColor": "#C8A070", "endColor": "#8C5A2E", "sortingOrder": 5},
        {"type": "grappin", "maniment": 1200, "speed": -14, "shoot": 9, "positionCenter": "Center", "positionDirection": "Tip",
         "Home": ".", "filDuGrappin": ".", "GrabStatic": "Grip", "GrabShoot": "Claw", "skillEffect": "Launch", "PowerAbility": "power_dash"}],
        "children": [look("hook"), point("Center", [0, 0]), point("Tip", [1.85, 0]), SPARKS,
                     {"name": "Grip", "layer": 9, "components": [{"type": "BoxCollider", "size": [1.4, 0.14], "offset": [0.7, 0], "friction": 0.3}]},
                     {"name": "Claw", "layer": 9, "components": [{"type": "CircleCollider", "radius": 0.3, "offset": [1.6, 0], "friction": 0.8}]},
                     particles("Launch", "#FFE0A0", count=14, speed=(2, 5), active=False, position=[1.6, 0], auto=0.5)] + list(children_extra)}


def hook():
    second = hook_object("Grappin11")
    main = hook_object("Grappin1", [second])
    main["comment"] = "Weapon 3, the grappling hooks, one in each hand (Grappin11 in the other): the power move shoots the hook on its rope; whatever it hooks holds it and the rope pulls the hand there."
    write("Grappin1", main)


def portal(name, art, partner):
    return {"name": name, "layer": 0, "active": False, "components": [
        {"type": "Rigidbody", "mass": 0.3, "gravityScale": 0, "drag": 3.5, "constraints": "FreezeRotation"},
        {"type": "CircleCollider", "radius": 0.75, "isTrigger": True},
        {"type": "Portal", "AutrePortal": "../" + partner, "timeToDesactive": 400, "PowerAbility1": "power_dash"}],
        "children": [look(art, 4, red=art + "_red", name_="Look"),
                     particles("Swirl", "#BFEFFF", count=0, rate=25, looping=True, life=(0.3, 0.6), speed=(0.3, 1.2), size=(0.05, 0.12))]}


def portalgun():
    write("PortalGun1", weapon(
        "PortalGun1", "Weapon 16, the portal gun: each shot sends out one of its two portals in turn (a portal still out is re-placed); a fighter entering one comes out of the other with its velocity.",
        # 0.032 won 31 % against the field once the portals stopped leaving the holder on the roof,
        # ahead on health until the clock ran out (0.05: 69 %).
        held(0.7, [1.3, 0.4], [0.5, 0]) + [hits(0.04, weapon=2, head=1.5, member=1.2, small=1.2),
                                           {"type": "PortalGun", "maniment": 40, "positionCenter": "Center", "positionDirection": "Muzzle",
                                            "SuperBullet1": "Portal A", "SuperBullet2": "Portal B", "Speed": 9, "BulletSpeed": [9, 0],
                                            "speed": 0, "gunsprite": "Light", "PowerAbility1": "shoot", "PowerAbility2": "shoot", "PowerAbility": "laser"}],
        [look("portalgun"), point("Center", [0, 0]), point("Muzzle", [1.3, 0]), SPARKS,
         {"name": "Light", "position": [0.3, 0], "components": [sprite("indicator", 8)]},
         portal("Portal A", "portal_a", "Portal B"), portal("Portal B", "portal_b", "Portal A")]))


def main():
    guitar()
    energyblade()
    gauntlet()
    ironhand()
    wand()
    pickaxe()
    hook()
    portalgun()


if __name__ == "__main__":
    main()
