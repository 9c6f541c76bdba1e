"""What the weapon families' template generators share: the clash and hit sounds, the spark effect,
the contact-damage component, named points, the weapon's root and writing a template beside its
generator."""
import json
import os

SOUNDS = {"CoupArme": "clash1", "CoupArme2": "clash2", "CoupArme3": "clash3",
          "CoupDadevedi1": "hit1", "CoupDadevedi2": "hit2", "CoupDadevedi3": "hit3"}
SPARKS = {"template": "weapons/parts/Sparks.json"}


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


def write(folder, name, data):
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
