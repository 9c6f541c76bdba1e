#!/usr/bin/env python3
"""Writes the templates of the melee weapons built on the bash, leap, thrust, slash, sweep, growth,
rocket, yo-yo and saber moves (fighter 1's version; the catalogue paints fighter 2's from it).

Each weapon lies along +x with its grip at the origin, as the weapon atlas draws it. Power objects
(shock waves, rocks, slashes, sweeps, fists, blasts, force effects) are inactive children that the
behaviour places and activates. Edit here and run `python3 content/weapons/melee/make_templates.py`.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from template_kit import SPARKS, hits, point, weapon  # noqa: E402
import template_kit  # noqa: E402


def write(name, data):
    template_kit.write(HERE, name, data)


def sprite(name, order=6, **extra):
    s = {"type": "SpriteRenderer", "sprite": "weapons/" + name, "sortingOrder": order}
    s.update(extra)
    return s


def look(name, order=6, position=None, **extra):
    o = {"name": "Skin", "components": [sprite(name, order, **extra)]}
    if position:
        o["position"] = position
    return o


def gem(at):
    return {"name": "Gem", "position": at, "components": [sprite("gem", 7)]}


def body(mass, size, offset, limits=25, angular_drag=2, **rb):
    r = {"type": "Rigidbody", "mass": mass, "angularDrag": angular_drag}
    r.update(rb)
    return [r, {"type": "BoxCollider", "size": size, "offset": offset, "friction": 0.3},
            {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -limits, "upperAngle": limits}]


def knockback(radius):
    # Strength and radius are the behaviour's; the field pushes the other side's bodies.
    return {"name": "KnockBack", "layer": 9, "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": radius},
        {"type": "PointEffector", "colliderMask": [11], "falloff": "Linear"}]}


def blast(name, art, radius, steps, damage, trigger=True, color=None, extra_children=(), frozen=True, mass=1, **hit):
    """A power object with its own body: placed, activated, put away after `steps` steps."""
    rb = {"type": "Rigidbody", "mass": mass, "gravityScale": 0}
    if frozen:
        rb["constraints"] = "FreezeAll"
    comps = [rb, {"type": "CircleCollider", "isTrigger": trigger, "radius": radius},
             hits(damage, source="..", OnTrigger=trigger, **hit),
             {"type": "DestroyInTime", "timeToDesactive": steps}]
    s = sprite(art, 9)
    if color:
        s["color"] = color
    return {"name": name, "tag": "arme", "layer": 9, "active": False, "components": comps,
            "children": [{"name": "Look", "components": [s]}, SPARKS] + list(extra_children)}


def staff():
    write("GayNhuY1", weapon(
        "GayNhuY1", "Weapon 36, the extending staff: no steering force; its power move makes it 1.7 times longer for 80 steps and locks the fighter's arm and torso for the first 50.",
        body(0.8, [2.45, 0.14], [0.82, 0]) + [hits(0.038, weapon=3, head=2.4, member=2, small=2),
                                              {"type": "GayNhuY", "positionCenter": "Center", "positionDirection": "Tip", "PowerAbility": "power"}],
        [look("staff"), point("Center", [0, 0]), point("Tip", [2.0, 0]), SPARKS]))


def shockwave(art="shockwave"):
    return blast("Shockwave", art, 0.9, 30, 0.05, frozen=False, mass=1.5, weapon=4, head=3, member=2.5, small=2.5)


def shield():
    write("Bouclier1", weapon(
        "Bouclier1", "Weapon 22, the shield: its power move is a shock wave thrown along the shield or, drawn at random, a bash in which it grows, turns heavy and is driven along the aim.",
        body(1.2, [0.8, 1.15], [0.3, 0]) + [hits(0.03, weapon=4, head=2.5, member=2.2, small=2.2),
                                            {"type": "Bouclier", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Front",
                                             "Shockwave": "Shockwave", "ShockWave": "explosion", "PowerAbility": "shield"}],
        [look("shield"), point("Center", [0, 0]), point("Front", [1, 0]), SPARKS, shockwave()]))


def bustersword():
    write("BusterSword1", weapon(
        "BusterSword1", "Weapon 37, the broad sword: every power move throws a shock wave along the blade; on a drawn 0 the blade also bashes along the aim.",
        body(1.3, [2.15, 0.55], [1.3, 0]) + [hits(0.035, weapon=4, head=2.5, member=2, small=2),
                                             {"type": "BusterSword", "maniment": 1800, "positionCenter": "Center", "positionDirection": "Tip",
                                              "Shockwave": "Shockwave", "ShockWave": "explosion", "PowerAbility": "power"}],
        [look("bustersword"), point("Center", [0, 0]), point("Tip", [2.4, 0]), SPARKS, shockwave()]))


def axe(name, number, art, head_x, comment):
    rock = blast("Montagne", "rock", 0.7, 60, 0.05, trigger=False, weapon=5, head=3, member=3, small=3)
    rock["components"][1] = {"type": "BoxCollider", "size": [1.3, 1.4], "offset": [0, 0.7], "friction": 0.5}
    rock["components"].append({"type": "Montagne", "Maxtaille": 0.12, "rationTaille": 1, "rationGrossi": 8,
                               "HasSound": True, "sound": "hit_heavy", "source": ".."})
    rock["children"][0]["position"] = [0, 0.8]
    zone = {"name": "Impact Zone", "tag": "arme", "layer": 9, "position": [head_x, 0], "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": 1.6},
        hits(0.04, source="..", sparks="../Sparks", OnTrigger=True, weapon=3, head=3, member=3, small=3)]}
    symbols = [{"name": "Symbol %d" % i, "position": [0.15 + 0.25 * i, 0.12], "components": [sprite("symbol", 8)]} for i in range(3)]
    write(name, weapon(
        name, comment,
        body(1.3, [head_x + 0.3, 0.14], [head_x / 2, 0]) + [
            {"type": "BoxCollider", "size": [0.6, 1.0], "offset": [head_x, 0], "friction": 0.3},
            {"type": "CircleCollider", "isTrigger": True, "radius": 0.6, "offset": [head_x, 0]},
            hits(0.04, weapon=4, head=2.5, member=2, small=2),
            {"type": "Hache", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Head",
             "Montagne": "Montagne", "effectSkill": "Quake", "boxEffect": "Impact Zone", "symboleUlt": "Symbol 0",
             "symboleUlt1": "Symbol 1", "symboleUlt2": "Symbol 2", "PowerAbility": "explosion"}],
        [look(art), point("Center", [0, 0]), point("Head", [head_x, 0]), SPARKS, rock, zone,
         {"name": "Quake", "active": False, "position": [head_x, 0], "components": [
             {"type": "ParticleSystem", "duration": 0.1, "burstCount": 30, "startLifetime": [0.3, 0.6], "startSpeed": [3, 8],
              "startSize": [0.1, 0.25], "startColor": "#A8947C", "endSizeFactor": 0.3, "gravityModifier": 1, "sortingOrder": 30},
             {"type": "AutoDestroy", "time": 1}]}] + symbols))


def lance(name, art, tip, comment):
    write(name, weapon(
        name, comment,
        [{"type": "Rigidbody", "mass": 0.9, "angularDrag": 2}, {"type": "BoxCollider", "size": [tip + 0.4, 0.14], "offset": [tip / 2 - 0.2, 0], "friction": 0.3},
         {"type": "HingeJoint", "anchor": [0.1, 0], "useLimits": True, "lowerAngle": -25, "upperAngle": 25},
         hits(0.033, weapon=3, head=2.2, member=1.8, small=1.8),
         {"type": "Lance", "speed": 1500, "NewAnchorSpeed": 0.1, "JointManche": ".", "ImageIsReady": "Gem",
          "positionCenter": "Center", "positionDirection": "Tip", "PowerAbility": "swing"}],
        [look(art), gem([0.6, 0]), point("Center", [0, 0]), point("Tip", [tip, 0]), SPARKS]))


def knife():
    slash = blast("Slice Teleportation", "slash", 0.5, 100, 0.06, frozen=False, mass=2.5, weapon=2, head=2, member=1.5, small=1.5)
    slash["components"][3] = {"type": "teleportKnife", "xVeloce": 0, "yVeloce": 3}
    write("Knife1", weapon(
        "Knife1", "Weapon 12, the knife: three slashes 20 steps apart, then 250 steps of rest; each throws a cut along the aim that carries the fighter (teleportKnife). The knife is its own indicator.",
        body(0.5, [1.3, 0.16], [0.42, 0]) + [hits(0.045, weapon=2.5, head=2, member=1.5, small=1.5),
                                            {"type": "Knife", "positionCenter": "Center", "positionDirection": "Tip", "SliceKnife": "Slice Teleportation",
                                             "effectSkill": "Flash", "ImageIsReady": "Skin", "KnockBack": "KnockBack", "KnockBackTaille": "KnockBack",
                                             "PowerAbility": "swing"}],
        [look("knife"), point("Center", [0, 0]), point("Tip", [1.1, 0]), SPARKS, slash,
         dict(knockback(1.2), position=[0.9, 0]),
         {"name": "Flash", "active": False, "position": [0.6, 0], "components": [
             {"type": "ParticleSystem", "duration": 0.05, "burstCount": 12, "startLifetime": [0.1, 0.25], "startSpeed": [2, 5],
              "startSize": [0.05, 0.12], "startColor": "#BFEFFF", "endSizeFactor": 0.2, "sortingOrder": 30},
             {"type": "AutoDestroy", "time": 0.4}]}]))


def scythe(name, art, quykiem, comment):
    sweep = blast("Sweep", "sweep", 1, 110, 0.012, weapon=2, head=2.5, member=2, small=2)
    sweep["components"][3] = {"type": "DestroyInTime", "timeToDesactive": 110}
    children = [look(art), point("Center", [0, 0]), point("Tip", [1.8, 0.6]), SPARKS, sweep,
                {"name": "Symbol", "position": [0.2, 0.12], "components": [sprite("symbol", 8)]}]
    behaviour = {"type": "Faux", "maniment": 1100, "positionCenter": "Center", "positionDirection": "Tip", "ObjectEnvoi": "Sweep", "sweepLook": "Sweep/Look",
                 "symboleUlt": "Symbol", "PowerAbility": "power"}
    if quykiem:
        behaviour.update({"isQuyKiem": True, "fxQuyKiem": "Aura"})
        children.append({"name": "Aura", "active": False, "position": [1.0, 0.2], "components": [sprite("aura", 4)]})
    write(name, weapon(
        name, comment,
        body(1.1, [2.2, 0.12], [0.7, 0]) + [{"type": "BoxCollider", "size": [0.7, 0.45], "offset": [1.45, 0.5], "friction": 0.3},
                                           hits(0.026, weapon=3, head=2.2, member=1.8, small=1.8), behaviour],
        children))


def saw():
    write("Scie1", weapon(
        "Scie1", "Weapon 18, the saw: the arm is steered; its power move doubles the size of its blade (Scie11) and look for 85 steps.",
        body(0.9, [0.9, 0.14], [0.1, 0]) + [{"type": "SCi", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Scie11",
                                            "skillEffect": "Glow", "symboleUlt": "Symbol", "PowerAbility": "power_dash"}],
        [look("saw"), point("Center", [0, 0]),
         {"name": "Scie11", "tag": "arme", "layer": 9, "position": [0.95, 0], "components": [
             {"type": "CircleCollider", "radius": 0.42, "friction": 0.3},
             hits(0.05, source="..", weapon=3, head=2.5, member=2.2, small=2.2)], "children": [SPARKS]},
         {"name": "Glow", "active": False, "position": [0.95, 0], "components": [sprite("saw_glow", 5)]},
         {"name": "Symbol", "position": [-0.1, 0.12], "components": [sprite("symbol", 8)]}]))


def boots(name, second, art, comment):
    def boot_object(n, behaviour):
        explosion = blast("Explosion", "explosion", 1.2, 25, 0.05, trigger=True, weapon=5, head=3, member=3, small=3)
        comps = [{"type": "AudioSource"}, {"type": "Rigidbody", "mass": 0.6, "angularDrag": 2},
                 {"type": "BoxCollider", "size": [0.9, 0.8], "offset": [0.42, 0.1], "friction": 0.3},
                 {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -25, "upperAngle": 25},
                 hits(0.025, weapon=3, head=2, member=1.8, small=1.8), behaviour]
        return {"name": n, "tag": "arme", "layer": 9, "components": comps, "children": [
            look(art), point("Center", [0, 0]), point("Toe", [1, 0]), SPARKS, explosion,
            dict(knockback(1.61), position=[0.42, 0])]}

    def behaviour():
        return {"type": "Boot", "positionCenter": "Center", "positionDirection": "Toe", "ExplosionYoyo": "Explosion",
                "PowerAbilityExplosion": "explosion", "KnockBack": "KnockBack", "KnockBackTaille": "KnockBack", "PowerAbility": "jump"}

    root = boot_object(name, behaviour())
    root["comment"] = comment
    root["children"].append(boot_object(second, behaviour()))
    write(name, root)


def gloves():
    fists = [blast("PunchJet%d" % i, "fist_fly", 0.4, 60, 0.05, trigger=False, frozen=False, mass=0.8, weapon=4, head=3, member=3, small=3)
             for i in (1, 2)]
    for f in fists:
        f["children"][0]["components"][0]["sortingOrder"] = 9
    jet = lambda n: {"name": n, "active": False, "position": [-0.3, 0], "components": [sprite("jet", 5)]}
    other = {"name": "Punch11", "tag": "arme", "layer": 9, "components": [
        {"type": "Rigidbody", "mass": 0.6, "angularDrag": 2}, {"type": "BoxCollider", "size": [0.7, 0.7], "offset": [0.4, 0], "friction": 0.3},
        {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -25, "upperAngle": 25},
        hits(0.03, source="..", weapon=3, head=2.2, member=1.8, small=1.8)],
        "children": [look("fist"), SPARKS, jet("Jet")]}
    write("Punch1", weapon(
        "Punch1", "Weapon 9, the rocket gloves: one in each hand (Punch11 in the other). While the fighter stands the stick also drives the other hand; the power move fires both jets, carrying the fighter, then launches both fists.",
        body(0.6, [0.7, 0.7], [0.4, 0]) + [hits(0.03, weapon=3, head=2.2, member=1.8, small=1.8),
                                          {"type": "Gauntlet", "speed": 12, "speedMain": 3, "positionCenter": "Center", "positionDirection": "Knuckles",
                                           "AutreGloves": "Punch11", "imageGant": "Skin", "autreImageGant": "Punch11/Skin",
                                           "Propulse1": "Jet", "Propulse2": "Punch11/Jet", "PunchJet1": "PunchJet1", "PunchJet2": "PunchJet2",
                                           "KnockBack": "KnockBack", "KnockBackTaille": "KnockBack", "PowerAbility": "power_dash"}],
        [look("fist"), point("Center", [0, 0]), point("Knuckles", [1, 0]), SPARKS, jet("Jet"), other,
         dict(knockback(1.1), position=[0.5, 0])] + fists))


def yoyo():
    blast_object = blast("Blast", "blast_ring", 1.3, 20, 0.05, weapon=5, head=3, member=3, small=3)
    write("Yoyo1", {
        "comment": "Weapon 6, the yo-yo on its string (a rope to the hand): its power move explodes where it is and holds it still for 50 steps; afterwards the stick pulls it.",
        "name": "Yoyo1", "tag": "arme", "layer": 9,
        "components": [{"type": "AudioSource"}, {"type": "Rigidbody", "mass": 0.5, "angularDrag": 1},
                       {"type": "CircleCollider", "radius": 0.38, "friction": 0.3, "bounciness": 0.4},
                       {"type": "DistanceJoint", "anchor": [0, 0], "maxDistanceOnly": True, "autoConfigureDistance": False, "distance": 2.4},
                       hits(0.068, weapon=3, head=2.8, member=2.4, small=2.4),
                       {"type": "Yoyo", "speed": 1200, "positionCenter": "Center", "positionDirection": "Out",
                        "filDuYoyo": "String", "ExplosionYoyo": "Explosion", "ExplosionYoyoCollider": "Blast",
                        "YOYO": "Trail", "ImageIsReady": "Skin", "KnockBack": "KnockBack", "KnockBackTaille": "KnockBack",
                        "PowerAbility": "explosion"}],
        "children": [{"name": "Skin", "components": [sprite("yoyo_ball", 6)]},
                     {"name": "Trail", "components": [sprite("yoyo_trail", 5)]},
                     point("Center", [-1, 0]), point("Out", [0, 0]), SPARKS,
                     {"name": "String", "components": [{"type": "LineRenderer", "useWorldSpace": True, "width": 0.03,
                                                         "startColor": "#FFFFFF", "endColor": "#FFFFFF", "sortingOrder": 5}]},
                     {"name": "Explosion", "active": False, "components": [sprite("explosion", 9), {"type": "AutoDestroy", "time": 0.5}]},
                     blast_object, knockback(1.26)]})


def lightsaber():
    def saber(name, art):
        return [{"type": "Rigidbody", "mass": 2.8, "angularDrag": 12},
                {"type": "BoxCollider", "size": [1.7, 0.18], "offset": [1.15, 0], "friction": 0.3},
                {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -90, "upperAngle": 90}]

    force = lambda n, art, steps, dmg: dict(blast(n, art, 0.5, steps, dmg, trigger=True, weapon=5, head=3, member=3, small=3))
    eclair, punch = force("Lightning", "lightning", 12, 0.015), force("Push", "force_push", 12, 0.01)
    for f, size, off in ((eclair, [0.6, 3.2], [0, 1.9]), (punch, [1.6, 2.4], [0, 1.4])):
        f["components"][1] = {"type": "BoxCollider", "isTrigger": True, "size": size, "offset": off}
        f["children"][0]["position"] = off
    punch["components"][2]["chocpowerMember"] = 8
    second = {"name": "Lightsaber11", "tag": "arme", "layer": 9,
              "components": saber("Lightsaber11", "lightsaber_red") + [
                  hits(0.01, source="..", weapon=5, head=2, member=15, small=20),
                  {"type": "lightsab", "maniment": 280, "positionCenter": "Center", "positionDirection": "Tip", "PowerAbility": "laser"}],
              "children": [look("lightsaber_red"), point("Center", [0, 0]), point("Tip", [2, 0]), SPARKS]}
    write("Lightsaber1", weapon(
        "Lightsaber1", "Weapon 25, the light sabers, one in each hand (Lightsaber11 in the other). Each power move toggles the main saber between single and double (the other saber put away); a force power drawn every second (lightning or a push) is spent by the next move.",
        saber("Lightsaber1", "lightsaber") + [
            # Cut a little under the 0.03 and 0.068 of old: with every weapon's damage scaled down
            # (template_kit) the sabers alone came near 62 % against the field.
            hits(0.028, weapon=5, head=2, member=15, small=20),
            {"type": "lightsab", "MainSabre": True, "singleDamage": 0.028, "doubleDamage": 0.063, "maniment": 280, "positionCenter": "Center", "positionDirection": "Tip",
             "AutreSabre": "Lightsaber11", "doubleSabreApp": "Back Blade", "saberStat": ".", "blade": ".", "mainHing": ".",
             "forceEclair": "Sparkle", "forceEclairPower": "Lightning", "forcePunch": "Swirl", "forcePunchPower": "Push",
             "PowerAbility": "laser", "PowerAbilityElectric": "laser", "PowerAbilityForcePunch": "power"}],
        [look("lightsaber"), point("Center", [0, 0]), point("Tip", [2, 0]), SPARKS, second,
         {"name": "Back Blade", "active": False, "components": [sprite("saber_back", 6)]},
         {"name": "Sparkle", "active": False, "position": [1.0, 0.3], "components": [sprite("lightning", 8, color="#9FD8FF80")]},
         {"name": "Swirl", "active": False, "position": [1.0, 0.3], "components": [sprite("force_push", 8, color="#C8F0FF80")]},
         eclair, punch]))


def main():
    staff()
    shield()
    bustersword()
    axe("Hache1", 19, "axe", 1.35, "Weapon 19, the axe: the arm is steered; its power move leaps and slams, and where the axe first strikes the ground a rock (Montagne) rises and the impact zone hurts for 1.5 s.")
    axe("LanceJayce1", 41, "jayce", 1.62, "Weapon 41, the sky hammer: an axe-class weapon (leap, slam and a rising rock) with its own look.")
    lance("Lance1", "lance", 2.3, "Weapon 20, the lance: steered by speed; its power move thrusts it back and forth along its shaft for 70 steps.")
    knife()
    scythe("Faux1", "scythe", False, "Weapon 17, the scythe: its power move sends a shrinking sweep of radius 15 and turns the fighter ghostly and untouchable for 50 steps.")
    scythe("QuyKiemAAtrox1", "darkin", True, "Weapon 43, the blood blade: a scythe (isQuyKiem) whose move also shows its aura for 3 s.")
    saw()
    boots("Boot1", "Boot11", "boot", "Weapon 8, the rocket boots, one in each hand (Boot11 in the other): fast legs; the power move kicks a boot upward and its next touch explodes.")
    boots("Chaussure1", "Chaussure11", "shoe", "Weapon 11, the jet sneakers: rocket boots with their own look.")
    gloves()
    yoyo()
    lightsaber()


if __name__ == "__main__":
    main()
