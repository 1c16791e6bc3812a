#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/pdate-three-months.png: `pdate -3` in colour at 80 columns in mlterm, which applies
# the bidirectional algorithm and gets lines in logical order with their few marks, above, and
# in xterm, which applies none and gets them in visual order (--bidi=auto chooses each from
# TERM), below; both under Xvfb, in terminals exactly 80 columns wide, so that one sees the
# three months fit without wrapping and the Persian names read right in both.
#
# Usage: threeMonthsScreenshot.sh PDATE [OUTPUT.png]. Needs xvfb, mlterm, xterm, x11-apps
# (xwd), x11-utils (xdpyinfo), imagemagick (convert) and fonts-dejavu-core.
set -euo pipefail

pdate=$(realpath "$1")
output=${2:-$(dirname "$0")/../../docs/pdate-three-months.png}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Today 1405/10/1 (reverse video), Fridays and holidays red; a ruler of the 80 columns first.
cat >"$work/show" <<SHOW
#!/bin/bash
export PDATE_TODAY=2026-12-22
printf '%s\n' "\$1"
printf '%.0s----+----|' 1 2 3 4 5 6 7 8; echo
"$pdate" -3 --color=always -w
sleep 600
SHOW
chmod +x "$work/show"

mkdir -p "$work/home/.mlterm"
printf 'DEFAULT = DejaVu Sans Mono\nISO10646_UCS4_1 = DejaVu Sans Mono\n' \
    >"$work/home/.mlterm/aafont"

export LC_ALL=C.UTF-8
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x560x24 -nolisten tcp 2>/dev/null &
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
unset VTE_VERSION KONSOLE_VERSION PDATE_BIDI

HOME=$work/home TERM=mlterm mlterm --type=xft --fontsize=14 --geometry=80x11+10+10 --bg=white \
    --fg=black -e "$work/show" "mlterm, 80 columns: logical order and marks" 2>/dev/null &
sleep 2
xterm -u8 -fa 'DejaVu Sans Mono' -fs 11 -geometry 80x11+10+280 -bg white -fg black \
    -e "$work/show" "xterm, 80 columns: visual order" 2>/dev/null &
sleep 4

xwd -root -silent -display "$display" >"$work/screen.xwd"
convert "$work/screen.xwd" -trim "$output"
echo "wrote $output"
