#!/bin/sh
# check_install.sh WHAT PREFIX APP_ID: one check of an installed tree; exit 77 means skipped.
set -eu
what=$1 prefix=$2 id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$what" in
layout)
  for f in bin/skirmora share/skirmora/settings.json share/skirmora/atlases/desktop.json \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/man/man6/skirmora.6 \
    "share/icons/hicolor/64x64/apps/$id.png" "share/icons/hicolor/128x128/apps/$id.png" \
    "share/icons/hicolor/256x256/apps/$id.png" share/doc/skirmora/screenshots/duel.png share/doc/skirmora/screenshots/sunset-hills.png; do
    [ -s "$prefix/$f" ] || fail "$f is missing from the installed tree"
  done
  # The icons are the sizes their folders say.
  for n in 64 128 256; do
    size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${n}x$n/apps/$id.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${n}x$n" ] || fail "the ${n}x$n icon is $size"
  done
  # The manual lists every option --help lists.
  for opt in $("$prefix/bin/skirmora" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$(echo "$opt" | sed 's/-/\\\\-/g')" "$prefix/share/man/man6/skirmora.6" || fail "the manual lacks $opt"
  done
  ;;
content)
  # Run from the prefix, the game uses the installed content and says so.
  out=$(cd / && "$prefix/bin/skirmora" --help)
  echo "$out" | grep -q "^Content: $prefix/share/skirmora (under the install prefix)$" ||
    fail "--help does not name the installed content: $(echo "$out" | tail -1)"
  # Moved away from its content, it names every place it tried and stops.
  lone=$(mktemp -d)
  trap 'rm -rf "$lone"' EXIT
  cp "$prefix/bin/skirmora" "$lone/"
  if out=$(env -u SKIRMORA_CONTENT "$lone/skirmora" --headless --frames 1 2>&1); then fail "ran without content"; fi
  echo "$out" | grep -q "game content not found; looked in $lone/content (beside the executable), .* (under the install prefix), SKIRMORA_CONTENT (not set)" ||
    fail "unclear message without content: $out"
  # SKIRMORA_CONTENT is the last place looked at.
  out=$(SKIRMORA_CONTENT="$prefix/share/skirmora" "$lone/skirmora" --help | tail -1)
  [ "$out" = "Content: $prefix/share/skirmora (SKIRMORA_CONTENT)" ] || fail "SKIRMORA_CONTENT not used: $out"
  ;;
desktop)
  command -v desktop-file-validate >/dev/null || { echo "SKIPPED: desktop-file-validate is not installed (desktop-file-utils)"; exit 77; }
  desktop-file-validate "$prefix/share/applications/$id.desktop"
  grep -q '^Categories=Game;ActionGame;$' "$prefix/share/applications/$id.desktop" || fail "categories"
  ;;
metainfo)
  command -v appstreamcli >/dev/null || { echo "SKIPPED: appstreamcli is not installed (appstream)"; exit 77; }
  # --no-net: the screenshots' addresses are checked for form only, never fetched.
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
  ;;
*) fail "unknown check $what" ;;
esac
echo "ok: $what"
