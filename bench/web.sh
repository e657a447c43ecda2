#!/usr/bin/env bash
# The page's speed: time to the first answer, and per answer on
# lights-out:20x20, in Debian's Chromium (see bench/web_timing.mjs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
node bench/web_timing.mjs "$root" "$root/build/web/site"
