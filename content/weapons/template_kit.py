"""What the weapon families' template generators share: the clash and hit sounds, the spark effect,
the contact-damage component, named points, the weapon's root and writing a template beside its
generator."""
import json
import os

SOUNDS = {"CoupArme": "clash1", "CoupArme2": "clash2", "CoupArme3": "clash3",
          "CoupDadevedi1": "hit1", "CoupDadevedi2": "hit2", "CoupDadevedi3": "hit3"}
SPARKS = {"template": "weapons/parts/Sparks.json"}
# Every weapon's damage is scaled by this when its template is written: the tables keep the weapons'
# strengths against each other, this sets how long a round lasts (with all 45 weapons in the draw,
# unscaled rounds averaged under 15 s on most arenas). The hand-written melee templates (the sword,
# hammer, katana, chainsaw, fire blade and weapon 45) carry the same scale in their numbers.
DAMAGE_SCALE = 0.7
DAMAGE_FIELDS = ("DAMAGE", "dame", "thrownDamage", "heldDamage", "singleDamage", "doubleDamage")


def hits(damage, weapon=3, head=2, member=1.5, small=1.5, source=".", sparks="Sparks", **extra):
    c = {"type": "CollisionWeapon", "AttackOnlyEnnemy": False, "source": source, "collision": sparks, "DAMAGE": damage,
         "chocpowerWeapon": weapon, "chocpowerTete": head, "chocpowerMember": member, "chocpowerSmallMember": small}
    c.update(SOUNDS)
    c.update(extra)
    return c


def point(name, at):
    return {"name": name, "position": at}


def weapon(name, comment, components, children, tag="arme"):
    return {"comment": comment, "name": name, "tag": tag, "layer": 9,
            "components": [{"type": "AudioSource"}] + components, "children": children}


def scaled(node):
    if isinstance(node, dict):
        return {k: round(v * DAMAGE_SCALE, 5) if k in DAMAGE_FIELDS and isinstance(v, (int, float)) else scaled(v)
                for k, v in node.items()}
    if isinstance(node, list):
        return [scaled(v) for v in node]
    return node


def write(folder, name, data):
    data = scaled(data)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
