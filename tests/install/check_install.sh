#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (an installed game
# must not lean on the build or source tree), checks what a desktop needs is there, and starts
# the installed program headless.
#   check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { printf 'check_install: %s\n' "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mv "$work/staged" "$work/moved"
prefix="$work/moved"

for f in bin/zandrel \
         share/zandrel/settings.json share/zandrel/Data/0 share/zandrel/Audios/click.wav \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" "share/man/man6/zandrel.6" \
         share/doc/zandrel/LICENSE share/zandrel/screenshots/hub.png; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -s "$png" ] || fail "missing the ${size}x${size} icon"
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
grep -q "^Icon=$app_id$" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
grep -q "^Exec=zandrel" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not start zandrel"
grep -q "<screenshot" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo has no screenshots"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the entry"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  # Errors fail, except that a local build's screenshots are files until a packager gives
  # ZANDREL_SCREENSHOT_BASE_URL the address they are published at.
  if appstreamcli validate --no-net --format=text "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1; then :; fi
  if grep -E '^E:' "$work/as.log" | grep -v 'web-url-expected'; then fail "appstreamcli found errors"; fi
fi
if command -v man >/dev/null 2>&1; then
  MANWIDTH=80 man -l "$prefix/share/man/man6/zandrel.6" >"$work/man.txt" 2>"$work/man.err" || fail "the man page does not render: $(cat "$work/man.err")"
  grep -q -- "--headless" "$work/man.txt" || fail "the man page lists no options"
fi

# The installed program finds its own resources, with nothing pointing it there.
mkdir "$work/data"
out="$(printf 'wait 1\nscene\nquit\n' | env -u ZANDREL_ASSETS_DIR "$prefix/bin/zandrel" --headless --data-dir "$work/data" 2>"$work/stderr")" ||
  { cat "$work/stderr" >&2; fail "the installed program failed"; }
grep -q "Assets: $prefix/share/zandrel" "$work/stderr" || { cat "$work/stderr" >&2; fail "the installed program used other resources"; }
[ "$(printf '%s\n' "$out" | grep -c '"ok":true')" = 3 ] || fail "unexpected answers: $out"
printf '%s\n' "$out" | grep -q '"scene":"GameBallSort"' || fail "a fresh install does not open Ball Sort: $out"

# ZANDREL_ASSETS_DIR set on the command line wins over the installed folder.
set +e
ZANDREL_ASSETS_DIR="$work/nowhere" "$prefix/bin/zandrel" --headless --data-dir "$work/data" </dev/null 2>"$work/stderr"
code=$?
set -e
[ "$code" = 1 ] || fail "a missing ZANDREL_ASSETS_DIR gave exit code $code"
grep -q "$work/nowhere" "$work/stderr" || fail "the error does not name the folder"
echo "install tree and installed program: ok"
