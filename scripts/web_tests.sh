#!/usr/bin/env bash
# The browser suite (tests/web): builds the page (scripts/web.sh) unless
# BOSSBRAWL_WEB_BUILT=1, installs puppeteer-core from the npm registry (the
# locked version) and runs the suite in Debian's headless Chromium. It needs
# a desktop build for its recordings (build/ci, build/debug or build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${BOSSBRAWL_WEB_BUILT:-}" = 1 ] || bash scripts/web.sh
if ! command -v npm >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs npm
    else
        echo "Missing npm. Run:  sudo apt-get install nodejs npm" >&2
        exit 1
    fi
fi
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
# The tests of a file run one after another (one browser at a time).
exec node --test
