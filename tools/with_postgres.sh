#!/usr/bin/env bash
# tools/with_postgres.sh [--durable] COMMAND...: runs COMMAND with a throw-away PostgreSQL cluster on
# a free loopback port, named in SKIRMORA_TEST_POSTGRES for the server's store tests, and removes the
# cluster afterwards. The tests' cluster skips flushing to disk; --durable keeps PostgreSQL's own
# durability (fsync, synchronous_commit on) and gives it the memory a server would have, for load
# runs and the kill check. The cluster runs as an unprivileged user (nobody when started as root). Where
# PostgreSQL is not installed (Debian's postgresql package) it says so and runs COMMAND without it,
# so those tests skip.
set -uo pipefail

settings="-c fsync=off"
if [ "${1:-}" = --durable ]; then
  shift
  settings="-c shared_buffers=512MB -c max_connections=200 -c max_wal_size=4GB"
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL tests skipped: the postgresql package is not installed"
  exec "$@"
fi

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v runuser >/dev/null; then
    echo "PostgreSQL tests skipped: running as root without runuser to start the cluster as nobody"
    exec "$@"
  fi
  as_user=(runuser -u nobody --)
fi

dir=$(mktemp -d /tmp/skirmora-pg-XXXXXX)
chmod 755 "$dir"
[ ${#as_user[@]} -gt 0 ] && chown nobody "$dir"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
stop() {
  "${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$dir"
}
trap stop EXIT

if ! "${as_user[@]}" "$bindir/initdb" -D "$dir/data" -A trust -U skirmora -E UTF8 >"$dir/initdb.log" 2>&1 ||
  ! "${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir $settings" start >/dev/null 2>&1; then
  echo "PostgreSQL tests skipped: the throw-away cluster did not start:"
  tail -5 "$dir/initdb.log" "$dir/server.log" 2>/dev/null
  "$@"
  exit $?
fi
echo "PostgreSQL: a throw-away cluster on 127.0.0.1:$port for the store tests"
export SKIRMORA_TEST_POSTGRES="postgresql://skirmora@127.0.0.1:$port/postgres"
"$@"
