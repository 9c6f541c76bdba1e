"""Writes the menu's network duel popup (NetDuel.json): host on a port, or join an address typed in.

Run from this folder: python3 make_netduel.py. Object names are the ones UINetDuelPopup looks up.
"""
from make_screens import GOLD, INK, MUTED, button, caption_button, close_button, plain, popup, text, ui, write

CARD = (1100, 720)


def field(name, label_name, pos, width):
    """A box the keyboard types into once clicked; its marker shows which box has the keys."""
    return button(name, "screens/plate", pos, (width, 96), [
        plain(label_name, "", (0, 2), (width - 40, 80), 42, INK),
        ui(name + " Marker", (-width / 2 - 36, 0), (24, 24), [{"type": "Panel", "color": GOLD, "cornerRadius": 12}],
           active=False)])


def net_duel():
    content = [
        text("Net Duel Title", "netduel_title", (0, 290), (900, 90), 66, GOLD),
        close_button("ButtonCloseNetDuel", CARD),
        text("Net Duel Host Caption", "netduel_host_caption", (-110, 170), (720, 60), 38, INK, "MiddleLeft"),
        field("fieldNetPort", "textNetPort", (-230, 90), 380),
        caption_button("ButtonNetHost", "screens/btn_green", "netduel_host", (280, 90), (340, 96), 44),
        text("Net Duel Join Caption", "netduel_join_caption", (-110, -20), (720, 60), 38, INK, "MiddleLeft"),
        field("fieldNetAddress", "textNetAddress", (-150, -100), 540),
        caption_button("ButtonNetJoin", "screens/btn_blue", "netduel_join", (330, -100), (240, 96), 44),
        plain("textNetStatus", "", (0, -200), (1000, 60), 32, GOLD),
        text("Net Duel Hint", "netduel_hint", (0, -280), (1000, 60), 28, MUTED),
    ]
    return ui("Net Duel", stretch=True, comps=[{"type": "UINetDuelPopup"}],
              children=[popup("popupNetDuel", "contentPopupNetDuel", CARD, content)])


if __name__ == "__main__":
    write("NetDuel.json", net_duel())
