#!/usr/bin/env bash
# The Windows build tested under Wine, with no display but for the one
# window test (an X server of its own under xvfb-run):
#
#   scripts/windows_tests.sh [BUILD]     BUILD: the Linux test build (build/ci)
#
# Builds the zip (scripts/windows.sh), then runs the Linux test binaries that
# start the game against bossbrawl.exe instead (BOSSBRAWL_TEST_GAME): the
# command-line and scenario tests (every scene of the build list, each boss,
# the shooter and the might game), recordings replayed across the two systems
# to the same dump, and a fight's window compared in outline with Linux's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
[ -x "$build/tests/test_scenarios" ] || { echo "no test build in $build" >&2; exit 1; }
bash scripts/windows.sh

export BOSSBRAWL_TEST_GAME=$PWD/scripts/wine_game.sh
export WINEPREFIX=$PWD/build/windows/wine-prefix WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
# The prefix made first (a few seconds, once), then one Wine server kept
# for every run: each start then takes milliseconds.
/usr/lib/wine/wine64 wineboot --init 2> /dev/null
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
# The run logs and the installed copy are the Linux binary's own, and so are
# the failing writes made with Linux's devices (/dev/full, /dev/null) and its
# file-size limit, which Wine's programs do not meet.
"$build/tests/test_cli" --gtest_filter='-RunLogs.*:OutputFiles.AWriteThatFailsKeepsTheOldFileAndExitsNonZero:OutputFiles.ADeviceIsWrittenStraightToAndItsFailureSaid:OutputFiles.AnOutputThatIsAnInputIsRefused' --gtest_brief=1
"$build/tests/test_scenarios" --gtest_filter='-Install.*' --gtest_brief=1
"$build/tests/test_window" --gtest_filter='OtherSystemWindow.*' --gtest_brief=1
echo "Windows tests under Wine passed"
