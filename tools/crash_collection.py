#!/usr/bin/env python3
"""Kills a headless run with SIGKILL at a random moment while it buys in the collection screen (two
weapons for coins, a fighter, a wing and a pet for gems, videos towards a fighter, the free-weapon
offer's three videos with its 5000 coins), and checks after every kill that each purchase was saved
whole: every unlocked entry paid for exactly once, nothing paid without its entry, no video lost.

    tools/crash_collection.py [--binary build/src/app/skirmora] [--iterations 150] [--max-delay SECONDS]

Every iteration starts from a copy of one data folder whose tutorial is done, with coins and gems
enough for every purchase. Prints one line per fault found and a summary; exits 1 when any was found.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

from crashkit import killed_run, moved_aside, run_length, store, tutorial_done

DAY1 = 2000
COINS, GEMS = 20000, 500
BONUS = 5000
OFFER = [34, 38, 32, 33, 36, 40, 42, 44]
VIDEO_FIGHTER, VIDEO_FIGHTER_PRICE = "char_viking", 3
# (list, screen position, currency, price) as content/ui/make_collection_screen.py prices them.
BUYS = [("weapon", 5, "coin", 2250), ("weapon", 8, "coin", 3000), ("character", 5, "gem", 20),
        ("wing", 1, "gem", 30), ("pet", 1, "gem", 40)]

SCRIPT = ["wait 1.5", "expect-scene Menu1", "press ButtonClaimLogin", "wait 0.6", "press ButtonCollection",
          "wait 0.5", "press ButtonOpenWeapon", "wait 0.5",
          "press Weapon Entry 5", "press ButtonUnlockWeaponByCoin", "wait 0.2",
          "press Weapon Entry 8", "press ButtonUnlockWeaponByCoin", "wait 0.2"]
for _ in range(3):
    SCRIPT += ["press ButtonWatchAdsFreeWeapon", "wait 2.5"]
SCRIPT += ["press ButtonCloseFreeWeapon", "wait 0.5", "press ButtonOpenCharacter", "wait 0.5",
           "press Character Entry 5", "press ButtonUnlockCharacterByGem", "wait 0.2",
           "press Character Entry 7"]
for _ in range(2):
    SCRIPT += ["press ButtonUnlockCharacterByVideo", "wait 2.5"]
SCRIPT += ["press ButtonOpenWing", "wait 0.5", "press Wing Entry 1", "press ButtonUnlockWingByGem", "wait 0.2",
           "press ButtonOpenPet", "wait 0.5", "press Pet Entry 1", "press ButtonUnlockPetByGem", "wait 0.2",
           "press ButtonCloseCollection", "wait 0.6", "quit"]


def entry(record, kind, position):
    if kind == "weapon":
        return record["weapons"][position]
    if kind == "wing":
        return record["wings"][position - 1]
    if kind == "pet":
        return record["pets"][position - 1]
    ids = [c["key"] for c in record["tempDictionary"]]
    return record["tempDictionary"][ids.index(CHARACTERS[position])]["value"]


CHARACTERS = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content",
                                         "settings.json")))["listIdCharacter"]


def fighter(record, cid):
    for c in record["tempDictionary"]:
        if c["key"] == cid:
            return c["value"]
    raise KeyError(cid)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/src/app/skirmora")
    parser.add_argument("--iterations", type=int, default=150)
    parser.add_argument("--max-delay", type=float, help="latest kill, in seconds after the start "
                        "(default: the length of one whole run, timed first)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    rng = random.Random(args.seed)
    root = tempfile.mkdtemp(prefix="skirmora-collection-")
    script = os.path.join(root, "collection.txt")
    with open(script, "w") as f:
        f.write("\n".join(SCRIPT) + "\n")
    quick = ["--set", "ads_video_seconds=1", "--set", "ads_auto_close_seconds=1"]
    base = tutorial_done(args.binary, root)
    record = json.loads(store(args.binary, base)["paragon"])
    record["_coin"], record["_gem"] = COINS, GEMS
    subprocess.run([args.binary, "store", "set", "paragon", "string", json.dumps(record), "--data-dir", base],
                   check=True)
    base_record = json.loads(store(args.binary, base)["paragon"])

    if args.max_delay is None:
        args.max_delay = run_length(args.binary, base, root, script, quick)
    faults = 0
    seen = {"bought": 0, "free_weapons": 0, "videos": 0, "finished": 0}
    for i in range(1, args.iterations + 1):
        delay = rng.uniform(0.0, args.max_delay)
        run, finished = killed_run(args.binary, base, root, script, i, delay, quick)
        seen["finished"] += finished

        problems = []
        try:
            entries = store(args.binary, run)
            rec = json.loads(entries["paragon"])
        except (KeyError, ValueError, RuntimeError) as e:
            problems.append("records unreadable: " + str(e))
            print(f"iteration {i}: " + "; ".join(problems))
            faults += 1
            continue
        claimed = int(entries.get("login_7_claimed", "0"))
        coins_due, gems_due = 0, 0
        for kind, position, currency, price in BUYS:
            was = entry(base_record, kind, position)["isUnlock"]
            now = entry(rec, kind, position)["isUnlock"]
            if now and not was:
                seen["bought"] += 1
                if currency == "coin":
                    coins_due += price
                else:
                    gems_due += price
        free = [w for w in OFFER if rec["weapons"][w]["isUnlock"] and not base_record["weapons"][w]["isUnlock"]]
        if len(free) > 1:
            problems.append(f"{len(free)} free weapons won")
        for w in OFFER:
            if rec["weapons"][w]["countVideo"] > 3:
                problems.append(f"weapon {w} counts {rec['weapons'][w]['countVideo']} videos of 3")
        seen["free_weapons"] += len(free)
        expected_coins = COINS + DAY1 * claimed - coins_due + BONUS * len(free)
        if rec["_coin"] != expected_coins:
            problems.append(f"{rec['_coin']} coins saved, {expected_coins} due for what is unlocked")
        if rec["_gem"] != GEMS - gems_due:
            problems.append(f"{rec['_gem']} gems saved, {GEMS - gems_due} due for what is unlocked")
        spent = rec["_spendCoin"] - base_record["_spendCoin"]
        if spent != coins_due:
            problems.append(f"{spent} coins counted as spent for {coins_due} of purchases")
        viking = fighter(rec, VIDEO_FIGHTER)
        if viking["isUnlock"] or viking["countVideo"] > VIDEO_FIGHTER_PRICE - 1:
            problems.append(f"two videos of three gave {viking}")
        seen["videos"] += viking["countVideo"]
        if moved_aside(entries, run):
            problems.append("a record was backed up or moved aside")
        if problems:
            faults += 1
            print(f"iteration {i} (killed after {delay:.2f} s): " + "; ".join(problems))
    print(json.dumps({"iterations": args.iterations, "kill_window_s": round(args.max_delay, 2), "faults": faults, "purchases_saved": seen["bought"],
                      "free_weapons_saved": seen["free_weapons"], "videos_saved": seen["videos"],
                      "runs_finished_before_kill": seen["finished"]}))
    shutil.rmtree(root, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
