#!/usr/bin/env bash
# The Windows build: cross-compiles the game with Debian's MinGW-w64 GCC and
# writes build/windows/bossbrawl-VERSION-windows-x64.zip.
#
#   scripts/windows.sh          dependencies (once), the game, the zip
#   scripts/windows.sh deps     only the dependencies
#
# The libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, Box2D) are
# Debian's own source packages, fetched into build/windows-deps/ through a
# private apt list (the machine's apt sources are left as they are), built
# static once and kept there. glm and the JSON library are header-only and
# come from the build machine's Debian packages. Nothing else is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/windows-deps
prefix=$deps/prefix
jobs=${BOSSBRAWL_JOBS:-$(bash scripts/build_jobs.sh)}

need=(g++-mingw-w64-x86-64-posix wine64 cmake libglm-dev nlohmann-json3-dev dpkg-dev xz-utils
      fonts-dejavu-core python3 gettext)
bash scripts/deps.sh "${need[@]}"

fetch_sources() {
    mkdir -p "$deps/apt/lists/partial" "$deps/src"
    local uri
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    uri=${uri:-http://deb.debian.org/debian}
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" \
        > "$deps/apt/sources.list"
    local apto=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o "Dir::State::Lists=$deps/apt/lists" -o Debug::NoLocking=1)
    apt-get "${apto[@]}" update -q
    (cd "$deps/src" && apt-get "${apto[@]}" source --download-only \
        libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
}

# unpack NAME GLOB: the upstream archive matching GLOB, unpacked once into src/NAME.
unpack() {
    local name=$1 archive
    archive=$(ls "$deps"/src/$2 | head -n1)
    if [ ! -d "$deps/src/$name" ]; then
        mkdir -p "$deps/src/$name.tmp"
        tar -xf "$archive" -C "$deps/src/$name.tmp" --strip-components=1
        mv "$deps/src/$name.tmp" "$deps/src/$name"
    fi
}

# cmake_dep NAME ARGS...: configures, builds and installs src/NAME into the prefix.
cmake_dep() {
    local name=$1
    shift
    [ -f "$deps/done/$name" ] && return 0
    cmake -S "$deps/src/$name" -B "$deps/build/$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows_toolchain.cmake" \
        -DBOSSBRAWL_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" > "$deps/build/$name.log" 2>&1
    cmake --build "$deps/build/$name" --parallel "$jobs" >> "$deps/build/$name.log" 2>&1
    cmake --install "$deps/build/$name" >> "$deps/build/$name.log"
    mkdir -p "$deps/done" && touch "$deps/done/$name"
}

build_deps() {
    [ -f "$deps/done/all" ] && return 0
    ls "$deps"/src/libsdl2-ttf_*.orig.tar.* > /dev/null 2>&1 || fetch_sources
    unpack sdl2 'libsdl2_*.orig.tar.*'
    unpack sdl2_image 'libsdl2-image_*.orig.tar.*'
    unpack sdl2_mixer 'libsdl2-mixer_*.orig.tar.*'
    unpack sdl2_ttf 'libsdl2-ttf_*.orig.tar.*'
    unpack freetype 'freetype_*.orig.tar.*'
    unpack box2d 'box2d_*.orig.tar.*'
    mkdir -p "$deps/build" "$prefix/include" "$prefix/share/cmake"

    # Header-only, as the Linux build has them; their package files find the
    # headers relative to themselves.
    cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"
    cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

    cmake_dep sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmake_dep freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
    # SVG and PNG (screenshots too) through the loaders SDL_image carries itself.
    cmake_dep sdl2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=ON
    # Its package file asks for libpng even when stb reads the PNGs.
    sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    cmake_dep sdl2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
    cmake_dep sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
    cmake_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    touch "$deps/done/all"
}

build_deps
[ "${1:-}" = deps ] && exit 0

# The game, cross-built; its content folder sits beside it in the zip.
game=$root/build/windows/game
mkdir -p "$game"
cmake -S "$root" -B "$game" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows_toolchain.cmake" -DBOSSBRAWL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBOSSBRAWL_TESTS=OFF -DBOSSBRAWL_BENCH=OFF -DBOSSBRAWL_TOOLS=OFF \
    -DBOSSBRAWL_INSTALL_BINDIR=. -DBOSSBRAWL_INSTALL_DATADIR=. > "$root/build/windows/configure.log"
cmake --build "$game" --target bossbrawl --parallel "$jobs"

version=$(sed -n 's/^project(bossbrawl VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=bossbrawl-$version-windows-x64
stage=$root/build/windows/$name
rm -rf "$stage" "$stage.zip"
mkdir -p "$stage/fonts"
x86_64-w64-mingw32-strip -o "$stage/bossbrawl.exe" "$game/bossbrawl.exe"
cp -r content "$stage/content"
# The catalogues beside the content, where the game looks for them: the
# build checked and compiled po/*.po with the build machine's msgfmt.
cp -r "$game/locale" "$stage/locale"
# The interface font ships with the game: Windows has no DejaVu of its own.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/LICENSE-DejaVu.txt"
cp LICENSE "$stage/LICENSE.txt"
cp LICENSE-ASSETS "$stage/LICENSE-ASSETS.txt"
sed "s/@VERSION@/$version/" packaging/windows/README.txt > "$stage/README.txt"
(cd "$root/build/windows" && cmake -E tar cf "$name.zip" --format=zip "$name")
echo "build/windows/$name.zip"
