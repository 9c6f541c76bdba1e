#!/usr/bin/env python3
"""Soak run of network duels: pairs of headless processes on loopback, both sides computer-driven,
through the game's own made-up delay, jitter and loss. Prints one line per match and a summary
(desyncs, hangs, winners that differ, median input delay, steps per second).

  bench/netduel_soak.py build/src/app/skirmora [--matches 100] [--parallel 4]
      [--delay 30] [--jitter 10] [--loss 5]

--delay is each side's one-way delay in ms, so the round trip is twice it."""
import argparse, json, socket, statistics, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def report(text):
    for line in text.splitlines():
        if line.startswith('{"netDuel"'):
            return json.loads(line)["netDuel"]
    return None


def play(args, n):
    port = free_port()
    net = ["--net-delay", str(args.delay), "--net-jitter", str(args.jitter), "--net-loss", str(args.loss)]
    with tempfile.TemporaryDirectory() as h, tempfile.TemporaryDirectory() as j:
        common = ["--headless", "--seed", str(n), *net]
        host = subprocess.Popen([args.exe, "--host", str(port), "--ai-level", "5", "--data-dir", h, *common],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        join = subprocess.Popen([args.exe, "--join", f"127.0.0.1:{port}", "--ai-level", "6", "--data-dir", j, *common],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        out = []
        for p in (host, join):
            try:
                out.append(p.communicate(timeout=args.timeout)[0])
            except subprocess.TimeoutExpired:
                p.kill()
                out.append(p.communicate()[0])
                out[-1] = "HANG"
        return n, [report(o) if o != "HANG" else "HANG" for o in out]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("--matches", type=int, default=100)
    ap.add_argument("--parallel", type=int, default=4)
    ap.add_argument("--delay", type=int, default=30)
    ap.add_argument("--jitter", type=int, default=10)
    ap.add_argument("--loss", type=int, default=5)
    ap.add_argument("--timeout", type=int, default=600)
    args = ap.parse_args()
    desyncs = hangs = differ = failed = 0
    delays, speeds = [], []
    with ThreadPoolExecutor(args.parallel) as pool:
        for n, (h, j) in pool.map(lambda n: play(args, n), range(1, args.matches + 1)):
            if "HANG" in (h, j):
                hangs += 1
            elif h is None or j is None:
                failed += 1
            else:
                desyncs += "desync" in (h["end"], j["end"])
                failed += h["end"] != "finished" or j["end"] != "finished"
                differ += h["winner"] != j["winner"] or h["endHash"] != j["endHash"]
                delays += [h["medianInputDelay"], j["medianInputDelay"]]
                speeds += [h["stepsPerSecond"], j["stepsPerSecond"]]
            print(json.dumps({"match": n, "host": h, "join": j}), flush=True)
    summary = {"matches": args.matches, "desyncs": desyncs, "hangs": hangs, "notFinished": failed,
               "winnersOrHashesDiffer": differ,
               "medianInputDelay": statistics.median(delays) if delays else None,
               "medianStepsPerSecond": statistics.median(speeds) if speeds else None,
               "roundTripMs": 2 * args.delay, "jitterMs": args.jitter, "lossPercent": args.loss}
    print(json.dumps({"summary": summary}))
    return 0 if desyncs == hangs == failed == differ == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
