#!/bin/bash
# usage: drive-palette.sh MAP SHOTS -- COMMAND [ARGUMENT...]
# Runs the command (orvane-host palette with a script "doit 1", strokes, "doit 1") on the
# current display with ORVANE_PALETTE_CONTROL_MAP=MAP, where the palette writes the middle of
# each of its controls, and plays the user with the mouse through XTEST: when the palette
# shows, clicks the first filter button, waits until the palette is brushing, clicks Paint,
# tries to close the palette (refused while brushing) and shrinks it; when it shows again,
# clicks Apply, waits until it has left brushing and closes it. Screenshots of the display go
# to SHOTS-1.png (choosing a filter), SHOTS-2.png (brushing) and SHOTS-3.png (after Apply).
# Passes the command's status on; 124 when the palette does not show within two minutes or a
# control is missing from the map.
set -uo pipefail
map=$1 shots=$2
shift 3
rm -f "$map"
ORVANE_PALETTE_CONTROL_MAP=$map "$@" &
host=$!
give_up() {
  echo "drive-palette: $1" >&2
  kill "$host" 2>/dev/null
  wait "$host"
  exit 124
}
shown() {
  timeout 120 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
click() {
  local at
  at=$(awk -v name="$2" '$1 == name { print $2, $3 }' "$map")
  [[ -n "$at" ]] || give_up "no control $2 in the map"
  xdotool mousemove --window "$1" $at click 1
  sleep 0.3
}
shot() {
  sleep 0.5
  import -window root "$shots-$1.png" 2>/dev/null
}
window=$(shown '^Stenway$')
[[ -n "$window" ]] || give_up "the palette did not show"
shot 1
click "$window" filter0
[[ -n "$(shown '^Stenway \(brushing\)$')" ]] || give_up "brushing did not start"
click "$window" Paint
shot 2
click "$window" close
click "$window" iconize
# The host paints its strokes while the palette is away, then opens it again at once.
sleep 1
window=$(shown '^Stenway \(brushing\)$')
[[ -n "$window" ]] || give_up "the palette did not show again"
sleep 0.3
click "$window" Apply
[[ -n "$(shown '^Stenway$')" ]] || give_up "brushing did not end"
shot 3
click "$window" close
wait "$host"
