"""Writes screens.json: the vector sprites of the splash, loading, menu and in-match screens.

Run from this folder: python3 make_screens.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

NAVY, INK, GOLD, ORANGE, RED, BLUE, VIOLET, TEAL, GREY = (
    "#141B2D", "#F4F1EA", "#F2B33D", "#F07A2A", "#E5484D", "#2F8CFF", "#8A5CF6", "#1FB5A8", "#5A6478")


def shade(hex_color, factor, alpha=""):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda c: max(0, min(255, int(c * factor)))
    return "#%02X%02X%02X%s" % (f(r), f(g), f(b), alpha)


def star_points(cx, cy, outer, inner, n=5, turn=90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(cx, cy, r, width, color, n=40):
    return line([(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)],
                width, color, closed=True)


def card(color):
    return {"size": [3, 4], "shapes": [
        rect(0, 0, 3, 4, shade(color, 0.55), 0.35),
        rect(0.06, 0.14, 2.88, 3.8, color, 0.3),
        rect(0.06, 2.7, 2.88, 1.24, shade(color, 1.18), 0.3),
        rect(0.06, 2.7, 2.88, 0.4, shade(color, 1.18)),
        rect(0.25, 3.55, 2.5, 0.18, "#FFFFFF30", 0.09),
        poly([(0.06, 0.6), (2.94, 1.6), (2.94, 0.5), (0.06, 0.5)], shade(color, 0.85, "80")),
    ]}


def wide_button(color):
    return {"size": [4, 1], "shapes": [
        rect(0, 0, 4, 1, shade(color, 0.55), 0.3),
        rect(0.05, 0.1, 3.9, 0.85, color, 0.27),
        rect(0.2, 0.58, 3.6, 0.26, "#FFFFFF2C", 0.13),
    ]}


def swords():
    s = []
    for sign in (1, -1):
        cx = 0.5
        blade = [(cx - sign * 0.36, 0.86), (cx - sign * 0.3, 0.9), (cx + sign * 0.26, 0.28), (cx + sign * 0.2, 0.22)]
        s.append(poly(blade, "#E8EEF7"))
        s.append(line([(cx + sign * 0.12, 0.16), (cx + sign * 0.34, 0.38)], 0.07, GOLD))
        s.append(line([(cx + sign * 0.26, 0.24), (cx + sign * 0.38, 0.12)], 0.08, "#7A4A1E"))
    return {"size": [1, 1], "shapes": s}


def duo():
    s = []
    for x, c in ((0.3, INK), (0.7, NAVY)):
        s += [circle(x, 0.72, 0.13, c), line([(x, 0.58), (x, 0.3)], 0.08, c),
              line([(x - 0.14, 0.48), (x + 0.14, 0.48)], 0.07, c),
              line([(x, 0.3), (x - 0.1, 0.08)], 0.07, c), line([(x, 0.3), (x + 0.1, 0.08)], 0.07, c)]
    return {"size": [1, 1], "shapes": s}


def globe():
    return {"size": [1, 1], "shapes": [
        circle(0.5, 0.5, 0.42, "#2F8CFF"), ring(0.5, 0.5, 0.42, 0.05, INK),
        line([(0.08, 0.5), (0.92, 0.5)], 0.04, INK), line([(0.5, 0.08), (0.5, 0.92)], 0.04, INK),
        line([(0.5 + 0.2 * math.cos(a / 20 * math.pi * 2), 0.5 + 0.42 * math.sin(a / 20 * math.pi * 2)) for a in range(21)],
             0.04, INK),
        poly([(0.3, 0.62), (0.45, 0.75), (0.42, 0.55), (0.28, 0.5)], "#3CC66B"),
        poly([(0.58, 0.3), (0.72, 0.42), (0.7, 0.25)], "#3CC66B")]}


def book():
    return {"size": [1, 1], "shapes": [
        poly([(0.08, 0.2), (0.5, 0.12), (0.5, 0.82), (0.08, 0.88)], "#F4F1EA"),
        poly([(0.92, 0.2), (0.5, 0.12), (0.5, 0.82), (0.92, 0.88)], "#DCD6C8"),
        line([(0.5, 0.12), (0.5, 0.82)], 0.04, "#7A4A1E"),
        line([(0.16, 0.66), (0.42, 0.62)], 0.03, GREY), line([(0.16, 0.52), (0.42, 0.48)], 0.03, GREY),
        line([(0.58, 0.62), (0.84, 0.66)], 0.03, GREY), line([(0.58, 0.48), (0.84, 0.52)], 0.03, GREY)]}


def waves():
    s = [circle(0.5, 0.58, 0.3, INK), rect(0.32, 0.2, 0.36, 0.24, INK, 0.06),
         circle(0.39, 0.6, 0.08, NAVY), circle(0.61, 0.6, 0.08, NAVY), poly([(0.5, 0.5), (0.46, 0.42), (0.54, 0.42)], NAVY)]
    for x in (0.4, 0.5, 0.6):
        s.append(line([(x, 0.22), (x, 0.32)], 0.03, NAVY))
    return {"size": [1, 1], "shapes": s}


def trophy():
    return {"size": [1, 1], "shapes": [
        poly([(0.22, 0.9), (0.78, 0.9), (0.7, 0.5), (0.5, 0.4), (0.3, 0.5)], GOLD),
        ring(0.2, 0.72, 0.1, 0.05, GOLD, 20), ring(0.8, 0.72, 0.1, 0.05, GOLD, 20),
        rect(0.45, 0.2, 0.1, 0.22, shade(GOLD, 0.8)), rect(0.3, 0.1, 0.4, 0.12, shade(GOLD, 0.7), 0.03),
        poly(star_points(0.5, 0.7, 0.12, 0.05), "#FFF3C4")]}


def calendar():
    s = [rect(0.1, 0.1, 0.8, 0.75, INK, 0.08), rect(0.1, 0.66, 0.8, 0.19, RED, 0.08), rect(0.1, 0.66, 0.8, 0.09, RED)]
    for i in range(3):
        for j in range(2):
            s.append(rect(0.2 + i * 0.22, 0.2 + j * 0.2, 0.14, 0.13, GREY, 0.02))
    s += [rect(0.26, 0.8, 0.06, 0.14, GREY, 0.03), rect(0.68, 0.8, 0.06, 0.14, GREY, 0.03)]
    return {"size": [1, 1], "shapes": s}


def slot():
    s = [rect(0.08, 0.12, 0.72, 0.76, VIOLET, 0.08), rect(0.14, 0.3, 0.6, 0.4, INK, 0.05)]
    for i, c in enumerate((RED, GOLD, "#3CC66B")):
        s.append(circle(0.24 + i * 0.2, 0.5, 0.07, c))
    s += [line([(0.86, 0.4), (0.86, 0.78)], 0.05, GREY), circle(0.86, 0.82, 0.07, RED)]
    return {"size": [1, 1], "shapes": s}


def shirt():
    return {"size": [1, 1], "shapes": [
        poly([(0.3, 0.88), (0.1, 0.72), (0.2, 0.52), (0.3, 0.6), (0.3, 0.12), (0.7, 0.12), (0.7, 0.6), (0.8, 0.52),
              (0.9, 0.72), (0.7, 0.88), (0.6, 0.8), (0.4, 0.8)], TEAL),
        line([(0.4, 0.8), (0.5, 0.7), (0.6, 0.8)], 0.04, INK)]}


def user():
    return {"size": [1, 1], "shapes": [circle(0.5, 0.66, 0.2, INK), poly([(0.12, 0.1), (0.2, 0.36), (0.5, 0.44),
                                                                         (0.8, 0.36), (0.88, 0.1)], INK)]}


def hand(n):
    s = [circle(0.5, 0.5, 0.46, "#1E2A44"), ring(0.5, 0.5, 0.46, 0.04, GOLD)]
    s += [circle(0.32 if n == 2 else 0.5, 0.5, 0.17, "#FFFFFF50"), circle(0.32 if n == 2 else 0.5, 0.5, 0.08, INK)]
    if n == 2:
        s += [circle(0.7, 0.62, 0.09, RED), circle(0.7, 0.36, 0.09, BLUE)]
    return {"size": [1, 1], "shapes": s}


def ribbon(color):
    return {"size": [6, 1.4], "shapes": [
        poly([(0, 0.2), (0.7, 0.2), (0.7, 1.0), (0, 1.0), (0.3, 0.6)], shade(color, 0.6)),
        poly([(6, 0.2), (5.3, 0.2), (5.3, 1.0), (6, 1.0), (5.7, 0.6)], shade(color, 0.6)),
        rect(0.5, 0.35, 5, 1.0, color, 0.12),
        rect(0.6, 1.05, 4.8, 0.16, "#FFFFFF30", 0.08)]}


def marker(on):
    return {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.48, "#0B1020"),
                                       circle(0.5, 0.5, 0.38, GOLD if on else "#2B3650")] +
            ([poly(star_points(0.5, 0.5, 0.28, 0.12), "#FFF3C4")] if on else [])}


def vs_badge():
    return {"size": [2, 2], "shapes": [poly(star_points(1, 1, 1, 0.72, 12, 0), shade(RED, 0.7)),
                                       poly(star_points(1, 1, 0.86, 0.62, 12, 15), ORANGE),
                                       circle(1, 1, 0.55, shade(RED, 0.9))]}


def half(left):
    # The loading screen's two halves meet on a slanted seam.
    w, h = 10, 10.8
    pts = [(0, 0), (w, 0), (w - 1.2, h), (0, h)] if left else [(1.2, 0), (w + 1.2, 0), (w + 1.2, h), (0, h)]
    base = "#1A2440" if left else "#2A1A2E"
    shapes = [poly(pts, base)]
    for i in range(6):
        y = 1.2 + i * 1.6
        shapes.append(line([(0.5 if left else 2, y), (w - 1.6 if left else w + 0.7, y + 0.9)], 0.08,
                           "#FFFFFF0C"))
    edge = [(w - 0.12, 0), (w, 0), (w - 1.2, h), (w - 1.32, h)] if left else [(1.2, 0), (1.32, 0), (0.12, h), (0, h)]
    shapes.append(poly(edge, GOLD))
    return {"size": [w + (0 if left else 1.2), h], "shapes": shapes}


def menu_backdrop():
    s = [rect(0, 0, 16, 9, "#121A2C")]
    for i, c in enumerate(("#17213A", "#1B2744", "#202E50")):
        s.append(rect(0, 9 - (i + 1) * 2.2, 16, 2.2, c))
    s.append(circle(12.6, 6.4, 1.9, "#F2B33D22"))
    s.append(circle(12.6, 6.4, 1.4, "#F2B33D30"))
    ridge = [(0, 0), (0, 2.2), (1.5, 2.9), (3.2, 2.3), (4.8, 3.4), (6.6, 2.6), (8.4, 3.1), (10.2, 2.2), (12.2, 3.3),
             (14, 2.5), (16, 3.0), (16, 0)]
    s.append(poly(ridge, "#0E1424"))
    s.append(rect(0, 0, 16, 1.3, "#0A0F1C"))
    for x in range(0, 17, 2):
        s.append(line([(x, 0), (x + 1.2, 1.3)], 0.03, "#FFFFFF0A"))
    return {"size": [16, 9], "shapes": s}


def coin_stack():
    s = []
    for i in range(3):
        s += [rect(0.15, 0.12 + i * 0.2, 0.7, 0.2, "#D99A1E", 0.1), rect(0.18, 0.17 + i * 0.2, 0.64, 0.12, "#FFC83D", 0.06)]
    s += [circle(0.62, 0.74, 0.22, "#D99A1E"), circle(0.62, 0.74, 0.17, "#FFC83D")]
    return {"size": [1, 1], "shapes": s}


def play_video():
    """A little television with a gold play mark: 'watch a video'."""
    return {"size": [1, 1], "shapes": [line([(0.36, 0.9), (0.5, 0.76), (0.64, 0.9)], 0.05, VIOLET),
                                       rect(0.06, 0.08, 0.88, 0.68, VIOLET, 0.12),
                                       rect(0.14, 0.16, 0.72, 0.52, NAVY, 0.08),
                                       poly([(0.42, 0.28), (0.42, 0.56), (0.64, 0.42)], GOLD)]}


def face(kind):
    """Our own emotion faces: round, flat, two-tone."""
    base = {"happy": GOLD, "angry": RED, "laugh": GOLD, "sad": BLUE, "cool": TEAL, "wow": VIOLET}[kind]
    s = [circle(0.5, 0.5, 0.46, shade(base, 0.7)), circle(0.5, 0.52, 0.42, base)]
    eye = lambda x: circle(x, 0.6, 0.06, NAVY)
    if kind == "happy":
        s += [eye(0.36), eye(0.64), line([(0.3, 0.38), (0.4, 0.3), (0.6, 0.3), (0.7, 0.38)], 0.05, NAVY)]
    elif kind == "angry":
        s += [eye(0.36), eye(0.64), line([(0.26, 0.74), (0.44, 0.66)], 0.05, NAVY), line([(0.74, 0.74), (0.56, 0.66)], 0.05, NAVY),
              line([(0.34, 0.3), (0.5, 0.36), (0.66, 0.3)], 0.05, NAVY)]
    elif kind == "laugh":
        s += [line([(0.28, 0.62), (0.36, 0.68), (0.44, 0.62)], 0.05, NAVY), line([(0.56, 0.62), (0.64, 0.68), (0.72, 0.62)], 0.05, NAVY),
              poly([(0.28, 0.44), (0.72, 0.44), (0.6, 0.24), (0.4, 0.24)], NAVY), poly([(0.38, 0.3), (0.62, 0.3), (0.56, 0.25), (0.44, 0.25)], RED)]
    elif kind == "sad":
        s += [eye(0.36), eye(0.64), line([(0.32, 0.28), (0.4, 0.34), (0.6, 0.34), (0.68, 0.28)], 0.05, NAVY),
              poly([(0.66, 0.5), (0.7, 0.4), (0.62, 0.4)], "#BFE3FF")]
    elif kind == "cool":
        s += [rect(0.2, 0.54, 0.26, 0.14, NAVY, 0.05), rect(0.54, 0.54, 0.26, 0.14, NAVY, 0.05),
              line([(0.46, 0.62), (0.54, 0.62)], 0.04, NAVY), line([(0.36, 0.32), (0.64, 0.36)], 0.05, NAVY)]
    else:
        s += [eye(0.36), eye(0.64), circle(0.5, 0.3, 0.09, NAVY)]
    return {"size": [1, 1], "shapes": s}


SPRITES = {
    "bubble": {"size": [1.2, 1.2], "shapes": [poly([(0.45, 0.22), (0.6, 0.0), (0.7, 0.22)], INK), circle(0.6, 0.66, 0.56, INK)]},
    "emo_0": face("happy"), "emo_1": face("angry"), "emo_2": face("laugh"), "emo_3": face("sad"), "emo_4": face("cool"),
    "emo_5": face("wow"),
    "icon_smile": face("happy"),
    "bg_menu": menu_backdrop(),
    "card_orange": card(ORANGE), "card_blue": card(BLUE), "card_violet": card(VIOLET), "card_teal": card(TEAL),
    "card_grey": card(GREY),
    "btn_gold": wide_button(GOLD), "btn_green": wide_button("#3CC66B"), "btn_blue": wide_button(BLUE),
    "btn_red": wide_button(RED), "btn_grey": wide_button(GREY),
    "plate": {"size": [4, 1], "shapes": [rect(0, 0, 4, 1, "#0B1020C8", 0.5), rect(0.04, 0.06, 3.92, 0.88, "#1E2A44C8", 0.46)]},
    "icon_swords": swords(), "icon_duo": duo(), "icon_globe": globe(), "icon_book": book(), "icon_skull": waves(),
    "icon_trophy": trophy(), "icon_calendar": calendar(), "icon_slot": slot(), "icon_shirt": shirt(),
    "icon_user": user(), "icon_hand1": hand(1), "icon_hand2": hand(2), "icon_coins": coin_stack(),
    "icon_video": play_video(),
    "ribbon_gold": ribbon(GOLD), "ribbon_red": ribbon(RED), "ribbon_blue": ribbon(BLUE),
    "marker_on": marker(True), "marker_off": marker(False),
    "vs": vs_badge(),
    "half_left": half(True), "half_right": half(False),
    "gleam": {"size": [1, 1], "shapes": [poly([(0.35, 0), (0.75, 0), (0.65, 1), (0.25, 1)], "#FFFFFF"),
                                         poly([(0.1, 0), (0.25, 0), (0.15, 1), (0.0, 1)], "#FFFFFF80")]},
    "disc": {"size": [1, 1], "shapes": [circle(0.5, 0.5, 0.5, "#FFFFFF")]},
    "glow": {"size": [2, 2], "shapes": [circle(1, 1, 1, "#F2B33D18"), circle(1, 1, 0.75, "#F2B33D22"),
                                        circle(1, 1, 0.5, "#F2B33D30")]},
    "rays": {"size": [2, 2], "shapes": [poly([(1, 1), (1 + math.cos(math.radians(a)) * 1.0, 1 + math.sin(math.radians(a)) * 1.0),
                                              (1 + math.cos(math.radians(a + 12)) * 1.0, 1 + math.sin(math.radians(a + 12)) * 1.0)],
                                             "#FFF3C414") for a in range(0, 360, 30)]},
}

if __name__ == "__main__":
    with open(os.path.join(os.path.dirname(__file__), "screens.json"), "w") as f:
        f.write("{\n  \"sprites\": {\n")
        items = list(SPRITES.items())
        for i, (name, sprite) in enumerate(items):
            f.write("    %s: %s%s\n" % (json.dumps(name), json.dumps(sprite), "," if i + 1 < len(items) else ""))
        f.write("  }\n}\n")
