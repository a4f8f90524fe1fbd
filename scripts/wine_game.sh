#!/usr/bin/env bash
# Runs the Windows build's bossbrawl.exe under Wine with the arguments given,
# as the tests run the Linux binary (BOSSBRAWL_TEST_GAME=scripts/wine_game.sh).
# Wine's own prefix lives under build/windows/; no display is needed for
# --headless. Unix paths in the arguments reach the game as they are: Wine
# reads "/tmp/x" as Z:\tmp\x, its view of the whole file system.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${BOSSBRAWL_WINDOWS_EXE:-$root/build/windows/game/bossbrawl.exe}
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No dialog for a missing Mono or Gecko, no desktop menu entries.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=d}
exec /usr/lib/wine/wine64 "$exe" "$@"
