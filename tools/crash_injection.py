#!/usr/bin/env python3
"""Kills a headless quick-play match with SIGKILL at a random moment, again and again, and checks
after every kill that the saved data is whole: the three records parse, no counter went backwards,
what the run had saved before the kill is there, and nothing was backed up or moved aside.

    tools/crash_injection.py [--binary build/src/app/skirmora] [--iterations 200] [--max-delay 1.5]

Prints one line per loss or backup found and a summary; exits 1 when any was found. The data folder
is a fresh temporary one unless --data-dir is given.
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

RECORDS = ("paragon", "data_tracking", "data_storymode")


def store_entries(binary, data_dir):
    """{key: (type, value)} of the store, or None when no store has been written yet."""
    done = subprocess.run([binary, "store", "list", "--data-dir", data_dir], capture_output=True, text=True)
    if done.returncode != 0:
        if "no saved data" in done.stderr:
            return None
        raise RuntimeError("store list failed: " + done.stderr.strip())
    entries = {}
    for line in done.stdout.splitlines():
        key, kind, value = line.split("\t", 2)
        entries[key] = (kind, value)
    return entries


def new_analytics(path, offset):
    """The analytics lines appended since offset, and the new offset."""
    if not os.path.exists(path):
        return [], offset
    with open(path, "rb") as f:
        f.seek(offset)
        data = f.read()
    # A line cut by the kill has no newline yet; it is read next time.
    complete = data[: data.rfind(b"\n") + 1]
    lines = [json.loads(l) for l in complete.decode("utf-8").splitlines() if l]
    return lines, offset + len(complete)


def counters(entries):
    """The numbers that may only grow, by name; None when the records are not all there."""
    if entries is None:
        return None
    for key in RECORDS:
        if key not in entries or entries[key][0] != "string":
            raise ValueError(f"record {key} is missing or not text")
    paragon = json.loads(entries["paragon"][1])
    tracking = json.loads(entries["data_tracking"][1])
    story = json.loads(entries["data_storymode"][1])
    if not all(isinstance(r, dict) for r in (paragon, tracking, story)):
        raise ValueError("a record is not a JSON object")
    values = {f"paragon.{k}": paragon.get(k, 0)
              for k in ("countPlayNoAds", "_timePlay", "_timePlayLevel", "_totalCoin", "_spendCoin")}
    values["paragon.isFirstTut"] = int(bool(paragon.get("isFirstTut")))
    values.update({f"data_tracking.{k}": tracking.get(k, 0) for k in ("total", "totalWin", "totalSurvival")})
    count_bo = entries.get("Count_Bo", ("int", "1"))
    values["Count_Bo"] = int(count_bo[1])
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/src/app/skirmora")
    parser.add_argument("--iterations", type=int, default=200)
    parser.add_argument("--max-delay", type=float, default=1.5, help="latest kill, in seconds after the start")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data-dir")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="skirmora-crash-")
    analytics = os.path.join(data_dir, "analytics.jsonl")
    offset = 0
    before = None
    losses = backups = rounds_seen = matches_ended = 0
    seen = set()

    for i in range(1, args.iterations + 1):
        delay = rng.uniform(0.0, args.max_delay)
        game = subprocess.Popen([args.binary, "--headless", "--mode", "quickplay", "--seed", str(i),
                                 "--data-dir", data_dir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        if game.poll() is not None:
            print(f"iteration {i}: the game ended by itself (exit {game.returncode}) before the kill")
            losses += 1
        game.send_signal(signal.SIGKILL)
        game.wait()

        problems = []
        try:
            after = counters(store_entries(args.binary, data_dir))
        except (ValueError, RuntimeError, json.JSONDecodeError) as e:
            problems.append(str(e))
            after = None
        events, offset = new_analytics(analytics, offset)
        entered = sum(1 for e in events if e.get("event") == "level_status"
                      and e.get("params", {}).get("action_name") == "enter_level")
        counted = [int(e["params"]["value"]) for e in events if e.get("event") == "level_user"
                   and e.get("params", {}).get("value", "").isdigit()]
        rounds_seen += entered
        matches_ended += len(counted)

        if after is None and before is not None and not problems:
            problems.append("the saved records are gone")
        if after is not None:
            if before is not None:
                for name, value in before.items():
                    if after[name] < value:
                        problems.append(f"{name} went back from {value} to {after[name]}")
            # A round is announced once its start has been counted and saved.
            if entered and not after["paragon.isFirstTut"]:
                problems.append("isFirstTut is not saved although rounds were played")
            floor = (before or {}).get("paragon.countPlayNoAds", 0) + entered
            if after["paragon.countPlayNoAds"] < floor:
                problems.append(f"countPlayNoAds is {after['paragon.countPlayNoAds']}, at least {floor} expected")
            # Count_Bo is stored before the event that reports it.
            if counted and after["Count_Bo"] < max(counted):
                problems.append(f"Count_Bo is {after['Count_Bo']} although {max(counted)} was reported")
        entries = store_entries(args.binary, data_dir) if after is not None else {}
        kept = {k for k in (entries or {}) if "_backup_" in k} | {f for f in os.listdir(data_dir) if ".corrupt-" in f}
        if kept - seen:
            backups += len(kept - seen)
            problems.append("backups made: " + ", ".join(sorted(kept - seen)))
            seen |= kept
        if problems:
            losses += 1 if any("backups made" not in p for p in problems) else 0
            print(f"iteration {i} (killed after {delay:.2f} s): " + "; ".join(problems))
        if after is not None:
            before = after

    print(json.dumps({"iterations": args.iterations, "losses": losses, "backups": backups,
                      "rounds_started": rounds_seen, "matches_ended": matches_ended,
                      "final": before, "data_dir": data_dir}))
    return 1 if losses or backups else 0


if __name__ == "__main__":
    sys.exit(main())
