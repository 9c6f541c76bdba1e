#!/usr/bin/env python3
"""Writes content/weapons/pets/Pet.json: what every pet carries, the shots of all six kinds (the pet
uses its own type's). The loadout's "Pet" object is built from it. Edit here and run
`python3 content/weapons/pets/make_pet.py`.
"""
import json
import os


def sprite(name, order=9, **extra):
    s = {"type": "SpriteRenderer", "sprite": "weapons/" + name, "sortingOrder": order}
    s.update(extra)
    return s


def boom(name, scale=0.5):
    return {"name": name, "active": False, "scale": [scale, scale],
            "components": [sprite("explosion", 30), {"type": "AutoDestroy", "time": 0.4}]}


def shot(name, art, radius, bullet, gravity=0, kinematic=False, scale=None):
    rb = {"type": "Rigidbody", "mass": 0.5, "gravityScale": gravity}
    if kinematic:
        rb = {"type": "Rigidbody", "bodyType": "Kinematic"}
    o = {"name": name, "layer": 9, "active": False,
         "components": [rb, {"type": "CircleCollider", "isTrigger": True, "radius": radius}, bullet],
         "children": [{"name": "Look", "components": [sprite(art)]}]}
    if scale:
        o["children"][0]["scale"] = scale
    return o


def main():
    children = []
    for i in (1, 2, 3):
        children.append(shot("Drone %d" % i, "pet_drone", 0.25,
                             {"type": "BulletPetDrone3", "damage": 0.03, "explosion": "../Boom Drone %d" % i}))
        children.append(boom("Boom Drone %d" % i))
    children.append(shot("Field", "pet_field", 1.3, {"type": "BulletPetDrone4"}, kinematic=True))
    for i in range(1, 6):
        children.append(shot("Bomb %d" % i, "pet_bomb", 0.3,
                             {"type": "BulletPetUlong", "damage": 0.02, "explosion": "../Boom Bomb %d" % i}, gravity=1))
        children.append(boom("Boom Bomb %d" % i, 0.7))
    children.append(shot("Shot", "pet_shot", 0.25, {"type": "BulletPetPuer", "force": 7, "damage": 0.1, "explosion": "../Boom Shot"}))
    children.append(boom("Boom Shot"))
    children.append(shot("Homing", "pet_homing", 0.25,
                         {"type": "BulletPetChyaotze", "speed": 20, "damage": 0.05, "explosion": "../Boom Homing"}))
    children.append(boom("Boom Homing"))
    mark = shot("Mark", "pet_mark", 0.8, {"type": "CollisionWeapon", "OnTrigger": True, "DAMAGE": 0.08,
                                           "chocpowerWeapon": 0, "chocpowerTete": 1, "chocpowerMember": 1, "chocpowerSmallMember": 1,
                                           "CoupDadevedi1": "hit1", "CoupDadevedi2": "hit2", "CoupDadevedi3": "hit3"},
                kinematic=True)
    mark["components"].append({"type": "DestroyInTime", "timeToDesactive": 75})
    children.append(mark)
    pet = {"comment": "Written by content/weapons/pets/make_pet.py. A fighter's pet: PetMove and the shots of every kind.",
           "name": "Pet",
           "components": [{"type": "PetMove", "speedMove": 2, "speedMoveFree": 1, "timeAtt": [16, 14, 12, 10, 8, 15],
                           "bulletDrone3": ["Drone 1", "Drone 2", "Drone 3"],
                           "bulletUlong": ["Bomb %d" % i for i in range(1, 6)],
                           "bulletDrone4": "Field", "bulletPuer": "Shot", "bulletChyaotze": "Homing", "bulletKaron": "Mark"}],
           "children": children}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "Pet.json"), "w") as f:
        json.dump(pet, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
