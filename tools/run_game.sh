#!/usr/bin/env bash
# Starts the built game in its build folder. Without a display, the game runs
# on a virtual X display of its own until Ctrl+C, and a screenshot of its
# window shows that it runs.
# Usage: tools/run_game.sh BUILD_FOLDER [SCREENSHOT_FILE]
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "$1")
shot=$(realpath -m "${2:-$build/screenshot.png}")
cd "$build"

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec ./swivlet
fi

echo "No display found: the game runs on a virtual X display until Ctrl+C, and its screenshot goes to $shot."
work=$(mktemp -d)
xvfb_pid=
game_pid=
# Asks a process this script started to end and waits until it has, so that
# nothing of it outlives the script; one that hangs is killed after 10 s.
stop() {
  kill "$1" 2>/dev/null || return 0
  local state _
  for _ in $(seq 100); do
    state=$(ps -o stat= -p "$1") || break
    [[ $state == Z* ]] && break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# Stops only what this script started: the game (which saves as it closes),
# then its virtual display.
cleanup() {
  [[ -n $game_pid ]] && stop "$game_pid"
  [[ -n $xvfb_pid ]] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

source "$tools/virtual_display.sh"
start_virtual_display "$work" || { echo "The virtual display did not start." >&2; exit 1; }

./swivlet &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Swivlet$' 2>/dev/null | head -1) || true
[[ -n $window ]] || { echo "The game's window did not appear." >&2; exit 1; }
sleep 1 # the board is painted just after the window shows
./window_shot "$window" "$shot"
echo "Screenshot saved: $shot"
wait "$game_pid"
