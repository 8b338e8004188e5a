#!/usr/bin/env bash
# Zandrel set-up on Debian 12: installs the Debian packages the build needs (only the missing
# ones), configures with the CMake presets, builds, and then plays, tests or takes the README
# screenshot.
#
#   ./setup.sh [build]        install and build the release preset (everything)
#   ./setup.sh run [ARGS...]  install, build only the game (release), start it (ARGS go to
#                             zandrel); the tests and benchmarks are left for `test`
#   ./setup.sh install PREFIX install, build release, and install the game under PREFIX
#   ./setup.sh test           install, build and run the tests of the dev and asan presets,
#                             then the browser version's test in Chromium
#   ./setup.sh screenshot     install, build release, rewrite docs/screenshot.png headless
#   ./setup.sh web [build]    install, build the browser version into build/web/site/ and serve
#                             it on 127.0.0.1 (port ZANDREL_WEB_PORT, default 8080); "build"
#                             only builds
#
# Environment: ZANDREL_JOBS (parallel build and test jobs, default: all cores),
# ZANDREL_TEST_PRESETS (default "dev asan web"; "web" is the browser build and its test in
# Chromium), ZANDREL_TEST_TIMEOUT (seconds per test).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

PACKAGES=(
  build-essential g++ clang libclang-rt-14-dev cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-quicksand fonts-dejavu-core
  xvfb xauth
)
# The browser version: Emscripten (with the acorn parser it needs), dpkg-dev to unpack the
# source packages of the libraries, and Chromium for its test.
WEB_PACKAGES=(emscripten node-acorn dpkg-dev chromium python3)

JOBS="${ZANDREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
TEST_PRESETS="${ZANDREL_TEST_PRESETS:-dev asan web}"
TEST_TIMEOUT="${ZANDREL_TEST_TIMEOUT:-600}"
GAME_TARGET="zandrel"
GAME_BINARY="build/release/app/$GAME_TARGET"
SCREENSHOT_FILE="docs/screenshot.png"
SCREENSHOT_WAIT_SECONDS=3
SCREENSHOT_SEED=1

say() { printf '==> %s\n' "$*" >&2; }
die() { printf 'setup.sh: %s\n' "$*" >&2; exit 1; }

install_packages() {  # install_packages [PACKAGE...]; default: the desktop build's
  local wanted=("$@")
  [ "${#wanted[@]}" -eq 0 ] && wanted=("${PACKAGES[@]}")
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    say "no dpkg/apt-get here: not a Debian system, so no packages are installed"
    return 0
  fi
  local missing=() pkg
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 ||
      die "missing packages (${missing[*]}): run as root or install sudo"
    sudo=(sudo)
  fi
  say "installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"
}

# build_preset PRESET [TARGET...]: configures and builds the preset (only TARGETs if given).
build_preset() {
  local preset="$1"
  shift
  local targets=()
  [ "$#" -gt 0 ] && targets=(--target "$@")
  say "configuring and building preset $preset${*:+ ($*)} with $JOBS jobs"
  cmake --preset "$preset" &&
    cmake --build --preset "$preset" --parallel "$JOBS" "${targets[@]}"
}

# The browser version and its test in Chromium; puppeteer-core comes from npm when missing.
build_web() {
  install_packages "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null 2>&1 || install_packages npm
  say "building the browser version with $JOBS jobs"
  ZANDREL_JOBS="$JOBS" "$ROOT/platform/web/build.sh"
}

run_tests() {
  local failed=() preset start
  for preset in $TEST_PRESETS; do
    start=$SECONDS
    if [ "$preset" = web ]; then
      if ! build_web; then
        failed+=("web (build)")
      elif ! say "testing the browser version in Chromium" || ! "$ROOT/tests/web/run.sh"; then
        failed+=("web (browser test)")
      fi
      say "web took $((SECONDS - start)) s"
      continue
    fi
    if ! build_preset "$preset"; then
      failed+=("$preset (build)")
      continue
    fi
    say "testing preset $preset"
    if ! ctest --preset "$preset" --parallel "$JOBS" --timeout "$TEST_TIMEOUT" --no-tests=error; then
      failed+=("$preset (tests)")
    fi
    say "preset $preset took $((SECONDS - start)) s"
  done
  if [ "${#failed[@]}" -ne 0 ]; then
    say "FAILED: ${failed[*]}"
    return 1
  fi
  say "all presets passed: $TEST_PRESETS"
}

take_screenshot() {
  [ -x "$GAME_BINARY" ] || die "$GAME_BINARY was not built"
  local tmp
  tmp="$(mktemp -d)"
  # shellcheck disable=SC2064  # expand now: the folder is known here
  trap "rm -rf '$tmp'" EXIT
  mkdir "$tmp/data"
  mkdir -p "$(dirname "$SCREENSHOT_FILE")"
  printf 'wait %s\nscreenshot %s\nquit\n' \
    "$SCREENSHOT_WAIT_SECONDS" "$ROOT/$SCREENSHOT_FILE" >"$tmp/script"
  say "taking $SCREENSHOT_FILE"
  if ! "$GAME_BINARY" --headless --data-dir "$tmp/data" --seed "$SCREENSHOT_SEED" \
    --script "$tmp/script" >"$tmp/answers"; then
    cat "$tmp/answers" >&2
    die "the headless run failed"
  fi
  # Every command answers one line of JSON; all of them must have succeeded.
  if grep -v -q '"ok":true' "$tmp/answers"; then
    cat "$tmp/answers" >&2
    die "the headless run reported an error"
  fi
  [ -s "$SCREENSHOT_FILE" ] || die "no screenshot was written"
  say "wrote $SCREENSHOT_FILE"
}

command="${1:-build}"
[ "$#" -gt 0 ] && shift

case "$command" in
  build)
    install_packages
    build_preset release
    ;;
  run)
    install_packages
    build_preset release "$GAME_TARGET"
    exec "$GAME_BINARY" "$@"
    ;;
  install)
    [ "$#" -eq 1 ] || die "usage: ./setup.sh install PREFIX"
    install_packages
    build_preset release
    cmake --install build/release --prefix "$1"
    ;;
  test)
    install_packages
    run_tests
    ;;
  screenshot)
    install_packages
    build_preset release "$GAME_TARGET"
    take_screenshot
    ;;
  web)
    install_packages
    build_web
    if [ "${1:-}" != build ]; then
      exec python3 "$ROOT/platform/web/serve.py" "$ROOT/build/web/site" --port "${ZANDREL_WEB_PORT:-8080}"
    fi
    ;;
  -h | --help | help)
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
    ;;
  *)
    die "unknown command '$command' (build, run, test, screenshot, install, web)"
    ;;
esac
