#!/usr/bin/env python3
"""The weapon balance matrix: runs `skirmora sim --round-robin` several times with different seeds
(at most --jobs at once; the machine is shared), combines the runs and prints the README table.

    python3 bench/balance_matrix.py [--skirmora build/src/app/skirmora] [--runs 4] [--matches 2]
                                    [--seed 100] [--jobs 4] [--field A,B,...] [--save DIR]
                                    [--load FILE ...] [--power-rounds 20] [--out FILE]

A cell is the row weapon's round win rate against the column weapon. Each run plays the same number
of matches a pairing, so cells are averaged weighted by those matches (a run does not report the
rounds of a single cell); a weapon's rate against the field is summed from each run's won and played
rounds, so it is exact. --save keeps each run's JSON, --load combines saved runs without playing.

--power-rounds N also plays each weapon against the sword (`sim --weapons W,1`) until N rounds and
counts the rounds in which its power move never fired (0 means every round had one).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LOW, HIGH, SWORD_FLOOR = 0.38, 0.62, 0.20


def run_sim(binary, args):
    done = subprocess.run([binary, "sim"] + args, capture_output=True, text=True, cwd=ROOT)
    if done.returncode != 0:
        raise RuntimeError(f"sim {' '.join(args)} failed ({done.returncode}): {done.stderr.strip()[-400:]}")
    return done.stdout


def report_of(text):
    for line in text.splitlines():
        if line.startswith("{"):
            data = json.loads(line)
            if "roundRobin" in data:
                return data["roundRobin"]
    raise RuntimeError("no round-robin report in the sim's output")


def combine(reports):
    order = [w["weapon"] for w in reports[0]["weapons"]]
    for r in reports:
        if [w["weapon"] for w in r["weapons"]] != order:
            raise RuntimeError("the runs have different fields; combine only runs of the same field")
    n = len(order)
    cell_sum = [[0.0] * n for _ in range(n)]
    cell_weight = [[0.0] * n for _ in range(n)]
    won, played, power, rounds = [0.0] * n, [0] * n, [0.0] * n, [0] * n
    names = {}
    for r in reports:
        weight = r["matchesPerPair"]
        for a, row in enumerate(r["winRate"]):
            for b, rate in enumerate(row):
                if rate is not None:
                    cell_sum[a][b] += rate * weight
                    cell_weight[a][b] += weight
        for a, w in enumerate(r["weapons"]):
            names[w["weapon"]] = w["name"]
            won[a] += w["fieldWinRate"] * w["rounds"]
            played[a] += w["rounds"]
            # Each of a weapon's rounds is counted once per side it played, as the sim counts them.
            power[a] += w["powerMovesPerRound"] * w["rounds"]
            rounds[a] += w["rounds"]
    cells = [[cell_sum[a][b] / cell_weight[a][b] if cell_weight[a][b] else None for b in range(n)] for a in range(n)]
    field = [won[a] / played[a] if played[a] else 0 for a in range(n)]
    per_round = [power[a] / rounds[a] if rounds[a] else 0 for a in range(n)]
    matches = sum(r["matchesPerPair"] for r in reports)
    return {"order": order, "names": names, "cells": cells, "field": field, "power": per_round, "played": played,
            "matches": matches, "runs": len(reports)}


def families():
    with open(os.path.join(ROOT, "content", "weapons", "catalogue.json")) as f:
        return {w["number"]: w["family"] for w in json.load(f)["weapons"]}


def unfired_rounds(binary, weapon, rounds, seed):
    """Rounds (of the first `rounds` against the sword) in which the weapon's power move never fired."""
    matches = (rounds + 1) // 2
    text = run_sim(binary, ["--matches", str(matches), "--p1", "5", "--p2", "5", "--weapons", f"{weapon},1",
                            "--seed", str(seed)])
    seen = []
    for line in text.splitlines():
        if line.startswith("{") and '"rounds"' in line:
            seen += [r["p1"]["powerMoves"] for r in json.loads(line).get("rounds", [])]
    seen = seen[:rounds]
    return sum(1 for p in seen if p == 0), len(seen)


def pct(x):
    return "–" if x is None else f"{100 * x:.0f} %"


def markdown(m, unfired):
    fam = families()
    order, names = m["order"], m["names"]
    sword = order.index(1) if 1 in order else None
    out = [f"{m['runs']} runs of `sim --round-robin`, {m['matches']} matches a pairing each way in all, level 5 "
           "against level 5 on random arenas. Goal: every weapon's round win rate against the field within "
           f"{100 * LOW:.0f}–{100 * HIGH:.0f} % (✗ outside), none under {100 * SWORD_FLOOR:.0f} % against the sword.", ""]
    head = "| weapon | family | field | against the sword | power moves a round |"
    rule = "|---|---|---|---|---|"
    if unfired:
        head += " rounds without a power move |"
        rule += "---|"
    out += [head, rule]
    for a, w in enumerate(order):
        rate = m["field"][a]
        mark = "" if LOW <= rate <= HIGH else " ✗"
        vs = m["cells"][a][sword] if sword is not None and a != sword else None
        vs_mark = " ✗" if vs is not None and vs < SWORD_FLOOR else ""
        line = f"| {w} {names[w]} | {fam.get(w, '?')} | {pct(rate)}{mark} | {pct(vs)}{vs_mark} | {m['power'][a]:.1f} |"
        if unfired:
            none, seen = unfired.get(w, (0, 0))
            line += f" {none} of {seen} |"
        out.append(line)
    outside = [f"{w} ({pct(m['field'][a])})" for a, w in enumerate(order) if not LOW <= m["field"][a] <= HIGH]
    out += ["", "Outside the goal: " + (", ".join(outside) if outside else "none") + ".", "",
            "<details><summary>The whole matrix: the row weapon's round win rate against each column weapon, in percent</summary>", "",
            "| | " + " | ".join(str(w) for w in order) + " | field |",
            "|---" * (len(order) + 2) + "|"]
    for a, w in enumerate(order):
        row = ["–" if c is None else f"{100 * c:.0f}" for c in m["cells"][a]]
        out.append(f"| **{w}** | " + " | ".join(row) + f" | **{100 * m['field'][a]:.0f}** |")
    out += ["", "</details>"]
    return "\n".join(out) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--skirmora", default=os.path.join(ROOT, "build", "src", "app", "skirmora"))
    p.add_argument("--runs", type=int, default=4)
    p.add_argument("--matches", type=int, default=2)
    p.add_argument("--seed", type=int, default=100)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--field")
    p.add_argument("--save", help="a folder to keep each run's JSON in")
    p.add_argument("--load", nargs="+", help="saved runs to combine instead of playing")
    p.add_argument("--power-rounds", type=int, default=0)
    p.add_argument("--out", help="write the Markdown here instead of printing it")
    a = p.parse_args()
    if a.jobs < 1 or a.jobs > 4:
        sys.exit("--jobs must be 1 to 4 (the machine is shared)")

    texts = []
    if a.load:
        for path in a.load:
            with open(path) as f:
                texts.append(f.read())
    else:
        args = ["--round-robin", "--matches", str(a.matches)] + (["--field", a.field] if a.field else [])
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            seeds = [a.seed + i for i in range(a.runs)]
            texts = list(pool.map(lambda s: run_sim(a.skirmora, args + ["--seed", str(s)]), seeds))
        if a.save:
            os.makedirs(a.save, exist_ok=True)
            for s, t in zip(seeds, texts):
                with open(os.path.join(a.save, f"run-{s}.out"), "w") as f:
                    f.write(t)
    m = combine([report_of(t) for t in texts])

    unfired = {}
    if a.power_rounds:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            jobs = {w: pool.submit(unfired_rounds, a.skirmora, w, a.power_rounds, a.seed + w) for w in m["order"]}
            unfired = {w: j.result() for w, j in jobs.items()}

    text = markdown(m, unfired)
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
