#!/usr/bin/env bash
# Builds, for WebAssembly, the libraries the browser build links, from Debian's own source
# packages: SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer (the web store keeps the
# player's data in the browser's database, so SQLite is not among them). Emscripten's own
# downloaded ports are not used: every library comes from the distribution's sources.
#
#   platform/web/deps.sh PREFIX_FILE
#
# Writes the path of the installed prefix into PREFIX_FILE. Everything is cached under
# ZANDREL_WEB_CACHE (default ~/.cache/zandrel-web), outside any build tree, so a clean clone
# or a removed build/ folder reuses it: the prefix is keyed by the version of every source
# package and by this script, and a package already built under that key is not built again.
set -euo pipefail

CACHE="${ZANDREL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandrel-web}"
JOBS="${ZANDREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
OUT="${1:?usage: deps.sh PREFIX_FILE}"
# Built in this order: each may use the ones before it.
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)
# Part of the cache key: raise it whenever a recipe below changes how a library is built.
RECIPE_REVISION=1

say() { printf '==> %s\n' "$*" >&2; }
die() { printf 'deps.sh: %s\n' "$*" >&2; exit 1; }

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v emcmake >/dev/null || die "emscripten is not installed (emcmake missing)"

# A private apt state that knows the source side of the machine's own mirrors, so nothing in
# the system's apt configuration changes.
APT_DIR="$CACHE/apt"
APT=(-o "Dir::Etc::SourceList=$APT_DIR/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
     -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache::Archives=$APT_DIR/archives"
     -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
[ "$(id -u)" -eq 0 ] && APT+=(-o "APT::Sandbox::User=root")

write_source_list() {
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/archives/partial"
  local list="$APT_DIR/sources.list.new" f
  : >"$list"
  # One-line sources: every "deb" line gets its "deb-src" twin.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$list"
  done
  # deb822 sources: one deb-src line per suite of every stanza of type deb.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "")
          for (i = 1; i <= ns; i++) print "deb-src" opts " " uris " " suite[i] " " comps
        types = ""; uris = ""; ns = 0; comps = ""; opts = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { $1 = ""; types = $0 " " }
      /^URIs:/ { uris = $2 }
      /^Suites:/ { ns = 0; for (i = 2; i <= NF; i++) suite[++ns] = $i }
      /^Components:/ { $1 = ""; comps = substr($0, 2) }
      /^Signed-By:/ { opts = " [signed-by=" $2 "]" }
      END { flush() }' "$f" >>"$list"
  done
  [ -s "$list" ] || die "no Debian mirror found in /etc/apt/sources.list*"
  mv "$list" "$APT_DIR/sources.list"
}

source_version() {
  apt-cache "${APT[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

refresh_index() {
  write_source_list
  say "reading the source index of the Debian mirrors"
  apt-get -q "${APT[@]}" update >&2 || die "apt-get update of the source index failed"
}

# The versions of all packages, fetched from the index (refreshed once when it is missing).
declare -A VERSION
read_versions() {
  local pkg
  for pkg in "${SOURCES[@]}"; do
    VERSION[$pkg]="$(source_version "$pkg")"
    [ -n "${VERSION[$pkg]}" ] || return 1
  done
}
if [ ! -f "$APT_DIR/sources.list" ] || ! read_versions; then
  refresh_index
  read_versions || die "a source package is not in the index: ${SOURCES[*]}"
fi

KEY="$( { for pkg in "${SOURCES[@]}"; do echo "$pkg=${VERSION[$pkg]}"; done; echo "$RECIPE_REVISION"; emcc --version | head -1; } |
        sha256sum | cut -c1-16)"
PREFIX="$CACHE/prefix-$KEY"
mkdir -p "$PREFIX" "$CACHE/src"

fetch() {  # fetch PKG -> prints the unpacked source folder
  local pkg="$1" ver="${VERSION[$1]}" dir="$CACHE/src/$1-${VERSION[$1]}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    say "fetching the source of $pkg $ver"
    if ! (cd "$dir" && apt-get -q "${APT[@]}" source --only-source "$pkg=$ver" >&2); then
      # The mirror may have moved on since the index was read: read it again, once.
      refresh_index
      [ "$(source_version "$pkg")" = "$ver" ] ||
        die "$pkg $ver is no longer on the mirror; run again to build the new version"
      (cd "$dir" && apt-get -q "${APT[@]}" source --only-source "$pkg=$ver" >&2) ||
        die "apt-get source $pkg=$ver failed"
    fi
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_build() {  # cmake_build PKG SRC [cmake options...]
  local pkg="$1" src="$2"
  shift 2
  local build="$CACHE/work/$pkg"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >&2
  cmake --build "$build" --parallel "$JOBS" >&2
  cmake --install "$build" >&2
  rm -rf "$build"
}

build_one() {
  local pkg="$1" src
  local stamp="$PREFIX/.built-$pkg-${VERSION[$pkg]}"
  [ -f "$stamp" ] && return 0
  src="$(fetch "$pkg")"
  say "building $pkg ${VERSION[$pkg]} for WebAssembly"
  local start=$SECONDS
  case "$pkg" in
    libsdl2)
      # One thread: the page needs no special server headers then.
      cmake_build "$pkg" "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF ;;
    freetype)
      cmake_build "$pkg" "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf)
      cmake_build "$pkg" "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-image)
      # Our art is SVG (the built-in nanosvg) and PNG (the built-in stb_image, and miniz to
      # save screenshots): no outside image library is needed.
      cmake_build "$pkg" "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON ;;
    libsdl2-mixer)
      # The game plays WAV chunks only.
      cmake_build "$pkg" "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF ;;
    *) die "no recipe for $pkg" ;;
  esac
  touch "$stamp"
  say "built $pkg in $((SECONDS - start)) s"
}

for pkg in "${SOURCES[@]}"; do build_one "$pkg"; done

# nlohmann-json is header-only: the headers of the installed Debian package serve as they are.
if [ ! -f "$PREFIX/include/nlohmann/json.hpp" ]; then
  [ -f /usr/include/nlohmann/json.hpp ] || die "nlohmann-json3-dev is not installed"
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
fi

# The SDL2 add-on libraries install CMake packages only; the build finds them by pkg-config,
# as it does on the desktop.
write_pc() {  # write_pc NAME VERSION LIBS
  local pc="$PREFIX/lib/pkgconfig/$1.pc"
  [ -f "$pc" ] && return 0
  cat >"$pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 built for WebAssembly
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
PC
}
upstream() { printf '%s' "${VERSION[$1]}" | sed 's/^[0-9]*://; s/[+~-].*//'; }
write_pc SDL2_ttf "$(upstream libsdl2-ttf)" "-lSDL2_ttf -lfreetype"
write_pc SDL2_image "$(upstream libsdl2-image)" "-lSDL2_image"
write_pc SDL2_mixer "$(upstream libsdl2-mixer)" "-lSDL2_mixer"

mkdir -p "$(dirname "$OUT")"
printf '%s\n' "$PREFIX" >"$OUT"
say "web libraries ready in $PREFIX"
