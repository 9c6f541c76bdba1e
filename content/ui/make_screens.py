"""Writes the screen templates: Splash.json, LoadingAnim.json, Menu1.json and GamePlay.json.

Run from this folder: python3 make_screens.py. Object names are the ones the screens look up.
"""
import json
import os

INK, MUTED, GOLD, NAVY = "#F4F1EA", "#9AA7BA", "#F2B33D", "#141B2D"
BACKDROP = "#05080FB8"


def ui(name, pos=(0, 0), size=(100, 100), comps=(), children=(), anchor=(0.5, 0.5), active=True, stretch=False,
       pivot=None, scale=None):
    rect = {"type": "UiRect", "stretch": True} if stretch else {"type": "UiRect", "anchor": list(anchor),
                                                                "size": list(size)}
    if pivot:
        rect["pivot"] = list(pivot)
    o = {"name": name, "position": list(pos), "components": [rect] + list(comps), "children": list(children)}
    if not active:
        o["active"] = False
    if scale:
        o["scale"] = list(scale)
    return o


def image(sprite, color=None, **extra):
    c = {"type": "UiImage", "sprite": sprite}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def panel(color, radius=0, raycast=None):
    c = {"type": "Panel", "color": color}
    if radius:
        c["cornerRadius"] = radius
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def label(text="", size=40, color=INK, align=None):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color}
    if align:
        c["alignment"] = align
    return c


def text(name, key, pos, size, font, color=INK, align=None, anchor=(0.5, 0.5)):
    return ui(name, pos, size, [label("", font, color, align), {"type": "LocalizedText", "key": key}], anchor=anchor)


def plain(name, value, pos, size, font, color=INK, align=None, anchor=(0.5, 0.5), active=True):
    return ui(name, pos, size, [label(value, font, color, align)], anchor=anchor, active=active)


def button(name, sprite, pos, size, children=(), anchor=(0.5, 0.5), active=True):
    return ui(name, pos, size, [image(sprite), {"type": "Button"}], children, anchor=anchor, active=active)


def caption_button(name, sprite, key, pos, size, font=44, anchor=(0.5, 0.5), active=True, icon=None):
    kids = []
    if icon:
        kids.append(ui(name + " Icon", (-size[0] / 2 + size[1] * 0.55, 4), (size[1] * 0.62, size[1] * 0.62),
                       [image(icon, raycastTarget=False, preserveAspect=True)]))
        kids.append(text(name + " Caption", key, (size[1] * 0.28, 4), (size[0] - size[1] * 0.9, size[1]), font))
    else:
        kids.append(text(name + " Caption", key, (0, 4), (size[0] - 30, size[1]), font))
    return button(name, sprite, pos, size, kids, anchor=anchor, active=active)


def popup(name, content_name, size, children, backdrop=BACKDROP):
    """A dimmed full-screen backdrop that catches stray taps, with the animated card in its middle."""
    content = ui(content_name, (0, 0), size, [image("ui/panel")], children)
    return ui(name, stretch=True, comps=[panel(backdrop)], children=[content], active=False)


def close_button(name, size):
    return button(name, "ui/close", (size[0] / 2 - 30, size[1] / 2 - 30), (110, 110))


def canvas(name, order, comps, children):
    return {"name": name,
            "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                            "sortingOrder": order}] + comps,
            "children": children}


def pieces(name, sprite, count):
    return ui(name, (0, 0), (10, 10), [], [ui(f"{name} {i}", (0, 0), (64, 64),
                                               [image(sprite, raycastTarget=False), {"type": "EffectCoin"}])
                                            for i in range(count)])


def counter(name, icon_name, sprite, label_name, pos, plus=None):
    kids = [ui(icon_name, (-118, 0), (86, 86), [image(sprite, raycastTarget=False)]),
            ui(label_name, (14, 2), (170, 70),
               [label("0", 46, INK, "MiddleLeft"), {"type": "EffectUpScore", "timeEffect": 40, "addSizeFont": 12}])]
    if plus:
        kids.append(button(plus, "ui/plus", (122, 0), (70, 70)))
    return ui(name + " Plate", pos, (300, 92), [image("screens/plate")], kids, anchor=(1, 1))


# Splash -----------------------------------------------------------------------------------------

def splash():
    return canvas("Splash Canvas", 10, [{"type": "Splash", "skin": "Splash Fighter", "textVersion": "Version Text",
                                         "version": "1.0.0", "firstWait": 0.25, "laterWait": 0.1,
                                         "tutorialDelay": 0.2}], [
        ui("Backdrop", stretch=True, comps=[image("screens/bg_menu")]),
        ui("Glow", (0, 40), (760, 760), [image("screens/glow", raycastTarget=False)]),
        ui("Rays", (0, 40), (900, 900), [image("screens/rays", raycastTarget=False)]),
        ui("Splash Fighter", (0, -40), (300, 520), [{"type": "Figure", "skin": "Char/char_default",
                                                    "animation": "Idle_01"}], active=False),
        text("Title", "app_title", (0, 330), (1400, 200), 190, GOLD),
        plain("Tagline", "STEER THE BLADE. THE BODY FOLLOWS.", (0, 200), (1400, 60), 40, MUTED),
        ui("Loading Text", (0, -380), (600, 70), [label("", 44, INK), {"type": "TextLoading"}]),
        plain("Version Text", "", (-40, 40), (600, 50), 30, MUTED, "LowerRight", anchor=(1, 0)),
    ])


# Loading screens -----------------------------------------------------------------------------------

def halves(extra_left=(), extra_right=()):
    return [
        ui("Left Half", (0, 0), (10, 10), [], [ui("Left Art", (-480, 0), (1100, 1080),
                                                  [image("screens/half_left", raycastTarget=True)]),
                                               ui("skinCharacter_Left", (-520, -160), (320, 560),
                                                  [{"type": "Figure", "skin": "Char/char_default",
                                                    "animation": "Idle_01"}])] + list(extra_left)),
        ui("Right Half", (0, 0), (10, 10), [], [ui("Right Art", (480, 0), (1100, 1080),
                                                   [image("screens/half_right", raycastTarget=True)]),
                                                ui("skinCharacter_Right", (520, -160), (320, 560),
                                                   [{"type": "Figure", "skin": "Char/char_default",
                                                     "animation": "Idle_02"}], scale=(-1, 1))] + list(extra_right)),
    ]


def loading():
    normal = ui("Loading", stretch=True, children=halves() + [
        ui("VS Badge", (0, 40), (260, 260), [image("screens/vs", raycastTarget=False)],
           [text("VS Text", "vs", (0, 0), (200, 140), 110, INK)]),
        ui("Loading Plate", (0, -170), (420, 90), [image("screens/plate")],
           [ui("Loading Text", (0, 2), (400, 70), [label("", 46, GOLD), {"type": "TextLoading"}])]),
    ])
    online = ui("online_Loading", stretch=True, children=halves(
        [ui("avatarPlayer1", (-520, 300), (130, 130), [image("ui/avatar_frame", raycastTarget=False)],
            [ui("avatarPlayer1 Icon", (0, 0), (100, 100), [image("screens/icon_user", raycastTarget=False)]),
             ui("avatarPlayer1 Picture", (0, 0), (100, 100), [{"type": "RawImage", "raycastTarget": False}],
                active=False)]),
         ui("flagPlayer1", (-420, 260), (60, 40), [image("flags/us", raycastTarget=False)], active=False),
         plain("namePlayer1", "YOU", (-520, 190), (600, 70), 52, INK)],
        [ui("Opponent Card", (520, 250), (560, 230), [], [
            ui("Opponent Avatar", (0, 50), (130, 130), [image("ui/avatar_frame", raycastTarget=False)],
               [ui("Opponent Avatar Icon", (0, 0), (100, 100), [image("screens/icon_user", raycastTarget=False)]),
                ui("Opponent Avatar Picture", (0, 0), (100, 100), [{"type": "RawImage", "raycastTarget": False}],
                   active=False)]),
            ui("Opponent Flag", (100, 10), (60, 40), [image("flags/us", raycastTarget=False)], active=False),
            # The code beside its flag, clear of the fighter's preview below the card.
            plain("countryOpponent", "", (170, 10), (80, 40), 30, MUTED)], active=False),
         plain("nameOpponent", "", (520, 190), (600, 70), 52, INK)]) + [
        ui("Online Title Plate", (0, 440), (1000, 110), [image("screens/plate")],
           [text("Online Title", "online_title", (0, 2), (960, 90), 56, GOLD)]),
        ui("VS Badge", (0, 40), (260, 260), [image("screens/vs", raycastTarget=False)],
           [text("VS Text", "vs", (0, 0), (200, 140), 110, INK)]),
        ui("Loading Plate", (0, -170), (420, 90), [image("screens/plate")],
           [ui("Loading Text", (0, 2), (400, 70), [label("", 46, GOLD), {"type": "TextLoading"}])]),
        caption_button("ButtonBackMenu", "screens/btn_grey", "back", (150, 80), (240, 90), 38, anchor=(0, 0)),
    ])
    notice = ui("popupRewardWatchAds", (0, 360), (900, 110), [image("screens/plate")],
                [plain("Notice Text", "", (0, 0), (860, 90), 40, INK)], active=False)
    return canvas("Loading Canvas", 800, [], [normal, online, notice])


# Menu ------------------------------------------------------------------------------------------

def mode_card(name, sprite, icon, key, sub_key, pos, soon=False):
    kids = [ui(name + " Icon", (0, 70), (210, 210), [image(icon, raycastTarget=False, preserveAspect=True)]),
            text(name + " Caption", key, (0, -100), (320, 80), 52),
            text(name + " Sub", sub_key, (0, -160), (320, 50), 28, "#FFFFFFC0") if sub_key else None]
    if soon:
        kids.append(ui(name + " Soon", (95, 200), (150, 54), [panel("#0B1020D0", 27)],
                       [text(name + " Soon Text", "soon", (0, 0), (140, 50), 30, GOLD)]))
    return button(name, sprite, pos, (340, 470), [k for k in kids if k])


def round_button(name, icon, key, pos):
    return button(name, "ui/button_round", pos, (140, 140), [
        ui(name + " Icon", (0, 0), (86, 86), [image(icon, raycastTarget=False, preserveAspect=True)]),
        text(name + " Caption", key, (0, -100), (220, 44), 28, INK)])


def menu():
    top = [
        text("Title", "app_title", (350, -70), (600, 110), 96, GOLD, "MiddleLeft", anchor=(0, 1)),
        counter("Coin", "posEndCoin", "ui/coin", "textCoin", (-620, -70), plus="ButtonOpenFreeCoin"),
        counter("Gem", "posEndGem", "ui/gem", "textGem", (-290, -70)),
        button("ButtonSetting", "ui/settings", (-100, -70), (100, 100), anchor=(1, 1)),
        button("btnFreeCoinNoAds", "screens/plate", (-960, -70), (300, 92), [
            ui("Free Coin Icon", (-110, 0), (76, 76), [image("screens/icon_coins", raycastTarget=False)]),
            plain("txtTimeCoolDown", "", (30, 2), (220, 70), 34, GOLD)], anchor=(1, 1)),
    ]
    cards = [
        dict(mode_card("ButtonQuickPlay", "screens/card_orange", "screens/icon_swords", "menu_quick_play",
                       "menu_quick_play_sub", (-400, 40)), ),
        mode_card("Button2Player", "screens/card_blue", "screens/icon_duo", "menu_2player", "menu_2player_sub",
                  (-30, 40)),
        mode_card("ButtonStory", "screens/card_violet", "screens/icon_book", "menu_story", None, (340, 40)),
        mode_card("ButtonSurvival", "screens/card_teal", "screens/icon_skull", "menu_survival", None, (710, 40)),
    ]
    cards.append(caption_button("ButtonCustomDuel", "screens/btn_blue", "menu_custom_duel", (-215, -262), (440, 80), 38))
    # Both players side by side against the waves.
    cards.append(caption_button("ButtonSurvival2P", "screens/btn_green", "menu_survival_2p", (710, -262), (380, 80), 34,
                                icon="screens/icon_duo"))
    # Network duel: opens its own popup (make_netduel.py).
    cards.append(caption_button("ButtonNetDuel", "screens/btn_blue", "menu_net_duel", (262, -262), (440, 80), 38))
    cards[0]["components"].append({"type": "Shining", "width": 0.22, "shiningTime": 0.9})
    # The fighter preview beside the cards is the collection screen's (make_collection_screen.py).
    preview = []
    row = [round_button(n, i, k, (-630 + 210 * j, -400)) for j, (n, i, k) in enumerate([
        ("ButtonCollection", "screens/icon_shirt", "menu_collection"),
        ("ButtonSlotMachine", "screens/icon_slot", "menu_slot"),
        ("ButtonFreeChest", "ui/chest", "menu_chest"),
        ("button7Day", "screens/icon_calendar", "menu_7day"),
        ("ButtonRanking", "screens/icon_trophy", "menu_ranking"),
        ("ButtonRate", "ui/star", "menu_rate"),
        ("btnLoginFacebook", "screens/icon_user", "menu_login")])]

    setting = popup("popupSetting", "contentPopupSetting", (980, 700), [
        text("Setting Title", "settings_title", (0, 270), (800, 90), 66, GOLD),
        close_button("ButtonCloseSetting", (980, 700)),
        text("Music Caption", "settings_music", (-200, 140), (400, 70), 46, INK, "MiddleLeft"),
        button("buttonMusic", "ui/sound_on", (240, 140), (130, 130)),
        text("Control Caption", "settings_control", (0, 30), (800, 60), 40, MUTED),
        button("Button1Hand", "screens/card_grey", (-190, -170), (300, 300), [
            ui("Button1Hand Icon", (0, 40), (150, 150), [image("screens/icon_hand1", raycastTarget=False)]),
            text("Button1Hand Caption", "settings_1hand", (0, -90), (280, 60), 38),
            ui("button1HandSelected", (110, 110), (80, 80), [image("ui/check", raycastTarget=False)])]),
        button("Button2Hand", "screens/card_grey", (190, -170), (300, 300), [
            ui("Button2Hand Icon", (0, 40), (150, 150), [image("screens/icon_hand2", raycastTarget=False)]),
            text("Button2Hand Caption", "settings_2hand", (0, -90), (280, 60), 38),
            ui("button2HandSelected", (110, 110), (80, 80), [image("ui/check", raycastTarget=False)])]),
    ])
    steps = [button(f"Free Coin Step {i}", "screens/card_orange", (-345 + 230 * i, -40), (210, 290), [
        ui(f"Free Coin Step {i} Icon", (0, 50), (110, 110), [image("ui/coin", raycastTarget=False)]),
        plain(f"Free Coin Step {i} Amount", str(v), (0, -40), (200, 60), 46),
        ui(f"Free Coin Step {i} Video", (0, -105), (80, 60), [image("screens/icon_video", raycastTarget=False)])])
        for i, v in enumerate([200, 300, 500, 800])]
    free_coin = popup("popupFreeCoin", "contentPopupFreeCoin", (1080, 620), [
        text("Free Coin Title", "free_coin_title", (0, 230), (800, 90), 66, GOLD),
        text("Free Coin Text", "free_coin_text", (0, 160), (900, 50), 32, MUTED),
        close_button("ButtonCloseFreeCoin", (1080, 620))] + steps)
    gift = ui("panelFirstGift", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("contentFirstGift", (0, 0), (900, 760), [image("ui/panel")], [
            ui("Gift Rays", (0, 40), (700, 700), [image("screens/rays", raycastTarget=False)]),
            ui("Gift Glow", (0, 40), (520, 520), [image("screens/glow", raycastTarget=False)]),
            ui("Gift Ribbon", (0, 300), (760, 178), [image("screens/ribbon_gold", raycastTarget=False)],
               [text("Gift Title", "gift_title", (0, 20), (620, 90), 58, NAVY)]),
            ui("iconRewardLoginPopup", (0, 10), (260, 400), [{"type": "Figure", "skin": "Char/char_spiderman",
                                                             "animation": "Win"}]),
            text("Gift Text", "gift_text", (0, -230), (820, 60), 34, INK),
            caption_button("ButtonCollectGift", "screens/btn_green", "collect", (0, -320), (360, 100), 48)])])
    no_net = popup("popupNoInternet", "contentPopupInternet", (880, 520), [
        text("No Internet Title", "no_internet_title", (0, 170), (800, 90), 62, GOLD),
        text("No Internet Text", "no_internet_text", (0, 20), (800, 150), 36, INK),
        caption_button("ButtonCloseNoInternet", "screens/btn_gold", "ok", (0, -170), (300, 100), 48)])
    starts = [ui(f"Coin Start {i}", (0, 0), (10, 10)) for i in range(11)]
    starts[3] = ui("Coin Start 3", (-960, -70), (10, 10), anchor=(1, 1))
    starts[10] = ui("Coin Start 10", (0, 0), (10, 10))
    gem_starts = [ui(f"Gem Start {i}", (0, 0), (10, 10)) for i in range(9)]
    safe = ui("Safe Area", stretch=True, comps=[{"type": "SafeArea"}],
              children=top + cards + preview + row + starts + gem_starts)
    return canvas("Menu Canvas", 10, [{
        "type": "UIMenuManager", "nextTime": 28800, "freeCoinAmount": 1000,
        "listValueFreeCoin": [200, 300, 500, 800],
        "listBtnFreeCoin": [f"popupFreeCoin/contentPopupFreeCoin/Free Coin Step {i}" for i in range(4)],
        "posStartEffectCoin": [f"Safe Area/Coin Start {i}" for i in range(11)],
        "posStartEffectGem": [f"Safe Area/Gem Start {i}" for i in range(9)],
        "musicOn": "ui/sound_off", "musicOff": "ui/sound_on"}], [
        ui("Backdrop", stretch=True, comps=[image("screens/bg_menu")]),
        safe, setting, free_coin, gift, no_net,
        pieces("listEffectCoin", "ui/coin", 8), pieces("listEffectGem", "ui/gem", 6),
        # Tagged "transition": darkens the menu while a chosen match is being switched to.
        dict(ui("Scene Fade", stretch=True, comps=[panel("#00000000", raycast=False),
                                                 {"type": "TransisionScene", "SpeedTrans": 0.03}], active=False),
             tag="transition")])


# In-match screen ----------------------------------------------------------------------------------------

def side_plate(side):
    s = -1 if side == "left" else 1
    p = "Player" if side == "left" else "Enermy"
    n = "textNamePlayer1" if side == "left" else "textNamePlayer2"
    bo = "imgBoPlayer" if side == "left" else "imgBoEnemy"
    return ui(f"Top Plate {side}", (s * 560, -150), (440, 84), [image("screens/plate")], [
        ui("sprite" + p, (s * -175, 0), (76, 76), [image("ui/avatar_frame", raycastTarget=False,
                                                         preserveAspect=True)]),
        plain(n, "", (s * -10, 2), (250, 64), 38, INK, "MiddleLeft" if side == "left" else "MiddleRight"),
        ui(f"{bo} Slot", (s * 180, 0), (56, 56), [image("screens/marker_off", raycastTarget=False)],
           [ui(bo, (0, 0), (56, 56), [image("screens/marker_on", raycastTarget=False)], active=False)]),
    ], anchor=(0.5, 1))


EMOTIONS = 6


def emotion_parts(player, anchor_x):
    """A player's button, its choice popup and the bubbles shown over the fighter."""
    n = player + 1
    btn = button(f"btnEmotion{n}", "ui/button_round", (anchor_x * 660, -290), (96, 96),
                 [ui(f"btnEmotion{n} Icon", (0, 0), (70, 70), [image("screens/icon_smile", raycastTarget=False)])],
                 anchor=(0.5, 1))
    choices = [button(f"Emotion{n} {i}", "screens/disc", ((i % 3 - 1) * 120, 60 - (i // 3) * 120), (104, 104),
                      [ui(f"Emotion{n} {i} Face", (0, 0), (90, 90), [image(f"screens/emo_{i}", raycastTarget=False)])])
               for i in range(EMOTIONS)]
    popup = ui(f"popupEmotion{n}", (anchor_x * 560, 130), (400, 280), [image("ui/panel")],
               [ui("Choices", (0, 0), (10, 10), [], choices)], active=False)
    bubbles = ui(f"listEmotion_Player{n}", (0, 0), (10, 10), [], [
        ui(f"Bubble{n} {i}", (0, 0), (150, 150), [image("screens/bubble", raycastTarget=False)],
           [ui(f"Bubble{n} {i} Face", (10, 20), (100, 100), [image(f"screens/emo_{i}", raycastTarget=False)])],
           active=False) for i in range(EMOTIONS)])
    return btn, popup, bubbles


def rate_popup():
    """The rating popup's wide layout; make_rate_popup.py writes it as a template of its own."""
    stars = [button(f"Star{i}", "ui/star_empty", (-300 + 150 * (i - 1), -20), (130, 130),
                    [ui(f"Star{i} On", (0, 0), (130, 130), [image("ui/star", raycastTarget=False)], active=False)])
             for i in range(1, 6)]
    return [close_button("ButtonCloseRate", (940, 600)),
            ui("Rate", (0, 0), (900, 560), [], [
                text("Rate Title", "rate_title", (0, 200), (820, 90), 58, GOLD),
                text("Rate Text", "rate_text", (0, 110), (820, 60), 36, INK)] + stars),
            ui("Rate_success", (0, 0), (900, 560), [],
               [text("Rate Thanks", "rate_thanks", (0, 0), (820, 120), 80, GOLD)], active=False)]


def gameplay():
    top = ui("uiTopStoryMode", stretch=True, children=[side_plate("left"), side_plate("right")])
    pause_btn = button("ButtonPause", "ui/pause", (0, -190), (96, 96), anchor=(0.5, 1))
    countdown = ui("Countdown", (0, 150), (700, 240), [label("3", 170, GOLD)], active=False)
    win = ui("textWinEndGame", (0, 200), (900, 210), [image("screens/ribbon_gold", raycastTarget=False)],
             [text("Win Banner Text", "round_won", (0, 24), (760, 120), 80, NAVY)], active=False)
    lose = ui("textLoseEndGame", (0, 200), (900, 210), [image("screens/ribbon_red", raycastTarget=False)],
              [text("Lose Banner Text", "round_lost", (0, 24), (760, 120), 80, INK)], active=False)
    select = ui("selectControl", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("Select Control Card", (0, 0), (1100, 640), [image("ui/panel")], [
            text("Select Control Title", "select_control_title", (0, 240), (1000, 90), 62, GOLD),
            button("ButtonOneHand", "screens/card_grey", (-250, -40), (420, 400), [
                ui("ButtonOneHand Icon", (0, 70), (200, 200), [image("screens/icon_hand1", raycastTarget=False)]),
                text("ButtonOneHand Caption", "settings_1hand", (0, -80), (400, 60), 46),
                text("ButtonOneHand Text", "select_control_1hand", (0, -140), (390, 80), 26, "#FFFFFFC0")]),
            button("ButtonTwoHand", "screens/card_grey", (250, -40), (420, 400), [
                ui("ButtonTwoHand Icon", (0, 70), (200, 200), [image("screens/icon_hand2", raycastTarget=False)]),
                text("ButtonTwoHand Caption", "settings_2hand", (0, -80), (400, 60), 46),
                text("ButtonTwoHand Text", "select_control_2hand", (0, -140), (390, 80), 26, "#FFFFFFC0")])])])
    pause = popup("poupPause", "contentPopupPause", (760, 640), [
        text("Pause Title", "pause_title", (0, 230), (700, 100), 76, GOLD),
        button("buttonMusicOn", "ui/sound_on", (-90, 90), (120, 120)),
        button("buttonMusicOff", "ui/sound_off", (90, 90), (120, 120)),
        caption_button("ButtonResume", "screens/btn_green", "resume", (0, -50), (440, 110), 50, icon="ui/play"),
        caption_button("ButtonHomePause", "screens/btn_grey", "home", (0, -190), (440, 110), 50, icon="ui/home")])
    revival = ui("popupRevival", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("Revival Card", (0, 0), (860, 700), [image("ui/panel")], [
            text("Revival Title", "revival_title", (0, 270), (800, 90), 64, GOLD),
            ui("Revival Ring", (0, 60), (280, 280), [image("screens/disc", color="#0B1020")], [
                ui("imgBGRevival", (0, 0), (280, 280), [image("screens/disc", color=GOLD, fillMethod="radial360",
                                                              fillOrigin=2, raycastTarget=False)]),
                ui("Revival Hole", (0, 0), (224, 224), [image("screens/disc", color="#1E2A44",
                                                              raycastTarget=False)]),
                plain("textCountDownRevival", "5", (0, 0), (200, 160), 120, INK)]),
            text("textNoticeRevivalStory", "revival_story", (0, -130), (800, 60), 34),
            text("textNoticeRevivalSurvival", "revival_survival", (0, -130), (800, 60), 34),
            caption_button("buttonWatchAdsSurvival", "screens/btn_green", "revival_watch", (0, -230), (440, 110), 50,
                           icon="screens/icon_video"),
            ui("textNoThankRevival", (0, -320), (300, 60), [dict(label("", 34, MUTED), raycastTarget=True),
                                                          {"type": "LocalizedText",
                                                                               "key": "revival_no_thanks"},
                                                          {"type": "Button", "transition": "none"}])])])
    end_buttons = [
        caption_button("buttonX2Coin", "screens/btn_green", "end_x2", (0, -120), (520, 120), 44,
                       icon="screens/icon_video"),
        caption_button("buttonReplayStoryQuickplaywinSurvival", "screens/btn_gold", "end_replay", (-290, -250),
                       (480, 110), 48, icon="ui/play", active=False),
        caption_button("buttonContinueStory", "screens/btn_gold", "end_continue", (-290, -250), (480, 110), 48,
                       icon="ui/play", active=False),
        caption_button("buttonReplayQuickplayLose", "screens/btn_gold", "end_replay", (-290, -250), (480, 110), 48,
                       icon="ui/play", active=False),
        caption_button("buttonReplayQuickplayLose2", "screens/btn_gold", "end_replay", (-290, -250), (480, 110), 48,
                       icon="ui/play", active=False),
        caption_button("buttonTryCharacter", "screens/btn_blue", "end_try", (0, -370), (560, 100), 38,
                       icon="screens/icon_video", active=False),
        caption_button("buttonHomeEndGame", "screens/btn_grey", "end_home", (290, -250), (480, 110), 48,
                       icon="ui/home", active=False),
    ]
    # The x2 button's label is the amount; its caption the word.
    end_buttons[0]["children"].append(plain("textX2CoinInButton", "0", (150, 4), (160, 80), 44, GOLD))
    end_buttons[0]["children"][1]["position"] = [-20, 4]
    end = ui("uiEndGame", stretch=True, comps=[panel(BACKDROP)], active=False, children=[
        ui("End Card", (0, 40), (1200, 880), [], [
            ui("imgBGWin", (0, 0), (1200, 880), [image("ui/panel")], [
                ui("End Win Rays", (0, 180), (900, 900), [image("screens/rays", raycastTarget=False)]),
                ui("Win Ribbon", (0, 390), (900, 210), [image("screens/ribbon_gold", raycastTarget=False)])]),
            ui("imgBGLose", (0, 0), (1200, 880), [image("ui/panel", color="#C4C4D4")], [
                ui("Lose Ribbon", (0, 390), (900, 210), [image("screens/ribbon_red", raycastTarget=False)])]),
            plain("textResult", "", (0, 414), (760, 120), 84, INK),
            ui("imgBoPlayer2", (-300, 190), (110, 110), [image("screens/marker_on", raycastTarget=False)]),
            ui("imgBoEnemy2", (300, 190), (110, 110), [image("screens/marker_on", raycastTarget=False)]),
            plain("textScore", "0 - 0", (0, 190), (400, 130), 110, INK),
            text("End Coins Caption", "end_coins", (0, 80), (400, 50), 34, MUTED),
            ui("Coin Row", (0, 0), (500, 110), [image("screens/plate")], [
                ui("posEndCoin", (-150, 0), (90, 90), [image("ui/coin", raycastTarget=False)]),
                ui("textCoinReward", (40, 2), (260, 90), [label("0", 70, GOLD, "MiddleLeft"),
                                                           {"type": "EffectUpScore", "timeEffect": 50,
                                                            "addSizeFont": 16}])]),
            ui("posStartEffectCoin", (0, -120), (10, 10)),
        ] + end_buttons)])
    emo1, emo_popup1, bubbles1 = emotion_parts(0, -1)
    emo2, emo_popup2, bubbles2 = emotion_parts(1, 1)
    gift = popup("popRateGift", "contentPopRateGift", (900, 700), [
        ui("Rate Gift Rays", (0, 40), (700, 700), [image("screens/rays", raycastTarget=False)]),
        ui("Rate Gift Ribbon", (0, 270), (760, 178), [image("screens/ribbon_gold", raycastTarget=False)],
           [text("Rate Gift Title", "rate_gift_title", (0, 20), (640, 90), 54, NAVY)]),
        ui("Rate Gift Weapon", (0, 30), (300, 300), [image("ui/panel", raycastTarget=False)],
           [ui("Gift Weapon Icon", (0, 0), (240, 240), [image("ui/panel", raycastTarget=False,
                                                               preserveAspect=True)])]),
        text("Rate Gift Text", "rate_gift_text", (0, -180), (820, 60), 34, INK),
        caption_button("ButtonCloseRateGift", "screens/btn_green", "collect", (0, -270), (360, 100), 48)])
    vip_offers = [button(f"VipWeapon{i}", "screens/card_violet", (-200 + 400 * i, -20), (320, 360), [
        ui(f"VipWeapon{i} Icon", (0, 40), (240, 240), [image("ui/panel", raycastTarget=False, preserveAspect=True)]),
        text(f"VipWeapon{i} Caption", "vip_take", (0, -130), (300, 60), 40)]) for i in range(2)]
    vip = popup("popupFreeVipWeapon", "contentPopupFreeVipWeapon", (1000, 700), [
        ui("Vip Ribbon", (0, 280), (760, 178), [image("screens/ribbon_gold", raycastTarget=False)],
           [text("Vip Title", "vip_title", (0, 20), (640, 90), 54, NAVY)]),
        text("Vip Text", "vip_text", (0, 180), (900, 60), 34, INK),
        caption_button("CloseFreeVipWeapon", "screens/btn_grey", "vip_no", (0, -280), (360, 90), 40)] + vip_offers)
    return canvas("GamePlay Canvas", 20, [{"type": "UIGamePlayManager", "timeCountDownRevival": 5,
                                           "fightSeconds": 0.8}], [
        bubbles1, bubbles2,
        ui("Safe Area", stretch=True, comps=[{"type": "SafeArea"}], children=[top, pause_btn, emo1, emo2]),
        emo_popup1, emo_popup2,
        countdown, win, lose, select, pause, revival, end, gift, vip, pieces("listEffectCoin", "ui/coin", 10)])


def write(name, data):
    with open(os.path.join(os.path.dirname(__file__), name), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("Splash.json", splash())
    write("LoadingAnim.json", loading())
    write("Menu1.json", menu())
    write("GamePlay.json", gameplay())
