"""Writes the menu's ranking popup, profile panel and cross-promotion button (Ranking.json), its row templates
(RankingItem.json, HighScoreItem.json).

Run from this folder: python3 make_ranking.py. Object names are the ones the ranking screens look up.
"""
from make_screens import (GOLD, INK, MUTED, button, caption_button, close_button, image, label, panel, plain, popup,
                          text, ui, write)

ROW = "#1E2A44"
OWN = "#2B3F6B"
CARD = (1640, 960)


def avatar(name, pos, size):
    """The template's user icon, covered by the downloaded picture once it arrives."""
    return ui(name + " Frame", pos, (size + 16, size + 16), [image("ui/avatar_frame", raycastTarget=False)], [
        ui(name + " Icon", (0, 0), (size, size), [image("screens/icon_user", raycastTarget=False)]),
        ui(name, (0, 0), (size, size), [{"type": "RawImage", "raycastTarget": False}], active=False)])


def small(name, sprite, pos, size):
    return ui(name, pos, size, [image(sprite, raycastTarget=False, preserveAspect=True)], active=False)


def ranking_row(colour):
    """One UIRankingItem: 1100 wide, 76 high, centred on its container's origin."""
    medals = ui("indexRanking", (-500, 0), (64, 64), [], [
        small(f"medal {i}", f"ranking/medal_{i + 1}", (0, 0), (64, 64)) for i in range(3)])
    return ui("Ranking Row", (0, 0), (1100, 76), [panel(colour, 16), {"type": "UIRankingItem"}], [
        medals,
        plain("textRank", "", (-500, 0), (90, 60), 40, GOLD),
        avatar("imgAvatar", (-405, 0), 56),
        small("imgFlag", "flags/us", (-325, 0), (54, 36)),
        plain("textName", "", (-120, 0), (330, 60), 36, INK, "MiddleLeft"),
        small("imgCharacter", "screens/icon_user", (110, 0), (64, 64)),
        small("imgWeapon", "screens/icon_user", (200, 0), (90, 64)),
        plain("textTotal", "", (340, 0), (160, 60), 38, INK),
        plain("textWinrate", "", (470, 0), (140, 60), 38, GOLD),
    ])


def high_score_row():
    return ui("High Score Row", (0, 0), (380, 70), [panel(ROW, 14), {"type": "HighScoreItem"}], [
        avatar("imgAvatar", (-150, 0), 48),
        small("imgFlag", "flags/us", (-85, 0), (42, 28)),
        plain("textName", "", (20, 0), (160, 50), 28, INK, "MiddleLeft"),
        plain("textScore", "", (140, 0), (90, 50), 30, GOLD, "MiddleRight"),
    ])


def tab_panel(name, content, user, first, second):
    headers = [text(name + " Head Rank", "ranking_rank", (-500, 0), (120, 44), 26, MUTED),
               text(name + " Head Player", "ranking_player", (-200, 0), (300, 44), 26, MUTED),
               text(name + " Head Favourite", "ranking_favourite", (155, 0), (220, 44), 26, MUTED),
               text(name + " Head First", first, (340, 0), (170, 44), 26, MUTED),
               text(name + " Head Second", second, (470, 0), (150, 44), 26, MUTED)]
    own = ranking_row(OWN)
    own["name"] = user
    own["position"] = [0, -345]
    return ui(name, (-200, -20), (1100, 760), [], [
        ui(name + " Header", (0, 300), (1100, 44), [], headers),
        ui(content, (0, 240), (1100, 10), []),
        ui(name + " Own Line", (0, -298), (1100, 4), [panel("#F2B33D80", 2)]),
        own])


def ranking():
    tabs = [
        button("ButtonOnlineTab", "screens/btn_grey", (-480, 380), (360, 90), [
            ui("tabOnlineActive", (0, 0), (360, 90), [image("screens/btn_gold", raycastTarget=False)]),
            text("Online Tab Caption", "ranking_online", (0, 4), (330, 80), 40)]),
        button("ButtonSurvivalTab", "screens/btn_grey", (-100, 380), (360, 90), [
            ui("tabSurvivalActive", (0, 0), (360, 90), [image("screens/btn_gold", raycastTarget=False)],
               active=False),
            text("Survival Tab Caption", "ranking_survival", (0, 4), (330, 80), 40)]),
    ]
    board = ui("High Score Board", (600, 20), (420, 690), [panel("#0B1020A0", 24), {"type": "HighScoreBoard"}], [
        text("High Score Title", "ranking_highscores", (0, 300), (400, 60), 36, GOLD),
        ui("contentHighScore", (0, 230), (380, 10), []),
        dict(text("High Score Empty", "ranking_empty", (0, 150), (380, 60), 28, MUTED), active=False),
        caption_button("btLogin", "screens/btn_blue", "ranking_login", (0, -285), (380, 90), 34,
                       icon="screens/icon_user"),
    ])
    pager = [button("ButtonRankPrev", "ui/button_round", (470, -385), (90, 90), [
                 plain("Prev Arrow", "<", (0, 4), (80, 80), 54, INK)]),
             plain("textRankPage", "1 / 1", (600, -385), (140, 60), 34, MUTED),
             button("ButtonRankNext", "ui/button_round", (730, -385), (90, 90), [
                 plain("Next Arrow", ">", (0, 4), (80, 80), 54, INK)])]
    content = popup("popupRanking", "contentPopupRanking", CARD, tabs + [
        text("Ranking Title", "menu_ranking", (350, 390), (500, 90), 66, GOLD),
        tab_panel("panelGlobal", "contentOnline", "userOnline", "ranking_battles", "ranking_winrate"),
        tab_panel("panelSurvival", "contentSurvival", "userSurvival", "ranking_best_round", "ranking_runs"),
        text("Ranking Empty", "ranking_empty", (-200, 40), (900, 80), 40, MUTED),
        board] + pager + [close_button("ButtonCloseRanking", CARD)])
    for child in content["children"][0]["children"]:
        if child["name"] == "panelSurvival":
            child["active"] = False
    profile = ui("Profile Panel", (330, -190), (520, 110), [panel("#0B1020B0", 55)], [
        avatar("imgProfileAvatar", (-205, 0), 80),
        plain("textProfileName", "", (40, 12), (360, 56), 38, INK, "MiddleLeft"),
        small("imgProfileFlag", "flags/us", (-95, -28), (48, 32)),
    ], anchor=(0, 1), active=False)
    # Cross-promotion: shown only while the remote switch more_game is on.
    more_game = ui("btnMoreGame", (-110, 230), (150, 150), [image("ui/button_round"), {"type": "Button"},
                                                             {"type": "MoreGame"}], anchor=(1, 0))
    return ui("Ranking", stretch=True, comps=[{"type": "UIRankingManager"}, {"type": "MenuProfile"}],
              children=[profile, more_game, content])


if __name__ == "__main__":
    write("Ranking.json", ranking())
    write("RankingItem.json", ranking_row("#1E2A44"))
    write("HighScoreItem.json", high_score_row())
