#!/usr/bin/env python3
"""Reruns the story campaign's ramp with `skirmora sim --mode story` and prints it as a Markdown table:
per player level and seed, whether the campaign was finished or where it stalled (a level that took
60 matches), the median matches per level of each map, whether they rise, whether every milestone
reached was paid exactly once and the story record kept its members, and the matches played.

    python3 bench/story_report.py [--skirmora build/src/app/skirmora] [--levels 9,1] [--seeds 1,2,3]
                                  [--jobs 4] [--out FILE]

The campaign ramps when a level-9 player finishes, a level-1 player stalls and the medians rise from
the first map to the last: "strictly" when each map's median is above the one before, "yes" when none
falls and the last is above the first. Below the table, the medians of all seeds' levels pooled by map.
At most --jobs sims run at once (the machine is shared).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def campaign(binary, level, seed):
    args = [binary, "sim", "--mode", "story", "--p1", str(level), "--seed", str(seed)]
    done = subprocess.run(args, capture_output=True, text=True, cwd=ROOT)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    summary = next(line["summary"] for line in lines if "summary" in line)
    levels = [line["matches"] for line in lines if "level" in line]
    return level, seed, summary, levels


def rises(medians):
    if all(b > a for a, b in zip(medians, medians[1:])):
        return "strictly"
    if all(b >= a for a, b in zip(medians, medians[1:])) and medians[-1] > medians[0]:
        return "yes"
    return "no"


RECORD_MEMBERS = ["worldMap", "curWorldMap", "curProgress", "progressReward", "curIndexReward"]


def record_ok(record):
    """The story record's members (the sim prints them in its own key order) with whole numbers, and
    one `level` list of stars 0 to 3 per map."""
    return (sorted(record) == sorted(RECORD_MEMBERS) and
            all(type(record[k]) is int for k in RECORD_MEMBERS if k != "worldMap") and
            all(list(m) == ["level"] and all(type(v) is int and 0 <= v <= 3 for v in m["level"])
                for m in record["worldMap"]))


def paid_once(summary):
    """Every milestone up to the one the stars reached was paid once, the rest never."""
    paid = summary["timesEachRewardWasPaid"]
    owed = summary["storyRecord"]["curIndexReward"]
    return all(n == (1 if i < owed else 0) for i, n in enumerate(paid))


def median(values):
    v = sorted(values)
    n = len(v)
    return 0 if n == 0 else v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--skirmora", default=os.path.join(ROOT, "build", "src", "app", "skirmora"))
    p.add_argument("--levels", default="9,1")
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--out")
    a = p.parse_args()
    runs = [(int(l), int(s)) for l in a.levels.split(",") for s in a.seeds.split(",")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 4))) as pool:
        results = list(pool.map(lambda r: campaign(a.skirmora, *r), runs))
    rows = ["| level | seed | result | median matches per level, by map | rises | paid once, record | matches |"
            " matches per level |",
            "|---|---|---|---|---|---|---|---|"]
    pooled = {}
    for level, seed, s, levels in results:
        result = "finished" if s["finished"] else f"stalled at {s['stalledAtLevel']}"
        medians = s["medianMatchesPerLevelByMap"]
        reached = [m for m, n in zip(medians, range(len(medians))) if n * 10 < len(levels)]
        for i, n in enumerate(levels):
            pooled.setdefault(level, {}).setdefault(i // 10, []).append(n)
        checks = f"{'yes' if paid_once(s) else 'NO'}, {'yes' if record_ok(s['storyRecord']) else 'NO'}"
        rows.append(f"| {level} | {seed} | {result} | {', '.join(f'{m:g}' for m in reached)} | "
                    f"{rises(medians) if s['finished'] else 'no'} | {checks} | {s['matches']} | "
                    f"{' '.join(map(str, levels))} |")
    rows.append("")
    for level, maps in pooled.items():
        rows.append(f"Level {level}, all seeds pooled: medians by map "
                    f"{', '.join(f'{median(maps[m]):g}' for m in sorted(maps))}.")
    text = "\n".join(rows) + "\n"
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    print(text, end="")


if __name__ == "__main__":
    main()
