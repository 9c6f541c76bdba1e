#!/usr/bin/env python3
"""Writes the two layouts of the rating popup, RatePopup.json (wide) and RatePopupVertical.json
(tall), which the menu and the in-match screen make through RateGameCallColtrol. Both hold the same
named parts: the close button, "Rate" with its five stars, "Rate_success" with the thanks."""
from make_screens import BACKDROP, GOLD, INK, button, close_button, image, popup, rate_popup, text, ui, write


def tall():
    size = (640, 900)
    stars = [button(f"Star{i}", "ui/star_empty", (-232 + 116 * (i - 1), -140), (108, 108),
                    [ui(f"Star{i} On", (0, 0), (108, 108), [image("ui/star", raycastTarget=False)], active=False)])
             for i in range(1, 6)]
    return [close_button("ButtonCloseRate", size),
            ui("Rate", (0, 0), (600, 860), [], [
                text("Rate Title", "rate_title", (0, 220), (560, 150), 58, GOLD),
                text("Rate Text", "rate_text", (0, 60), (560, 150), 36, INK)] + stars),
            ui("Rate_success", (0, 0), (600, 860), [],
               [text("Rate Thanks", "rate_thanks", (0, 0), (560, 200), 80, GOLD)], active=False)]


if __name__ == "__main__":
    write("RatePopup.json", popup("popupRate", "contentPopRate", (940, 600), rate_popup(), BACKDROP))
    write("RatePopupVertical.json", popup("popupRate", "contentPopRate", (640, 900), tall(), BACKDROP))
