"""Writes Selection.json: the in-scene selection screen before a custom duel.

Run from this folder: python3 make_selection.py. Object names are the ones MenuClick, PlayerMenu,
UIWeapon and MapIndex look up; the helpers are the other screens' own.
"""
from make_screens import (BACKDROP, GOLD, INK, MUTED, NAVY, button, canvas, caption_button, image, label, panel,
                          plain, text, ui, write)

# Background number of each map of the selection list (21 is the random map).
MAP_BACKDROPS = [0, 1, 1, 2, 2, 1, 3, 2, 1, 1, 2, 3, 1, 3, 2, 1, 1, 0, 3, 2, 3, None, 3, 3, 3, 1, 3, 1, 4, 3, 3, 1]
SKINS = {"B": ["char_default", "char_knight", "char_cowboy", "char_astronaut"],
         "R": ["char_default_rival", "char_knight", "char_cowboy", "char_astronaut"]}


def arrow(name, left, pos, size=70):
    return button(name, "select/arrow_left" if left else "select/arrow_right", pos, (size, size))


def picker(side, what, key, item, x):
    """A labelled group: previous arrow, the item, next arrow."""
    return ui(f"{what} Group {side}", (x, -185), (200, 150), [], [
        text(f"{what} Caption {side}", key, (0, 55), (200, 40), 28, MUTED),
        arrow(f"{what}{side}-", True, (-74, -10), 46),
        item,
        arrow(f"{what}{side}+", False, (74, -10), 46)])


def player_panel(side):
    s = -1 if side == "B" else 1
    tint = "select/tile_blue" if side == "B" else "select/tile_red"
    weapon = ui(f"Weapon Slot {side}", (0, -10), (96, 96), [image("select/tile")], [
        ui(f"Weapon Icon {side}", (0, 0), (84, 84), [image("select/random", preserveAspect=True), {"type": "Button"}])])
    colour = ui(f"Colour {side}", (0, -10), (78, 78), [image("screens/disc", raycastTarget=False)])
    face = ui(f"Accessory Slot {side}", (0, -10), (96, 96), [image("select/tile")], [
        ui(f"Accessory {side}", (0, 0), (80, 80), [image("select/face_0", raycastTarget=False),
                                                  {"type": "skin", "isB": side == "B"}]),
        button(f"Accessory Lock {side}", "ui/lock", (30, -30), (54, 54), active=False)])
    kids = [
        ui(f"Player Card {side}", (0, 0), (640, 560), [image(tint)]),
        ui(f"Player Inner {side}", (0, 8), (610, 516), [panel("#0B1020B0", 26)]),
        plain(f"Name {side}", "", (0, 222), (300, 70), 54, GOLD),
        ui(f"Stage {side}", (0, -95), (300, 40), [panel("#00000055", 20)]),
        ui(f"Preview {side}", (0, 30), (200, 260), [{"type": "Figure", "skin": "Char/char_default",
                                                     "animation": "Idle_01"}], scale=(s * -1, 1)),
        arrow(f"Skin- {side}", True, (-190, 30)),
        arrow(f"Skin+ {side}", False, (190, 30)),
        button(f"Lock Skin {side}", "ui/lock", (0, 50), (130, 130), active=False),
        button(f"ButtonOutline{side}", "screens/btn_grey", (s * -225, 222), (160, 60), [
            text(f"Outline {side} Caption", "select_outline", (-18, 2), (120, 50), 26),
            ui("Outline Bleu On" if side == "B" else "Outline Rouge On", (56, 2), (40, 40),
               [image("ui/check", raycastTarget=False)])]),
        picker(side, "Weapon", "select_weapon", weapon, -200),
        picker(side, "Colour", "select_colour", colour, 0),
        picker(side, "Face", "select_face", face, 200),
    ]
    if side == "R":
        kids.append(ui("Difficulty R", (0, -258), (560, 40), [], [
            ui("Difficulty Track", (0, 0), (400, 30), [panel("#00000070", 15)]),
            # Sized per computer level in its own units; the parent's scale fits nine levels in the track.
            ui("Difficulty Holder", (-200, 0), (10, 10), [], [
                ui("Difficulty Bar R", (0, 0), (5 * 146, 120), [panel(GOLD, 40)], anchor=(0, 0.5), pivot=(0, 0.5))],
               scale=(400 / (9 * 146), 0.25))]))
    else:
        kids.append(ui("Difficulty B", (0, -290), (10, 10), [], [ui("Difficulty Bar B", (0, 0), (10, 10), [])],
                       active=False))
    return ui("Player Bleu" if side == "B" else "Player Rouge", (s * 560, 90), (640, 560),
              [{"type": "PlayerMenu", "isB": side == "B", "suffix": " " + side, "skins": SKINS[side]}], kids)


def option(name, key, y, extra=()):
    return button(name, "screens/btn_grey", (0, y), (330, 84), [
        text(name + " Text", key, (-30, 3), (250, 60), 32, INK, "MiddleLeft")] + list(extra))


def options():
    return [
        ui("VS", (0, 335), (150, 150), [image("screens/vs", raycastTarget=False, preserveAspect=True)], [
            plain("VS Text", "VS", (0, 2), (140, 90), 64, INK)]),
        option("ButtonHealth", "select_health", 200, [
            ui("Health On", (125, 2), (50, 50), [image("ui/heart", raycastTarget=False)]),
            ui("Health Off", (125, 2), (50, 50), [image("ui/heart", "#FFFFFF40", raycastTarget=False)])]),
        option("ButtonSound", "select_sound", 110, [
            ui("Sound On", (125, 2), (54, 54), [image("ui/sound_on", raycastTarget=False)]),
            ui("Sound Off", (125, 2), (54, 54), [image("ui/sound_off", raycastTarget=False)])]),
        button("ButtonHand", "screens/btn_grey", (0, 20), (330, 84), [
            plain("Hand Caption", "", (-20, 3), (270, 60), 32, INK, "MiddleLeft"),
            ui("Hand Icon", (125, 2), (56, 56), [image("screens/icon_hand1", raycastTarget=False)])]),
        option("ButtonRandom", "select_same_weapon", -70, [
            ui("Random Off", (125, 2), (50, 50), [image("select/random", "#FFFFFF40", raycastTarget=False)]),
            ui("Random On", (125, 2), (50, 50), [image("select/random", raycastTarget=False)])]),
        button("ButtonDifficulty", "screens/btn_gold", (0, -160), (330, 84), [
            plain("Difficulty Caption", "", (0, 3), (300, 60), 36, NAVY)]),
    ]


def map_strip():
    maps = []
    for i, bg in enumerate(MAP_BACKDROPS):
        sprite = "select/random" if bg is None else f"select/map_{bg}"
        maps.append(ui(f"Map {i}", ((i - 15.5) * 150, 0), (130, 82), [image(sprite), {"type": "Button"},
                                                                      {"type": "MapIndex", "index": i}], [
            ui("Highlight", (0, 0), (146, 98), [image("select/ring", raycastTarget=False)]),
            plain(f"Map {i} Number", "?" if bg is None else str(i + 1), (0, -2), (120, 60), 34, INK)]))
    return [
        plain("Map Caption", "", (-120, -245), (600, 50), 36, GOLD),
        ui("Map Strip", (-120, -335), (1260, 116), [panel("#0B1020C0", 24)], [
            ui("Map Content", (0, 0), (4800, 100), [], maps)]),
        arrow("MapLeft", True, (-800, -335), 90),
        arrow("MapRight", False, (560, -335), 90),
        caption_button("ButtonGo", "screens/btn_green", "select_go", (790, -335), (300, 116), 56),
    ]


def weapon_view():
    tiles = []
    for n in range(1, 31):
        col, row = (n - 1) % 10, (n - 1) // 10
        tiles.append(ui(f"Weapon {n}", ((col - 4.5) * 170, 200 - row * 190), (150, 150),
                        [image("select/tile"), {"type": "Button"}, {"type": "UIWeapon", "weaponIndex": n}], [
            ui(f"Weapon {n} Icon", (0, 6), (120, 120), [image(f"weapons/_{n}", raycastTarget=False,
                                                                preserveAspect=True)]),
            ui(f"Weapon {n} Lock", (46, -46), (56, 56), [image("ui/lock", raycastTarget=False)]),
            button(f"Weapon {n} Unlock", "screens/btn_gold", (0, -62), (150, 60), [
                ui(f"Weapon {n} Unlock Video", (0, 0), (60, 44), [image("screens/icon_video", raycastTarget=False)])],
                active=False)]))
    return ui("Weapon View", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("Weapon Card", (0, 0), (1820, 860), [image("ui/panel")], [
            plain("Weapon Title", "", (0, 350), (1200, 90), 64, GOLD),
            text("Weapon Hint", "select_weapon_hint", (0, 290), (1400, 50), 30, MUTED),
            button("ButtonCloseWeapons", "ui/close", (860, 380), (110, 110)),
            ui("Weapon Grid", (0, -40), (10, 10), [], tiles)])])


def mode_card(name, sprite, icon, key, sub_key, pos):
    return button(name, sprite, pos, (420, 560), [
        ui(name + " Icon", (0, 90), (260, 260), [image(icon, raycastTarget=False, preserveAspect=True)]),
        text(name + " Caption", key, (0, -120), (400, 80), 58),
        text(name + " Sub", sub_key, (0, -190), (400, 50), 30, "#FFFFFFC0")])


def selection():
    menu_view = ui("Menu View", stretch=True, children=[
        text("Select Title", "select_title", (0, 410), (1200, 120), 96, GOLD),
        mode_card("ButtonOnePlayer", "screens/card_orange", "screens/icon_swords", "select_one_player",
                  "select_one_player_sub", (-250, -20)),
        mode_card("ButtonTwoPlayers", "screens/card_blue", "screens/icon_duo", "select_two_players",
                  "select_two_players_sub", (250, -20)),
        button("ButtonHome", "ui/home", (100, -90), (110, 110), anchor=(0, 1))])
    main_view = ui("Main View", stretch=True, active=False, children=[
        button("ButtonBack", "ui/back", (100, -90), (110, 110), anchor=(0, 1)),
        player_panel("B"), player_panel("R")] + options() + map_strip())
    return canvas("Selection Canvas", 10, [{"type": "MenuClick"}], [
        ui("Backdrop", stretch=True, comps=[image("screens/bg_menu")]),
        menu_view, main_view, weapon_view(),
        # Tagged "transition": covers the screen while the chosen match is being switched to.
        dict(ui("Fight Cover", stretch=True, comps=[panel("#05080FE0")], active=False, children=[
            text("Fight Text", "select_fight", (0, 0), (1200, 200), 150, GOLD)]), tag="transition")])


if __name__ == "__main__":
    write("Selection.json", selection())
