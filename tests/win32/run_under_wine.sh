#!/bin/sh
# Runs a Windows test program under Wine, headless, in a Wine prefix of the build tree.
#   run_under_wine.sh WINE PREFIX --prepare      create the prefix once (a CTest fixture)
#   run_under_wine.sh WINE PREFIX PROGRAM ARGS   run PROGRAM in it
# Exit code 77 (a skip for CTest) only where Wine cannot start.
set -u
wine=$1 prefix=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers at the prefix's creation; nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Windows are created by Wine's null display driver (set in the prefix): no X server needed.
unset DISPLAY WAYLAND_DISPLAY
ready="$prefix/.studyquill-ready"

skip() {
  echo "skipped: Wine cannot start here: $1"
  exit 77
}

if [ "${1:-}" = --prepare ]; then
  [ -x "$wine" ] || skip "no Wine program at '$wine' (scripts/setup installs wine64)"
  [ -f "$ready" ] && exit 0
  mkdir -p "$prefix"
  log="$prefix/prepare.log"
  if ! "$wine" wineboot --init >"$log" 2>&1; then
    skip "wineboot failed: $(tail -n 1 "$log")"
  fi
  # Null display driver, and a monitor at 150 % (144 DPI) for the tests of scaling.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1 &&
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >>"$log" 2>&1 ||
    skip "the prefix cannot be set up: $(tail -n 1 "$log")"
  "${wine%/*}/wineserver" -w 2>/dev/null || true
  touch "$ready"
  exit 0
fi

[ -f "$ready" ] || skip "the Wine prefix was not prepared (see the test win32.prefix)"
exec "$wine" "$@"
