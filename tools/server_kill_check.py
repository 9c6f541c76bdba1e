#!/usr/bin/env python3
"""Kills the leaderboard server at random moments of a post load and checks after each restart that
every post it answered with success is still there and the database opens clean.

    tools/server_kill_check.py build/server/skirmora-server [--rounds 50] [--clients 4]
"""
import argparse
import http.client
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

PATH = "/kiln/brawlhub/brawl_hub_new.php"


def start(server, data_dir):
    process = subprocess.Popen(
        [server, "--port", "0", "--data-dir", data_dir, "--rate", "1000000", "--burst", "1000000"],
        stderr=subprocess.PIPE, text=True)
    line = process.stderr.readline()
    match = re.search(r"http://127\.0\.0\.1:(\d+)", line)
    if not match:
        process.kill()
        sys.exit(f"the server did not start: {line.strip()} {process.stderr.read()}")
    threading.Thread(target=process.stderr.read, daemon=True).start()
    return process, int(match.group(1))


def post(port, fields):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    connection.request("POST", PATH, urllib.parse.urlencode(fields),
                       {"Content-Type": "application/x-www-form-urlencoded"})
    reply = connection.getresponse()
    return reply.status, reply.read().decode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--clients", type=int, default=4)
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="skirmora-kill-")
    answered = {}  # user id -> highest score answered with success
    lock = threading.Lock()
    lost = 0
    for round_number in range(args.rounds):
        process, port = start(args.server, data_dir)
        # Every post answered before this restart must be there.
        for user, score in answered.items():
            status, body = post(port, {"action": "get_online_new", "count": 1, "userID": user})
            stored = int(re.search(r'"score":(\d+)', body).group(1)) if status == 200 else -1
            if stored < score:
                lost += 1
                print(f"round {round_number}: {user} answered {score}, stored {stored}")
        stop = threading.Event()

        def load(client):
            user = f"kill{client}"
            while not stop.is_set():
                with lock:
                    score = answered.get(user, 0) + 1
                try:
                    status, _ = post(port, {"action": "post_score", "userID": user, "name": user,
                                            "authen_type": "fb", "score": score})
                except (OSError, http.client.HTTPException):
                    return  # killed mid-reply: not answered
                if status == 200:
                    with lock:
                        answered[user] = max(answered.get(user, 0), score)

        threads = [threading.Thread(target=load, args=(c,)) for c in range(args.clients)]
        for t in threads:
            t.start()
        time.sleep(random.uniform(0.05, 0.5))
        os.kill(process.pid, signal.SIGKILL)
        process.wait()
        stop.set()
        for t in threads:
            t.join()
    posts = sum(answered.values())
    check = sqlite3.connect(os.path.join(data_dir, "leaderboard.db")).execute("PRAGMA integrity_check").fetchone()[0]
    print(f"{args.rounds} kills, {posts} posts answered, {lost} lost, integrity check: {check}; data in {data_dir}")
    return 1 if lost or check != "ok" else 0


if __name__ == "__main__":
    sys.exit(main())
