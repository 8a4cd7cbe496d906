#!/bin/bash
# usage: drive-dialog.sh SHOT KEY... -- COMMAND [ARGUMENT...]
# Runs the command (a host run that opens the dialog) on the current display,
# waits until a window titled "Rinmoor 2" is shown, saves a picture of the
# screen in SHOT, focuses the window and types the keys through XTEST, then
# waits for the command and passes its status on. A dialog that does not show
# within two minutes ends the command; the status is then 124. A command that
# ends before its dialog shows passes its status on at once. A key "@TITLE"
# waits for a window of that title instead and focuses it (a first "@TITLE" is
# the window waited for at the start, in place of the dialog); "+X,Y" clicks at
# X,Y inside the window last waited for; "=X,Y,X2,Y2" drags with the left button from X,Y to
# X2,Y2 inside that window; "~SECONDS" waits.
set -uo pipefail
shot=$1
shift
keys=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
  keys+=("$1")
  shift
done
shift
"$@" &
host=$!
ids=$(mktemp "${TMPDIR:-/tmp}/drive-dialog.XXXXXX")
trap 'rm -f "$ids"' EXIT
title='Rinmoor 2'
if [[ ${#keys[@]} -gt 0 && "${keys[0]}" == @* ]]; then
  title=${keys[0]#@}
  keys=("${keys[@]:1}")
fi
timeout 120 xdotool search --sync --onlyvisible --name "^${title}\$" >"$ids" &
finder=$!
wait -n -p ended "$host" "$finder"
status=$?
if [[ "$ended" == "$host" ]]; then
  # The host ended without (or before) the dialog: nothing to type.
  kill "$finder" 2>/dev/null
  wait "$finder" 2>/dev/null
  exit "$status"
fi
window=$(head -n 1 "$ids")
xwd -root -silent >"$shot" 2>/dev/null || true
if [[ -z "$window" ]]; then
  kill "$host" 2>/dev/null
  wait "$host" 2>/dev/null
  exit 124
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
for key in "${keys[@]}"; do
  if [[ "$key" == @* ]]; then
    next=$(timeout 120 xdotool search --sync --onlyvisible --name "^${key#@}\$" | head -n 1)
    [[ -n "$next" ]] && window=$next && xdotool windowfocus --sync "$window" 2>/dev/null
    continue
  fi
  if [[ "$key" == ~* ]]; then
    sleep "${key#\~}"
    continue
  fi
  if [[ "$key" == =* ]]; then
    IFS=, read -r x y x2 y2 <<<"${key#=}"
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.3 \
      mousemove --window "$window" "$(((x + x2) / 2))" "$(((y + y2) / 2))" sleep 0.3 \
      mousemove --window "$window" "$x2" "$y2" sleep 0.3 mouseup 1
    continue
  fi
  if [[ "$key" == +* ]]; then
    at=${key#+}
    xdotool mousemove --window "$window" "${at%,*}" "${at#*,}" click 1
    continue
  fi
  xdotool key --clearmodifiers "$key"
done
wait "$host"
