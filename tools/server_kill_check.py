#!/usr/bin/env python3
"""Kills the leaderboard server at random moments of a post load and checks after each restart that
every post it answered with success is still there and the database opens clean.

    tools/server_kill_check.py build/server/skirmora-server [--rounds 50] [--clients 4]
                               [--database postgresql://USER@127.0.0.1:PORT/DB]

With --database the server keeps the leaderboard in that PostgreSQL (tools/with_postgres.sh
--durable gives one: `tools/with_postgres.sh --durable sh -c 'tools/server_kill_check.py
build/server/skirmora-server --database "$SKIRMORA_TEST_POSTGRES"'`); half the posts are then online
results, and at the end pg_amcheck checks tables and indexes and the rank counts are compared with
the players they count.
"""
import argparse
import glob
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


def start(server, store):
    process = subprocess.Popen(
        [server, "--port", "0", *store, "--rate", "1000000", "--burst", "1000000"],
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


def postgres_check(database):
    """"ok", or what is wrong: pg_amcheck's findings or rank counts that differ from the players."""
    bindir = sorted(glob.glob("/usr/lib/postgresql/*/bin"))[-1]
    amcheck = subprocess.run([f"{bindir}/pg_amcheck", "--install-missing", "--heapallindexed", database],
                             capture_output=True, text=True)
    if amcheck.returncode != 0:
        return f"pg_amcheck: {amcheck.stdout.strip()} {amcheck.stderr.strip()}"
    differ = """
        WITH actual AS (
          SELECT 0 AS board, max_round AS value, COUNT(*) AS players FROM players WHERE total_survival > 0 GROUP BY 2
          UNION ALL
          SELECT 1, online_win, COUNT(*) FROM players WHERE online_total > 0 GROUP BY 2)
        SELECT COUNT(*) FROM actual FULL JOIN (SELECT * FROM rank_counts WHERE players <> 0) AS kept
          USING (board, value) WHERE actual.players IS DISTINCT FROM kept.players"""
    counted = subprocess.run([f"{bindir}/psql", "-X", "-Atc", differ, database], capture_output=True, text=True)
    if counted.returncode != 0:
        return f"psql: {counted.stderr.strip()}"
    wrong = int(counted.stdout.strip())
    return "ok" if wrong == 0 else f"{wrong} rank counts differ from the players"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--clients", type=int, default=4)
    parser.add_argument("--database", help="a PostgreSQL address instead of a SQLite file")
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="skirmora-kill-")
    store = ["--database", args.database] if args.database else ["--data-dir", data_dir]
    answered = {}  # user id -> highest score answered with success
    lock = threading.Lock()
    lost = 0
    for round_number in range(args.rounds):
        process, port = start(args.server, store)
        # Every post answered before this restart must be there.
        for user, score in answered.items():
            status, body = post(port, {"action": "get_online_new", "count": 1, "userID": user})
            found = re.search(r'"score":(\d+),"maxRound":\d+,"totalSurvival":\d+,"onlineTotal":(\d+)', body)
            stored = max(int(found.group(1)), int(found.group(2))) if status == 200 and found else -1
            if stored < score:
                lost += 1
                print(f"round {round_number}: {user} answered {score}, stored {stored}")
        stop = threading.Event()

        def load(client):
            user = f"kill{client}"
            while not stop.is_set():
                with lock:
                    score = answered.get(user, 0) + 1
                fields = {"action": "post_score", "userID": user, "name": user, "authen_type": "fb",
                          "score": score}
                if args.database and score % 2:
                    # Moves the player up the online list too: the rank counts change with it.
                    fields = {"action": "post_online_mode", "userID": user, "total": score,
                              "totalwin": score // 2, "top_weapon": 1, "top_character": "char_default"}
                try:
                    status, _ = post(port, fields)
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
    if args.database:
        check = postgres_check(args.database)
        data_dir = "PostgreSQL"
    else:
        check = sqlite3.connect(os.path.join(data_dir, "leaderboard.db")).execute("PRAGMA integrity_check").fetchone()[0]
    print(f"{args.rounds} kills, {posts} posts answered, {lost} lost, integrity check: {check}; data in {data_dir}")
    return 1 if lost or check != "ok" else 0


if __name__ == "__main__":
    sys.exit(main())
