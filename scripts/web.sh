#!/usr/bin/env bash
# The game for the browser.
#   scripts/web.sh              installs what is missing, builds the libraries
#                               once (into build/web-deps/) and the page into
#                               build/web/
#   scripts/web.sh serve [PORT] serves build/web/ on 127.0.0.1 (default 8080)
# Nothing is downloaded but Debian's own packages and source packages, from
# the archive the machine already uses (its apt sources are left alone).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
out=$root/build/web
jobs=$(bash scripts/build_jobs.sh)
jobs=$((jobs > 3 ? 3 : jobs))
# Debian's python (with python3-pil), whatever else comes first on the PATH.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

if [ "${1:-}" = serve ]; then
    port=${2:-8080}
    case $port in *[!0-9]* | '') echo "web.sh: PORT must be a number, not '$port'" >&2; exit 2 ;; esac
    [ -f "$out/index.html" ] || { echo "web.sh: no page yet; run scripts/web.sh first" >&2; exit 1; }
    exec "$py" scripts/web_serve.py --root "$out" --port "$port"
fi
[ $# -eq 0 ] || { echo "usage: scripts/web.sh [serve [PORT]]" >&2; exit 2; }

# Debian packages: the desktop's (headers the game shares) and the web's own.
bash scripts/deps.sh
web_packages=(emscripten chromium node-acorn dpkg-dev xz-utils)
bash scripts/deps.sh "${web_packages[@]}"

# emcc's tools find acorn among Debian's node modules (its system libraries
# come built with the package).
export NODE_PATH=/usr/share/nodejs
prefix=$deps/prefix
mkdir -p "$deps/apt/lists/partial" "$deps/src" "$prefix"

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
if [ ! -f "$prefix/.built" ]; then
    # The source packages, from the archive the machine's own sources name.
    if [ "$(ls "$deps"/src/*.dsc 2>/dev/null | wc -l)" -lt ${#sources[@]} ]; then
        uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
        [ -n "$uri" ] || uri=$(awk '$1 == "deb" {for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) {print $i; exit}}' /etc/apt/sources.list 2>/dev/null || true)
        [ -n "$uri" ] || { echo "web.sh: no Debian archive address in the apt sources" >&2; exit 1; }
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" >"$deps/apt/sources.list"
        apto=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache")
        apt-get "${apto[@]}" update -q
        (cd "$deps/src" && apt-get "${apto[@]}" source --download-only "${sources[@]}")
    fi
    mkdir -p "$deps/build"
    unpack() { # the one upstream archive of a source package
        local archive
        archive=$(ls "$deps"/src/"$1"_*.orig.tar.* | grep -v '\.asc$' | head -n1)
        mkdir -p "$deps/build/$1"
        tar -xf "$archive" -C "$deps/build/$1" --strip-components=1
        echo "$deps/build/$1"
    }
    lib() { # NAME [cmake options...]: configure, build and install one library, once
        local name=$1
        shift
        [ -f "$prefix/.built-$name" ] && return 0
        local dir
        rm -rf "$deps/build/$name"
        dir=$(unpack "$name")
        emcmake cmake -S "$dir" -B "$dir/_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
            -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$dir/_build.log" 2>&1 ||
            { tail -n 30 "$dir/_build.log" >&2; exit 1; }
        emmake make -C "$dir/_build" -j"$jobs" install >>"$dir/_build.log" 2>&1 ||
            { tail -n 30 "$dir/_build.log" >&2; exit 1; }
        touch "$prefix/.built-$name"
        echo "web.sh: built $name"
    }
    lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
    # SDL_image reads PNGs with its own stb_image and writes them with miniz.
    lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
        -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_SVG=ON
    # Its installed config asks for libpng even when stb_image reads PNGs.
    sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB AND NOT TARGET PNG::PNG)/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    # Header-only libraries: Debian's own copies, beside the others.
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    touch "$prefix/.built"
fi

# The game.
game=$root/build/web-cmake
emcmake cmake -S "$root" -B "$game" -DCMAKE_BUILD_TYPE=Release -DBOSSBRAWL_TESTS=OFF \
    -DBOSSBRAWL_BENCH=OFF -DBOSSBRAWL_LLD=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$game" --parallel "$jobs" --target bossbrawl
mkdir -p "$out"
"$py" tools/web_page.py --game "$game" --page "$root/packaging/web" --out "$out"
echo "web.sh: the page is in build/web/ (scripts/web.sh serve to play it)"
