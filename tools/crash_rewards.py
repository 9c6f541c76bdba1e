#!/usr/bin/env python3
"""Kills a headless run with SIGKILL at a random moment while it claims the seven-day login, spins
the slot machine (one free spin, then coin spins) and opens the free chest for coins, and checks
after every kill that each payment was saved whole: the fee, the reward and the counters together.

    tools/crash_rewards.py [--binary build/src/app/skirmora] [--iterations 150] [--max-delay SECONDS]

Every iteration starts from a copy of one data folder whose tutorial is done. Prints one line per
fault found and a summary; exits 1 when any was found.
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

PRICE = 2000
DAY1 = 2000
SPINS = 4
CHESTS = 2

SCRIPT = ["wait 1.5", "expect-scene Menu1", "press ButtonClaimLogin", "wait 0.6", "press ButtonSlotMachine",
          "wait 0.5"]
for _ in range(SPINS):
    SCRIPT += ["press ButtonSpinCoin", "wait 6.5", "press ButtonClaimSlot", "wait 0.6"]
SCRIPT += ["press ButtonCloseSlotMachine", "wait 3", "press ButtonFreeChest", "wait 0.5"]
for _ in range(CHESTS):
    SCRIPT += ["press ButtonOpenChestByCoin", "wait 0.6", "press ButtonCloseChestReward", "wait 0.6"]
SCRIPT += ["quit"]


def money(entries):
    record = json.loads(entries["paragon"])
    return record["_totalCoin"], record["_spendCoin"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/src/app/skirmora")
    parser.add_argument("--iterations", type=int, default=150)
    parser.add_argument("--max-delay", type=float, help="latest kill, in seconds after the start "
                        "(default: the length of one whole run, timed first)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)  # the runs start in a folder of their own
    rng = random.Random(args.seed)
    root = tempfile.mkdtemp(prefix="skirmora-rewards-")
    script = os.path.join(root, "rewards.txt")
    with open(script, "w") as f:
        f.write("\n".join(SCRIPT) + "\n")
    base = tutorial_done(args.binary, root)
    # No rating prompt after a jackpot, so the presses reach their buttons.
    subprocess.run([args.binary, "store", "set", "StarRate", "int", "5", "--data-dir", base], check=True)
    total0, spend0 = money(store(args.binary, base))

    if args.max_delay is None:
        args.max_delay = run_length(args.binary, base, root, script)
    faults = 0
    seen = {"claimed": 0, "spins": 0, "chests": 0, "finished": 0}
    for i in range(1, args.iterations + 1):
        delay = rng.uniform(0.0, args.max_delay)
        run, finished = killed_run(args.binary, base, root, script, i, delay)
        seen["finished"] += finished

        problems = []
        try:
            entries = store(args.binary, run)
            total, spend = money(entries)
        except (KeyError, ValueError, RuntimeError) as e:
            problems.append("records unreadable: " + str(e))
            entries, total, spend = {}, total0, spend0
        spins = int(entries.get("CountSlotMachine", "0"))
        claimed = int(entries.get("login_7_claimed", "0"))
        earned, spent = total - total0, spend - spend0
        chest_spend = spent - PRICE * max(0, spins - 1)  # the first spin is free
        if chest_spend < 0 or chest_spend % PRICE or chest_spend > CHESTS * PRICE:
            problems.append(f"{spins} spins saved beside {spent} coins spent")
        elif spins < SPINS and chest_spend:
            problems.append("a chest was paid before the spins ended")
        if claimed == 0 and (spins or earned or spent):
            problems.append(f"day 1 not claimed, yet {spins} spins, {earned} earned, {spent} spent")
        if claimed and spins == 0 and earned != DAY1:
            problems.append(f"day 1 claimed but {earned} coins earned")
        if spins and earned < DAY1 + 5000:
            problems.append(f"{spins} spins saved but only {earned} coins earned (the first is a coin jackpot)")
        if spins and (entries.get("FirstSlotMachine") != "1" or "DateTimeSpin" not in entries):
            problems.append("a spin is counted without its first-spin flag or free-spin time")
        if moved_aside(entries, run):
            problems.append("a record was backed up or moved aside")
        seen["claimed"] += claimed
        seen["spins"] += spins
        seen["chests"] += max(0, chest_spend) // PRICE
        if problems:
            faults += 1
            print(f"iteration {i} (killed after {delay:.2f} s): " + "; ".join(problems))
    print(json.dumps({"iterations": args.iterations, "kill_window_s": round(args.max_delay, 2), "faults": faults, "claims_saved": seen["claimed"],
                      "spins_saved": seen["spins"], "chests_saved": seen["chests"],
                      "runs_finished_before_kill": seen["finished"]}))
    shutil.rmtree(root, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
