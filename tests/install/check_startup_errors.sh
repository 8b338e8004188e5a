#!/usr/bin/env bash
# The program's start-up errors, each one line naming the problem and exit code 1 (2 for a bad
# command line), never an abort.
#   check_startup_errors.sh ZANDREL_BINARY
set -uo pipefail
zandrel="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# expect CODE PATTERN -- command...: runs it (no input, at most 20 s) and checks the exit code
# and that standard error has PATTERN.
expect() {
  local code="$1" pattern="$2"
  shift 3
  timeout 20 "$@" </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$code" ] || ! grep -q -- "$pattern" "$work/err"; then
    printf 'FAIL: %s\n  exit %s (wanted %s), stderr:\n' "$*" "$got" "$code" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  fi
}

mkdir -p "$work/unreadable"
printf '{}' >"$work/unreadable/settings.json"
chmod 000 "$work/unreadable/settings.json"

expect 1 "the game's files are missing: no folder $work/none" -- "$zandrel" --headless --data-dir "$work/d1" --assets "$work/none"
expect 1 "has no settings.json" -- "$zandrel" --headless --data-dir "$work/d1" --assets "$work"
if [ "$(id -u)" != 0 ]; then  # root reads any file
  expect 1 "unreadable" -- "$zandrel" --headless --data-dir "$work/d1" --assets "$work/unreadable"
fi
expect 1 "no display to open a window on" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zandrel" --data-dir "$work/d2"
expect 2 "--script needs --headless" -- "$zandrel" --script "$work/script"
expect 2 "unknown option" -- "$zandrel" --no-such-thing
timeout 20 "$zandrel" --version | grep -q '^zandrel [0-9]' || { echo "FAIL: --version" >&2; failed=1; }

# A second process on a data folder in use is refused; the first plays on.
mkfifo "$work/in"
"$zandrel" --headless --data-dir "$work/d3" <"$work/in" >"$work/first.out" 2>/dev/null &
first=$!
exec 3>"$work/in"
printf 'scene\n' >&3
for _ in $(seq 100); do grep -q scene "$work/first.out" 2>/dev/null && break; sleep 0.1; done
expect 1 "another Zandrel is already running on the data folder $work/d3" -- "$zandrel" --headless --data-dir "$work/d3"
printf 'quit\n' >&3
exec 3>&-
wait "$first" || { echo "FAIL: the first process did not quit cleanly" >&2; failed=1; }

exit "$failed"
