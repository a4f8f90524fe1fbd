#!/usr/bin/env bash
# Builds the Debian package from the committed tree (debian/) into
# build/package/ and checks it as a distribution would: lintian with no error
# or warning, the metainfo with appstreamcli, the desktop entry with
# desktop-file-validate. As root it installs the tools it needs first.
#   scripts/package.sh            build and check
#   scripts/package.sh --install  also install it (root), play a fight from
#                                 the installed game, and remove it again
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/package

tools=(debhelper dpkg-dev lintian appstream desktop-file-utils fakeroot)
bash scripts/deps.sh "${tools[@]}"

# Only what is committed goes in: a developer's build folders stay out.
rm -rf "$out"
mkdir -p "$out/src"
git archive HEAD | tar -x -C "$out/src"
jobs=$(bash scripts/build_jobs.sh)
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc)

deb=$(ls "$out"/bossbrawl_*.deb)
echo "package: $deb"
lintian --fail-on error,warning --info "$out"/bossbrawl_*.changes
appstreamcli validate --no-net --pedantic packaging/org.brambleforge.bossbrawl.metainfo.xml
desktop-file-validate packaging/bossbrawl.desktop
echo "package checks: lintian, appstreamcli and desktop-file-validate clean"

if [ "${1:-}" = --install ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    # The installed game reads its own content from /usr/share/games.
    log=$(/usr/games/bossbrawl --headless --scene "GAME GRUMBOLT" --seconds 150 --data-dir "$data" 2>&1)
    if ! grep -q "scene: GAME OVER" <<<"$log" || grep -q "error:" <<<"$log"; then
        echo "the installed game did not play a fight to GAME OVER:" >&2
        echo "$log" | tail -20 >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q bossbrawl
    echo "installed package played a fight to GAME OVER and was removed"
fi
