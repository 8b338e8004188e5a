#!/usr/bin/env bash
# Runs the browser test against the built site: puppeteer-core from npm (cached beside the web
# libraries, keyed by package.json; it drives Debian's Chromium and downloads no browser), the
# site served on a free local port, and browser_test.js. Writes docs/web.png and
# build/web/metrics.json. With the native program (ZANDREL_BINARY, else the dev or release
# build's), each headless script of same_answers/ runs in both and the answers must agree.
#
#   tests/web/run.sh [SITE_DIR]
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
SITE="${1:-$ROOT/build/web/site}"
CACHE="${ZANDREL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandrel-web}"
# The run the same-answers script is made for.
SCRIPT_SEED=1
SCRIPT_CLOCK=1704067200
SERVER_WAIT_TRIES=100
SERVER_WAIT_STEP=0.1

die() { printf 'tests/web/run.sh: %s\n' "$*" >&2; exit 1; }
[ -f "$SITE/index.html" ] || die "no site in $SITE (build it with ./setup.sh web build)"
command -v node >/dev/null || die "node is not installed"
command -v npm >/dev/null || die "npm is not installed"

NODE_DIR="$CACHE/node-$(sha256sum "$HERE/package.json" | cut -c1-16)"
if [ ! -f "$NODE_DIR/node_modules/puppeteer-core/package.json" ]; then
  rm -rf "$NODE_DIR" && mkdir -p "$NODE_DIR"
  cp "$HERE/package.json" "$NODE_DIR/"
  (cd "$NODE_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --omit=dev >&2) ||
    die "npm install of puppeteer-core failed"
fi

work="$(mktemp -d)"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
ZANDREL_SERVE_QUIET=1 python3 "$ROOT/platform/web/serve.py" "$SITE" --port "$port" \
  --byte-log "$work/bytes.log" >"$work/server.log" 2>&1 &
server=$!
# shellcheck disable=SC2064  # expand now: the server and folder are known here
trap "kill $server 2>/dev/null; rm -rf '$work'" EXIT
for _ in $(seq "$SERVER_WAIT_TRIES"); do
  grep -q "served at" "$work/server.log" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log" >&2; die "the server did not start"; }
  sleep "$SERVER_WAIT_STEP"
done

same=()
binary="${ZANDREL_BINARY:-}"
for candidate in "$ROOT/build/dev/app/zandrel" "$ROOT/build/release/app/zandrel"; do
  [ -z "$binary" ] && [ -x "$candidate" ] && binary="$candidate"
done
if [ -n "$binary" ]; then
  mkdir "$work/answers"
  for script in "$HERE"/same_answers/*.script; do
    name="$(basename "$script" .script)"
    mkdir "$work/data-$name"
    "$binary" --headless --seed "$SCRIPT_SEED" --clock "$SCRIPT_CLOCK" --data-dir "$work/data-$name" \
      --script "$script" >"$work/answers/$name.answers" 2>"$work/native.log" ||
      { cat "$work/native.log" >&2; die "the native program failed on $script"; }
  done
  same=(--scripts "$HERE/same_answers" --answers "$work/answers" --seed "$SCRIPT_SEED" --clock "$SCRIPT_CLOCK")
else
  echo "tests/web/run.sh: no native zandrel built: the same-answers check is left out" >&2
fi

NODE_PATH="$NODE_DIR/node_modules" node "$HERE/browser_test.js" --url "http://127.0.0.1:$port/" \
  --profile "$work/profile" --byte-log "$work/bytes.log" --screenshot "$ROOT/docs/web.png" --metrics "$ROOT/build/web/metrics.json" \
  "${same[@]}"
