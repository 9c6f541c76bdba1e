"""Writes StoryMode.json, the story map: world maps as pages, ten levels each, the reward track, the
boss dialogue and the reward popup. Campaign values (opponents, rewards, texts) live here too.

Run from this folder: python3 make_story.py. Object names are the ones UIStoryManager looks up.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_screens import (BACKDROP, GOLD, INK, MUTED, NAVY, button, canvas, caption_button, image, label, panel,  # noqa
                          plain, text, ui, write)

PAGE = 1920
# Ten opponents per map, bosses on the fifth and tenth levels. Plain fighters first; the armoured,
# the machines and the big ones come later. The computer's level rises with the map, from 1 to 9
# over four maps: a fifth map would be all level 9 and no harder than the fourth.
OPPONENTS = [
    ["char_default", "char_clown", "char_cowboy", "char_mummy", "char_knight",
     "char_zombie", "char_clown", "char_ranger", "char_cowboy", "char_viking"],
    ["char_zombie", "char_ranger", "char_mummy", "char_cowboy", "char_samurai",
     "char_clown", "char_knight", "char_astronaut", "char_ranger", "char_wizard"],
    ["char_knight", "char_viking", "char_samurai", "char_astronaut", "char_robot",
     "char_wizard", "char_mummy", "char_viking", "char_samurai", "char_yeti"],
    ["char_astronaut", "char_wizard", "char_robot", "char_yeti", "char_viking",
     "char_samurai", "char_robot", "char_knight", "char_wizard", "char_robot"],
]
# How much harder each level's opponent is to hurt (the share of a blow it takes is divided by it, on
# top of the stars already won on the level), ten per map. A strong player's matches per level follow
# it closely; a weak one's grow much faster against the winged bosses, whose healing outlasts slow
# blows. So the first map's last boss, guarding the second map, is the wall a weak player stalls at
# (the bosses next to it help), while it costs a strong one a few matches and the plain levels stay
# quick. From the second map on, each map's typical level takes about twice the matches of the map
# before: against the computer of levels 7 to 9 the strong player's edge is small, so the last map's
# bosses are softer than its plain levels, their healing already making them long fights.
TOUGHNESS = [
    [0.7, 0.7, 0.7, 0.7, 1.3, 0.7, 0.7, 0.7, 0.7, 2.2],
    [1.15, 1.15, 1.15, 1.15, 1.3, 1.15, 1.15, 1.15, 1.15, 1.1],
    [1.45, 1.45, 1.45, 1.45, 1.15, 1.3, 1.3, 1.3, 1.3, 1.15],
    [1.5, 1.5, 1.5, 1.5, 1.2, 1.25, 1.25, 1.25, 1.25, 1.1],
]
# The reward track: type 0 coins, 1 gems, 2 weapon (catalogue index), 3 character (index), 4 wing.
# Targets are stars: one per level won, so the last milestone comes with the campaign's last level.
# Healing wings come midway, before the bosses that wear wings of their own grow strong.
REWARDS = [
    (500, 0, 3), (5, 1, 7), (1500, 0, 12), (2, 4, 18),
    (15, 1, 24), (13, 3, 30), (4000, 0, 35), (12, 2, 40),
]
# Level buttons along a snaking road: five across, then five back.
LEVEL_POS = [(-640 + 320 * i, 150) for i in range(5)] + [(640 - 320 * i, -110) for i in range(5)]


def level_button(m, l):
    boss = l in (4, 9)
    size = 190 if boss else 150
    name = f"Level {m}-{l}"
    stars = ui(name + " Stars", (0, -size * 0.62), (200, 60), [], [
        ui(f"{name} Star {k}", (-62 + 62 * k, 14 if k == 1 else 0), (56, 56),
           [image("ui/star_empty", raycastTarget=False)]) for k in range(3)])
    kids = [
        ui(name + " Normal", (0, 0), (size, size), [image("story/node_boss" if boss else "story/node",
                                                          raycastTarget=False)]),
        ui(name + " Completed", (0, 0), (size, size), [image("story/node_done", raycastTarget=False)],
           active=False),
        plain(name + " Number", str(m * 10 + l + 1), (0, -2) if not boss else (0, -66), (size, 70),
              54 if not boss else 34, INK if not boss else NAVY),
        stars,
        ui(name + " Portrait", (0, 18), (110, 110), [image("characters/char_default", raycastTarget=False,
                                                          preserveAspect=True)], active=boss),
    ]
    return ui(name, LEVEL_POS[l], (size, size), [image("story/dot", color="#00000000"), {"type": "Button"}], kids)


def road(m):
    dots = []
    for a, b in zip(LEVEL_POS, LEVEL_POS[1:]):
        for t in (0.25, 0.5, 0.75):
            dots.append(ui(f"Road {m} {len(dots)}", (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), (22, 22),
                           [image("story/dot", color="#F4F1EA90", raycastTarget=False)]))
    return dots


def map_page(m):
    name = f"WorldMap {m}"
    lock = ui(name + " Lock", stretch=True, comps=[panel("#05080FB0")], active=m > 0, children=[
        ui(name + " Lock Icon", (0, 60), (200, 200), [image("ui/lock", raycastTarget=False, preserveAspect=True)]),
        text(name + " Lock Text", "story_locked", (0, -100), (1200, 70), 44, INK)])
    return ui(name, (PAGE * m, 0), (PAGE, 1080), [], [
        ui(name + " Art", stretch=True, comps=[image(f"story/map{m}", raycastTarget=False)]),
        ui(name + " Name Plate", (0, 440), (640, 100), [image("screens/ribbon_blue", raycastTarget=False)],
           [plain(f"textWorldName {m}", "", (0, 12), (540, 76), 48, INK)]),
        ui(name + " Levels", (0, 0), (10, 10), [], road(m) + [level_button(m, l) for l in range(10)]),
        lock])


def coming_soon():
    n = len(OPPONENTS)
    return ui("ComingSoon", (PAGE * n, 0), (PAGE, 1080), [], [
        ui("ComingSoon Art", stretch=True, comps=[image("story/soon", raycastTarget=False)]),
        plain("textComingSoon", "", (0, 120), (1400, 200), 150, GOLD),
        text("ComingSoon Caption", "story_coming_soon", (0, -20), (1200, 80), 54, INK),
        caption_button("ButtonCloseComingSoon", "screens/btn_grey", "story_back_to_map", (0, -130), (480, 110), 44)])


def reward_node(i, x, amount, kind, target):
    icons = ["ui/coin", "ui/gem", "screens/icon_swords", "screens/icon_user", "screens/icon_book"]
    name = f"Reward {i}"
    caption = str(amount) if kind < 2 else ["", "", "story_reward_weapon", "story_reward_character",
                                            "story_reward_wing"][kind]
    look = [ui(name + " Icon", (0, 8), (84, 84), [image(icons[kind], raycastTarget=False, preserveAspect=True)])]
    look.append(plain(name + " Amount", caption, (0, -52), (180, 44), 32, INK) if kind < 2 else
                text(name + " Amount", caption, (0, -52), (180, 44), 28, INK))
    return ui(name, (x, 0), (130, 130), [image("screens/disc", color="#0B1020D0", raycastTarget=False)], [
        ui(name + " Open", (0, 0), (130, 130), [], look),
        ui(name + " Claimed", (0, 0), (130, 130), [], [
            ui(name + " Check", (0, 0), (90, 90), [image("ui/check", raycastTarget=False)])], active=False),
        ui(name + " Target", (0, 90), (90, 46), [panel("#0B1020E0", 23)], [
            ui(name + " Glow", (0, 0), (96, 52), [panel("#F2B33D40", 26, raycast=False)]),
            plain(name + " Target Text", str(target), (12, 0), (60, 44), 30, GOLD),
            ui(name + " Target Star", (-22, 0), (32, 32), [image("ui/star", raycastTarget=False)])])])


def reward_track():
    width = 1100
    halves = [REWARDS[:4], REWARDS[4:]]
    nodes, holders = [], []
    for h, part in enumerate(halves):
        lo = 0 if h == 0 else part[0][2]
        hi = part[-1][2]
        kids = []
        for j, (amount, kind, target) in enumerate(part):
            i = j + 4 * h
            x = -width / 2 + width * (target - lo) / max(1, hi - lo)
            kids.append(reward_node(i, x, amount, kind, target))
            nodes.append(f"Safe Area/Reward Track/reward{h + 1}/Reward {i}")
        holders.append(ui(f"reward{h + 1}", (0, 0), (10, 10), [], kids, active=h == 0))
    bar = ui("Reward Bar", (0, 0), (width, 26), [panel("#0B1020C0", 13)], [
        ui("slider", (0, 0), (width - 8, 18), [image("ui/bar_fill", color=GOLD, fillMethod="horizontal",
                                                      fillAmount=0, raycastTarget=False)])])
    return ui("Reward Track", (-120, 190), (1300, 190), [panel("#05080F90", 40)],
              [text("Reward Caption", "story_rewards", (-555, -62), (170, 32), 22, MUTED, "MiddleLeft"), bar]
              + holders, anchor=(0.5, 0)), nodes


def reward_popup():
    def panel_for(name, sprite, key, amount=False):
        kids = [ui(name + " Icon", (0, 40), (240, 240), [image(sprite, raycastTarget=False, preserveAspect=True)]),
                text(name + " Caption", key, (0, -120), (700, 70), 44, INK)]
        if amount:
            kids.append(plain(name + " Amount", "0", (0, -190), (400, 80), 64, GOLD))
        return ui(name, (0, 0), (800, 600), [], kids, active=False)
    content = ui("contentPopupReward", (0, 0), (900, 760), [image("ui/panel")], [
        ui("Reward Rays", (0, 40), (700, 700), [image("screens/rays", raycastTarget=False)]),
        ui("Reward Ribbon", (0, 300), (760, 178), [image("screens/ribbon_gold", raycastTarget=False)],
           [text("Reward Title", "story_reward_title", (0, 20), (620, 90), 56, NAVY)]),
        panel_for("panelRewardCoin", "ui/coin", "story_reward_coins", True),
        panel_for("panelRewardGem", "ui/gem", "story_reward_gems", True),
        panel_for("panelRewardWeapon", "screens/icon_swords", "story_reward_weapon_text"),
        panel_for("panelRewardCharacter", "screens/icon_user", "story_reward_character_text"),
        panel_for("panelRewardWing", "screens/icon_book", "story_reward_wing_text"),
        caption_button("ButtonClosePopupReward", "screens/btn_green", "collect", (0, -320), (360, 100), 48)])
    return ui("popupReward", stretch=True, comps=[panel(BACKDROP)], children=[content], active=False)


def dialogue():
    box = ui("Dialogue Box", (-100, -230), (1200, 260), [image("ui/panel")], [
        plain("textDialogue", "", (150, 0), (850, 200), 40, INK, "MiddleLeft"),
        text("Dialogue Hint", "story_dialogue_hint", (300, -100), (500, 40), 26, MUTED, "MiddleRight")])
    figure = ui("Dialogue Character", (-560, -150), (300, 480), [{"type": "Figure", "skin": "Char/char_default",
                                                                  "animation": "Idle_01"}], scale=(-1, 1))
    return ui("Dialogue", (0, -700), (10, 10), [{"type": "Animator", "controller": "ui/animations/dialogue.json"}],
              [figure, box])


def story():
    pages = [map_page(m) for m in range(len(OPPONENTS))] + [coming_soon()]
    track, reward_nodes = reward_track()
    fight = caption_button("ButtonStartStoryMode", "screens/btn_gold", "story_fight", (-230, 190), (380, 130), 60,
                           anchor=(1, 0), icon="screens/icon_swords")
    hand = ui("handPointer", (0, 0), (10, 10), [], [
        ui("handPointer Art", (0, 226.3), (80, 104), [image("story/hand", raycastTarget=False)])], active=False)
    top = [caption_button("ButtonCloseStoryMode", "screens/btn_grey", "back", (150, -80), (240, 90), 38,
                          anchor=(0, 1), icon="ui/back"),
           button("ButtonPrevMap", "ui/button_round", (110, 0), (110, 110), [
               ui("ButtonPrevMap Icon", (0, 0), (60, 60), [image("ui/play", raycastTarget=False)], scale=(-1, 1))],
                  anchor=(0, 0.5)),
           button("ButtonNextMap", "ui/button_round", (-110, 0), (110, 110), [
               ui("ButtonNextMap Icon", (0, 0), (60, 60), [image("ui/play", raycastTarget=False)])],
                  anchor=(1, 0.5))]
    maps = [{"worldMap": f"Content/WorldMap {m}",
             "listUIEnemies": [f"Content/WorldMap {m}/WorldMap {m} Levels/Level {m}-{l}" for l in range(10)],
             "listIDEnemies": ids, "worldName": f"story_map_{m}", "toughness": TOUGHNESS[m],
             "textWorldName": f"Content/WorldMap {m}/WorldMap {m} Name Plate/textWorldName {m}"}
            for m, ids in enumerate(OPPONENTS)]
    manager = {"type": "UIStoryManager", "listDataEnemies": maps,
               "listDataRewards": [{"index": a, "type": k, "target": t} for a, k, t in REWARDS],
               "listXPositionContent": [-PAGE * i for i in range(len(pages))],
               "listDataString": [f"story_line_{m}_{b}" for m in range(len(OPPONENTS)) for b in (0, 1)],
               "listUIReward": reward_nodes,
               "distanceSwipe": 160, "timeSwipe": 0.45, "timeWaitAnim": 0.5,
               "activeStart": "ui/star", "notActiveStart": "ui/star_empty"}
    return canvas("StoryMode Canvas", 10, [manager], [
        ui("Backdrop", stretch=True, comps=[panel(NAVY)]),
        ui("Content", (0, 0), (PAGE, 1080), [], pages),
        ui("Safe Area", stretch=True, comps=[{"type": "SafeArea"}], children=top + [track, fight]),
        hand, dialogue(), reward_popup()])


if __name__ == "__main__":
    write("StoryMode.json", story())
