"""Writes Collection.json: the menu's collection screen (fighters, weapons, wings, pets), the fighter
previews beside it, the free-weapon offer and the menu's wing and pet icons.

Run from this folder: python3 make_collection_screen.py. Object names are the ones the screen looks up.
The tables below are the catalogue's prices and unlock offers, in the order of content/settings.json.
"""
import json
import os

from make_screens import (BACKDROP, GOLD, INK, MUTED, NAVY, button, caption_button, close_button, image, panel,
                          plain, text, ui, write)

SETTINGS = json.load(open(os.path.join(os.path.dirname(__file__), "..", "settings.json")))

# Fighters: (coins, gems, videos, try by video). None for coins or gems: not offered for that
# currency. The default fighter is always owned; the three with effects sell for gems only.
CHARACTERS = [
    (None, None, 1, False), (3000, 30, 3, True), (5000, 50, 4, True), (6000, 60, 4, True), (8000, 80, 5, True),
    (2000, 20, 2, True), (2500, 25, 2, True), (3000, 30, 3, True), (3500, 35, 3, True), (4000, 40, 3, True),
    (4000, 40, 3, True), (None, 150, 8, True), (None, 150, 8, True), (5000, 50, 4, True), (None, 200, 10, True),
    (4500, 45, 4, True), (4500, 45, 4, True), (5000, 50, 4, True), (6000, 60, 5, True), (7000, 70, 5, True),
]
# The free-weapon offer's weapons take three videos, as its label says.
OFFER = [34, 38, 32, 33, 36, 40, 42, 44]


def weapon_offer(i):
    coins = 1000 + 250 * i
    videos = 3 if i in OFFER else 2 + i // 12
    return coins, coins // 100, videos, True


WEAPONS = [weapon_offer(i) for i in range(SETTINGS["totalWeapon"])]
# Wings and pets sell for gems and videos only; wing 4 is won in the story and sold nowhere.
WINGS = [(30, 3), (40, 4), (50, 5), (None, None), (80, 6), (100, 8)]
PETS = [(40, 3), (50, 4), (60, 4), (70, 5), (80, 6), (100, 8)]

CARD_W, CARD_H = 1200, 940
CARD_X = 330
PREVIEW_X = -770


def icon(name, sprite, pos, size, mirror=False, active=True):
    return ui(name, pos, size, [image(sprite, raycastTarget=False, preserveAspect=True)], active=active,
              scale=(-1, 1) if mirror else None)


def entry(name, kind, fields, sprite, pos, size, mirror=False):
    comp = dict({"type": kind}, **fields)
    return ui(name, pos, size, [image("collection/cell"), {"type": "Button"}, comp], [
        icon(name + " Icon", sprite, (0, 0), (size[0] * 0.78, size[1] * 0.78), mirror),
        ui(name + " Selected", (0, 0), size, [image("collection/cell_selected", raycastTarget=False)], active=False),
        icon(name + " Lock", "ui/lock", (size[0] * 0.3, -size[1] * 0.3), (size[0] * 0.36, size[1] * 0.36))])


def offers(coin, gem, video, try_video):
    return {"haveUnlockCoin": coin is not None, "haveUnlockGem": gem is not None, "haveUnlockVideo": video is not None,
            "haveTryVideo": try_video, "priceCoin": coin or 0, "priceGem": gem or 0, "priceVideo": video or 1}


def list_panel(name, children, active=True):
    """A list at the card's centre, where the popup animator shows it, its items below the tabs."""
    return ui(name, (0, 0), (CARD_W - 40, CARD_H - 40), [], [ui(name + " Items", (0, -60), (10, 10), [], children)],
              active=active)


def grid(count, columns, cell, gap, top):
    width = columns * cell + (columns - 1) * gap
    return [(-width / 2 + cell / 2 + (i % columns) * (cell + gap), top - (i // columns) * (cell + gap))
            for i in range(count)]


def character_list():
    ids, names = SETTINGS["listIdCharacter"], SETTINGS["listNameCharacter"]
    cards = [ui(f"Profile Card {i}", (0, 0), (200, 270), [image("collection/card", raycastTarget=False)], [
        icon(f"Profile Card {i} Image", "characters/" + (ids[0] if i == 0 else "char_default"), (0, 10), (170, 230),
             mirror=True)]) for i in range(len(ids))]
    window = ui("Profile Window", (0, 150), (760, 300), [panel("#0B102080", 30), {
        "type": "CreateProfile", "swipeThrustHold": 30, "spaceBetweenProfileImages": 30, "wide": 220,
        "scaleIn": 1.0, "scaleOut": 0.72, "introImages": [f"Profile Strip/Profile Card {i}" for i in range(len(ids))]}],
        [ui("Profile Strip", (0, 0), (10, 10), [], cards)])
    cells = [entry(f"Character Entry {i}", "UICharacterElement", dict({"id": ids[i], "idSpine": ids[i]},
                                                                        **offers(*CHARACTERS[i])),
                   "characters/" + ids[i], p, (100, 100), mirror=True)
             for i, p in enumerate(grid(len(ids), 10, 100, 12, -70))]
    return list_panel("listCharacter", [
        window,
        button("ButtonProfileLeft", "collection/arrow_left", (-460, 150), (90, 90)),
        button("ButtonProfileRight", "collection/arrow_right", (460, 150), (90, 90))] + cells)


def weapon_list():
    names = SETTINGS["listIdWeapon"]
    spots = grid(len(names) + 1, 10, 100, 12, 230)
    cells = [entry(f"Weapon Entry {i}", "UIWeaponElement",
                   dict({"index": i, "idAnimation": f"Attack_0{1 + i % 3}"}, **offers(*WEAPONS[i])),
                   f"weapons/_{i + 1}", spots[i], (100, 100)) for i in range(len(names))]
    random_cell = ui("ButtonSelectRandomWeapon", spots[len(names)], (100, 100), [image("collection/cell"),
                                                                                 {"type": "Button"}], [
        icon("Random Weapon Icon", "collection/random", (0, 0), (70, 70)),
        ui("Random Weapon Selected", (0, 0), (100, 100), [image("collection/cell_selected", raycastTarget=False)],
           active=False)])
    pictures = [icon(f"Offer Picture {w}", f"weapons/_{w + 1}", (-440, 0), (110, 110), active=False) for w in OFFER]
    offer = ui("Free Weapon Offer", (0, -370), (1100, 130), [panel("#0B1020C0", 26), {
        "type": "ShopManager", "candidates": OFFER}], pictures + [
        text("Offer Title", "collection_free_weapon", (-130, 26), (460, 50), 34, GOLD, "MiddleLeft"),
        plain("txtOfferName", "", (-130, -26), (460, 50), 34, INK, "MiddleLeft"),
        button("ButtonWatchAdsFreeWeapon", "screens/btn_green", (350, 0), (330, 100), [
            icon("Offer Video", "screens/icon_video", (-110, 4), (70, 54)),
            plain("txtOfferVideo", "0/3", (40, 4), (180, 80), 40)])])
    return list_panel("listWeapon", cells + [random_cell, offer], active=False)


def loadout_list(name, kind, zero_flag, labels, sprite_of, table):
    spots = grid(len(labels) + 1, 7, 140, 18, 120)
    cells = [entry(f"{name} Entry 0", kind, {"index": 0, "idAnimation": "Idle", zero_flag: True,
                                             **offers(None, None, None, False)}, "collection/none", spots[0],
                   (140, 140))]
    for k in range(1, len(labels) + 1):
        gem, video = table[k - 1]
        fields = {"index": k, "idAnimation": SETTINGS["listIdAnimationPet"][k - 1] if kind == "UIPetElement" else
                  "Jump_01", **offers(None, gem, video, False)}
        cells.append(entry(f"{name} Entry {k}", kind, fields, sprite_of(k), spots[k], (140, 140)))
    return list_panel("list" + name, cells, active=False)


def tab(name, key, x):
    return button(name, "screens/btn_grey", (x, 310), (250, 86), [
        ui(name + " On", (0, 0), (250, 86), [image("screens/btn_gold", raycastTarget=False)], active=False),
        text(name + " Caption", key, (0, 4), (230, 80), 36)])


def price_button(name, sprite, symbol, label_name, pos, size=(190, 92)):
    return button(name, "screens/btn_gold" if sprite == "coin" else "screens/btn_blue" if sprite == "gem"
                  else "screens/btn_green", pos, size, [
        icon(name + " Icon", {"coin": "ui/coin", "gem": "ui/gem", "video": "screens/icon_video"}[sprite] if sprite
             else symbol, (-size[0] / 2 + 44, 4), (56, 56)),
        plain(label_name, "0", (28, 4), (size[0] - 80, 80), 38, NAVY if sprite == "coin" else INK)], active=False)


def unlock_buttons():
    """One set per list, all in one place beside the fighter; only the previewed entry's set shows."""
    kids = []
    row1, row2, left, right = -270, -375, PREVIEW_X - 90, PREVIEW_X + 100
    for lst in ("Character", "Weapon"):
        kids += [price_button(f"ButtonUnlock{lst}ByCoin", "coin", None, f"txtPriceCoin{lst}", (left, row1)),
                 price_button(f"ButtonUnlock{lst}ByGem", "gem", None, f"txtPriceGem{lst}", (right, row1)),
                 price_button(f"ButtonUnlock{lst}ByVideo", "video", None, f"txtCountVideo{lst}", (left, row2)),
                 button(f"ButtonTry{lst}", "screens/btn_red", (right, row2), (190, 92), [
                     icon(f"ButtonTry{lst} Icon", "screens/icon_video", (-62, 4), (56, 44)),
                     text(f"ButtonTry{lst} Caption", "collection_try", (28, 4), (140, 80), 36)], active=False)]
    for lst in ("Wing", "Pet"):
        kids += [price_button(f"ButtonUnlock{lst}ByGem", "gem", None, f"txtPriceGem{lst}", (left, row1)),
                 price_button(f"ButtonUnlock{lst}ByVideo", "video", None, f"txtCountVideo{lst}", (right, row1))]
    return ui("Unlock Buttons", (0, 0), (10, 10), [], kids)


def preview(player, pos, active=True):
    """A fighter wearing its wing, weapon and pet; the figure fills its rectangle's height."""
    n = str(player)
    wings = [icon(f"Wing {n} {k}", f"loadout/wing{k}", (-40, 90), (260, 240), active=False) for k in range(1, 7)]
    fx = [icon(f"FxGoku {n}", "loadout/fx_wind", (0, 40), (300, 420), active=False),
          icon(f"FxLuffy {n}", "loadout/fx_letters", (0, -150), (300, 130), active=False),
          icon(f"FxNaruto {n}", "loadout/fx_flames", (0, 60), (300, 420), active=False)]
    return ui(f"Preview Player {n}", pos, (300, 460), [], wings + fx + [
        icon(f"HairWonderWoman{n}", "loadout/hair_braid", (-28, 120), (60, 100), active=False),
        ui("Player Preview" if player == 1 else "Player Preview 2", (0, 0), (300, 460),
           [{"type": "Figure", "skin": "Char/char_default", "animation": "Idle_01"}]),
        icon(f"Weapon {n}", "weapons/_1", (70, -10), (150, 150)),
        icon(f"Pet {n}", "loadout/pet0", (-150, 190), (110, 90), active=False)], active=active)


def collection():
    tabs = [tab("ButtonOpenCharacter", "collection_tab_fighters", -420),
            tab("ButtonOpenWeapon", "collection_tab_weapons", -140),
            tab("ButtonOpenWing", "collection_tab_wings", 140),
            tab("ButtonOpenPet", "collection_tab_pets", 420)]
    wings = loadout_list("Wing", "UIWingElement", "wing0", SETTINGS["listIdWing"], lambda k: f"loadout/wing{k}",
                         WINGS)
    pets = loadout_list("Pet", "UIPetElement", "pet0", SETTINGS["listIdPet"], lambda k: f"loadout/pet{k - 1}", PETS)
    content = ui("contentCollection", (0, 0), (CARD_W, CARD_H), [image("ui/panel")], [
        text("Collection Title", "collection_title", (0, 408), (600, 90), 66, GOLD),
        caption_button("ButtonOpen2Player", "screens/btn_blue", "collection_2player", (-420, 408), (300, 80), 34),
        caption_button("ButtonFight2Player", "screens/btn_gold", "collection_fight", (-420, 408), (300, 80), 34,
                       active=False),
        close_button("ButtonCloseCollection", (CARD_W, CARD_H))] + tabs + [
        character_list(), weapon_list(), wings, pets])
    side = [
        plain("txtNameSelected", " ", (PREVIEW_X, 280), (560, 70), 48, GOLD),
        unlock_buttons(),
        button("ButtonPlayer1", "collection/player_on", (PREVIEW_X - 45, 360), (200, 86), [
            plain("ButtonPlayer1 Caption", "P1", (0, 4), (200, 80), 44, NAVY)], active=False),
        button("ButtonPlayer2", "collection/player_off", (PREVIEW_X + 225, 360), (200, 86), [
            plain("ButtonPlayer2 Caption", "P2", (0, 4), (200, 80), 44, NAVY)], active=False),
    ]
    # The card stands right of the fighter; the popup animator shows it at its holder's centre. The
    # name and the buttons beside the fighter belong to the card, so keyboard focus reaches them.
    content["children"].append(ui("Beside Fighter", (-CARD_X, 20), (10, 10), [], side))
    card = ui("Collection Card", (CARD_X, -20), (CARD_W, CARD_H), [], [content])
    popup = ui("popupCollection", stretch=True, comps=[panel(BACKDROP)], children=[card], active=False)
    free_weapon = ui("popupFreeWeapon", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("contentFreeWeapon", (0, 0), (900, 700), [image("ui/panel")], [
            ui("Free Weapon Rays", (0, 40), (640, 640), [image("screens/rays", raycastTarget=False)]),
            text("Free Weapon Title", "collection_free_weapon_won", (0, 270), (800, 90), 56, GOLD),
            icon("imgFreeWeapon", "weapons/_35", (0, 50), (300, 300)),
            text("Free Weapon Text", "collection_free_weapon_coins", (0, -160), (800, 60), 36, INK),
            caption_button("ButtonCloseFreeWeapon", "screens/btn_green", "collect", (0, -270), (360, 100), 48)])])
    stage = ui("Preview Stage", (PREVIEW_X, -200), (360, 60), [panel("#0B102080", 30)])
    menu_icons = [
        button("ButtonMenuWing", "ui/button_round", (PREVIEW_X - 110, -290), (96, 96), [
            icon("iconMenuWing", "loadout/wing1", (0, 0), (70, 64)),
            ui("dotMenuWing", (34, 34), (24, 24), [image("screens/disc", "#E5484D", raycastTarget=False)])]),
        button("ButtonMenuPet", "ui/button_round", (PREVIEW_X + 50, -290), (96, 96), [
            icon("iconMenuPet", "loadout/pet0", (0, 0), (70, 58)),
            ui("dotMenuPet", (34, 34), (24, 24), [image("screens/disc", "#E5484D", raycastTarget=False)])])]
    previews = ui("Collection Preview", (0, 0), (10, 10), [], [stage, preview(1, (PREVIEW_X, 10)),
                                                                preview(2, (PREVIEW_X + 300, -700), False)])
    return ui("Collection", stretch=True, comps=[{
        "type": "UICharacterManager", "scaleParentCharacterDefault": 1.0, "scaleParentCharacter": 0.8,
        "scaleParentCharacterSelected": 0.9, "positionDefault": [PREVIEW_X, 10],
        "position2Player": [PREVIEW_X - 45, 10], "position2Player2": [PREVIEW_X + 225, 10],
        "positionSurvival": [-560, 10], "hiddenY2": -700}],
        children=[ui("Menu Loadout Icons", (0, 0), (10, 10), [], menu_icons), popup, previews, free_weapon])


if __name__ == "__main__":
    write("Collection.json", collection())
