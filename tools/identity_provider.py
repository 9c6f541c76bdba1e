#!/usr/bin/env python3
"""A local identity provider for development and tests: the authorization-code flow with PKCE,
a token endpoint, a profile endpoint and profile pictures, for a few built-in test users.

    tools/identity_provider.py [--host 127.0.0.1] [--port 8090] [--port-file FILE]

  GET  /authorize  response_type=code, client_id, redirect_uri (loopback only), state,
                   code_challenge, code_challenge_method=S256, optional login_hint=USER:
                   with a known hint it signs that user in at once, otherwise it shows a page to
                   pick a test user
  POST /token      grant_type=authorization_code, code, redirect_uri, client_id, code_verifier
  GET  /me         Authorization: Bearer TOKEN; fields=... is accepted and ignored
  GET  /picture/ID.png

Only for loopback use: it has no passwords, and every test user is one click away.
"""
import argparse
import base64
import hashlib
import html
import json
import secrets
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

USERS = {
    "ada": {"name": "Ada Quill", "email": "ada@example.org", "picture": True, "colour": (214, 92, 64)},
    "bo": {"name": "Bo Lindqvist", "email": "bo@example.org", "picture": True, "colour": (64, 132, 214)},
    "chen": {"name": "Chen Wei", "email": "chen@example.org", "picture": True, "colour": (82, 170, 96)},
    "dara": {"name": "Dara Moss", "email": "dara@example.org", "picture": False, "colour": (0, 0, 0)},
}
CODE_SECONDS = 60
TOKEN_SECONDS = 3600
MAX_BODY = 4096

codes = {}   # code -> (user, client_id, redirect_uri, challenge, expiry)
tokens = {}  # token -> (user, expiry)
lock = threading.Lock()


def loopback_redirect(uri):
    parts = urllib.parse.urlsplit(uri)
    return parts.scheme == "http" and parts.hostname in ("127.0.0.1", "::1") and parts.port is not None


def with_query(uri, fields):
    return uri + ("&" if "?" in uri else "?") + urllib.parse.urlencode(fields)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def avatar(colour):
    """A round head over shoulders on the user's colour: our own plain portrait."""
    size = 120
    light = tuple(min(255, c + 90) for c in colour)

    def pixel(x, y):
        head = (x - 60) ** 2 + (y - 48) ** 2 <= 22 ** 2
        body = y >= 78 and (x - 60) ** 2 + (y - 122) ** 2 <= 44 ** 2
        return (*(light if head or body else colour), 255)

    return png(size, size, pixel)


class Handler(BaseHTTPRequestHandler):
    server_version = "skirmora-identity"

    def log_message(self, form, *args):  # quiet: tests start it often
        pass

    def reply(self, status, body, kind="application/json", headers=()):
        data = body if isinstance(body, bytes) else body.encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def error(self, status, message):
        self.reply(status, json.dumps({"error": {"message": message}}))

    def redirect(self, uri):
        self.reply(302, "", "text/plain", [("Location", uri)])

    def base(self):
        host, port = self.server.server_address[:2]
        return "http://%s:%d" % ("[%s]" % host if ":" in host else host, port)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        if url.path in ("/authorize", "/approve"):
            return self.authorize(query, url.path == "/approve")
        if url.path == "/me":
            return self.profile()
        if url.path.startswith("/picture/") and url.path.endswith(".png"):
            user = USERS.get(url.path[len("/picture/"):-4])
            if not user or not user["picture"]:
                return self.error(404, "no such picture")
            return self.reply(200, avatar(user["colour"]), "image/png")
        self.error(404, "not found")

    def authorize(self, query, approved):
        redirect_uri = query.get("redirect_uri", "")
        if not loopback_redirect(redirect_uri):
            return self.error(400, "redirect_uri must be a loopback http address with a port")
        if query.get("response_type") != "code" or query.get("code_challenge_method") != "S256" or \
                not query.get("code_challenge") or not query.get("client_id"):
            return self.error(400, "expected response_type=code, client_id and an S256 code_challenge")
        state = query.get("state", "")
        user = query.get("user") if approved else query.get("login_hint")
        if approved and user == "":
            return self.redirect(with_query(redirect_uri, {"error": "access_denied", "state": state}))
        if user is None:
            return self.chooser(query)
        if user not in USERS:
            return self.redirect(with_query(redirect_uri, {"error": "access_denied", "state": state}))
        code = secrets.token_urlsafe(24)
        with lock:
            codes[code] = (user, query["client_id"], redirect_uri, query["code_challenge"], time.time() + CODE_SECONDS)
        self.redirect(with_query(redirect_uri, {"code": code, "state": state}))

    def chooser(self, query):
        links = []
        for user_id, user in list(USERS.items()) + [("", {"name": "Cancel"})]:
            target = "/approve?" + urllib.parse.urlencode(dict(query, user=user_id))
            links.append('<p><a href="%s">%s</a></p>' % (html.escape(target), html.escape(user["name"])))
        page = ("<!doctype html><meta charset=utf-8><title>Sign in to Skirmora</title>"
                "<h1>Sign in to Skirmora</h1><p>Local test provider: pick a test user.</p>" + "".join(links))
        self.reply(200, page, "text/html; charset=utf-8")

    def profile(self):
        header = self.headers.get("Authorization", "")
        token = header[7:] if header.lower().startswith("bearer ") else ""
        with lock:
            entry = tokens.get(token)
        if not entry or entry[1] < time.time():
            return self.error(401, "invalid or expired access token")
        user_id = entry[0]
        user = USERS[user_id]
        body = {"id": user_id, "name": user["name"], "email": user["email"]}
        if user["picture"]:
            body["picture"] = {"data": {"url": "%s/picture/%s.png" % (self.base(), user_id)}}
        self.reply(200, json.dumps(body))

    def do_POST(self):
        if urllib.parse.urlsplit(self.path).path != "/token":
            return self.error(404, "not found")
        length = int(self.headers.get("Content-Length") or 0)
        if length <= 0 or length > MAX_BODY:
            return self.error(400, "expected a form body of at most %d bytes" % MAX_BODY)
        form = dict(urllib.parse.parse_qsl(self.rfile.read(length).decode("utf-8", "replace")))
        if form.get("grant_type") != "authorization_code":
            return self.reply(400, json.dumps({"error": "unsupported_grant_type"}))
        with lock:
            entry = codes.pop(form.get("code", ""), None)  # a code works once
        if not entry:
            return self.reply(400, json.dumps({"error": "invalid_grant"}))
        user, client_id, redirect_uri, challenge, expiry = entry
        verifier = form.get("code_verifier", "")
        digest = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()
        if expiry < time.time() or form.get("client_id") != client_id or \
                form.get("redirect_uri") != redirect_uri or not secrets.compare_digest(digest, challenge):
            return self.reply(400, json.dumps({"error": "invalid_grant"}))
        token = secrets.token_urlsafe(32)
        with lock:
            tokens[token] = (user, time.time() + TOKEN_SECONDS)
        self.reply(200, json.dumps({"access_token": token, "token_type": "bearer", "expires_in": TOKEN_SECONDS,
                                    "user_id": user}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8090, help="0 picks a free one")
    parser.add_argument("--port-file", help="write the port listened on to this file once listening")
    args = parser.parse_args()
    ThreadingHTTPServer.address_family = __import__("socket").AF_INET6 if ":" in args.host else \
        __import__("socket").AF_INET
    server = ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        __import__("os").replace(args.port_file + ".tmp", args.port_file)
    print("identity provider on http://%s:%d" % (args.host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
