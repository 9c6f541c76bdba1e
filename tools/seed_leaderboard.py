#!/usr/bin/env python3
"""Fills a local leaderboard with the local identity provider's test users, for trying the ranking
screens: each user signs in (as a native app does, without a browser), then posts a score, online
battles and survival runs with its own access token.

    tools/seed_leaderboard.py [--server http://127.0.0.1:8080] [--provider http://127.0.0.1:8090]
                              [--spread-addresses]

--spread-addresses sends each user's posts from its own loopback address (127.0.0.2, 127.0.0.3, ...),
so a server started with a matching --countries table gives the players different flags.
Loopback use only.
"""
import argparse
import base64
import hashlib
import http.client
import json
import secrets
import sys
import urllib.parse

# name, score, online battles and wins, best survival round and runs, favourite weapon and character
USERS = {"ada": ("Ada Quill", 1200, 14, 9, 30, 18, 3, "char_knight"),
         "bo": ("Bo Lindqvist", 900, 9, 5, 12, 30, 1, "char_viking"),
         "chen": ("Chen Wei", 2400, 40, 31, 22, 12, 5, "char_samurai"),
         "dara": ("Dara Moss", 300, 3, 1, 4, 2, 18, "char_robot")}
SERVICE = "/kiln/brawlhub/brawl_hub_new.php"


def connection(url, source=None):
    parts = urllib.parse.urlsplit(url)
    return http.client.HTTPConnection(parts.hostname, parts.port, timeout=5,
                                      source_address=(source, 0) if source else None), parts.path


def token_for(provider, user):
    verifier = secrets.token_urlsafe(48)
    challenge = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()
    redirect = "http://127.0.0.1:9/callback"
    query = urllib.parse.urlencode({"response_type": "code", "client_id": "skirmora", "redirect_uri": redirect,
                                    "state": "seed", "code_challenge": challenge, "code_challenge_method": "S256",
                                    "login_hint": user})
    conn, base = connection(provider)
    conn.request("GET", base + "/authorize?" + query)
    location = conn.getresponse().getheader("Location", "")
    code = urllib.parse.parse_qs(urllib.parse.urlsplit(location).query).get("code", [""])[0]
    body = urllib.parse.urlencode({"grant_type": "authorization_code", "code": code, "redirect_uri": redirect,
                                   "client_id": "skirmora", "code_verifier": verifier})
    conn, base = connection(provider)
    conn.request("POST", base + "/token", body, {"Content-Type": "application/x-www-form-urlencoded"})
    return json.loads(conn.getresponse().read())["access_token"]


def post(server, fields, source):
    conn, base = connection(server, source)
    conn.request("POST", base.rstrip("/") + SERVICE, urllib.parse.urlencode(fields),
                 {"Content-Type": "application/x-www-form-urlencoded"})
    reply = conn.getresponse()
    text = reply.read().decode()
    if reply.status != 200:
        raise SystemExit("%s for %s: %d %s" % (fields["action"], fields["userID"], reply.status, text))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--server", default="http://127.0.0.1:8080")
    parser.add_argument("--provider", default="http://127.0.0.1:8090")
    parser.add_argument("--spread-addresses", action="store_true")
    args = parser.parse_args()
    for n, (user, (name, score, total, won, max_round, runs, weapon, character)) in enumerate(USERS.items()):
        token = token_for(args.provider, user)
        source = "127.0.0.%d" % (n + 2) if args.spread_addresses else None
        common = {"userID": user, "access_token": token}
        post(args.server, {"action": "post_score", "userID": user, "name": name, "authen_type": "fb",
                           "score": score, "access_token": token}, source)
        post(args.server, {"action": "post_online_mode", **common, "total": total, "totalwin": won,
                           "top_weapon": weapon, "top_character": character}, source)
        post(args.server, {"action": "post_survival_mode", **common, "maxRound": max_round, "totalSurvival": runs,
                           "top_weapon": weapon, "top_character": character}, source)
        print("posted", name, "from", source or "the default address")


if __name__ == "__main__":
    sys.exit(main())
