#!/usr/bin/env bash
# The page's speed and size: its first contentful paint beside a blank
# page's, a tap on lights-out:20x20 (Play and Solve) beside a page of two
# buttons, lights-out:256x256 live and tapped, in Debian's Chromium (see
# bench/web_timing.mjs); then the web zip, packed and unpacked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
node bench/web_timing.mjs "$root" "$root/build/web/site"

cmake --workflow --preset package-web >/dev/null
zip=$(ls -t build/web/toggle-solver-*-web.zip | head -1)
unpacked=$(unzip -Zt "$zip" | awk '{print $3}')
engine=$(stat -c %s build/web/site/toggle-solver-engine.js)
echo "web zip: $(stat -c %s "$zip") bytes packed, $unpacked bytes unpacked ($((unpacked / 1024)) KiB; aim: 300 KiB), the engine script $engine bytes"
