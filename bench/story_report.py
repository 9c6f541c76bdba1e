#!/usr/bin/env python3
"""Reruns the story campaign's ramp with `skirmora sim --mode story` and prints it as a Markdown table:
per player level and seed, whether the campaign was finished or where it stalled (a level that took
60 matches), the median matches per level of each map and the matches played in all.

    python3 bench/story_report.py [--skirmora build/src/app/skirmora] [--levels 9,1] [--seeds 1,2,3]
                                  [--jobs 4] [--out FILE]

The campaign ramps when a level-9 player finishes, a level-1 player stalls and the medians rise from
the first map to the last. At most --jobs sims run at once (the machine is shared).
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
    return all(b > a for a, b in zip(medians, medians[1:]))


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
    rows = ["| level | seed | result | median matches per level, by map | rises | matches | matches per level |",
            "|---|---|---|---|---|---|---|"]
    for level, seed, s, levels in results:
        result = "finished" if s["finished"] else f"stalled at {s['stalledAtLevel']}"
        medians = s["medianMatchesPerLevelByMap"]
        reached = [m for m, n in zip(medians, range(len(medians))) if n * 10 < len(levels)]
        rows.append(f"| {level} | {seed} | {result} | {', '.join(f'{m:g}' for m in reached)} | "
                    f"{'yes' if s['finished'] and rises(medians) else 'no'} | {s['matches']} | "
                    f"{' '.join(map(str, levels))} |")
    text = "\n".join(rows) + "\n"
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    print(text, end="")


if __name__ == "__main__":
    main()
