#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/pdate-month-terminals.png: pdate's month calendars in mlterm, which applies the
# bidirectional algorithm, and in xterm, which does not, side by side under Xvfb, so that one
# can see the columns stay under their initials in both; and, third, mlterm showing the same
# lines with their U+200E marks taken out, which it reorders.
#
# Usage: monthScreenshot.sh PDATE [OUTPUT.png]. Needs xvfb, mlterm, xterm, x11-apps (xwd),
# x11-utils (xdpyinfo), imagemagick (convert) and fonts-dejavu-core (DejaVu Sans Mono has the
# Arabic letters).
set -euo pipefail

pdate=$(realpath "$1")
output=${2:-$(dirname "$0")/../../docs/pdate-month-terminals.png}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# What each terminal shows: today's month (2025-03-20, the last day of 1403) in colour (today in
# reverse video, Fridays and holidays red), and, through a pipe (so without colour: holidays
# with a "*"), a month in Arabic-Indic digits, which a bidi terminal would reorder without the
# marks.
cat >"$work/show" <<SHOW
#!/bin/bash
export PDATE_TODAY=2025-03-20
printf '%s\n\n' "\$1"
filter=(cat)
[ "\${2-}" = unmarked ] && filter=(sed 's/\xe2\x80\x8e//g')
"$pdate" --month --color=always | "\${filter[@]}"
echo
"$pdate" --month=1404/1 --digits=arabic | "\${filter[@]}"
sleep 600
SHOW
chmod +x "$work/show"

# mlterm reads its fonts from ~/.mlterm: DejaVu Sans Mono for everything, in a home of its own.
mkdir -p "$work/home/.mlterm"
printf 'DEFAULT = DejaVu Sans Mono\nISO10646_UCS4_1 = DejaVu Sans Mono\n' \
    >"$work/home/.mlterm/aafont"

export LC_ALL=C.UTF-8  # the terminals read UTF-8, as pdate writes it
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1010x400x24 -nolisten tcp 2>/dev/null &
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

terminal() {  # COLUMN TITLE [unmarked]: one terminal showing the calendars
    case $2 in
        mlterm*)
            HOME=$work/home mlterm --type=xft --fontsize=16 --geometry=30x20+"$1"+10 \
                --bg=white --fg=black -e "$work/show" "$2" "${3-}" 2>/dev/null &
            ;;
        *)
            xterm -u8 -fa 'DejaVu Sans Mono' -fs 12 -geometry 30x20+"$1"+10 -bg white \
                -fg black -e "$work/show" "$2" 2>/dev/null &
            ;;
    esac
}
terminal 10 "mlterm (bidi)"
terminal 345 "xterm (no bidi)"
terminal 680 "mlterm, marks taken out" unmarked
sleep 4

xwd -root -silent -display "$display" >"$work/screen.xwd"
convert "$work/screen.xwd" "$output"
echo "wrote $output"
