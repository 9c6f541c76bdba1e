#!/usr/bin/env python3
"""Writes the templates of the guns, the rocket launcher and the bombs (fighter 1's version; the
catalogue paints fighter 2's from it) with everything they fire.

Each weapon lies along +x with its grip at the origin, as the ranged atlas draws it; "Center" and
"Muzzle" give the barrel. Bullets, big shots, blasts and flashes are inactive children that the
behaviour places and activates; they put themselves away (arrow, DestroyInTime, AutoDestroy). Every
projectile is a Box2D bullet (continuous collision), so none passes through ground or walls at its
top speed. Edit here and run `python3 content/weapons/ranged/make_templates.py`.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from template_kit import SPARKS, point  # noqa: E402
import template_kit  # noqa: E402


BULLET_LIFE = 90  # steps a shot that hits nothing flies


def write(name, data):
    template_kit.write(HERE, name, data)


def hits(damage, weapon=2, **rest):
    """Guns knock weapons back less than blades do."""
    return template_kit.hits(damage, weapon, **rest)


def sprite(name, order=6, **extra):
    s = {"type": "SpriteRenderer", "sprite": "ranged/" + name, "sortingOrder": order}
    s.update(extra)
    return s


def look(name, order=6, **extra):
    return {"name": "Skin", "components": [sprite(name, order, **extra)]}


def trail(color, rate=70, size=(0.05, 0.1), life=(0.12, 0.25)):
    """Particles left behind in world space while the shot flies."""
    return {"name": "Trail", "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 1, "burstCount": 0, "rateOverTime": rate, "maxParticles": 40,
         "startLifetime": list(life), "startSpeed": [0, 0.4], "startSize": list(size), "startColor": color,
         "endSizeFactor": 0.2, "sortingOrder": 8}]}


def flash(at, color="#FFE45C"):
    """The muzzle flash: a star of light and a spray of sparks along the barrel."""
    return {"name": "Flash", "active": False, "position": at, "components": [
        sprite("flash", 12),
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 10, "startLifetime": [0.08, 0.2], "startSpeed": [3, 7],
         "startSize": [0.05, 0.1], "startColor": color, "endSizeFactor": 0.2, "spreadAngle": 50, "sortingOrder": 30},
        {"type": "AutoDestroy", "time": 0.1}]}


def shot(name, art, radius, mass, damage, color, extra=(), gravity=0, life=BULLET_LIFE, trigger_child=None, explode=None, **hit):
    """A flying shot: faces its flight, sticks on its first contact and vanishes 7 steps later."""
    fly = {"type": "arrow"}
    if explode:
        fly["shootExplosion"] = "../" + explode
    comps = [{"type": "Rigidbody", "mass": mass, "gravityScale": gravity, "collisionDetection": "Continuous", "angularDrag": 1},
             {"type": "CircleCollider", "radius": radius, "friction": 0.2},
             hits(damage, source="..", sparks="../Sparks", **hit), fly,
             {"type": "DestroyInTime", "timeToDesactive": life}] + list(extra)
    children = [{"name": "Look", "components": [sprite(art, 9)]}, trail(color)]
    if trigger_child:
        children.append({"name": "Touch", "layer": 9, "components": [{"type": "CircleCollider", "isTrigger": True, "radius": radius * 1.6},
                                                         trigger_child]})
    return {"name": name, "tag": "arme", "layer": 9, "active": False, "components": comps, "children": children}


def blast(name, radius, damage, push, reach, steps=22, color="#FF8A1E", big=False):
    """Where a rocket or bomb goes off: a growing fireball that hurts the first fighter it touches,
    a burst of fire and smoke, and a knock-back field that pushes harder near its centre."""
    fire = {"name": "Fire", "active": False, "components": [
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 70 if big else 50, "startLifetime": [0.25, 0.7],
         "startSpeed": [3, 11 if big else 9], "startSize": [0.25, 0.6], "startColor": color, "endSizeFactor": 0.2,
         "gravityModifier": -0.1, "sortingOrder": 31},
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 14, "startLifetime": [0.1, 0.25], "startSpeed": [0.5, 1.5],
         "startSize": [1.2, 2.0], "startColor": "#FFF3B0C0", "endSizeFactor": 1.4, "sortingOrder": 32},
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 18, "startLifetime": [0.6, 1.2], "startSpeed": [0.5, 2],
         "startSize": [0.4, 0.8], "startColor": "#5A5048A0", "endSizeFactor": 1.6, "gravityModifier": -0.15, "sortingOrder": 29},
        {"type": "AutoDestroy", "time": 1.3}]}
    field = {"name": "KnockBack", "layer": 9, "active": False, "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": reach},
        {"type": "PointEffector", "colliderMask": [11], "forceMagnitude": push, "falloff": "Linear"},
        {"type": "DestroyInTime", "timeToDesactive": 6}]}
    # Only the fireball grows: the burst and the field keep their own size.
    ball = {"name": "Fireball", "tag": "arme", "layer": 9, "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": radius},
        hits(damage, source="../..", sparks="../../Sparks", OnTrigger=True, weapon=4, head=3, member=3, small=3),
        {"type": "explosion", "taille": 4}],
        "children": [{"name": "Look", "scale": [2.5, 2.5], "components": [sprite("blast", 10)]}]}
    return {"name": name, "tag": "arme", "layer": 9, "active": False, "components": [
        {"type": "Rigidbody", "mass": 1, "gravityScale": 0, "constraints": "FreezeAll"},
        {"type": "BombEffector", "Effet": "Fire"},
        {"type": "explsionActiveKnockBack", "KnockBack": "KnockBack"},
        {"type": "DestroyInTime", "timeToDesactive": steps}],
        "children": [ball, fire, field]}


def gem(at, name="Gem", art="gem"):
    return {"name": name, "position": at, "components": [sprite(art, 7)]}


def held_body(mass, size, offset, limits=30):
    return [{"type": "Rigidbody", "mass": mass, "angularDrag": 2},
            {"type": "BoxCollider", "size": size, "offset": offset, "friction": 0.3},
            {"type": "HingeJoint", "anchor": [0, 0], "useLimits": True, "lowerAngle": -limits, "upperAngle": limits}]


def weapon(name, comment, components, children):
    return {"comment": "Written by content/weapons/ranged/make_templates.py. " + comment, "name": name, "tag": "arme", "layer": 9,
            "components": [{"type": "AudioSource"}] + components, "children": [SPARKS] + children}


def names(base, n):
    return ["%s %d" % (base, i) for i in range(1, n + 1)]


def pistol(name, number, cls, art, muzzle, bullet, big, big_count, comment, melee=0.02, arm_blade=False, body=None):
    behaviour = {"type": cls, "maniment": 1500, "speed": 10, "positionCenter": "Center", "positionDirection": "Muzzle",
                 "Speed": 4, "effectSkill": "Flash", "Indic": "Gem", "PowerAbility": "shoot", "PowerAbilityBigShot": "power"}
    children = [look(art), point("Center", [0, 0]), point("Muzzle", [muzzle, 0.07]), gem([-0.05, 0.06]), flash([muzzle, 0.07])]
    supers = ["Big Shot %d" % i for i in range(big_count)]
    for i, s in enumerate(supers):
        behaviour["SuperBullet" if i == 0 else "SuperBullet%d" % i] = s
        children.append(big(s))
    if arm_blade:
        behaviour["isArmBlade"] = True
    else:
        bullets = names("Bullet", 5)
        behaviour["arrow"] = bullets
        children += [bullet(b) for b in bullets]
    write(name, weapon(name, comment, (body or held_body(0.7, [1.3, 0.3], [0.45, 0.05])) + [hits(melee, weapon=2.5), behaviour], children))


def guns():
    pistol("Shoot1", 4, "Gun", "gun", 1.15,
           lambda n: shot(n, "bullet", 0.07, 0.1, 0.065, "#FFD27F"),
           lambda n: shot(n, "big_bullet", 0.12, 0.1, 0.07, "#FF8A1E"), 3,
           "Weapon 4, the pistol: a magazine of 4 shots 40 steps apart while the stick is held, then 110 steps of reload; its power move is a fan of three big bullets.")
    pistol("ArmBlade1", 31, "Gun", "armblade", 1.8, None,
           lambda n: shot(n, "blade_shard", 0.11, 0.12, 0.045, "#9FE8FF"), 5,
           "Weapon 31, the arm blade: a blade that fires no ordinary shots; its power move fans five blade shards.",
           melee=0.026, arm_blade=True, body=held_body(0.8, [2.0, 0.3], [0.7, 0.1]))
    pistol("GunLeblanc1", 44, "GunLeblanc", "orbstaff", 1.3,
           lambda n: shot(n, "orb", 0.1, 0.1, 0.035, "#C9A2FF", trigger_child={"type": "BulletLeblanc", "dame": 0.035}),
           lambda n: shot(n, "big_orb", 0.22, 0.1, 0.08, "#FF8FC8", trigger_child={"type": "BulletLeblanc", "dame": 0.045}), 1,
           "Weapon 44, the orb staff: a pistol's fire of burning orbs (BulletLeblanc: 3 ticks of 0.035 a second apart, once per 3 s); its power move is one big burning orb.",
           body=held_body(0.7, [1.4, 0.3], [0.55, 0]))


def teemo(name, cls, art, muzzle, bullet, big, speed, ultime, comment, sight=False, shots=True, body=None, melee=0.02):
    behaviour = {"type": cls, "maniment": 1500, "speed": 12, "positionCenter": "Center", "positionDirection": "Muzzle",
                 "Speed": speed, "SpeedUltime": ultime, "SuperBullet": "Big Shot", "effectSkill": "Flash", "Indic": "Gem",
                 "PowerAbility": "shoot", "PowerAbilityBigShot": "power"}
    children = [look(art), point("Center", [0, 0]), point("Muzzle", [muzzle, 0.05]), flash([muzzle, 0.05]), big("Big Shot")]
    if sight:
        del behaviour["Indic"]
        behaviour["gunsprite"] = "Sight"
        children.append(gem([0.82, 0.15], "Sight", "sight"))
    else:
        children.append(gem([-0.05, 0.06]))
    if shots:
        bullets = names("Bullet", 4)
        behaviour["arrow"] = bullets
        children += [bullet(b) for b in bullets]
    write(name, weapon(name, comment, (body or held_body(0.7, [1.6, 0.2], [0.6, 0])) + [hits(melee, weapon=2.5), behaviour], children))


def rifles():
    teemo("GunTeemo1", "GunTeemo", "blowgun", 1.55,
          lambda n: shot(n, "dart", 0.06, 0.1, 0.11, "#B4FF5C", extra=[{"type": "BulletTeemo", "dame": 0.012}]),
          lambda n: shot(n, "big_dart", 0.1, 0.1, 0.15, "#B4FF5C", extra=[{"type": "BulletTeemo", "dame": 0.03}]), 2.6, 5,
          "Weapon 42, the blowgun: a poisoned dart every 55 steps while the stick is held (BulletTeemo: 3 ticks of 0.012); its power move is one fast big dart.")
    teemo("Sniper1", "Sniper", "sniper", 1.8,
          lambda n: shot(n, "round", 0.06, 0.1, 0.173, "#BFEFFF"),
          lambda n: shot(n, "big_round", 0.08, 0.1, 0.25, "#5FF2FF"), 6, 9,
          "Weapon 21, the sniper rifle: a heavy round every 55 steps while the stick is held; its power move is a very fast round. The sight glows while it is ready.",
          sight=True, body=held_body(0.9, [2.2, 0.25], [0.7, 0]))
    teemo("Unicorn1", "Unicorn", "unicorn", 1.2, None,
          lambda n: shot(n, "horn", 0.16, 0.15, 0.09, "#FFE45C"), 0, 7,
          "Weapon 39, the unicorn: held like a club, it fires nothing while the stick is held; its power move launches a golden horn.",
          shots=False, melee=0.026, body=held_body(0.9, [1.0, 0.6], [0.3, 0.05]))


def megaman():
    bullets = names("Bullet", 5)
    laser = {"name": "Laser", "tag": "arme", "layer": 9, "active": False, "components": [
        {"type": "Rigidbody", "mass": 1, "gravityScale": 0, "constraints": "FreezeAll"},
        {"type": "BoxCollider", "isTrigger": True, "size": [8, 0.5], "offset": [4, 0]},
        hits(0.02, source="..", sparks="../Sparks", OnTrigger=True, weapon=3, head=2.5, member=2, small=2)],
        "children": [{"name": "Look", "components": [sprite("beam", 11)]},
                     {"name": "Glow", "components": [{"type": "ParticleSystem", "looping": True, "duration": 1, "burstCount": 0,
                                                      "rateOverTime": 40, "startLifetime": [0.1, 0.3], "startSpeed": [1, 3],
                                                      "startSize": [0.08, 0.16], "startColor": "#BFFBFF", "endSizeFactor": 0.2,
                                                      "sortingOrder": 30}]}]}
    behaviour = {"type": "Megaman", "maniment": 1500, "positionCenter": "Center", "positionDirection": "Muzzle", "Speed": 3,
                 "arrow": bullets, "Laser": "Laser", "effectSkill": "Flash", "Indic": "Gem", "PowerAbility": "shoot",
                 "PowerAbilityATTACK": "laser"}
    write("Megaman1", weapon(
        "Megaman1", "Weapon 32, the arm cannon: magazines of 4 plasma shots 40 steps apart with a 110-step reload, no recoil; its power move is a beam that follows the cannon for 90 steps.",
        held_body(0.9, [1.3, 0.6], [0.35, 0]) + [hits(0.025, weapon=2.5), behaviour],
        [look("buster"), point("Center", [0, 0]), point("Muzzle", [1.1, 0]), gem([0.1, 0.2]), flash([1.1, 0], "#5FF2FF"), laser] +
        [shot(b, "plasma", 0.11, 0.1, 0.014, "#5FF2FF") for b in bullets]))


def bazooka():
    rockets = names("Rocket", 3)
    children = [look("bazooka"), point("Center", [0, 0]), point("Muzzle", [1.45, 0]), gem([0.6, 0.24], "Sight"), flash([1.45, 0], "#FF8A1E"),
                shot("Big Rocket", "big_rocket", 0.2, 0.08, 0.12, "#FF8A1E", gravity=0.2, life=150, explode="Big Blast"),
                blast("Big Blast", 0.12, 0.1, 1400, 4.5, steps=26, big=True)]
    for i, r in enumerate(rockets, 1):
        children.append(shot(r, "rocket", 0.13, 0.3, 0.085, "#FFB347", gravity=0.3, life=120, explode="Blast %d" % i))
        children.append(blast("Blast %d" % i, 0.1, 0.05, 700, 3))
    behaviour = {"type": "Bazouka", "maniment": 1500, "speed": 1, "positionCenter": "Center", "positionDirection": "Muzzle",
                 "Speed": 7.5, "arrow": rockets, "SuperBullet": "Big Rocket", "effectSkill": "Flash", "gunsprite": "Sight",
                 "PowerAbility": "shoot", "PowerAbilityBigShot": "explosion"}
    body = held_body(1.0, [1.9, 0.4], [0.45, 0])
    body[2]["useLimits"] = False  # the launcher swings freely in the hand
    write("Bazouka1", weapon(
        "Bazouka1", "Weapon 26, the rocket launcher: a rocket every 60 steps while the stick is held, bursting where it hits; its power move is a big rocket that drives the launcher back, or, aimed steeply down, lifts the shooter.",
        body + [hits(0.02, weapon=2.5), behaviour], children))


def bombs():
    pool = names("Bomb", 3)
    children = [look("bomb_held"), point("Center", [0, 0]), point("Front", [1, 0]), gem([0.4, 0])]
    for i, b in enumerate(pool, 1):
        children.append({"name": b, "tag": "arme", "layer": 9, "active": False, "components": [
            {"type": "Rigidbody", "mass": 0.5, "gravityScale": 1, "collisionDetection": "Continuous", "angularDrag": 0.5},
            {"type": "CircleCollider", "radius": 0.33, "friction": 0.5, "bounciness": 0.35},
            hits(0.02, source="..", sparks="../Sparks"),
            {"type": "DestroyInTime", "timeToDesactive": 110},
            {"type": "BombExplosion", "Explosion": "../Bomb Blast %d" % i, "source": "..", "PowerAbilityEXPLOSE": "explosion"}],
            "children": [{"name": "Look", "components": [sprite("bomb", 9)]},
                         {"name": "Fuse", "position": [0.15, 0.4], "components": [
                             {"type": "ParticleSystem", "looping": True, "duration": 1, "burstCount": 0, "rateOverTime": 30,
                              "startLifetime": [0.1, 0.3], "startSpeed": [0.5, 2], "startSize": [0.04, 0.09], "startColor": "#FFE45C",
                              "endSizeFactor": 0.2, "spreadAngle": 80, "sortingOrder": 30}]}]})
        children.append(blast("Bomb Blast %d" % i, 0.14, 0.3, 1800, 4.5, steps=24))
    behaviour = {"type": "bomb", "maniment": 1500, "speed": 10, "Speed": 7.5, "positionCenter": "Center", "positionDirection": "Front",
                 "SuperBullet": pool, "Indic": "Gem", "PowerAbility": "swing"}
    write("Bomb1", weapon(
        "Bomb1", "Weapon 15, the bombs: the power move throws a spinning bomb every 90 steps; every knock triples how far its fuse has burnt, and it blows up after at most 2.2 s.",
        held_body(0.6, [0.8, 0.8], [0.4, 0]) + [hits(0.02, weapon=2.5), behaviour], children))


def main():
    guns()
    rifles()
    megaman()
    bazooka()
    bombs()


if __name__ == "__main__":
    main()
