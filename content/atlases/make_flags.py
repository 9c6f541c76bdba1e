"""Writes flags.json: plain flag drawings named by lower-case country code, for the ranking rows and the
opponent card. Simplified on purpose: stripes, crosses, discs and stars at 1.5 x 1.

Run from this folder: python3 make_flags.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from atlas_shapes import circle, line, poly, rect  # noqa: E402

W, H = 1.5, 1.0
RED, WHITE, BLUE, GREEN, YELLOW, BLACK = "#D52B1E", "#F7F7F7", "#1F3F8F", "#1E8A4C", "#F6C700", "#1A1A1A"
NAVY, ORANGE, SKY, GOLD = "#14245C", "#F08A24", "#74ACDF", "#F2B33D"


def rows(*colours):
    h = H / len(colours)
    return [rect(0, H - h * (i + 1), W, h, c) for i, c in enumerate(colours)]


def cols(*colours):
    w = W / len(colours)
    return [rect(w * i, 0, w, H, c) for i, c in enumerate(colours)]


def star(cx, cy, r, colour, points=5):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        k = r if i % 2 == 0 else r * 0.42
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return poly(pts, colour)


def nordic(field, cross, inner=None):
    s = [rect(0, 0, W, H, field), rect(0.42, 0, 0.2, H, cross), rect(0, 0.4, W, 0.2, cross)]
    if inner:
        s += [rect(0.47, 0, 0.1, H, inner), rect(0, 0.45, W, 0.1, inner)]
    return s


def us():
    s = [rect(0, H - (i + 1) * H / 7, W, H / 7, RED if i % 2 == 0 else WHITE) for i in range(7)]
    s.append(rect(0, H * 3 / 7, 0.65, H * 4 / 7, NAVY))
    for r in range(3):
        for c in range(4):
            s.append(circle(0.1 + c * 0.15, H * 3 / 7 + 0.1 + r * 0.17, 0.03, WHITE))
    return s


def gb():
    return [rect(0, 0, W, H, NAVY), line([(0, 0), (W, H)], 0.2, WHITE), line([(0, H), (W, 0)], 0.2, WHITE),
            line([(0, 0), (W, H)], 0.07, RED), line([(0, H), (W, 0)], 0.07, RED),
            rect(0.6, 0, 0.3, H, WHITE), rect(0, 0.35, W, 0.3, WHITE), rect(0.66, 0, 0.18, H, RED),
            rect(0, 0.41, W, 0.18, RED)]


FLAGS = {
    "us": us(),
    "gb": gb(),
    "de": rows(BLACK, RED, GOLD),
    "nl": rows(RED, WHITE, BLUE),
    "ru": rows(WHITE, BLUE, RED),
    "at": rows(RED, WHITE, RED),
    "hu": rows(RED, WHITE, GREEN),
    "pl": rows(WHITE, RED),
    "ua": rows("#2F6FD0", YELLOW),
    "id": rows(RED, WHITE),
    "th": rows(RED, WHITE, NAVY, NAVY, WHITE, RED),
    "es": [rect(0, 0, W, H, RED), rect(0, 0.25, W, 0.5, YELLOW)],
    "fr": cols(BLUE, WHITE, RED),
    "it": cols(GREEN, WHITE, RED),
    "ie": cols(GREEN, WHITE, ORANGE),
    "be": cols(BLACK, YELLOW, RED),
    "ro": cols(BLUE, YELLOW, RED),
    "ng": cols(GREEN, WHITE, GREEN),
    "mx": cols(GREEN, WHITE, RED) + [circle(0.75, 0.5, 0.13, "#8A5A2B")],
    "ca": [rect(0, 0, W, H, WHITE), rect(0, 0, 0.375, H, RED), rect(1.125, 0, 0.375, H, RED),
           star(0.75, 0.52, 0.24, RED, 7)],
    "pt": [rect(0, 0, W, H, RED), rect(0, 0, 0.6, H, GREEN), circle(0.6, 0.5, 0.17, GOLD), circle(0.6, 0.5, 0.1, RED)],
    "jp": [rect(0, 0, W, H, WHITE), circle(0.75, 0.5, 0.3, RED)],
    "kr": [rect(0, 0, W, H, WHITE), circle(0.75, 0.5, 0.25, BLUE), poly(
        [(0.75 + 0.25 * math.cos(a / 20 * math.pi), 0.5 + 0.25 * math.sin(a / 20 * math.pi)) for a in range(21)], RED)],
    "cn": [rect(0, 0, W, H, RED), star(0.3, 0.7, 0.17, YELLOW)] +
          [star(0.3 + 0.28 * math.cos(a), 0.7 + 0.28 * math.sin(a), 0.05, YELLOW) for a in (1.2, 0.5, -0.2, -0.9)],
    "vn": [rect(0, 0, W, H, RED), star(0.75, 0.5, 0.3, YELLOW)],
    "tr": [rect(0, 0, W, H, RED), circle(0.58, 0.5, 0.26, WHITE), circle(0.65, 0.5, 0.21, RED),
           star(0.92, 0.5, 0.11, WHITE)],
    "ch": [rect(0.25, 0, 1.0, H, RED), rect(0.66, 0.2, 0.18, 0.6, WHITE), rect(0.45, 0.41, 0.6, 0.18, WHITE)],
    "se": nordic("#2A62B8", YELLOW),
    "fi": nordic(WHITE, "#1F4FA0"),
    "dk": nordic(RED, WHITE),
    "no": nordic(RED, WHITE, NAVY),
    "br": [rect(0, 0, W, H, GREEN), poly([(0.12, 0.5), (0.75, 0.9), (1.38, 0.5), (0.75, 0.1)], YELLOW),
           circle(0.75, 0.5, 0.2, NAVY)],
    "ar": rows(SKY, WHITE, SKY) + [circle(0.75, 0.5, 0.1, GOLD)],
    "in": rows(ORANGE, WHITE, GREEN) + [circle(0.75, 0.5, 0.12, NAVY), circle(0.75, 0.5, 0.09, WHITE)],
    "au": [rect(0, 0, W, H, NAVY), rect(0, 0.5, 0.7, 0.5, "#24357A"), line([(0, 0.5), (0.7, 1)], 0.06, WHITE),
           line([(0, 1), (0.7, 0.5)], 0.06, WHITE), rect(0.3, 0.5, 0.1, 0.5, RED), rect(0, 0.7, 0.7, 0.1, RED),
           star(0.35, 0.22, 0.12, WHITE, 7), star(1.15, 0.7, 0.07, WHITE, 7), star(1.0, 0.4, 0.07, WHITE, 7),
           star(1.3, 0.45, 0.07, WHITE, 7), star(1.15, 0.18, 0.07, WHITE, 7)],
}


def main():
    sprites = {code: {"size": [W, H], "shapes": shapes} for code, shapes in sorted(FLAGS.items())}
    data = {"comment": "Flags by lower-case country code, drawn by make_flags.py.", "sprites": sprites}
    with open(os.path.join(os.path.dirname(__file__), "flags.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
