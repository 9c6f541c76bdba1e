#!/usr/bin/env python3
"""Writes SurvivalRound.json: the survival layer of the match screen (score and enemies, round
notices, the end-of-round popup with its free items). Object names are the ones UISurvivalRound
looks up. Run from this folder: python3 make_survival.py."""
from make_screens import (BACKDROP, GOLD, INK, MUTED, NAVY, canvas, caption_button, image, label, panel, plain,
                          text, ui, write, button)

HEAL = "#4CD07D"

hud = ui("Survival Hud", stretch=True, children=[
    ui("Survival Score Plate", (330, -200), (520, 96), [image("screens/plate")], [
        plain("textScoreSurvival", "", (0, 2), (480, 80), 48, GOLD)], anchor=(0, 1)),
    ui("Survival Enemies Plate", (-330, -200), (520, 96), [image("screens/plate")], [
        plain("textEnemiesSurvival", "", (0, 2), (480, 80), 44, INK)], anchor=(1, 1)),
])

notices = [
    plain("noticeStartRound", "", (0, 180), (1400, 200), 130, GOLD),
    plain("noticeWinRound", "", (0, 180), (1400, 200), 130, HEAL),
    ui("effectHealing", (-560, 260), (220, 220), [image("survival/item_heal", raycastTarget=False)]),
]

# The health fill tints a white bar: a tinted panel sprite came out a muddy dark green.
health = ui("Survival Health", (0, 150), (760, 70), [image("ui/bar_bg")], [
    ui("imagefillHeald", (0, 0), (740, 52), [image("ui/bar_fill", color=HEAL, fillMethod="horizontal",
                                                      raycastTarget=False)])])

normal = ui("contentPopupEndRoundSurvival", (0, 0), (1000, 640), [image("ui/panel")], [
    text("Round Popup Title", "survival_round_popup", (0, 240), (900, 100), 64, GOLD),
    health,
    caption_button("ButtonHealingSurvival", "screens/btn_green", "survival_heal_video", (0, -20), (520, 120), 46,
                   icon="screens/icon_video"),
    caption_button("ButtonNextRoundSurvival", "screens/btn_gold", "survival_next", (0, -180), (520, 120), 46,
                   icon="ui/play"),
], active=False)


def choice(index, key, icon_name=None, sprite="survival/item_heal"):
    kids = [ui(icon_name or f"itemChoseFreeSurvival{index} Icon", (0, 40), (200, 200),
               [image(sprite, raycastTarget=False, preserveAspect=True)]),
            text(f"itemChoseFreeSurvival{index} Caption", key, (0, -120), (300, 70), 36)]
    return button(f"itemChoseFreeSurvival{index}", "screens/card_violet", (-340 + 340 * min(index, 2), -20),
                  (300, 360), kids)


free = ui("contentPopupFreeItemSurvival", (0, 0), (1200, 700), [image("ui/panel")], [
    text("Free Title", "survival_free", (0, 280), (1000, 100), 64, GOLD),
    choice(0, "survival_item_character", "itemCharacterSurvival", "ui/panel"),
    choice(1, "survival_item_weapon", "itemWeaponSurvival", "ui/panel"),
    choice(2, "survival_item_heal", sprite="survival/item_heal"),
    choice(3, "survival_item_damage", sprite="survival/bonus_damage"),
    choice(4, "survival_item_armor", sprite="survival/item_shield"),
], active=False)

popup = ui("popupEndRoundSurvival", stretch=True, comps=[panel(BACKDROP)], children=[normal, free], active=False)

write("SurvivalRound.json", canvas("Survival Canvas", 22, [{"type": "UISurvivalRound"}], [hud] + notices + [popup]))
