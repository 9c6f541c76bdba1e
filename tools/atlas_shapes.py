"""Shapes of the vector-sprite atlas format, for the content generators.

Coordinates are rounded to 3 decimals so the generated files stay small and diff cleanly.
"""


def rect(x, y, w, h, color, radius=0):
    s = {"rect": [round(x, 3), round(y, 3), round(w, 3), round(h, 3)], "color": color}
    if radius:
        s["radius"] = round(radius, 3)
    return s


def circle(x, y, r, color):
    return {"circle": [round(x, 3), round(y, 3)], "radius": round(r, 3), "color": color}


def poly(points, color):
    return {"polygon": [[round(x, 3), round(y, 3)] for x, y in points], "color": color}


def line(points, width, color, closed=False):
    return {"line": [[round(x, 3), round(y, 3)] for x, y in points], "width": width, "color": color, "closed": closed,
            "round": True}
