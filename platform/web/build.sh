#!/usr/bin/env bash
# Builds the browser version into build/web/site/: the WebAssembly libraries (cached, see
# deps.sh), then the game with Emscripten's toolchain.
#
#   platform/web/build.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${ZANDREL_WEB_BUILD:-$ROOT/build/web}"
JOBS="${ZANDREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

"$ROOT/platform/web/deps.sh" "$BUILD/deps-prefix.txt"
PREFIX="$(cat "$BUILD/deps-prefix.txt")"
emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZANDREL_WEB_PREFIX="$PREFIX" >&2
cmake --build "$BUILD" --parallel "$JOBS" >&2
printf '==> the site is in %s\n' "$BUILD/site" >&2
