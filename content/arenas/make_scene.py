#!/usr/bin/env python3
"""Writes the round scene's own templates:
  GamePlay.json          camera and backdrop, sun, clouds, boundary walls, "EndMessage",
                         "SoundEffect", the round set-up ("GameBegin") and the loadout ("weaponChoose")
  Hud.json               the match HUD: both sticks, player 1's attack and jump buttons, score plates,
                         the countdown
  Loadout Perso.json     player 1's skin, wings, pet and character effects (built under "Corps")
  Loadout Perso 2.json   the same for player 2, mirrored (built under "Corps d")
    python3 content/arenas/make_scene.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

BASE_SIZE = 11.69  # the camera's view size for fighters 16.9 units apart


def write(name, data):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def sprite(path, order, **more):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    c.update(more)
    return c


def gameplay():
    clouds = [{"name": f"Cloud {i + 1}", "position": p, "scale": [s, s], "components": [sprite(f"backdrops/cloud{i % 3 + 1}", -70)]}
              for i, (p, s) in enumerate((([-16, 12], 1.2), ([-3, 15], 0.9), ([11, 13], 1.4), ([22, 16], 1.0), ([-26, 16], 0.8)))]
    wall = lambda name, pos, size: {"name": name, "tag": "mur", "position": pos,
                                    "components": [{"type": "BoxCollider", "size": size, "friction": 0.4}]}
    return {
        "name": "GamePlay",
        "comment": "The round scene. The camera's start size 11.69 frames two fighters 16.9 units apart; the "
                   "boundary walls (left, right, ceiling, in that order: the map table moves the third) keep "
                   "knocked fighters on screen, so falls happen through the arena's own gaps and edges.",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4.5],
             "components": [
                 {"type": "Camera", "orthographicSize": BASE_SIZE, "backgroundColor": "#1B2438"},
                 {"type": "cameraDualJoystick", "tailleCamera": BASE_SIZE, "delay": 0, "TwoPlayerFocusValue": 9,
                  "BG": "BG", "listBG": [f"backdrops/bg{i}" for i in range(5)], "zoomOthor": 5.5, "timeZoom": 1.5,
                  "xMofify": 0, "yMofify": 1.0}],
             "children": [{"name": "BG", "components": [sprite("backdrops/bg0", -100)]}]},
            {"name": "Backdrop Line", "position": [0, 0], "scale": [5, 420],
             "components": [{"type": "LineRenderer", "useWorldSpace": False, "positions": [[0, -0.06], [0, 0.08]],
                             "width": 1.2, "startColor": "#2E6B7A14", "endColor": "#FFFFFF00", "sortingOrder": -90}]},
            {"name": "Soleil", "active": False, "position": [15, 13], "components": [sprite("backdrops/sun", -80)]},
            {"name": "NuageSystem", "active": False, "children": clouds},
            {"name": "Limites", "children": [wall("Limite Gauche", [-34, 9], [2, 60]), wall("Limite Droite", [34, 9], [2, 60]),
                                             wall("Limite Haut", [0, 23], [70, 2])]},
            {"name": "EndMessage", "active": False, "position": [0, 8],
             "components": [{"type": "WorldText", "text": "K.O.", "size": 2.5, "color": "#FFFFFF", "sortingOrder": 50}]},
            {"name": "SoundEffect", "components": [{"type": "AudioSource"}]},
            {"name": "Round",
             "components": [{"type": "GameBegin", "count": 150, "minMap": 0, "MapSelection": 0, "SurvivalMap": "survival/SurvivalMap.json",
                             "SwordCharge": "/Backdrop Line",
                             "NuageSystem": "/NuageSystem", "Soleil": "/Soleil",
                             "LimiteDeLaMap": ["/Limites/Limite Gauche", "/Limites/Limite Droite", "/Limites/Limite Haut"],
                             "cameraController": "/Main Camera"}]},
            {"name": "weaponChoose", "components": [{"type": "weaponChoose"}]},
        ]}


def rect(anchor, pos, size, pivot=None):
    r = {"type": "UiRect", "anchor": anchor, "size": size}
    if pivot:
        r["pivot"] = pivot
    return r, pos


def ui(name, anchor, pos, size, comps, children=None, active=True, pivot=None):
    r, p = rect(anchor, pos, size, pivot)
    o = {"name": name, "position": p, "components": [r] + comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(path, **more):
    c = {"type": "UiImage", "sprite": path}
    c.update(more)
    return c


def label(text, size, **more):
    c = {"type": "Label", "text": text, "fontSize": size}
    c.update(more)
    return c


def hud():
    stick = lambda name, kind, anchor, pos: ui(name, anchor, pos, [300, 300],
                                               [image("hud/stick_bg"), {"type": kind, "joystickHandleDistance": 1}],
                                               [ui("Knob", [0.5, 0.5], [0, 0], [130, 130], [image("hud/stick_knob")])])
    button = lambda name, icon, pos, fill: ui(name, [1, 0], pos, [170, 170], [image("hud/button"), {"type": "Button"}],
                                             ([ui(name + " Fill", [0.5, 0.5], [0, 0], [170, 170],
                                                  [image("hud/button_fill", fillMethod="radial360", fillOrigin=2, raycastTarget=False)])]
                                              if fill else []) +
                                             [ui(name + " Icon", [0.5, 0.5], [0, 0], [100, 100], [image(icon, raycastTarget=False)])])
    score = lambda name, plate, x: ui(name + " Plate", [0.5, 1], [x, -70], [110, 100], [image(plate)],
                                     [ui(name, [0.5, 0.5], [0, 0], [110, 100], [label("0", 64)])])
    return {
        "name": "HUD Canvas",
        "comment": "The match HUD's controls. Both sticks are always shown so the desktop keys can be seen "
                   "driving them; the attack and jump buttons are player 1's (two-hand scheme). The in-match "
                   "screen (ui/GamePlay.json) lies over it.",
        "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 10},
                       {"type": "DualJoystickTouchContoller", "leftJoystickBackgroundImage": "Left Joystick",
                        "rightJoystickBackgroundImage": "Right Joystick"}],
        "children": [
            stick("Left Joystick", "LeftJoystick", [0, 0], [250, 250]),
            stick("Right Joystick", "RightJoystick", [1, 0], [-520, 250]),
            button("Attack Button", "hud/icon_attack", [-180, 330], True),
            button("Jump Button", "hud/icon_jump", [-300, 140], False),
            score("ScoreGauche", "hud/score_blue", -90),
            score("ScoreDroite", "hud/score_red", 90),
        ]}


PARTS1 = {"sprHead": "Tete", "than": "Corps", "than1": "Corps 2", "tayphai": "bras", "tayphai1": "bras 2",
          "taytrai": "bras 1", "taytrai1": "bras 3", "chanphai": "Jambe 1", "chanphai1": "Pied 1",
          "chantrai": "Jambe 2", "chantrai1": "Pied 2"}
PARTS2 = {"sprHead": "Tete (3)", "than": "Corps d", "than1": "Corps 2 d", "tayphai": "bras (3)", "tayphai1": "bras 2 (3)",
          "taytrai": "bras 1 (3)", "taytrai1": "bras 3 (3)", "chanphai": "Jambe 1 (3)", "chanphai1": "Pied 1 (3)",
          "chantrai": "Jambe 2 (3)", "chantrai1": "Pied 2 (3)"}
# Wing number -> (type, seconds between effects). Numbers 1, 2, 3, 5 and 6 heal by their amount;
# wing 4 raises a shield instead.
WINGS = {1: ("Healing", 10), 2: ("Healing", 12), 3: ("Healing", 9), 4: ("Shield", 15), 5: ("Healing", 14), 6: ("Healing", 12)}


def loadout(blue):
    parts = PARTS1 if blue else PARTS2
    # Built under the torso: "../../<part>" is a sibling body part under the fighter's root.
    refs = {k: "../../" + v for k, v in parts.items()}
    back = -1 if blue else 1  # behind the back: the fighter faces +x (blue) or -x (red)
    wings = []
    for n, (kind, reload) in WINGS.items():
        w = {"name": f"Wing {n}", "active": False, "position": [0.15 * back, 0.3],
             "components": [{"type": "WingController", "wingType": kind, "numberWing": n, "timeReload": reload}],
             "children": [{"name": "Wing Back", "position": [0.1 * back, 0], "scale": [1, 1],
                           "components": [sprite(f"loadout/wing{n}", -3, flipX=not blue)]},
                          {"name": "Wing Front", "position": [0.3 * back, 0.1], "scale": [0.85, 0.85],
                           "components": [sprite(f"loadout/wing{n}", 4, flipX=not blue, color="#FFFFFFC0")]}]}
        if kind == "Healing":
            w["children"].append({"name": "Heal", "active": False,
                                  "components": [{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 14,
                                                  "startLifetime": [0.6, 1.0], "startSpeed": [1, 2.5], "startSize": [0.12, 0.22],
                                                  "startColor": "#5CFF7A", "spreadAngle": 120, "radius": 0.6,
                                                  "sprite": "loadout/heal", "sortingOrder": 6}]})
            w["components"][0]["fxHealWing"] = "Heal"
        else:
            w["children"].append({"name": "Wing Shield", "active": False, "components": [sprite("loadout/shield_bubble", 7)]})
            w["components"][0]["fxShield"] = "Wing Shield"
        wings.append(w)
    fx = lambda name, path, pos, order: {"name": name, "active": False, "position": pos,
                                         "components": [sprite(path, order, flipX=not blue)]}
    data = {
        "name": "Loadout Perso" if blue else "Loadout Perso 2",
        "comment": "Built under the fighter's torso by the round scene: the character skin on its eleven parts, "
                   "wings 1-6 (index 0 holds none), the pet, the three characters' effects (Aster's wind, Pip's "
                   "letters, Tamsin's flames) and Marigold's braid.",
        "components": [dict({"type": "ReSkinCharacter", "isB": blue, "charAtlas": "characters",
                             "wonderHair": "Long Braid",
                             "listWings": [None] + [f"Wings/Wing {n}" for n in WINGS],
                             "animPet": "Pet",
                             "listFxGoku": ["Wind Trail"], "listFxLuffy": ["Flying Letters"],
                             "listFxNaruto": ["Juggled Flames"]}, **refs)],
        "children": [
            {"name": "Wings", "children": wings},
            {"template": "weapons/pets/Pet.json", "name": "Pet", "active": False, "position": [1.1 * back, 1.6],
             "components": [sprite("loadout/pet0", 5, flipX=not blue)]},
            fx("Wind Trail", "loadout/fx_wind", [0, 0.2], -4),
            fx("Flying Letters", "loadout/fx_letters", [0, -0.9], 6),
            fx("Juggled Flames", "loadout/fx_flames", [0, 0.4], -4),
            {"name": "Long Braid", "active": False, "position": [-0.15 * -back, 1.45],
             "components": [sprite("loadout/hair_braid", -2, flipX=not blue)]},
        ]}
    return data


def main():
    write("GamePlay.json", gameplay())
    write("Hud.json", hud())
    write("Loadout Perso.json", loadout(True))
    write("Loadout Perso 2.json", loadout(False))


if __name__ == "__main__":
    main()
