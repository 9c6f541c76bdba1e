"""Writes the menu's reward popups: SlotMachine.json, FreeChest.json and Login7Day.json.

Run from this folder: python3 make_collection.py. Object names are the ones the popups look up. The
helpers and colours are the screens' own, so these popups look like the rest of the menu.
"""
from make_screens import (BACKDROP, GOLD, INK, MUTED, NAVY, button, caption_button, close_button, image, label,
                          panel, plain, popup, text, ui, write)

REEL_BG = "#0B1120"
CELL = "#1E2A44"


def icon(name, sprite, pos, size, active=True, mirror=False):
    return ui(name, pos, size, [image(sprite, raycastTarget=False, preserveAspect=True)], active=active,
              scale=(-1, 1) if mirror else None)


def video_button(name, key, pos, size, font=40, children=()):
    return button(name, "screens/btn_green", pos, size, [
        icon(name + " Video", "screens/icon_video", (-size[0] / 2 + 60, 4), (80, 62)),
        text(name + " Caption", key, (36, 4), (size[0] - 130, size[1]), font)] + list(children))


# Slot machine -----------------------------------------------------------------------------------

def slot_machine():
    reels = [ui(f"Reel {i}", (-290 + 290 * (i - 1), 0), (250, 250), [panel(CELL, 24)], [
        ui(f"lineRunning {i}", (0, 0), (190, 190), [image("ui/coin", raycastTarget=False, preserveAspect=True)])])
        for i in (1, 2, 3)]
    window = ui("Reel Window", (0, 90), (940, 320), [panel(REEL_BG, 36)], reels + [
        ui("Pay Line", (0, 0), (900, 6), [panel("#F2B33D88")])])
    spin_coin = button("ButtonSpinCoin", "screens/btn_gold", (-270, -200), (440, 130), [
        text("Spin Caption", "slot_spin", (-70, 4), (220, 110), 48, NAVY),
        icon("Spin Coin Icon", "ui/coin", (70, 4), (60, 60)),
        plain("Spin Price", "2000", (150, 4), (130, 80), 40, NAVY, "MiddleLeft"),
        ui("badgeFreeSpin", (0, 0), (440, 130), [image("screens/btn_green", raycastTarget=False)], [
            text("Free Spin Caption", "slot_free_spin", (0, 4), (400, 110), 48)], active=False)])
    spin_ads = video_button("ButtonSpinAds", "slot_spin", (270, -200), (440, 130), 48)
    bonus = button("ButtonReward30", "screens/btn_blue", (0, -350), (620, 100), [
        icon("Reward30 Icon", "characters/char_naruto", (-250, 4), (80, 80)),
        text("Reward30 Title", "slot_bonus", (-40, 4), (300, 80), 32, INK, "MiddleLeft"),
        plain("txtReward30", "0/30  ", (200, 4), (220, 80), 38, GOLD)])
    machine = popup("popupSlotMachine", "contentSlotMachine", (1400, 940), [
        text("Slot Title", "slot_title", (0, 400), (900, 100), 72, GOLD),
        window,
        plain("txtTimeSpin", "", (0, -90), (700, 60), 38, MUTED),
        spin_coin, spin_ads, bonus,
        close_button("ButtonCloseSlotMachine", (1400, 940))])

    def reward_panel(name, children, active=False):
        return ui(name, (0, 20), (700, 380), [], children, active=active)

    reward = popup("popupRewardSlot", "contentRewardSlot", (960, 760), [
        ui("Slot Reward Rays", (0, 20), (700, 700), [image("screens/rays", raycastTarget=False)]),
        ui("Slot Reward Ribbon", (0, 320), (800, 178), [image("screens/ribbon_gold", raycastTarget=False)],
           [text("Slot Reward Title", "slot_reward_title", (0, 20), (640, 90), 56, NAVY)]),
        reward_panel("rewardCoin", [icon("Slot Coin Icon", "ui/coin", (0, 60), (220, 220)),
                                    plain("txtRewardCoin", "0", (0, -120), (600, 100), 72, GOLD)]),
        reward_panel("rewardWeapon", [icon("imgRewardWeapon", "weapons/_1", (0, 0), (340, 340))]),
        reward_panel("rewardGem", [icon("Slot Gem Icon", "ui/gem", (0, 60), (200, 200)),
                                   plain("txtRewardGem", "0", (0, -120), (600, 100), 72, GOLD)]),
        reward_panel("rewardCharacter", [icon("imgRewardCharacter", "characters/char_default", (0, 0), (300, 340))]),
        reward_panel("rewardWing", [icon("imgRewardWing", "loadout/wing1", (0, 0), (340, 300))]),
        caption_button("ButtonClaimSlot", "screens/btn_green", "collect", (0, -290), (360, 100), 48)])
    bonus_popup = popup("popupReward30", "contentReward30", (900, 720), [
        ui("Bonus Rays", (0, 40), (640, 640), [image("screens/rays", raycastTarget=False)]),
        text("Bonus Title", "slot_bonus_title", (0, 290), (800, 90), 56, GOLD),
        icon("Bonus Fighter", "characters/char_naruto", (0, 40), (300, 340)),
        text("Bonus Text", "slot_bonus_text", (0, -180), (800, 60), 34),
        caption_button("ButtonCloseReward30", "screens/btn_green", "collect", (0, -280), (360, 100), 48)])
    return ui("Slot Machine", stretch=True, comps=[{"type": "SlotMachine", "nextTime": 7200}],
              children=[machine, reward, bonus_popup])


# Free chest -------------------------------------------------------------------------------------

# How often the chest gives each catalogue character (listIdCharacter order): the plain fighters
# often, the ones the calendar and the slot bonus give rarely.
CHARACTER_WEIGHTS = [0, 6, 10, 2, 2, 10, 10, 10, 8, 8, 8, 6, 2, 6, 4, 8, 8, 8, 6, 6]


def free_chest():
    screen = popup("popupFreeChest", "contentFreeChest", (1200, 800), [
        text("Chest Title", "chest_title", (0, 320), (900, 100), 72, GOLD),
        ui("Chest Glow", (0, 60), (520, 520), [image("screens/glow", raycastTarget=False)]),
        icon("Chest Picture", "ui/chest", (0, 60), (340, 340)),
        text("Chest Text", "chest_text", (0, -150), (1000, 60), 34, MUTED),
        button("ButtonOpenChestByCoin", "screens/btn_gold", (-250, -280), (420, 120), [
            text("Chest Coin Caption", "chest_open", (-70, 4), (220, 100), 46, NAVY),
            icon("Chest Coin Icon", "ui/coin", (70, 4), (56, 56)),
            plain("Chest Price", "2000", (150, 4), (130, 80), 40, NAVY, "MiddleLeft")]),
        video_button("ButtonOpenChestFree", "chest_free", (250, -280), (420, 120), 46),
        close_button("ButtonCloseChestScreen", (1200, 800))])
    reward = popup("popupChestReward", "contentChestReward", (960, 780), [
        ui("Chest Reward Rays", (0, 30), (700, 700), [image("screens/rays", raycastTarget=False)]),
        ui("Chest Reward Ribbon", (0, 330), (800, 178), [image("screens/ribbon_gold", raycastTarget=False)],
           [text("Chest Reward Title", "chest_reward_title", (0, 20), (640, 90), 56, NAVY)]),
        ui("chestItem", (0, 40), (700, 380), [], [icon("imgChestItem", "weapons/_1", (0, 0), (340, 340))],
           active=False),
        ui("chestCoin", (0, 40), (700, 380), [], [icon("Chest Reward Coin", "ui/coin", (0, 50), (220, 220)),
                                                   plain("txtChestCoin", "0", (0, -120), (600, 100), 72, GOLD)],
           active=False),
        ui("chestGem", (0, 40), (700, 380), [], [icon("Chest Reward Gem", "ui/gem", (0, 50), (200, 200)),
                                                  plain("txtChestGem", "0", (0, -120), (600, 100), 72, GOLD)],
           active=False),
        text("text50NewWeapon", "chest_new_weapon_chance", (0, -185), (860, 50), 32, MUTED),
        caption_button("ButtonClaimChest", "screens/btn_green", "collect", (0, -290), (360, 100), 48),
        video_button("ButtonReOpen", "chest_reopen", (0, -290), (480, 110), 40),
        close_button("ButtonCloseChestReward", (960, 780))])
    return ui("Free Chest", stretch=True,
              comps=[{"type": "UIFreeChestManager", "rateOpenCharacter": CHARACTER_WEIGHTS}],
              children=[screen, reward])


# Seven-day login --------------------------------------------------------------------------------

DAYS = [("ui/coin", "2.000"), ("ui/coin", "3.000"), ("characters/char_venom", ""), ("ui/gem", "50"),
        ("ui/coin", "5.000"), ("ui/gem", "100"), ("characters/char_ironman", "")]


def day_cell(day, pos, size):
    sprite, amount = DAYS[day - 1]
    kids = [
        # Child 0 is the highlight of the day to claim.
        ui(f"Highlight {day}", (0, 0), (size[0] + 26, size[1] + 26), [panel(GOLD, 34, raycast=False)], active=False),
        ui(f"Day Card {day}", (0, 0), size, [panel(CELL, 28, raycast=False)]),
        plain(f"Day Label {day}", f"{day}", (-size[0] / 2 + 50, size[1] / 2 - 44), (80, 60), 40, GOLD),
        text(f"Day Caption {day}", "login_day", (0, size[1] / 2 - 44), (size[0] - 100, 60), 32, MUTED),
        icon(f"Day Icon {day}", sprite, (0, 0), (size[1] * 0.45, size[1] * 0.45), mirror=sprite.startswith("char")),
    ]
    if amount:
        kids.append(plain(f"Day Amount {day}", amount, (0, -size[1] / 2 + 40), (size[0] - 20, 60), 40, INK))
    kids.append(ui(f"Claimed {day}", (0, 0), size, [panel("#05080FA0", 28, raycast=False)], [
        icon(f"Claimed Check {day}", "ui/check", (0, 0), (120, 120))], active=False))
    return ui(f"Day {day}", pos, size, [], kids)


def login7day():
    cells = [day_cell(d, (-520 + 300 * ((d - 1) % 3), 170 - 290 * ((d - 1) // 3)), (270, 260)) for d in range(1, 7)]
    cells.append(day_cell(7, (440, 25), (420, 550)))
    content = popup("popupLogin7Day", "contentLogin7Day", (1560, 960), [
        text("Login Title", "login_title", (0, 415), (900, 100), 72, GOLD),
        ui("Days", (0, 20), (1400, 620), [], cells),
        caption_button("ButtonClaimLogin", "screens/btn_gold", "login_claim", (-250, -380), (400, 110), 48),
        button("btnActiveClaimX2", "screens/btn_green", (250, -380), (460, 110), [
            icon("Claim Video", "screens/icon_video", (-170, 4), (80, 62)),
            plain("textRewardX3", "", (-20, 18), (220, 60), 40, GOLD),
            plain("textNumberRewardX3", "X<size=45>3</size> REWARD", (40, -26), (300, 44), 28)]),
        close_button("ButtonCloseLogin", (1560, 960))])
    gift = popup("popupLoginGift", "contentLoginGift", (900, 720), [
        ui("Login Gift Rays", (0, 40), (640, 640), [image("screens/rays", raycastTarget=False)]),
        text("Login Gift Title", "login_gift_title", (0, 290), (800, 90), 56, GOLD),
        icon("imgLoginGift", "characters/char_venom", (0, 40), (300, 340), mirror=True),
        caption_button("ButtonCloseLoginGift", "screens/btn_green", "collect", (0, -280), (360, 100), 48)])
    return ui("Login 7 Day", stretch=True, comps=[{"type": "UILogin7Day"}], children=[content, gift])


if __name__ == "__main__":
    write("SlotMachine.json", slot_machine())
    write("FreeChest.json", free_chest())
    write("Login7Day.json", login7day())
