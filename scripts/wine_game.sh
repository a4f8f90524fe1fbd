#!/usr/bin/env bash
# Runs the Windows build's bossbrawl.exe under Wine with the arguments given,
# as the tests run the Linux binary (BOSSBRAWL_TEST_GAME=scripts/wine_game.sh).
# Wine's own prefix lives under build/windows/; no display is needed for
# --headless. Unix paths in the arguments reach the game as they are: Wine
# reads "/tmp/x" as Z:\tmp\x, its view of the whole file system.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The game as the zip has it (its font beside it), unless told otherwise.
exe=${BOSSBRAWL_WINDOWS_EXE:-}
if [ -z "$exe" ]; then
    for exe in "$root"/build/windows/bossbrawl-*-windows-x64/bossbrawl.exe; do :; done
fi
if [ ! -f "$exe" ]; then
    echo "wine_game.sh: no Windows build ($exe); run scripts/windows.sh first" >&2
    exit 127
fi
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No dialog for a missing Mono or Gecko, no desktop menu entries.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=d}
exec /usr/lib/wine/wine64 "$exe" "$@"
