#!/usr/bin/env python3
"""Writes the forty arena templates (Map1.json ... Map39.json, one per map index but 21) and their
sprites (content/atlases/arenas.json). Edit the tables here and run it again:
    python3 content/arenas/make_arenas.py

Every arena shares the round scene's frame: the fighters stand at x = -8.45 and +8.45 (16.9 apart,
the camera's base distance) on ground whose top is y = 0, so every arena keeps solid ground there.
The round scene's boundary walls stand at x = +-34 and its ceiling at y = 22; the arenas keep their
pieces inside and put fall-out zones below (y = -16) and beside (x = +-44, reached when an arena
drops the boundaries). Ground is tagged "sol", bouncy pads "rebond", walls "mur". "Hazards" is an
child for the arena objects that move, react or threaten, placed by arena_hazards.py (which says
which arena has what, and why).
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402
import arena_hazards  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ATLAS = os.path.join(HERE, "..", "atlases", "arenas.json")

# Theme: name -> colours of the ground top, ground body, body shade, platform, wall, pad, props.
THEMES = {
    "meadow":   dict(top="#5BBF3A", body="#8B5A2B", shade="#6E4420", plat="#A0703C", wall="#7D7468", pad="#FF5FA2", prop="tree"),
    "desert":   dict(top="#F2C66D", body="#D9A441", shade="#B9862E", plat="#C98E4B", wall="#B07845", pad="#3FD0C9", prop="cactus"),
    "snow":     dict(top="#F4FAFF", body="#8FB3CC", shade="#6D93AE", plat="#B8D4E8", wall="#7F9CB3", pad="#FF7A3D", prop="pine"),
    "volcano":  dict(top="#4A3B38", body="#2B2220", shade="#1C1615", plat="#5A4642", wall="#3A2C29", pad="#FFB21E", prop="lava"),
    "beach":    dict(top="#F7E2A8", body="#E3C178", shade="#C9A45E", plat="#B5814A", wall="#9C7A55", pad="#FF4E6B", prop="palm"),
    "forest":   dict(top="#2F8F3A", body="#5C3B1E", shade="#432A14", plat="#7A5230", wall="#4F5A3A", pad="#FFD23F", prop="pine"),
    "city":     dict(top="#9AA3AD", body="#5E6670", shade="#4A5058", plat="#C9CED4", wall="#6E5A4B", pad="#19E3FF", prop="building"),
    "factory":  dict(top="#F2B134", body="#55606B", shade="#3F4750", plat="#7B8794", wall="#4D565F", pad="#7CFF4F", prop="pipe"),
    "candy":    dict(top="#FF9BD2", body="#FFD6EA", shade="#F3B5D5", plat="#9BE7FF", wall="#FFB3C7", pad="#B36BFF", prop="lollipop"),
    "ice":      dict(top="#C9F1FF", body="#5AB6E0", shade="#3E93BE", plat="#A6E4FA", wall="#4C9CC6", pad="#FF5E8A", prop="crystal"),
    "jungle":   dict(top="#3FAE49", body="#6B4A2D", shade="#51371F", plat="#8C6A3F", wall="#5E6B3A", pad="#FF8C1A", prop="palm"),
    "moon":     dict(top="#C8CACF", body="#8E9199", shade="#73767E", plat="#A9ACB3", wall="#6B6E75", pad="#6CF0FF", prop="crater"),
    "castle":   dict(top="#8A8F98", body="#6B7079", shade="#555A62", plat="#9B7B55", wall="#6A6F78", pad="#E84A5F", prop="banner"),
    "temple":   dict(top="#D8B45C", body="#A67C3D", shade="#87632F", plat="#C9A15A", wall="#9E7C46", pad="#35D0A0", prop="pillar"),
    "graveyard":dict(top="#4C5E45", body="#3A3A3F", shade="#2B2B30", plat="#5B5B63", wall="#46464E", pad="#A6FF4D", prop="tomb"),
    "swamp":    dict(top="#6E8B3D", body="#4B4A2F", shade="#383723", plat="#6B5B3A", wall="#54513A", pad="#E8FF5C", prop="reed"),
}

# Map index -> (template name, title, theme, layout, options). The templates keep the names of the
# map table: index 5 builds Map16, 13 Map17, 15 Map6, 16 Map14, 30 Map31, 31 Map30.
MAPS = [
    (0, "Map1", "Green Meadow", "meadow", "flat", {}),
    (1, "Map2", "Windy Cliffs", "meadow", "islands", {"gap": 3}),
    (2, "Map3", "Sunny Dunes", "desert", "hill", {}),
    (3, "Map4", "Frozen Lake", "snow", "platforms", {}),
    (4, "Map5", "Palm Beach", "beach", "pads", {}),
    (5, "Map16", "Pine Hollow", "forest", "steps", {}),
    (6, "Map7", "Ash Peak", "volcano", "islands", {"gap": 2.5}),
    (7, "Map8", "Rooftops", "city", "platforms", {"high": True}),
    (8, "Map9", "Gear Works", "factory", "walled", {}),
    (9, "Map10", "Sugar Hills", "candy", "hill", {"double": True}),
    (10, "Map11", "Crystal Cave", "ice", "narrow", {"room": True}),
    (11, "Map12", "Vine Temple", "jungle", "bridge", {}),
    (12, "Map13", "Moon Base", "moon", "rotor", {}),
    (13, "Map17", "Old Keep", "castle", "walled", {"tower": True}),
    (14, "Map15", "Sun Shrine", "temple", "steps", {"pyramid": True}),
    (15, "Map6", "Misty Graves", "graveyard", "islands", {"gap": 3.5, "middle": True}),
    (16, "Map14", "High Canopy", "forest", "platforms", {"high": True, "tall": True}),
    (17, "Map18", "Bog Crossing", "swamp", "bridge", {"wide": True}),
    (18, "Map19", "Magma Forge", "volcano", "pads", {"walls": True}),
    (19, "Map20", "Ice Floes", "ice", "islands", {"gap": 3, "floes": True}),
    (20, "Map21", "Neon Alley", "city", "pads", {"platform": True}),
    (22, "Map22", "The Pit Arena", "castle", "enclosed", {}),
    (23, "Map23", "Oasis", "desert", "pads", {"pool": True}),
    (24, "Map24", "Scrap Yard", "factory", "rotor", {"twin": True}),
    (25, "Map25", "Candy Towers", "candy", "platforms", {"towers": True}),
    (26, "Map26", "Lost Ruins", "temple", "narrow", {"pillars": True}),
    (27, "Map27", "Cloud Meadow", "meadow", "platforms", {"floating": True}),
    (28, "Map28", "Sky Tower", "moon", "tower", {}),
    (29, "Map29", "Drifting Isles", "jungle", "isles", {}),
    (30, "Map31", "Harbour", "beach", "bridge", {"dock": True}),
    (31, "Map30", "Snow Fort", "snow", "walled", {"forts": True}),
    (32, "Map32", "Graveyard Hill", "graveyard", "hill", {}),
    (33, "Map33", "Swamp Pads", "swamp", "pads", {"lily": True}),
    (34, "Map34", "Foundry", "factory", "steps", {"down": True}),
    (35, "Map35", "Crater Field", "moon", "islands", {"gap": 2.5}),
    (36, "Map36", "Lollipop Lane", "candy", "flat", {"bumps": True}),
    (37, "Map37", "Glacier", "ice", "hill", {"slopes": True}),
    (38, "Map38", "Training Yard", "meadow", "tutorial", {}),
    (39, "Map39", "Throne Room", "castle", "platforms", {"throne": True}),
]

SPAWN = 8.45
# A fighter standing on the ground reaches y = 4.8 with its head; anything between the spawns must
# leave that clear (or be low enough to walk over, at most 1.2), or the two never meet.
HEAD_CLEAR = 5.6
sprites = {}










def add_sprite(name, w, h, shapes):
    sprites[name] = {"size": [round(w, 3), round(h, 3)], "shapes": shapes}
    return "arenas/" + name


def block_sprite(name, w, h, t, rng, kind):
    """Ground or platform: body, shaded underside, top strip and a few stones."""
    shapes = [rect(0, 0, w, h, t["shade"], 0.15), rect(0, 0.25, w, h - 0.25, t["body"], 0.12)]
    for _ in range(int(w * h / 5) + 1):
        sx, sy = rng.uniform(0.3, w - 0.3), rng.uniform(0.3, max(0.35, h - 0.9))
        shapes.append(circle(sx, sy, rng.uniform(0.08, 0.22), t["shade"]))
    strip = 0.45 if kind == "ground" else 0.3
    shapes.append(rect(0, h - strip, w, strip, t["top"], 0.12))
    if t["prop"] in ("tree", "pine", "palm", "reed") and kind == "ground":
        x = 0.4
        while x < w - 0.4:
            shapes.append(poly([(x, h - strip + 0.05), (x + 0.18, h + 0.22), (x + 0.36, h - strip + 0.05)], t["top"]))
            x += rng.uniform(0.8, 2.2)
    return add_sprite(name, w, h, shapes)


def wall_sprite(name, w, h, t):
    shapes = [rect(0, 0, w, h, t["shade"], 0.1)]
    row = 0
    y = 0.05
    while y < h - 0.05:
        bh = min(0.7, h - 0.05 - y)
        if bh < 0.15:
            break
        x = 0.05 if row % 2 == 0 else -0.5
        while x < w - 0.05:
            x0 = max(x, 0.05)
            bw = min(x + 1.0, w - 0.05) - x0
            if bw > 0.1:
                shapes.append(rect(x0, y, bw - 0.06, bh - 0.06, t["wall"], 0.05))
            x += 1.0
        y += 0.7
        row += 1
    return add_sprite(name, w, h, shapes)


def pad_sprite(name, w, h, t):
    shapes = [rect(0, 0, w, h, "#00000055", h / 2), rect(0.05, 0.1, w - 0.1, h - 0.1, t["pad"], h / 2)]
    cx = w / 2
    for dy in (0.15, 0.45):
        shapes.append(line([(cx - 0.4, h * 0.3 + dy), (cx, h * 0.3 + dy + 0.25), (cx + 0.4, h * 0.3 + dy)], 0.1,
                           "#FFFFFF"))
    return add_sprite(name, w, h, shapes)


def prop_sprite(kind, t, rng, key):
    name = key
    if kind == "tree":
        h = rng.uniform(4, 6)
        return add_sprite(name, 3.2, h, [rect(1.35, 0, 0.5, h * 0.55, "#6B4423", 0.1), circle(1.6, h * 0.62, 1.3, "#3E9B2F"),
                                         circle(1.0, h * 0.5, 0.9, "#4DB33A"), circle(2.2, h * 0.52, 0.95, "#369027")])
    if kind == "pine":
        h = rng.uniform(4, 6.5)
        shapes = [rect(1.3, 0, 0.4, 1.0, "#5A3A1E")]
        green = "#2E7D46" if t["top"] != "#F4FAFF" else "#3C7A5A"
        for i in range(3):
            y0 = 0.8 + i * (h - 1) / 3.2
            shapes.append(poly([(0.1 + i * 0.3, y0), (1.5, y0 + (h - 1) / 2.2), (2.9 - i * 0.3, y0)], green))
        if t["top"] == "#F4FAFF":
            shapes.append(poly([(1.1, h - 0.9), (1.5, h - 0.35), (1.9, h - 0.9)], "#FFFFFF"))
        return add_sprite(name, 3, h, shapes)
    if kind == "cactus":
        h = rng.uniform(2.5, 4)
        c = "#3F9E4D"
        return add_sprite(name, 2, h, [rect(0.75, 0, 0.5, h, c, 0.25), rect(0.15, h * 0.35, 0.4, h * 0.35, c, 0.2),
                                       rect(0.3, h * 0.35, 0.6, 0.35, c, 0.15), rect(1.45, h * 0.5, 0.4, h * 0.3, c, 0.2),
                                       rect(1.1, h * 0.5, 0.6, 0.35, c, 0.15)])
    if kind == "lava":
        return add_sprite(name, 4, 2, [poly([(0, 0), (1, 1.4), (2, 0.9), (3, 1.8), (4, 0)], "#3A2A26"),
                                       poly([(1.6, 0), (2, 0.9), (2.4, 0)], "#FF6A1A"), circle(2, 0.2, 0.35, "#FFC21E")])
    if kind == "palm":
        h = rng.uniform(4.5, 6)
        shapes = [poly([(1.3, 0), (1.55, h), (1.8, h), (1.65, 0)], "#8A5A2B")]
        for a in (-60, -20, 20, 60, 160, 200):
            r = math.radians(a + 90)
            shapes.append(line([(1.65, h), (1.65 + 1.6 * math.cos(r), h + 0.6 * math.sin(r) - 0.4)], 0.35, "#3DA63A"))
        shapes.append(circle(1.5, h - 0.2, 0.2, "#6B4423"))
        return add_sprite(name, 3.4, h + 1, shapes)
    if kind == "building":
        h = rng.uniform(6, 10)
        w = rng.uniform(3, 5)
        shapes = [rect(0, 0, w, h, "#3D4657"), rect(0, h - 0.3, w, 0.3, "#2C3342")]
        y = 0.8
        while y < h - 0.8:
            x = 0.4
            while x < w - 0.6:
                lit = rng.random() < 0.45
                shapes.append(rect(x, y, 0.45, 0.6, "#FFE08A" if lit else "#24304A", 0.05))
                x += 0.8
            y += 1.1
        return add_sprite(name, w, h, shapes)
    if kind == "pipe":
        h = rng.uniform(3, 6)
        return add_sprite(name, 2, h, [rect(0.6, 0, 0.8, h, "#6C7A86"), rect(0.45, h - 0.5, 1.1, 0.5, "#87959F", 0.1),
                                       rect(0.45, h * 0.4, 1.1, 0.35, "#87959F", 0.1), circle(1.6, h - 0.2, 0.25, "#D9E1E8")])
    if kind == "lollipop":
        h = rng.uniform(3, 5)
        c = rng.choice(["#FF5FA2", "#FFD23F", "#7CFFB2", "#7FB8FF"])
        return add_sprite(name, 2.4, h, [rect(1.1, 0, 0.2, h - 1.0, "#FFFFFF"), circle(1.2, h - 1.0, 1.0, c),
                                         circle(1.2, h - 1.0, 0.6, "#FFFFFF"), circle(1.2, h - 1.0, 0.35, c)])
    if kind == "crystal":
        h = rng.uniform(2, 3.5)
        return add_sprite(name, 2.4, h, [poly([(0.2, 0), (0.6, h * 0.7), (1.0, 0)], "#9FE8FF"),
                                         poly([(0.8, 0), (1.3, h), (1.8, 0)], "#C9F4FF"),
                                         poly([(1.5, 0), (1.9, h * 0.55), (2.3, 0)], "#7FD6F5")])
    if kind == "crater":
        return add_sprite(name, 3, 1.2, [poly([(0, 0), (0.4, 0.8), (1.5, 1.0), (2.6, 0.8), (3, 0)], "#A4A7AE"),
                                         poly([(0.6, 0.1), (1.5, 0.7), (2.4, 0.1)], "#7C7F86")])
    if kind == "banner":
        h = rng.uniform(4, 5)
        c = rng.choice(["#B3263C", "#2D5DA8", "#D9A520"])
        return add_sprite(name, 1.6, h, [rect(0.7, 0, 0.15, h, "#5A4A3A"), poly([(0.85, h - 0.2), (1.6, h - 0.2), (1.6, h - 2.2),
                                                                             (1.22, h - 1.8), (0.85, h - 2.2)], c)])
    if kind == "pillar":
        h = rng.uniform(4, 6.5)
        return add_sprite(name, 1.8, h, [rect(0.2, 0, 1.4, 0.4, "#B8944F"), rect(0.4, 0.4, 1.0, h - 0.8, "#D8B86C"),
                                         rect(0.6, 0.4, 0.15, h - 0.8, "#C4A257"), rect(1.05, 0.4, 0.15, h - 0.8, "#C4A257"),
                                         rect(0.2, h - 0.4, 1.4, 0.4, "#B8944F")])
    if kind == "tomb":
        h = rng.uniform(1.4, 2.2)
        return add_sprite(name, 1.6, h, [rect(0.1, 0, 1.4, h, "#7A7F87", 0.6), rect(0.7, h * 0.35, 0.2, h * 0.45, "#5A5F66"),
                                         rect(0.5, h * 0.6, 0.6, 0.18, "#5A5F66")])
    if kind == "reed":
        h = rng.uniform(1.8, 3)
        shapes = []
        for i in range(5):
            x = 0.2 + i * 0.35
            shapes.append(line([(x, 0), (x + rng.uniform(-0.2, 0.2), h * rng.uniform(0.7, 1))], 0.08, "#5E7A2E"))
        shapes.append(rect(0.85, h * 0.6, 0.2, 0.6, "#6B4423", 0.1))
        return add_sprite(name, 2, h, shapes)
    raise ValueError(kind)


class Arena:
    def __init__(self, key, theme, seed):
        self.key = key
        self.t = THEMES[theme]
        self.theme = theme
        self.rng = random.Random(seed)
        self.children = []
        self.n = 0
        self.block_sprite = block_sprite

    def sprite_name(self, part):
        self.n += 1
        return f"{self.key}_{part}{self.n}"

    def piece(self, name, x, y, w, h, tag, sprite, rotation=0, friction=0.8, bounciness=0, extra=None):
        obj = {"name": name, "tag": tag, "position": [round(x, 3), round(y, 3)],
               "components": [{"type": "BoxCollider", "size": [round(w, 3), round(h, 3)], "friction": friction},
                              {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": -10}]}
        if bounciness:
            obj["components"][0]["bounciness"] = bounciness
        if rotation:
            obj["rotation"] = rotation
        if extra:
            obj["components"] = extra + obj["components"]
        self.children.append(obj)
        return obj

    def ground(self, left, right, top=0.0, depth=5.0, name="Ground", rotation=0):
        w, h = right - left, depth
        s = block_sprite(self.sprite_name("ground"), w, h, self.t, self.rng, "ground")
        return self.piece(name, (left + right) / 2, top - h / 2, w, h, "sol", s, rotation)

    def platform(self, cx, top, w, h=0.7, name="Platform"):
        s = block_sprite(self.sprite_name("platform"), w, h, dict(self.t, body=self.t["plat"]), self.rng, "platform")
        return self.piece(name, cx, top - h / 2, w, h, "sol", s)

    def slope(self, cx, cy, w, angle, name="Slope"):
        h = 1.0
        s = block_sprite(self.sprite_name("slope"), w, h, self.t, self.rng, "platform")
        return self.piece(name, cx, cy, w, h, "sol", s, rotation=angle)

    def wall(self, cx, bottom, top, w=1.2, name="Wall"):
        s = wall_sprite(self.sprite_name("wall"), w, top - bottom, self.t)
        return self.piece(name, cx, (top + bottom) / 2, w, top - bottom, "mur", s)

    def pad(self, cx, top, w=2.4, name="Bounce Pad"):
        h = 0.6
        s = pad_sprite(self.sprite_name("pad"), w, h, self.t)
        return self.piece(name, cx, top - h / 2, w, h, "rebond", s, bounciness=0.6)

    def rotor(self, cx, cy, w, turn, name="Rotor"):
        s = block_sprite(self.sprite_name("rotor"), w, 0.8, dict(self.t, body=self.t["plat"]), self.rng, "platform")
        obj = self.piece(name, cx, cy, w, 0.8, "sol", s,
                         extra=[{"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "roundGo", "turnSpeed": turn}])
        obj["children"] = [{"name": "Hub", "components": [{"type": "SpriteRenderer", "sortingOrder": -9, "sprite": add_sprite(
            self.key + "_hub", 0.8, 0.8, [circle(0.4, 0.4, 0.4, "#2B2B2B"), circle(0.4, 0.4, 0.18, "#BBBBBB")])}]}]
        return obj

    def props(self, xs, base=0.0):
        for x in xs:
            s = prop_sprite(self.t["prop"], self.t, self.rng, self.sprite_name("prop"))
            self.children.append({"name": "Prop", "position": [round(x, 3), base],
                                  "components": [{"type": "SpriteRenderer", "sprite": s, "sortingOrder": -20}]})
            sprites[s.split("/")[1]]["pivot"] = [0.5, 0]

    def finish(self, title, template):
        self.children += [
            {"name": "Fall Out Below", "position": [0, -16],
             "components": [{"type": "BoxCollider", "size": [260, 4], "isTrigger": True}, {"type": "endgame"}]},
            {"name": "Fall Out Left", "position": [-44, 10],
             "components": [{"type": "BoxCollider", "size": [4, 56], "isTrigger": True}, {"type": "endgame"}]},
            {"name": "Fall Out Right", "position": [44, 10],
             "components": [{"type": "BoxCollider", "size": [4, 56], "isTrigger": True}, {"type": "endgame"}]},
            {"name": "Hazards", "children": arena_hazards.hazards(self, template)},
        ]
        return {"name": template, "comment": f"{title}: written by make_arenas.py ({self.theme}).", "children": self.children}


def build(index, template, title, theme, layout, o):
    a = Arena(template, theme, 1000 + index)
    S = SPAWN
    if layout == "flat":
        a.ground(-24, 24)
        if o.get("bumps"):
            a.platform(0, 1.2, 4, 1.2, "Bump")
            a.platform(-17, 0.8, 3, 0.8, "Bump")
            a.platform(17, 0.8, 3, 0.8, "Bump")
        a.props([-20, -13, 13, 20])
    elif layout == "islands":
        g = o.get("gap", 5)
        a.ground(-22, -g / 2, name="Left Island")
        a.ground(g / 2, 22, name="Right Island")
        if o.get("middle"):
            # Level with the islands, so the gap beside it is too narrow to fall through.
            a.platform(0, 0, g - 1.2, 1.2, "Stepping Stone")
        if o.get("floes"):
            a.platform(-16, 3.2, 4, name="Floe")
            a.platform(16, 3.2, 4, name="Floe")
        a.props([-18, 18])
    elif layout == "hill":
        a.ground(-22, 22)
        if o.get("slopes"):
            a.slope(-3.2, 1.0, 7, 16, "Left Slope")
            a.slope(3.2, 1.0, 7, -16, "Right Slope")
        else:
            a.platform(0, 2.2, 6, 2.2, "Hill")
            a.platform(0, 3.4, 3, 1.2, "Hill Top")
        if o.get("double"):
            a.platform(-16, 1.5, 4, 1.5, "Mound")
            a.platform(16, 1.5, 4, 1.5, "Mound")
        a.props([-19, 19, -13])
    elif layout == "platforms":
        a.ground(-20, 20)
        hi = 1.4 if o.get("high") else 1.0
        step = 1.0 if o.get("throne") else 0.0
        a.platform(0, HEAD_CLEAR + step + 0.7, 6)
        a.platform(-12, 7.5 * hi, 5)
        a.platform(12, 7.5 * hi, 5)
        if o.get("tall"):
            a.platform(0, 14, 5, name="Canopy Top")
        if o.get("towers"):
            a.wall(-22, -5, 9, 2.5, "Tower")
            a.wall(22, -5, 9, 2.5, "Tower")
        if o.get("floating"):
            a.platform(-6, 11, 3, name="Cloud Step")
            a.platform(6, 11, 3, name="Cloud Step")
        if o.get("throne"):
            a.platform(0, step, 5, step, "Throne Step")
        a.props([-17, 17])
    elif layout == "pads":
        a.ground(-21, 21)
        a.pad(-16, 0.3)
        a.pad(16, 0.3)
        if o.get("walls"):
            a.wall(-22, -5, 6, name="Forge Wall")
            a.wall(22, -5, 6, name="Forge Wall")
        if o.get("platform"):
            a.platform(0, 6, 5, name="Billboard")
        if o.get("pool"):
            a.pad(0, 0.3, 3.4, "Spring")
        if o.get("lily"):
            a.pad(0, 0.3, 2.2, "Lily Pad")
        a.props([-19, 19])
    elif layout == "steps":
        a.ground(-20, 20)
        sign = -1 if o.get("down") else 1
        if o.get("pyramid"):
            a.platform(0, 1.2, 7, 1.2, "Step")
            a.platform(0, 2.4, 4.5, 1.2, "Step")
            a.platform(0, 3.6, 2, 1.2, "Step")
        else:
            for i, x in enumerate((13, 16.5, 20)):
                a.platform(sign * x, 1.2 * (i + 1), 3.5, 1.2 * (i + 1), "Step")
                a.platform(-sign * x, 1.0 * (i + 1), 3.5, 1.0 * (i + 1), "Step")
        a.props([-6 * sign, 0])
    elif layout == "walled":
        a.ground(-23, 23)
        a.wall(-23.6, -5, 7)
        a.wall(23.6, -5, 7)
        if o.get("tower"):
            a.platform(0, HEAD_CLEAR + 0.9, 4, name="Battlement")
        if o.get("forts"):
            a.platform(-15, 2, 4, 2, "Snow Fort")
            a.platform(15, 2, 4, 2, "Snow Fort")
        a.props([-18, 18])
    elif layout == "narrow":
        # Crystal Cave gets a little more floor: with the longer rounds of all 45 weapons 40 % of
        # its rounds ended by a fall off the ends.
        edge = 20 if o.get("room") else 18
        a.ground(-edge, edge)
        stump = 1.0 if o.get("pillars") else 0.0
        if stump:
            a.wall(0, 0, stump, 1.6, "Broken Pillar")
        a.platform(0, HEAD_CLEAR + stump + 0.7, 4, name="Ledge")
        a.props([-11, 11])
    elif layout == "bridge":
        left, right = (-24, 24) if o.get("wide") else (-21, 21)
        a.ground(left, -5, name="Bank")
        a.ground(5, right, name="Bank")
        for i, x in enumerate((-3.6, -1.2, 1.2, 3.6)):
            a.platform(x, 0, 2.2, 0.6, "Plank")
        if o.get("dock"):
            a.wall(-21.5, -5, 3, 1.0, "Bollard")
            a.wall(21.5, -5, 3, 1.0, "Bollard")
        a.props([left + 3, right - 3])
    elif layout == "rotor":
        # The rotors turn above the heads and sweep down at them; the gap below is narrow enough
        # to step over.
        a.ground(-20, -1.25, name="Left Deck")
        a.ground(1.25, 20, name="Right Deck")
        if o.get("twin"):
            a.rotor(0, 7.5, 5, 1.2, "Rotor")
            a.rotor(0, 13, 5, -1.5, "Upper Rotor")
        else:
            a.rotor(0, 7.5, 6, 1.0)
        a.props([-16, 16])
    elif layout == "enclosed":
        # Health bars decide this one: solid floor wall to wall and a roof, nowhere to fall.
        a.ground(-24, 24)
        a.wall(-24.6, -5, 16, 1.2, "Arena Wall")
        a.wall(24.6, -5, 16, 1.2, "Arena Wall")
        s = wall_sprite(a.sprite_name("roof"), 50.4, 1.2, a.t)
        a.piece("Arena Roof", 0, 16.6, 50.4, 1.2, "mur", s)
        a.platform(-12, 6, 5)
        a.platform(12, 6, 5)
        a.props([-20, 20, 0])
    elif layout == "tower":
        # No boundaries here: wide ground keeps the falls to the edges.
        a.ground(-19, 19, name="Tower Base")
        a.platform(0, HEAD_CLEAR + 0.9, 6, name="Tower Floor")
        a.platform(-8, 11, 5, name="Tower Floor")
        a.platform(8, 15.5, 5, name="Tower Floor")
        a.platform(0, 20, 6, name="Tower Top")
        a.props([-11, 11])
    elif layout == "isles":
        a.ground(-17, -1, name="Isle")
        a.ground(1, 17, name="Isle")
        a.platform(-22, 3, 5, name="Drifting Isle")
        a.platform(22, 3, 5, name="Drifting Isle")
        a.platform(0, 7, 4, name="Drifting Isle")
        a.props([-11, 11])
    elif layout == "tutorial":
        # The first match: flat, walled in on both sides, one step to try a jump on.
        a.ground(-24, 24)
        a.wall(-24.6, -5, 8, 1.2, "Fence")
        a.wall(24.6, -5, 8, 1.2, "Fence")
        a.platform(0, 1.0, 4, 1.0, "Step")
        a.props([-20, 20])
    else:
        raise ValueError(layout)
    # Whatever the layout, both fighters need ground under their feet at y = 0.
    for x in (-S, S):
        assert any(c.get("tag") == "sol" and not c.get("rotation") and
                   abs(c["position"][0] - x) < c["components"][0]["size"][0] / 2 - 1 and
                   abs(c["position"][1] + c["components"][0]["size"][1] / 2) < 0.01 for c in a.children), (template, x)
    return a.finish(title, template)


def main():
    seen = set()
    for index, template, title, theme, layout, o in MAPS:
        assert template not in seen
        seen.add(template)
        data = build(index, template, title, theme, layout, o)
        with open(os.path.join(HERE, template + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
    os.makedirs(os.path.join(HERE, "hazards"), exist_ok=True)
    with open(os.path.join(HERE, "hazards", "Meteor.json"), "w") as f:
        json.dump(arena_hazards.meteor_template(), f, indent=1)
        f.write("\n")
    with open(os.path.join(HERE, "hazards", "Ghoul.json"), "w") as f:
        json.dump(arena_hazards.ghoul_template(), f, indent=1)
        f.write("\n")
    sprites.update(arena_hazards.sprites())
    with open(ATLAS, "w") as f:
        json.dump({"comment": "Arena pieces, written by content/arenas/make_arenas.py.", "sprites": sprites}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
