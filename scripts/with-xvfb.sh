#!/bin/bash
# usage: scripts/with-xvfb.sh [--screen WxHxD] command [arguments...]
# Runs the command under a virtual X display of its own and ends the server
# afterwards. The server picks a free display number itself (-displayfd), so
# runs started at the same moment never race for one, as `xvfb-run -a` does;
# -noreset keeps it from resetting, and refusing connections meanwhile, each
# time its last client leaves.
set -euo pipefail
screen=1280x1024x24
if [[ "${1:-}" == "--screen" ]]; then
  screen=$2
  shift 2
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvane-xvfb.XXXXXX")
server=
cleanup() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
server=$!
if ! read -r number <"$dir/display"; then
  echo "with-xvfb: the virtual display did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY
status=0
"$@" || status=$?
exit "$status"
