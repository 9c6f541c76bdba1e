#!/usr/bin/env python3
"""Reruns the duel's fairness measurements with `skirmora sim` and writes them as Markdown
(bench/duel-report.md unless --out says otherwise):

  arenas   every arena at level 5 against 5: timeouts, falls, mean round length, torsos meeting
  levels   the level curve: level L+2 against L, 9 against 5, 9 against 1 (each half the matches
           with the stronger side as player 1, half as player 2, so the sides' own bias cancels), and
           how often each side lost a round by its own fall
  balance  the round robin of every playable weapon at level 5
  speed    the real-time factor of the headless duel, from the runs above

    python3 bench/duel_report.py [--skirmora build/src/app/skirmora] [--matches 100] [--level-matches N]
                                 [--level-seed S]
                                 [--field A,B,...] [--jobs 4] [--only arenas,levels,balance] [--out FILE]
                                 [--raw DIR]

At most --jobs sims run at once (the machine is shared). Figures: at least 100 matches each.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MAPS = [m for m in range(40) if m != 21]
LEVEL_PAIRS = [(l + 2, l) for l in range(1, 8)] + [(9, 5), (9, 1)]
GOALS = {
    "timeouts": 0.02, "falls": 0.40, "meanLow": 15, "meanHigh": 60, "met": 0.95,
    "levelStep": 0.58, "nineOverFive": 0.65, "nineOverOne": 0.85, "balanceLow": 0.38, "balanceHigh": 0.62,
    "speed": 300,
}


RAW_DIR = None  # --raw: where each sim's own output is kept, for a look at single rounds


def sim(binary, args):
    done = subprocess.run([binary, "sim"] + args, capture_output=True, text=True, cwd=ROOT)
    if done.returncode != 0:
        raise RuntimeError(f"sim {' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    if RAW_DIR:
        name = "_".join(a.lstrip("-").replace(",", "-") for a in args) + ".jsonl"
        with open(os.path.join(RAW_DIR, name), "w") as f:
            f.write(done.stdout)
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def summary(lines):
    return next(l["summary"] for l in lines if "summary" in l)


def rounds(lines):
    return [r for l in lines if "rounds" in l for r in l["rounds"]]


def pct(x):
    return f"{100 * x:.0f} %"


def mark(ok):
    return "" if ok else " ✗"


def arenas(pool, binary, matches):
    jobs = {m: pool.submit(sim, binary, ["--matches", str(matches), "--p1", "5", "--p2", "5", "--map", str(m),
                                         "--seed", str(1000 + m)]) for m in MAPS}
    out = ["## Every arena, level 5 against level 5", "",
           f"{matches} matches an arena. Goals: timeouts ≤ 2 %, falls ≤ 40 %, mean round 15–60 s, "
           "torsos within 3 units in ≥ 95 % of rounds.", "",
           "| map | rounds | timeouts | falls | mean round | torsos met | player 1 rounds |",
           "|---|---|---|---|---|---|---|"]
    speeds, failing = [], []
    for m, job in jobs.items():
        lines = job.result()
        s, rs = summary(lines), rounds(lines)
        n = len(rs)
        timeouts, falls = s["roundsTimedOut"] / n, s["roundsByFall"] / n
        met, mean = s["roundsMet"] / n, s["meanRoundSeconds"]
        speeds.append(s["realTimeFactor"])
        ok = [timeouts <= GOALS["timeouts"], falls <= GOALS["falls"],
              GOALS["meanLow"] <= mean <= GOALS["meanHigh"], met >= GOALS["met"]]
        if not all(ok):
            failing.append(m)
        out.append(f"| {m} | {n} | {pct(timeouts)}{mark(ok[0])} | {pct(falls)}{mark(ok[1])} | "
                   f"{mean:.1f} s{mark(ok[2])} | {pct(met)}{mark(ok[3])} | {pct(s['p1RoundWinRate'])} |")
    out += ["", "Arenas missing a goal (✗): " + (", ".join(map(str, failing)) if failing else "none") + "."]
    return out, speeds


def levels(pool, binary, matches, seed_base=0):
    half = max(matches // 2, 1)
    jobs = {}
    for hi, lo in LEVEL_PAIRS:
        jobs[(hi, lo, 1)] = pool.submit(sim, binary, ["--matches", str(half), "--p1", str(hi), "--p2", str(lo),
                                                      "--seed", str(seed_base + hi * 10 + lo)])
        jobs[(hi, lo, 2)] = pool.submit(sim, binary, ["--matches", str(half), "--p1", str(lo), "--p2", str(hi),
                                                      "--seed", str(seed_base + hi * 10 + lo + 500)])
    out = ["## Level curve", "",
           f"{2 * half} matches a pairing, half with the stronger level as player 1. Goals: L+2 over L ≥ 58 %, "
           "9 over 5 ≥ 65 %, 9 over 1 ≥ 85 % of rounds.", "",
           "| stronger | weaker | rounds | stronger's round win rate | match win rate | stronger fell | weaker fell "
           "| goal |",
           "|---|---|---|---|---|---|---|---|"]
    speeds = []
    for hi, lo in LEVEL_PAIRS:
        won = played = mwon = mplayed = 0
        fell = {True: 0, False: 0}  # rounds lost by a fall, by whether the stronger side fell
        for side in (1, 2):
            lines = jobs[(hi, lo, side)].result()
            s = summary(lines)
            speeds.append(s["realTimeFactor"])
            rate = s["p1RoundWinRate"] if side == 1 else 1 - s["p1RoundWinRate"]
            won += rate * s["rounds"]
            played += s["rounds"]
            mrate = s["p1WinRate"] if side == 1 else s["p2WinRate"]
            mwon += mrate * s["matches"]
            mplayed += s["matches"]
            stronger = "p1" if side == 1 else "p2"
            for r in rounds(lines):
                if r["cause"] == "fall":
                    fell[r["winner"] != stronger] += 1
        goal = GOALS["nineOverOne"] if (hi, lo) == (9, 1) else GOALS["nineOverFive"] if (hi, lo) == (9, 5) \
            else GOALS["levelStep"]
        rate = won / played
        # One decimal: these rates sit near their goals, and a rounded 58 % may be under 58.
        out.append(f"| {hi} | {lo} | {played} | {100 * rate:.1f} %{mark(rate >= goal)} | {pct(mwon / mplayed)} | "
                   f"{pct(fell[True] / played)} | {pct(fell[False] / played)} | ≥ {pct(goal)} |")
    return out, speeds


def balance(pool, binary, matches, field):
    job = pool.submit(sim, binary, ["--round-robin", "--matches", str(matches), "--seed", "7"] +
                      (["--field", field] if field else []))
    report = next(l["roundRobin"] for l in job.result() if "roundRobin" in l)
    weapons = report["weapons"]
    out = ["## Weapon balance, level 5 against level 5", "",
           f"`sim --round-robin --matches {matches} --seed 7{' --field ' + field if field else ''}`: "
           f"every {'weapon of the field' if field else 'playable weapon'} against every other, "
           f"{matches} match{'es' if matches != 1 else ''} a pairing each way on random arenas. A cell is the row weapon's round win rate "
           "against the column weapon. Goal: every weapon's rate against the field within 38–62 %.", "",
           "| weapon | " + " | ".join(str(w["weapon"]) for w in weapons) +
           " | field | power moves a round | hits a round | damage a round |",
           "|---|" + "---|" * (len(weapons) + 4)]
    for w, row in zip(weapons, report["winRate"]):
        cells = ["–" if c is None else pct(c) for c in row]
        ok = GOALS["balanceLow"] <= w["fieldWinRate"] <= GOALS["balanceHigh"]
        out.append(f"| {w['weapon']} {w['name']} | " + " | ".join(cells) +
                   f" | {pct(w['fieldWinRate'])}{mark(ok)} | {w['powerMovesPerRound']:.1f} | "
                   f"{w['hitsPerRound']:.1f} | {w['damagePerRound']:.2f} |")
    return out, [report["realTimeFactor"]]


def playable_weapons(field):
    """The catalogue entries with a template are the ones the round robin plays (or those of --field)."""
    if field:
        return len(field.split(","))
    content = os.environ.get("SKIRMORA_CONTENT") or os.path.join(ROOT, "content")
    with open(os.path.join(content, "weapons", "catalogue.json")) as f:
        return sum(1 for w in json.load(f)["weapons"] if w.get("template"))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--skirmora", default=os.path.join(ROOT, "build", "src", "app", "skirmora"))
    p.add_argument("--matches", type=int, default=100, help="matches per figure (default 100)")
    p.add_argument("--level-matches", type=int, help="matches per level pairing (default --matches)")
    p.add_argument("--level-seed", type=int, default=0,
                   help="added to the level curve's seeds, to rerun it on other seeds (default 0)")
    p.add_argument("--field", help="the weapons of the balance lab, A,B,... (default every playable one)")
    p.add_argument("--jobs", type=int, default=4, help="sims at once, at most 4 (default 4)")
    p.add_argument("--only", default="arenas,levels,balance")
    p.add_argument("--out", default=os.path.join(HERE, "duel-report.md"))
    p.add_argument("--raw", help="a folder to keep every sim's JSON lines in (one file a run)")
    a = p.parse_args()
    if a.raw:
        global RAW_DIR
        os.makedirs(a.raw, exist_ok=True)
        RAW_DIR = a.raw
    if not os.access(a.skirmora, os.X_OK):
        sys.exit(f"duel_report: no game binary at {a.skirmora}; build first or pass --skirmora")
    parts = a.only.split(",")
    sections, speeds = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 4))) as pool:
        # Balance: each weapon plays 2 x (weapons - 1) x N matches; N is the least that gives it --matches.
        playable = max(playable_weapons(a.field), 2)
        per_pair = -(-a.matches // (2 * (playable - 1)))
        runners = {"arenas": lambda: arenas(pool, a.skirmora, a.matches),
                   "levels": lambda: levels(pool, a.skirmora, a.level_matches or a.matches, a.level_seed),
                   "balance": lambda: balance(pool, a.skirmora, per_pair, a.field)}
        for name in parts:
            if name not in runners:
                sys.exit(f"duel_report: --only takes arenas, levels and balance, not '{name}'")
            lines, sp = runners[name]()
            sections.append(lines)
            speeds += sp
    text = ["# Duel measurements", "",
            f"Written by `bench/duel_report.py --matches {a.matches}` from `skirmora sim`; rerun it after a change "
            "to fighters, weapons or arenas.", ""]
    for s in sections:
        text += s + [""]
    if speeds:
        text += ["## Speed", "",
                 f"Headless duels ran at {min(speeds):.0f}–{max(speeds):.0f}× real time on one core over these runs "
                 f"(goal ≥ {GOALS['speed']}×; several sims shared the machine). Allocations per step: "
                 "`build/bench/DuelBench`.", ""]
    with open(a.out, "w") as f:
        f.write("\n".join(text))
    print("\n".join(text))


if __name__ == "__main__":
    main()
