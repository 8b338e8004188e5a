#!/usr/bin/env bash
# The first window keeps its physical size: on a virtual X screen of 3840 x 2400 it opens at
# 540 x 960 at 96 dpi and at 1080 x 1920 at 192 dpi (the size it remembers at exit says so).
#   check_window_dpi.sh ZANDREL_BINARY
set -uo pipefail
zandrel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for case in "96 540 960" "192 1080 1920"; do
  read -r dpi w h <<<"$case"
  timeout 60 xvfb-run -a -s "-screen 0 3840x2400x24 -dpi $dpi" \
    "$zandrel" --data-dir "$work/$dpi" --quit-after-frames 5 >/dev/null 2>"$work/$dpi.err" ||
    { echo "FAIL: the window did not run at $dpi dpi" >&2; cat "$work/$dpi.err" >&2; failed=1; continue; }
  got="$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["window"]["remembered"]; print(r["width"], r["height"])' "$work/$dpi/settings.json")"
  [ "$got" = "$w $h" ] || { echo "FAIL: at $dpi dpi the window was $got, not $w $h" >&2; failed=1; }
done
exit "$failed"
