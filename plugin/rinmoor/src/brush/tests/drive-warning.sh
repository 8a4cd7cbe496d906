#!/bin/bash
# usage: drive-warning.sh SHOT -- COMMAND [ARGUMENT...]
# Runs the command (a brush filter run through orvane-host that shows the create-layer
# warning) on the current display, waits until the window titled "Warning" shows, ticks its
# do-not-show-again box and clicks OK with the mouse through XTEST, keeping pictures of the
# screen before (SHOT) and after the tick (SHOT with "-ticked" before its extension). Passes
# the command's status on; 124 when no warning shows within two minutes.
set -uo pipefail
shot=$1
shift 2
"$@" &
host=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Warning$' | head -n 1)
if [[ -z "$window" ]]; then
  kill "$host" 2>/dev/null
  wait "$host"
  exit 124
fi
sleep 0.5
xwd -root -silent >"$shot" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
# The button bar runs along the bottom: the box at its left end, OK at its right end.
xdotool mousemove --window "$window" 19 $((HEIGHT - 21)) click 1
sleep 0.3
xwd -root -silent >"${shot%.*}-ticked.${shot##*.}" 2>/dev/null || true
xdotool mousemove --window "$window" $((WIDTH - 34)) $((HEIGHT - 21)) click 1
wait "$host"
