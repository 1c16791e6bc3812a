#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/pdate-vte.png: pdate's grids in a VTE terminal (sakura, on Debian 12's VTE 0.70),
# which applies the bidirectional algorithm but drops a direction mark that begins a line:
# `pdate -3 -w` and `pdate --month --digits=arabic` on the left, `pdate --year` on the right,
# in colour with the default --bidi=auto (which VTE_VERSION makes logical), each in a terminal
# exactly 80 columns wide under a ruler of the columns, so that one sees every grid fit and the
# initials and numbers stay in their columns, Arabic-Indic digits included.
#
# Usage: vteScreenshot.sh PDATE [OUTPUT.png]. Needs xvfb, sakura, x11-apps (xwd), x11-utils
# (xdpyinfo), imagemagick (convert) and fonts-dejavu-core.
set -euo pipefail

pdate=$(realpath "$1")
output=${2:-$(dirname "$0")/../../docs/pdate-vte.png}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# What each terminal shows: a title with what auto chose, the ruler, then pdate. Today is
# 1405/10/1 (reverse video), Fridays and holidays red.
cat >"$work/show" <<SHOW
#!/bin/bash
export PDATE_TODAY=2026-12-22
title=\$1
shift
printf '%s (VTE_VERSION=%s, TERM=%s)\n' "\$title" "\$VTE_VERSION" "\$TERM"
printf '%.0s----+----|' 1 2 3 4 5 6 7 8; echo
"$pdate" "\$@"
sleep 600
SHOW
chmod +x "$work/show"

export LC_ALL=C.UTF-8 HOME=$work/home NO_AT_BRIDGE=1  # no session bus for accessibility
mkdir -p "$HOME"
unset PDATE_BIDI MLTERM KONSOLE_VERSION
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x800x24 -wr -nolisten tcp 2>/dev/null &
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

shot() {  # NAME ROWS TITLE ARGUMENT...: one terminal alone on the screen, its picture
    local name=$1 rows=$2
    shift 2
    # sakura splits -x's command as a shell would.
    sakura -c 80 -r "$rows" -f 'DejaVu Sans Mono 11' -x "$(printf '%q ' "$work/show" "$@")" \
        2>/dev/null &
    local terminal=$!
    sleep 3
    xwd -root -silent >"$work/$name.xwd"
    kill "$terminal"
    wait "$terminal" 2>/dev/null || true
    convert "$work/$name.xwd" -trim -bordercolor white -border 5 "$work/$name.png"
}
shot three 10 "sakura, 80 columns: pdate -3 -w" -3 -w --color=always
shot month 11 "pdate --month --digits=arabic" --month --digits=arabic --color=always
shot year 39 "sakura, 80 columns: pdate --year" --year --color=always

convert "$work/three.png" "$work/month.png" -append "$work/left.png"
convert "$work/left.png" "$work/year.png" -gravity north -background white +append "$output"
echo "wrote $output"
