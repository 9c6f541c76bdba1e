"""The arena objects that move, react or threaten, placed in each arena's "Hazards" child by
make_arenas.py. PLACES below says which arena carries what, with a line of why.

Every piece keeps to the arenas' frame: the fighters spawn at x = -8.45 and +8.45 on ground at
y = 0, and an idle fighter must be able to stand there for a minute. So nothing starts at a spawn
point: traps lie between the fighters, meteors fall between them, moving platforms run above head
height (bottom at 5.6 or higher) and low pieces in the walking lane are at most 1.2 high.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

SPAWN = 8.45

# Hazard pieces are drawn once for all arenas (the theme tints the ones made of arena material).
HAZARD_SPRITES = {
    "hz_trap": ([1.4, 0.3], [rect(0, 0, 1.4, 0.3, "#3A3A3A", 0.08), rect(0.1, 0.12, 1.2, 0.12, "#FFFFFF", 0.05),
                             circle(0.35, 0.18, 0.07, "#222222"), circle(0.7, 0.18, 0.07, "#222222"),
                             circle(1.05, 0.18, 0.07, "#222222")]),
    "hz_bomb": ([1.0, 1.2], [circle(0.5, 0.5, 0.5, "#2A2D34"), circle(0.36, 0.64, 0.14, "#6A707C"),
                             rect(0.38, 0.92, 0.24, 0.16, "#8A8F98", 0.03), line([(0.5, 1.08), (0.62, 1.2)], 0.06, "#E8C36A")]),
    "hz_crate": ([1.0, 1.0], [rect(0, 0, 1, 1, "#8A5A2E", 0.06), rect(0.08, 0.08, 0.84, 0.84, "#B07A43", 0.04),
                              line([(0.12, 0.12), (0.88, 0.88)], 0.12, "#8A5A2E"), line([(0.12, 0.88), (0.88, 0.12)], 0.12, "#8A5A2E")]),
    "hz_emitter": ([1.2, 0.6], [rect(0, 0, 1.2, 0.6, "#4A4F5A", 0.1), rect(0.3, 0.15, 0.6, 0.3, "#FF3355", 0.08)]),
    "hz_lamp": ([0.4, 0.4], [circle(0.2, 0.2, 0.2, "#FF6A80"), circle(0.2, 0.2, 0.1, "#FFE0E6")]),
    "hz_beam": ([0.3, 1.0], [rect(0, 0, 0.3, 1, "#FF335580"), rect(0.1, 0, 0.1, 1, "#FFD0DA")]),
    "hz_peel": ([0.9, 0.3], [poly([(0, 0.05), (0.3, 0.25), (0.45, 0.1), (0.6, 0.28), (0.9, 0.05), (0.45, 0)], "#FFD93B"),
                             circle(0.45, 0.08, 0.06, "#7A5A1E")]),
    "hz_fence": ([0.6, 1.0], [rect(0.2, 0, 0.2, 1, "#6CF0FF80"), line([(0.3, 0), (0.1, 0.3), (0.5, 0.55), (0.15, 0.8), (0.3, 1)],
                                                                      0.06, "#E8FFFF")]),
    "hz_post": ([0.6, 0.6], [rect(0, 0, 0.6, 0.6, "#3A4250", 0.08), circle(0.3, 0.3, 0.16, "#6CF0FF")]),
    "hz_glow": ([1.0, 1.0], [rect(0, 0, 1, 1, "#FFFFFF", 0.15), rect(0.15, 0.15, 0.7, 0.7, "#DDEEEE", 0.1)]),
    "hz_water": ([4.0, 1.0], [rect(0, 0, 4, 1, "#2F8FD8A0"), line([(0, 0.8), (0.5, 0.9), (1, 0.8), (1.5, 0.9), (2, 0.8), (2.5, 0.9),
                                                                  (3, 0.8), (3.5, 0.9), (4, 0.8)], 0.06, "#BFE8FF")]),
    "hz_mine": ([1.0, 1.0], [circle(0.5, 0.5, 0.5, "#C23B4A"), circle(0.5, 0.5, 0.32, "#8E1F2C"), circle(0.38, 0.62, 0.1, "#FFFFFF"),
                             line([(0.5, 1.0), (0.5, 1.25)], 0.05, "#DDDDDD")]),
    "hz_meteor": ([1.0, 1.0], [circle(0.5, 0.5, 0.5, "#FF7A1A"), circle(0.5, 0.5, 0.36, "#5A3A2A"),
                               circle(0.38, 0.6, 0.1, "#3A2418"), circle(0.62, 0.4, 0.08, "#3A2418")]),
}


def sprite(path, order, **more):
    c = {"type": "SpriteRenderer", "sprite": "arenas/" + path, "sortingOrder": order}
    c.update(more)
    return c


def blast(name, damage=0.25, reach=4.0, push=1400):
    """Where a trap, bomb or meteor goes off: the weapons' growing fireball, fire and knock-back,
    on the default layer so it reaches both fighters, hurting whichever it touches."""
    fire = {"name": "Fire", "active": False, "components": [
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 50, "startLifetime": [0.25, 0.7], "startSpeed": [3, 9],
         "startSize": [0.25, 0.6], "startColor": "#FF8A1E", "endSizeFactor": 0.2, "gravityModifier": -0.1, "sortingOrder": 31},
        {"type": "ParticleSystem", "duration": 0.05, "burstCount": 18, "startLifetime": [0.6, 1.2], "startSpeed": [0.5, 2],
         "startSize": [0.4, 0.8], "startColor": "#5A5048A0", "endSizeFactor": 1.6, "gravityModifier": -0.15, "sortingOrder": 29},
        {"type": "AutoDestroy", "time": 1.3}]}
    field = {"name": "KnockBack", "active": False, "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": reach},
        {"type": "PointEffector", "colliderMask": [8, 11], "forceMagnitude": push, "falloff": "Linear"},
        {"type": "DestroyInTime", "timeToDesactive": 6}]}
    ball = {"name": "Fireball", "tag": "arme", "components": [
        {"type": "CircleCollider", "isTrigger": True, "radius": 0.14},
        {"type": "HazardDamage", "DAMAGE": damage, "lockSteps": 30},
        {"type": "explosion", "taille": 4}],
        "children": [{"name": "Look", "scale": [2.5, 2.5],
                      "components": [{"type": "SpriteRenderer", "sprite": "ranged/blast", "sortingOrder": 10}]}]}
    return {"name": name, "tag": "arme", "active": False, "components": [
        {"type": "Rigidbody", "mass": 1, "gravityScale": 0, "constraints": "FreezeAll"},
        {"type": "BombEffector", "Effet": "Fire"},
        {"type": "explsionActiveKnockBack", "KnockBack": "KnockBack"},
        {"type": "DestroyInTime", "timeToDesactive": 22}],
        "children": [ball, fire, field]}


def track(a, name, x, top, w, axis, p1, p2, first, loop):
    """A platform on a track (BlockMove) with a kinematic body, so riders are carried."""
    h = 0.7
    s = a.block_sprite(a.sprite_name("track"), w, h, dict(a.t, body=a.t["plat"]), a.rng, "platform")
    return [{"name": name, "tag": "sol", "position": [x, round(top - h / 2, 3)], "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic"},
        {"type": "BoxCollider", "size": [w, h], "friction": 0.9},
        {"type": "BlockMove", "typeMove": axis, "pos1": p1, "pos2": p2, "firstTime": first, "loopTime": loop},
        {"type": "SpriteRenderer", "sprite": s, "sortingOrder": -10}]}]


def crumbling(a, name, x, top, w, h=0.6):
    """A block that shrinks away over seven seconds once something lands on it (chutebloc)."""
    s = a.block_sprite(a.sprite_name("crumble"), w, h, dict(a.t, body=a.t["plat"], top=a.t["shade"]), a.rng, "platform")
    return [{"name": name, "tag": "sol", "position": [x, round(top - h / 2, 3)], "components": [
        {"type": "BoxCollider", "size": [w, h], "friction": 0.8},
        {"type": "chutebloc"},
        {"type": "SpriteRenderer", "sprite": s, "sortingOrder": -10}]}]


def crates(a, xs, base=0.0, size=1.0):
    """Crates weapons break (BlockDes): 17 hits each."""
    out = []
    for i, x in enumerate(xs):
        out.append({"name": f"Crate {i + 1}", "tag": "mur", "position": [x, round(base + size / 2, 3)], "scale": [size, size],
                    "components": [{"type": "BoxCollider", "size": [1, 1], "friction": 0.7},
                                   {"type": "BlockDes", "Block": True, "CoupArme1": "clash1", "CoupArme2": "clash2",
                                    "CoupArme3": "clash3"},
                                   sprite("hz_crate", -8)]})
    return out


def traps(a, xs, base=0.0, color="#FF4A2E"):
    """Pressure traps (Trap): a fighter or a weapon sets one off three steps later."""
    out = []
    for i, x in enumerate(xs):
        blast_name = f"Trap Blast {i + 1}"
        out.append({"name": f"Trap {i + 1}", "position": [x, round(base + 0.12, 3)], "components": [
            {"type": "BoxCollider", "size": [1.4, 0.24], "friction": 0.8},
            {"type": "Trap", "piege": "Look", "ColorGrenade": color, "Explose": "../" + blast_name, "PowerAbility": "power"}],
            "children": [{"name": "Look", "components": [sprite("hz_trap", -7)]}]})
        out.append(blast(blast_name, damage=0.2, reach=3.0, push=1200))
    return out


def bomb(a, x, base=0.0, slow=False):
    """A countdown bomb (TimeBomb) lying between the fighters, pulsing (makeview); it goes off
    25-29 s in."""
    return [{"name": "Time Bomb", "position": [x, round(base + 0.5, 3)], "components": [
        {"type": "Rigidbody", "mass": 3, "constraints": "FreezeRotation"},  # keeps its label above it
        {"type": "CircleCollider", "radius": 0.5, "friction": 0.8},
        {"type": "TimeBomb", "Explosion": "../Bomb Blast", "TimeBombe": "Label", "PowerAbility": "explosion",
         "slowMotion": slow},
        ],
        "children": [{"name": "Look", "components": [sprite("hz_bomb", -6), {"type": "makeview"}]},
                     {"name": "Label", "position": [0, 1.4],
                      "components": [{"type": "WorldText", "text": "", "size": 0.9, "color": "#FFE45C", "sortingOrder": 40}]}]},
        blast("Bomb Blast", damage=0.35, reach=5.0, push=2200)]


def slow_motion():
    """The slow-motion timer, made with the arena so the bomb finds it rather than making one."""
    return [{"name": "Slow Motion", "components": [{"type": "TimerManager", "slowdownFactor": 0.05, "slowdownLength": 2}]}]


def laser(a, x, base=0.0, height=6.0, on=2.0, off=5.0):
    """A laser gate (LazeController) across the walking lane: 2 s on, 5 s off; the emitter's lamp
    is lit while the beam is (CopieSprite)."""
    beam = {"name": "Beam", "position": [0, round(height / 2, 3)], "components": [
        {"type": "BoxCollider", "size": [0.3, height], "isTrigger": True},
        {"type": "HazardDamage", "DAMAGE": 0.12, "lockSteps": 25}],
        "children": [{"name": "Look", "scale": [1, height], "components": [sprite("hz_beam", 12)]}]}
    return [{"name": "Laser Gate", "position": [x, base], "components": [
        {"type": "LazeController", "laze": "Beam", "timeActive": on, "timeHide": off}],
        "children": [beam,
                     {"name": "Emitter Low", "position": [0, 0.3], "components": [sprite("hz_emitter", 13)],
                      "children": [{"name": "Lamp", "position": [0, -0.05], "components": [
                          sprite("hz_lamp", 14), {"type": "CopieSprite", "SpriteCopie": "../../Beam/Look"}]}]},
                     {"name": "Emitter High", "position": [0, round(height + 0.3, 3)],
                      "components": [sprite("hz_emitter", 13, flipY=True)]}]}]


def meteors(a, lo, hi, every=6.0, pool=3, height=20):
    """Meteor rain (the gauntlet's MeteoreApparition, switched on) between the fighters: its pool of
    meteors lies in the spawner, each hurts on touch and burns out 3.8 s after it starts falling.
    Starts below the round scene's ceiling (y = 22), which would stop it."""
    names = [f"Meteor {i + 1}" for i in range(pool)]
    return [{"name": "Meteor Rain", "position": [0, 0], "components": [
        {"type": "MeteoreApparition", "fireTime": every, "MinPosition": lo, "MaxPosition": hi, "height": height,
         "Enable": True, "blocs": names}],
        "children": [{"template": "arenas/hazards/Meteor.json", "name": n, "active": False} for n in names]}]


def peel(a, x, base=0.0):
    """A banana peel (banana): the first fighter to step on it spins helplessly for 39 steps."""
    return [{"name": "Banana Peel", "position": [x, round(base + 0.1, 3)], "components": [
        {"type": "BoxCollider", "size": [0.9, 0.2], "friction": 0.1},
        {"type": "banana"},
        sprite("hz_peel", -5)]}]


def fences(a, xs, base=0.0, height=4.0):
    """Electric fences (electricity): a fighter struck by one drops through the ground."""
    out = []
    for i, x in enumerate(xs):
        out.append({"name": f"Electric Fence {i + 1}", "position": [x, round(base + height / 2, 3)], "components": [
            {"type": "BoxCollider", "size": [0.4, height], "isTrigger": True},
            {"type": "electricity", "PowerAbility1": "laser"}],
            "children": [{"name": "Look", "scale": [1, height], "components": [sprite("hz_fence", 11)]},
                         {"name": "Post", "position": [0, round(-height / 2 + 0.3, 3)], "components": [sprite("hz_post", 12)]}]})
    return out


def glow_stones(a, xs, size=1.0):
    """Flashing blocks (blockrepul): they light up cyan when touched and fade in 18 steps."""
    return [{"name": f"Glow Stone {i + 1}", "tag": "sol", "position": [x, round(size / 2, 3)], "scale": [size, size],
             "components": [{"type": "BoxCollider", "size": [1, 1], "friction": 0.8}, {"type": "blockrepul"},
                            sprite("hz_glow", -8, color="#001A1A")]} for i, x in enumerate(xs)]


def stepped(a, name, x, top, w, leg, steps, rest):
    """A stepped mover (MovibleObject): rests, moves one way, then back."""
    h = 0.7
    s = a.block_sprite(a.sprite_name("stepped"), w, h, dict(a.t, body=a.t["plat"]), a.rng, "platform")
    return [{"name": name, "tag": "sol", "position": [x, round(top - h / 2, 3)], "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic"},
        {"type": "BoxCollider", "size": [w, h], "friction": 0.9},
        {"type": "MovibleObject", "Moove1": leg, "Moove2": [-leg[0], -leg[1]], "time1Max": steps, "time2Max": steps,
         "timePauseMax": rest},
        {"type": "SpriteRenderer", "sprite": s, "sortingOrder": -10}]}]


def water(a, x, y, w, speed=8, left=False):
    """Water (WaterMovement) whose ripples drift sideways; scenery only."""
    return [{"name": "Water", "position": [x, y], "scale": [w / 4, 1.2], "components": [
        sprite("hz_water", -12), {"type": "WaterMovement", "speed": speed, "moveLeft": left}]}]


def mines(a, spots):
    """Floating mines (ball): a touch bursts one three or four steps later into a blast."""
    out = []
    for i, (x, y) in enumerate(spots):
        out.append({"name": f"Floating Mine {i + 1}", "position": [x, y], "components": [
            {"type": "CircleCollider", "radius": 0.5},
            {"type": "ball", "shootExplosion": f"../Mine Blast {i + 1}"},
            sprite("hz_mine", 9)]})
        out.append(blast(f"Mine Blast {i + 1}", damage=0.2, reach=3.5, push=1600))
    return out


def clouds(a, spots):
    """Clouds drifting across the sky (CloudMove). Their track runs from +7 to -7 in the group's
    own axes; the group is stretched 4 times along x so they cross the whole arena, and each
    cloud's look is squeezed back."""
    return [{"name": "Drifting Clouds", "scale": [4, 1], "children": [
        {"name": f"Cloud {i + 1}", "position": [x, y], "components": [{"type": "CloudMove", "timeFirst": first}],
         "children": [{"name": "Look", "scale": [0.25 * size, size],
                       "components": [{"type": "SpriteRenderer", "sprite": f"backdrops/cloud{i % 3 + 1}", "sortingOrder": -60}]}]}
        for i, (x, y, first, size) in enumerate(spots)]}]


def meteor_template():
    return {"name": "Meteor", "comment": "Written by content/arenas/make_arenas.py: one falling rock of a meteor rain.",
            "components": [
                {"type": "Rigidbody", "mass": 4, "gravityScale": 1.2, "angularDrag": 3, "collisionDetection": "Continuous"},
                {"type": "CircleCollider", "radius": 0.45, "friction": 1.0},
                {"type": "HazardDamage", "DAMAGE": 0.15, "lockSteps": 50},
                {"type": "DestroyInTime", "timeToDesactive": 190},
                sprite("hz_meteor", 8)],
            "children": [{"name": "Trail", "components": [
                {"type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 30, "startLifetime": [0.3, 0.6],
                 "startSpeed": [0.2, 0.8], "startSize": [0.3, 0.5], "startColor": "#FFB347A0", "endSizeFactor": 0.1,
                 "sortingOrder": 7}]}]}


# Template -> (why, pieces). Arenas left out carry nothing; the tutorial arena (Map38) stays plain.
# The nine arenas placed at the end of this file (PLACES.update) keep Neon Alley's far right end
# clear: the rating flow's player 2 walks off there.
# Sugar Hills (Map10) stays plain too: its hills roll meteors down at the spawns, and idle fighters
# there slump onto traps placed beside the hill.
S = SPAWN
PLACES = {
    "Map2": ("Windy Cliffs has a gap: a ferry runs high across it; the wind drives clouds by, and ridges "
             "far behind the cliffs show how high up the fight is.",
             lambda a: track(a, "Ferry", 0, 6.4, 4, "LeftRight", 9, -9, 3, 6) + clouds(a, [(3, 16, 0, 1.1), (-4, 19, 6, 0.8)])
             + ridges(a)),
    "Map3": ("Sunny Dunes hides mines in the sand either side of the hill.",
             lambda a: traps(a, [-5, 5])),
    "Map5": ("Palm Beach has driftwood crates washed up in the lane.",
             lambda a: crates(a, [-3.5, 3.5])),
    "Map6": ("Misty Graves' stepping stone is old and crumbles once stood on; its gap stays narrow. A "
             "will-o'-the-wisp haunts each fighter.",
             lambda a: crumbling(a, "Crumbling Stone", 0, 0.6, 1.8) + wisps(a)),
    "Map7": ("Ash Peak is a volcano: it rains burning rock.",
             lambda a: meteors(a, -5, 5, every=5)),
    "Map9": ("Gear Works is walled in: a bomb ticks in the middle of the floor, and stamping presses pump "
             "up out of it either side.",
             lambda a: bomb(a, 0) + presses(a, [-4.5, 4.5])),
    "Map13": ("Moon Base's deck has a security laser under its rotor; its radar turns behind the deck.",
              lambda a: laser(a, 0, height=5.6, on=1.5, off=5) + radar(a, -15)),
    "Map14": ("High Canopy's top branch sways from side to side, and mines float among the branches.",
              lambda a: track(a, "Swaying Branch", 0, 11, 4, "LeftRight", -7, 7, 2, 5) + mines(a, [(-6, 12.5), (6, 16)])),
    "Map15": ("Sun Shrine's steps are trapped.",
              lambda a: traps(a, [-4.2, 4.2])),
    "Map16": ("Pine Hollow's clearing has glowing stones that light up underfoot.",
              lambda a: glow_stones(a, [-4, 0, 4], size=0.9)),
    "Map17": ("Old Keep keeps crates under its battlement.",
              lambda a: crates(a, [-3, 3])),
    "Map18": ("Bog Crossing has a raft drifting high over the planks and bog water under them.",
              lambda a: track(a, "Raft", 0, 6.6, 4, "LeftRight", -8, 8, 3, 6) + water(a, 0, -1.6, 10, speed=14)),
    "Map19": ("Magma Forge spits molten drops over its floor, and lava vents crack open in the floor between "
              "the fighters.",
              lambda a: meteors(a, -4, 4, every=6) + lava_vents(a, -3, 3)),
    "Map20": ("Ice Floes: the two floes melt away once stood on.",
              lambda a: crumbling(a, "Melting Floe", -11, 4.2, 2.5) + crumbling(a, "Melting Floe", 11, 4.2, 2.5)),
    "Map22": ("The Pit Arena is decided on health: its bomb goes off in slow motion.",
              lambda a: bomb(a, 0, slow=True) + slow_motion()),
    "Map23": ("Oasis: its pool ripples, and a palm raft punts back and forth above it.",
              lambda a: water(a, 0, -0.2, 6) + stepped(a, "Palm Raft", 0, 7, 3.5, [2.5, 0], 150, 100)),
    "Map25": ("Candy Towers has a cable car between the towers' tops.",
              lambda a: track(a, "Cable Car", 0, 10.5, 3.5, "LeftRight", -12, 12, 4, 8)),
    "Map26": ("Lost Ruins: the ruins are trapped around the broken pillar.",
              lambda a: traps(a, [-3.5, 3.5], color="#FFC21E")),
    "Map27": ("Cloud Meadow has two more clouds bobbing up and down at its edges, and clouds drifting by.",
              lambda a: track(a, "Bobbing Cloud", -16, 12, 3, "UpDown", 13.5, 10.5, 2, 3)
              + track(a, "Bobbing Cloud", 16, 12, 3, "UpDown", 10.5, 13.5, 2, 3)
              + clouds(a, [(5, 15, 0, 1.2), (-2, 18, 8, 0.9), (6.5, 13, 14, 1.0)])),
    "Map29": ("Drifting Isles: the middle isle really drifts, and there are peels on the jungle isles.",
              lambda a: track(a, "Drifting Raft", 0, 11, 3.5, "LeftRight", -6, 6, 2, 5) + peel(a, -4) + peel(a, 4)),
    "Map30": ("Snow Fort has snow blocks to hack through between the forts.",
              lambda a: crates(a, [-3, 0, 3], size=0.9)),
    "Map31": ("Harbour has cargo crates on the dock and the sea under the planks.",
              lambda a: crates(a, [-7, 7]) + water(a, 0, -1.6, 10, speed=6, left=True)),
    "Map33": ("Swamp Pads has a lily pad drifting over the swamp.",
              lambda a: track(a, "Drifting Lily", 0, 7, 3, "LeftRight", 6, -6, 2, 6)),
    "Map34": ("Foundry: a laser gate guards the furnace floor, and electric fences close its far ends.",
              lambda a: laser(a, 0, height=5.6, on=2, off=6) + fences(a, [-19.5, 19.5])),
    "Map35": ("Crater Field: the craters are still being made.",
              lambda a: meteors(a, -6, 6, every=6)),
    "Map36": ("Lollipop Lane's bumps hide candy mines.",
              lambda a: traps(a, [-4, 4], color="#B36BFF")),
    "Map37": ("Glacier: a bomb lies frozen at the foot of the slopes, and the slopes' ice is cracked: a "
              "spike bursts out under whoever steps on a crack.",
              lambda a: bomb(a, 0, base=0) + ice_spikes(a, [on_slope(-3.2, 1.0, 16, -0.6), on_slope(3.2, 1.0, -16, 0.6)])),
    "Map39": ("Throne Room has breakable urns before the throne, lit by shafts of light from its high windows.",
              lambda a: crates(a, [-4, 4], size=0.8) + light_shafts(a, [-9, 0, 9])),
}


def hazards(a, template):
    place = PLACES.get(template)
    return place[1](a) if place else []


def sprites():
    return {name: {"size": size, "shapes": shapes} for name, (size, shapes) in HAZARD_SPRITES.items()}


# Moving scenery, contact and delay spawners (rising ground, spinners, parallax layers, shimmer,
# followers, ice spikes, lava vents), drawn once for all arenas.
HAZARD_SPRITES.update({
    "hz_piston": ([1.6, 3.2], [rect(0.25, 0, 1.1, 3.2, "#6C7A86", 0.05), rect(0.45, 0, 0.2, 3.0, "#87959F"),
                               rect(0, 2.75, 1.6, 0.45, "#2B2F36", 0.06)] +
                  [poly([(0.1 + 0.4 * i, 2.8), (0.3 + 0.4 * i, 2.8), (0.5 + 0.4 * i, 3.15), (0.3 + 0.4 * i, 3.15)], "#F2B134")
                   for i in range(4)]),
    "hz_mast": ([0.8, 3.4], [poly([(0.1, 0), (0.35, 3.4), (0.45, 3.4), (0.7, 0)], "#7C7F86"),
                             line([(0.2, 0.6), (0.6, 1.4), (0.25, 2.2), (0.55, 2.9)], 0.05, "#5C5F66"),
                             circle(0.4, 3.3, 0.12, "#FF6A80")]),
    "hz_dish": ([2.4, 1.4], [poly([(0, 1.1), (0.3, 0.55), (1.2, 0.25), (2.1, 0.55), (2.4, 1.1), (1.2, 0.8)], "#D9DCE2"),
                             poly([(0.35, 0.95), (1.2, 0.55), (2.05, 0.95), (1.2, 0.75)], "#A9ACB3"),
                             line([(1.2, 0.7), (1.2, 1.35)], 0.07, "#6B6E75"), circle(1.2, 1.35, 0.08, "#6CF0FF"),
                             rect(1.05, 0, 0.3, 0.35, "#6B6E75")]),
    # The far ridge is drawn light: it takes the backdrop line's colour as its tint.
    "hz_ridge_far": ([96, 9], [poly([(0, 0), (0, 3.5), (7, 5.8), (13, 4.2), (21, 8.4), (27, 5.1), (35, 6.6), (44, 3.9),
                                     (52, 7.6), (60, 4.6), (68, 8.8), (75, 5.2), (83, 6.9), (90, 4.1), (96, 5.5),
                                     (96, 0)], "#E6F0F2"),
                               poly([(19, 7.3), (21, 8.4), (23, 7.4), (22, 7.0)], "#FFFFFF"),
                               poly([(66, 7.7), (68, 8.8), (70, 7.8), (69, 7.4)], "#FFFFFF")]),
    "hz_hills_near": ([80, 6], [poly([(0, 0), (0, 2.6), (8, 4.1), (15, 2.7), (24, 4.9), (33, 2.5), (41, 3.9), (50, 2.2),
                                      (58, 4.4), (66, 2.8), (74, 4.0), (80, 2.9), (80, 0)], "#4E9A4A"),
                                poly([(0, 0), (0, 1.4), (12, 2.1), (26, 1.2), (40, 2.0), (55, 1.1), (68, 1.9), (80, 1.3),
                                      (80, 0)], "#3F7F3C")]),
    "hz_shaft": ([1.5, 16], [poly([(0.45, 16), (1.05, 16), (1.5, 0), (0, 0)], "#FFF1C430"),
                             poly([(0.6, 16), (0.9, 16), (1.1, 0), (0.4, 0)], "#FFF6D840")]),
    "hz_wisp": ([1.6, 1.6], [circle(0.8, 0.8, 0.8, "#A6FF4D28"), circle(0.8, 0.8, 0.55, "#B8FF6A50"),
                             circle(0.8, 0.8, 0.32, "#D8FFA8A0"), circle(0.8, 0.8, 0.16, "#F8FFF0")]),
    "hz_crack": ([1.4, 0.16], [rect(0, 0, 1.4, 0.16, "#7FC3E0", 0.05),
                               line([(0.08, 0.08), (0.35, 0.03), (0.55, 0.13), (0.8, 0.04), (1.05, 0.12), (1.32, 0.07)],
                                    0.06, "#1F5F86")]),
    "hz_icespike": ([1.3, 2.6], [poly([(0, 0), (0.45, 1.7), (0.65, 2.6), (0.85, 1.6), (1.3, 0)], "#A6E4FA"),
                                 poly([(0.3, 0), (0.6, 2.1), (0.7, 0)], "#E6F8FF"), poly([(0.85, 0), (1.0, 0.9), (1.15, 0)], "#7FD6F5")]),
    "hz_vent": ([1.6, 0.6], [rect(0, 0.1, 1.6, 0.4, "#FF6A1A40", 0.2), rect(0.1, 0.2, 1.4, 0.2, "#FF6A1A", 0.1),
                             rect(0.35, 0.26, 0.9, 0.08, "#FFE45C", 0.04)]),
})


def presses(a, xs, rest_top=-0.02, height=3.2, squeeze=0.15):
    """Rising ground (GroundRung) as stamping presses in the floor: hidden in it at rest, they pump
    up 1.5-2.85 units every two seconds and lift whoever stands on them. The group squeezes the
    presses' own rise of 10-19 units to 0.15; each press's collider and look are stretched back."""
    tall = round(height / squeeze, 3)
    y = round((rest_top - height / 2) / squeeze, 3)
    return [{"name": "Presses", "scale": [1, squeeze], "children": [
        {"name": f"Press {i + 1}", "tag": "sol", "position": [x, y], "components": [
            {"type": "Rigidbody", "bodyType": "Kinematic"},
            {"type": "BoxCollider", "size": [1.6, tall], "friction": 0.9},
            {"type": "GroundRung", "time": 1}],
         "children": [{"name": "Look", "scale": [1, round(1 / squeeze, 3)], "components": [sprite("hz_piston", -11)]}]}
        for i, x in enumerate(xs)]}]


def radar(a, x, base=0.0):
    """A radar dish turning on its mast (Rotate), scenery behind the fighters."""
    return [{"name": "Radar Mast", "position": [x, round(base + 1.7 * 1.5, 3)], "scale": [1.5, 1.5], "components": [sprite("hz_mast", -16)],
             "children": [{"name": "Radar Dish", "position": [0, 2.1], "components": [sprite("hz_dish", -15), {"type": "Rotate"}]}]}]


def ridges(a, far_y=1.0, near_y=-0.5):
    """Parallax layers (Parralax) behind the arena: a far ridge that keeps 70 % of the camera's moves
    and fades into the round's backdrop colour, and nearer hills keeping 40 %, so depth shows as the
    camera follows the fight."""
    return [{"name": "Far Ridge", "position": [0, far_y], "components": [
                sprite("hz_ridge_far", -86, color="#FFFFFFD0"),
                {"type": "Parralax", "Speed": -35, "AdaptColor": True, "Background": "Backdrop Line"}]},
            {"name": "Near Hills", "position": [0, near_y], "components": [
                sprite("hz_hills_near", -64, color="#FFFFFFE0"), {"type": "Parralax", "Speed": -20}]}]


def light_shafts(a, xs, stretch=50):
    """Shafts of light from high windows whose width breathes (waveModulation). The shimmer keeps a
    width scale between 0.02 and 0.06; the group stretches it 50 times, so a shaft is 1.5-4.5 wide."""
    return [{"name": "Light Shafts", "scale": [stretch, 1], "children": [
        {"name": f"Light Shaft {i + 1}", "position": [round(x / stretch, 4), 8], "scale": [0.04, 1],
         "components": [sprite("hz_shaft", -18), {"type": "waveModulation"}]} for i, x in enumerate(xs)]}]


def wisps(a, height=2.4, gain=1.5):
    """A will-o'-the-wisp over each fighter's head (suiveur), trailing it lazily; scenery only."""
    return [{"name": f"Wisp {i + 1}", "position": [x, 6], "components": [
        sprite("hz_wisp", 22), {"type": "suiveur", "Player1": i == 1, "delay": height, "speed": gain}]}
        for i, x in enumerate((-SPAWN, SPAWN))]


def ice_spikes(a, spots):
    """Cracked ice (MontagneApp) at (x, y, angle) on a surface: the first touch raises an ice spike out
    of the crack, square to it (the axe's growing rock, Montagne), with a zone that hurts around it for
    1.5 s; the spike melts 3 s later."""
    out = []
    for i, (x, y, angle) in enumerate(spots):
        spike, zone = f"Ice Spike {i + 1}", f"Spike Zone {i + 1}"
        out.append({"name": f"Cracked Ice {i + 1}", "position": [x, y], "rotation": angle, "components": [
            {"type": "BoxCollider", "size": [1.4, 0.12], "friction": 0.8},
            {"type": "MontagneApp", "Montagne": "../" + spike, "MontagneCollision": "../" + zone},
            sprite("hz_crack", -7)]})
        out.append({"name": spike, "tag": "sol", "active": False, "rotation": angle, "components": [
            {"type": "Rigidbody", "mass": 4, "gravityScale": 0, "constraints": "FreezeAll"},
            {"type": "BoxCollider", "size": [1.1, 2.5], "offset": [0, 1.25], "friction": 0.5},
            {"type": "Montagne", "Maxtaille": 0.12, "rationTaille": 1, "rationGrossi": 8},
            {"type": "DestroyInTime", "timeToDesactive": 150}],
            "children": [{"name": "Look", "position": [0, 1.3], "components": [sprite("hz_icespike", -6)]}]})
        out.append({"name": zone, "tag": "arme", "active": False, "components": [
            {"type": "CircleCollider", "isTrigger": True, "radius": 1.6, "offset": [0, 1.0]},
            {"type": "HazardDamage", "DAMAGE": 0.08, "lockSteps": 40},
            {"type": "DestroyInTime", "timeToDesactive": 75}]})
    return out


def on_slope(cx, cy, angle, along, lift=0.56):
    """A point on the top face of a 1-thick slope piece centred at (cx, cy), `along` units from its
    middle, raised `lift` off its centre line; with the slope's angle."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return (round(cx + along * c - lift * s, 3), round(cy + along * s + lift * c, 3), angle)


def lava_vents(a, lo, hi, every=7.0, pool=3, reach=2.0):
    """Lava vents (appTimeOrCol): every few seconds a glowing crack opens in the floor between the
    fighters (the meteor rain's spawner, placing on the ground) and bursts 0.6 s later, or at once
    when stepped on. Each crack has its own burst, outside it."""
    names = [f"Vent {i + 1}" for i in range(pool)]
    return [{"name": "Lava Vents", "components": [
        {"type": "MeteoreApparition", "fireTime": every, "MinPosition": lo, "MaxPosition": hi, "height": 0.05,
         "Enable": True, "blocs": names}],
        "children": [{"name": n, "active": False, "components": [
            {"type": "BoxCollider", "size": [1.2, 0.1], "friction": 0.8},
            {"type": "appTimeOrCol", "ObjectApparaitre": f"../Vent Burst {i + 1}"},
            sprite("hz_vent", -7)]} for i, n in enumerate(names)] +
        [blast(f"Vent Burst {i + 1}", damage=0.12, reach=reach, push=1100) for i in range(pool)]}]


# ---- The enemy spawner, the charged crystals, the station and the ground jets --------------------

HAZARD_SPRITES.update({
    "hz_geyser": ([1.6, 6.0], [rect(0.2, 0, 1.2, 6, "#BFEFFF50", 0.5), rect(0.45, 0, 0.7, 6, "#E8FBFF70", 0.3),
                               circle(0.8, 5.7, 0.5, "#FFFFFF60"), circle(0.4, 5.2, 0.35, "#FFFFFF50"),
                               circle(1.2, 5.3, 0.35, "#FFFFFF50")]),
    "hz_geyser_vent": ([2.2, 0.4], [rect(0, 0, 2.2, 0.4, "#4E6A80", 0.12), rect(0.5, 0.22, 1.2, 0.18, "#1E2E3C", 0.06)]),
    "hz_crystal": ([1.4, 2.8], [circle(0.7, 1.3, 0.7, "#C58CFF30"), poly([(0.15, 0), (0.4, 1.7), (0.65, 0)], "#8E5BE8"),
                                poly([(0.4, 0), (0.72, 2.8), (1.0, 0)], "#C9A6FF"), poly([(0.8, 0), (1.05, 1.4), (1.3, 0)], "#A77CF2"),
                                poly([(0.55, 0.2), (0.72, 2.2), (0.85, 0.2)], "#F1E6FF"),
                                line([(0.72, 0.6), (0.6, 1.2), (0.8, 1.5), (0.66, 2.1)], 0.06, "#FFFFFF")]),
    "hz_spark": ([1.2, 1.2], [circle(0.6, 0.6, 0.6, "#B9F6FF40"), circle(0.6, 0.6, 0.36, "#DDFBFF90"),
                              line([(0.1, 0.6), (0.4, 0.8), (0.6, 0.35), (1.05, 0.7)], 0.09, "#FFFFFF"),
                              line([(0.6, 0.08), (0.5, 0.6), (0.72, 1.1)], 0.07, "#E9FFFF")]),
    "hz_train": ([14.0, 2.2], [rect(0, 0.2, 14, 2.0, "#2F4A6B", 0.3), rect(0, 1.6, 14, 0.3, "#F2B134", 0.05),
                               rect(0.6, 0.8, 2.0, 0.7, "#BFE2FF", 0.08), rect(3.2, 0.8, 2.0, 0.7, "#BFE2FF", 0.08),
                               rect(5.8, 0.8, 2.4, 0.7, "#BFE2FF", 0.08), rect(8.8, 0.8, 2.0, 0.7, "#BFE2FF", 0.08),
                               rect(11.4, 0.8, 2.0, 0.7, "#BFE2FF", 0.08), circle(2, 0.2, 0.25, "#1A1A1A"),
                               circle(5, 0.2, 0.25, "#1A1A1A"), circle(9, 0.2, 0.25, "#1A1A1A"), circle(12, 0.2, 0.25, "#1A1A1A")]),
    "hz_rail": ([4.0, 0.5], [rect(0, 0.3, 4, 0.2, "#5E6670"), rect(0.3, 0, 0.3, 0.3, "#4A5058"), rect(2.3, 0, 0.3, 0.3, "#4A5058")]),
    "hz_signal": ([0.8, 3.4], [rect(0.3, 0, 0.2, 2.6, "#3A3F48"), rect(0, 2.2, 0.8, 1.2, "#22262E", 0.15),
                               circle(0.4, 2.8, 0.26, "#111111")]),
    "hz_alarm": ([1.6, 1.6], [circle(0.8, 0.8, 0.8, "#FFFFFF80"), circle(0.8, 0.8, 0.5, "#FFFFFF"), circle(0.8, 0.8, 0.3, "#FFFFFF")]),
    # The graveyard's ghoul, our own look: a hunched, hooded, mossy grey-green figure with lamp eyes.
    "hz_ghoul_head": ([0.9, 0.9], [circle(0.45, 0.45, 0.45, "#1B2420"), circle(0.45, 0.45, 0.39, "#9DB59A"),
                                   poly([(0.02, 0.5), (0.45, 0.98), (0.88, 0.5), (0.8, 0.75), (0.45, 0.9), (0.1, 0.75)], "#4B3F5C"),
                                   circle(0.3, 0.42, 0.08, "#FFE45C"), circle(0.6, 0.42, 0.08, "#FFE45C"),
                                   line([(0.3, 0.22), (0.45, 0.27), (0.6, 0.22)], 0.04, "#1B2420")]),
    "hz_ghoul_body1": ([0.8, 1.1], [rect(0, 0, 0.8, 1.1, "#1B2420", 0.3), rect(0.06, 0.06, 0.68, 0.98, "#4B3F5C", 0.26),
                                    line([(0.2, 0.1), (0.3, 0.6), (0.25, 1.0)], 0.05, "#6A5C80"),
                                    circle(0.55, 0.35, 0.1, "#5E7A4A")]),
    "hz_ghoul_body2": ([0.7, 0.7], [rect(0, 0, 0.7, 0.7, "#1B2420", 0.25), rect(0.06, 0.06, 0.58, 0.58, "#3A3148", 0.21),
                                    poly([(0.06, 0.1), (0.2, 0), (0.35, 0.12), (0.5, 0), (0.64, 0.1)], "#1B2420")]),
    "hz_ghoul_hand1": ([0.8, 0.24], [rect(0, 0, 0.8, 0.24, "#1B2420", 0.12), rect(0.05, 0.05, 0.7, 0.14, "#4B3F5C", 0.07)]),
    "hz_ghoul_hand2": ([0.75, 0.22], [rect(0, 0, 0.75, 0.22, "#1B2420", 0.11), rect(0.05, 0.05, 0.65, 0.12, "#9DB59A", 0.06),
                                      line([(0.7, 0.05), (0.78, -0.05)], 0.04, "#E8E2C8"), line([(0.7, 0.17), (0.78, 0.27)], 0.04, "#E8E2C8")]),
    "hz_ghoul_foot1": ([0.38, 1.1], [rect(0, 0, 0.38, 1.1, "#1B2420", 0.19), rect(0.05, 0.05, 0.28, 1.0, "#3A3148", 0.14)]),
    "hz_ghoul_foot2": ([0.34, 1.1], [rect(0, 0, 0.34, 1.1, "#1B2420", 0.17), rect(0.05, 0.05, 0.24, 1.0, "#9DB59A", 0.12)]),
    "hz_grave": ([2.4, 1.6], [poly([(0, 0), (0.3, 0.5), (2.1, 0.5), (2.4, 0)], "#3A2E24"), rect(0.7, 0.3, 1.0, 1.3, "#7A7F87", 0.45),
                              rect(1.1, 0.7, 0.2, 0.6, "#5A5F66"), rect(0.95, 1.05, 0.5, 0.15, "#5A5F66")]),
})


def ghoul_template():
    """The graveyard's enemy: a survival enemy's body (a torso with the head, a hinged pair of legs)
    on the default layer with no body tags, so both fighters' weapons fell it without scoring on
    either fighter and no fall-out zone counts it; its touch bites whichever fighter it reaches."""
    def look(name, pos, comps, children=None, rotation=None, scale=None):
        o = {"name": name, "position": list(pos), "components": comps}
        for key, value in (("rotation", rotation), ("scale", scale and list(scale)), ("children", children)):
            if value is not None:
                o[key] = value
        return o

    def part(piece, order):
        return sprite("hz_ghoul_" + piece, order)

    bite = {"type": "HazardDamage", "DAMAGE": 0.04, "lockSteps": 25}
    s = 1.25

    def arm(k, side):
        return look(f"Ghoul Epaule {k}", (0.3 * side, 0.38), [], rotation=-90 + 30 * side, children=[
            look(f"Ghoul Bras {k}", (0.4, 0), [part("hand1", 3)]), look(f"Ghoul Main {k}", (1.15, 0), [part("hand2", 3)])])

    def leg(k, side):
        return look(f"Ghoul Jambe {k}", (0.17 * side, 0), [], rotation=8 * side, children=[
            look(f"Ghoul Cuisse {k}", (0, 0.28), [part("foot1", 1)], scale=(0.9, 0.5)),
            look(f"Ghoul Pied {k}", (0, -0.28), [part("foot2", 1)], scale=(0.9, 0.5))])

    torso = look("Ghoul Corps", (0, 1.7 * s), [
        {"type": "Rigidbody", "mass": 4 * s * s, "gravityScale": 2.0, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": [0.8, 1.1]}, part("body1", 2), {"type": "skinad"}, bite], scale=(s, s), children=[
        look("Ghoul Tete", (0, 1.05), [{"type": "CircleCollider", "radius": 0.45}, part("head", 4)]),
        look("Ghoul Ventre", (0, -0.62), [part("body2", 1)], scale=(0.9, 0.9)), arm(1, 1), arm(2, -1)])
    legs = look("Ghoul Jambes", (0, 0.6 * s), [
        {"type": "Rigidbody", "mass": 4 * s * s, "gravityScale": 2.0, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": [0.74, 1.1], "friction": 0.4},
        {"type": "HingeJoint", "connectedBody": "../Ghoul Corps", "anchor": [0, 0.5], "useLimits": True,
         "lowerAngle": -30, "upperAngle": 30},
        {"type": "skinad"}, bite], scale=(s, s), children=[leg(1, -1), leg(2, 1)])
    return {"name": "Ghoul", "comment": "Written by content/arenas/make_arenas.py: the graveyard's enemy.",
            "children": [torso, legs],
            "components": [{"type": "AISurvival", "level": 0, "speed": 3.4, "push": 0.07, "hopSteps": 100, "hopImpulse": 10,
                            "sight": 4.0, "body": "Ghoul Corps"}]}


def ghouls(a, spots, first=5, every=10):
    """Enemy spawners (Createrrain), one ghoul each, dropping them onto the hill between the
    fighters, each at its own spot (x, ground top) so none lands on another and tumbles down the
    hill; a ghoul goes for whoever comes near."""
    return [{"name": f"Ghoul Spawner {i + 1}", "components": [
        {"type": "Createrrain", "bloc": "arenas/hazards/Ghoul.json", "pooledAmount": 1, "TimeDepartBloc": first + 5 * i,
         "fireTime": every, "MinPosition": x - 0.2, "MaxPosition": x + 0.2, "hauteurObjectmin": top + 3,
         "hauteurObjectmax": top + 4}]} for i, (x, top) in enumerate(spots)]


def graves(a, xs, base=0.0):
    return [{"name": "Grave", "position": [x, base], "components": [sprite("hz_grave", -15)]} for x in xs]


def crystals(a, xs, base=0.0, charge=6):
    """Charged crystals (ChargedCrystal): a weapon swung through one carries a spark for `charge`
    seconds; the spark's binding hit (disemblr) holds the other fighter stiff for 1.5 s."""
    def spark(name, layer):
        return {"name": name, "layer": layer, "active": False, "components": [
            {"type": "Rigidbody", "bodyType": "Kinematic"},
            {"type": "CircleCollider", "radius": 0.5, "isTrigger": True},
            {"type": "disemblr", "EffetLier": "../Binding", "PowerAbility": "laser"},
            sprite("hz_spark", 15),
            {"type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 25, "startLifetime": [0.15, 0.3],
             "startSpeed": [1, 3], "startSize": [0.08, 0.16], "startColor": "#E9FFFF", "endSizeFactor": 0.1, "sortingOrder": 16}]}

    binding = {"name": "Binding", "active": False, "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 40, "startLifetime": [0.2, 0.45],
         "startSpeed": [1.5, 4], "startSize": [0.15, 0.35], "startColor": "#9FF6FF", "endSizeFactor": 0.2, "sortingOrder": 32},
        {"type": "DestroyInTime", "timeToDesactive": 75}]}
    out = []
    for i, x in enumerate(xs):
        out.append({"name": f"Charged Crystal {i + 1}", "position": [x, base], "components": [
            {"type": "BoxCollider", "size": [1.0, 2.8], "offset": [0, 1.4], "isTrigger": True},
            {"type": "ChargedCrystal", "chargeBlue": "Spark Blue", "chargeRed": "Spark Red", "chargeTime": charge}],
            "children": [{"name": "Look", "position": [0, 1.4], "components": [sprite("hz_crystal", -6), {"type": "makeview"}]},
                         {"name": "Glitter", "position": [0, 1.4], "components": [
                             {"type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 6, "startLifetime": [0.4, 0.9],
                              "startSpeed": [0.3, 1.0], "startSize": [0.08, 0.18], "startColor": "#E9DBFF", "endSizeFactor": 0.1,
                              "sortingOrder": -5}]},
                         spark("Spark Blue", 9), spark("Spark Red", 12), binding]})
    return out


def station(a, high=12.6, low=1.2, reach=200, trip=16):
    """A station (GareManager): an express crosses high over the roofs (it strikes whoever stands on
    the high roofs when it passes), a local train runs behind the street, and their alarm lights
    turn red while a train is within 80 units. Both shuttle on tracks (BlockMove) far past the arena."""
    def train(name, y, first, p1, p2, solid):
        comps = [{"type": "Rigidbody", "bodyType": "Kinematic"}] if solid else []
        if solid:  # an overlap zone: it strikes whoever it meets rather than carry him into the boundary
            comps += [{"type": "BoxCollider", "size": [14, 2.0], "offset": [0, 0.1], "isTrigger": True},
                      {"type": "HazardDamage", "DAMAGE": 0.2, "lockSteps": 50}]
        comps += [{"type": "BlockMove", "typeMove": "LeftRight", "pos1": p1, "pos2": p2, "firstTime": first, "loopTime": trip},
                  sprite("hz_train", 6 if solid else -30)]
        return {"name": name, "position": [-reach if p1 > 0 else reach, y], "components": comps}

    def signal(name, x, light):
        return {"name": name, "position": [x, 1.7], "components": [sprite("hz_signal", -14)],
                "children": [{"name": light, "position": [0, 1.1], "components": [sprite("hz_alarm", -13, color="#FF00004D")]}]}

    rails = [{"name": "Rail", "position": [x, round(high - 1.3, 3)], "components": [sprite("hz_rail", 5)]}
             for x in range(-30, 31, 4)]
    return [train("Express", high, trip, reach, -reach, True), train("Local", low, trip * 0.6, -reach, reach, False),
            signal("Signal High", -4.5, "Alarm High"), signal("Signal Low", 4.5, "Alarm Low"),
            {"name": "Station", "components": [{"type": "GareManager", "Train1": "../Express", "Train2": "../Local",
                                                "AlarmeHaut": "../Signal High/Alarm High", "AlarmeBas": "../Signal Low/Alarm Low"}]}
            ] + rails


def geysers(a, xs, base=0.0, force=700, lean=25):
    """Ground jets (PropulseurPosition): set into the ground, each climbs out of it in its first
    steps and then blows whoever stands in it up and over towards the middle (leaning `lean`
    degrees), so nobody hovers in the column for good."""
    out = []
    for i, x in enumerate(xs):
        angle = 90 - lean if x < 0 else 90 + lean
        out.append({"name": f"Geyser {i + 1}", "position": [x, round(base - 3.5, 3)], "components": [
            {"type": "Rigidbody", "gravityScale": 0, "constraints": "FreezeAll"},
            {"type": "BoxCollider", "size": [1.4, 6], "offset": [0, 3], "isTrigger": True},
            {"type": "AreaEffector", "forceMagnitude": force, "forceAngle": angle, "colliderMask": [8, 11]},
            {"type": "PropulseurPosition"}],
            "children": [{"name": "Look", "position": [0, 3], "components": [sprite("hz_geyser", -4)]}]})
        out.append({"name": f"Vent {i + 1}", "position": [x, round(base + 0.2, 3)], "components": [sprite("hz_geyser_vent", -3)]})
    return out


PLACES.update({
    "Map1": ("Green Meadow is an open field: picnickers left banana peels in the grass, and clouds drift over.",
             lambda a: peel(a, -3.5) + peel(a, 3.5) + clouds(a, [(2, 15, 0, 1.0), (-5, 18, 9, 0.8)])),
    "Map4": ("Frozen Lake: hot springs break through the ice beside the floating ledges and blow fighters up to them.",
             lambda a: geysers(a, [-16.5, 16.5])),
    "Map8": ("Rooftops: an express crosses high over the roofs, a local runs behind the street, signals warn of both.",
             lambda a: station(a)),
    "Map11": ("Crystal Cave's charged crystals grow in the lane: a weapon swung through one binds the next fighter it hits.",
              lambda a: crystals(a, [-4, 4])),
    "Map12": ("Vine Temple's rope bridge has a trapped plank in the middle, and a river runs under it.",
              lambda a: traps(a, [0], color="#7CFF4F") + water(a, 0, -1.6, 10, speed=10)),
    "Map21": ("Neon Alley's street tiles flash as they are stepped on (the far right end stays clear to walk off).",
              lambda a: glow_stones(a, [-3.5, 0, 3.5], size=0.9)),
    "Map24": ("Scrap Yard piles scrap either side of the pit, to hack through.",
              lambda a: crates(a, [-4.5, 4.5])),
    "Map28": ("Sky Tower: window cleaners' cradles ride up and down both sides of the tower, lifts to the upper floors.",
              lambda a: track(a, "Cradle", -15, 7, 3.5, "UpDown", 15.5, 6.65, 4, 6)
              + track(a, "Cradle", 15, 7, 3.5, "UpDown", 15.5, 6.65, 4, 6)),
    "Map32": ("Graveyard Hill: a ghoul climbs out of each of the hill's three graves and goes for whoever comes near.",
              lambda a: graves(a, [-2.4, 2.4], base=2.2) + graves(a, [0], base=3.4)
              + ghouls(a, [(0, 3.4), (-2.25, 2.2), (2.25, 2.2)])),
})
