#!/bin/sh
# Runs a Windows program under Wine in the given prefix:
#   wine-run.sh PREFIX PROGRAM [ARGS...]
# Wine starts a server and background services on first use, and they
# inherit the standard streams of whichever program started them: a test
# runner reading that program's output would then wait until they quit.
# So they are started here first, on /dev/null, and kept for 30 s of quiet.
set -e
prefix=$1
shift
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all
/usr/lib/wine/wineserver -p30 </dev/null >/dev/null 2>&1 || true
/usr/lib/wine/wine64 cmd.exe /c exit 0 </dev/null >/dev/null 2>&1 || true
exec /usr/lib/wine/wine64 "$@"
