#!/bin/bash
# usage: drive-palette.sh X Y_FILTER Y_PAINT Y_APPLY X_SHRINK X_CLOSE Y_TITLE -- COMMAND [ARGUMENT...]
# Runs the command (orvane-host palette with a script "doit 1", strokes, "doit 1") on the
# current display and plays the user with the mouse through XTEST: when the palette shows,
# clicks the filter button, waits until the palette is brushing, clicks Paint and shrinks the
# palette (closing it is refused while brushing); when it shows again, clicks Apply, waits
# until it has left brushing and closes it.
# Passes the command's status on; 124 when the palette does not show within two minutes.
set -uo pipefail
x=$1 filter=$2 paint=$3 apply=$4 shrinkx=$5 closex=$6 titley=$7
shift 8
"$@" &
host=$!
give_up() {
  kill "$host" 2>/dev/null
  wait "$host"
  exit 124
}
shown() {
  timeout 120 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}
window=$(shown '^Stenway$')
[[ -n "$window" ]] || give_up
sleep 0.3
click "$window" "$x" "$filter"
[[ -n "$(shown '^Stenway \(brushing\)$')" ]] || give_up
click "$window" "$x" "$paint"
click "$window" "$closex" "$titley"
click "$window" "$shrinkx" "$titley"
# The host paints its strokes while the palette is away, then opens it again at once.
sleep 1
window=$(shown '^Stenway \(brushing\)$')
[[ -n "$window" ]] || give_up
sleep 0.3
click "$window" "$x" "$apply"
[[ -n "$(shown '^Stenway$')" ]] || give_up
click "$window" "$closex" "$titley"
wait "$host"
