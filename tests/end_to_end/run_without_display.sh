#!/usr/bin/env bash
# The game started without a display: one line says so, the game runs on a
# virtual X display, a screenshot of its window is saved where the line says,
# and Ctrl+C (or a TERM to the script) stops the game and that display and
# nothing else.
# Usage: run_without_display.sh RUN_SCRIPT BUILD_FOLDER
set -euo pipefail
run=$(realpath "$1")
build=$(realpath "$2")

work=$(mktemp -d)
decoy_pid=
runner_pid=
cleanup() {
  [[ -n $runner_pid ]] && kill -INT -- "-$runner_pid" 2>/dev/null || true
  [[ -n $decoy_pid ]] && kill "$decoy_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Someone else's virtual display, which must outlive the game's.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/decoy" 2>/dev/null &
decoy_pid=$!

# The game in the play folder of this run; its build folder stays untouched.
mkdir "$work/build"
ln -s "$build/swivlet" "$build/window_shot" "$build/data" "$work/build/"

# Runs the script as a terminal would: with job control on, it gets a
# process group of its own and the default response to Ctrl+C, as a shell
# gives each command, and Ctrl+C signals that whole group.
# Waits for the screenshot, then sends the given signal to the given target:
# "group" (Ctrl+C) or "script" (a kill of the script alone).
set -m
run_and_stop() {
  local signal=$1 target=$2 shot=$work/shot-$1.png
  # A cache of the test's own: the game clears out of it what its earlier
  # versions left, and must not reach the tester's.
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME="$work/cache" "$run" "$work/build" "$shot" >"$work/out.txt" 2>"$work/err.txt" &
  runner_pid=$!
  for _ in $(seq 300); do [[ -s $shot ]] && break; sleep 0.1; done
  [[ -s $shot ]] || fail "no screenshot: $(cat "$work/out.txt" "$work/err.txt")"

  local xvfb game
  xvfb=$(pgrep -P "$runner_pid" -x Xvfb) || fail "no virtual display under the script"
  game=$(pgrep -P "$runner_pid" -x swivlet) || fail "no game under the script"

  if [[ $target == group ]]; then kill "-$signal" -- "-$runner_pid"; else kill "-$signal" "$runner_pid"; fi
  for _ in $(seq 100); do kill -0 "$runner_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$runner_pid" 2>/dev/null && fail "the script still runs after $signal"
  wait "$runner_pid" || true
  runner_pid=
  ! kill -0 "$xvfb" 2>/dev/null || fail "the virtual display still runs after $signal"
  ! kill -0 "$game" 2>/dev/null || fail "the game still runs after $signal"
  kill -0 "$decoy_pid" 2>/dev/null || fail "another virtual display was stopped"

  [[ $(head -1 "$work/out.txt") == "No display found:"*"$shot"* ]] ||
    fail "the first line does not say so: $(head -1 "$work/out.txt")"
  [[ ! -s $work/err.txt ]] || fail "errors on the terminal: $(cat "$work/err.txt")"
  # A PNG of the main window's client area, 605 x 359, with a picture in it
  # (a blank one packs to a few kilobytes).
  [[ $(od -An -tx1 -j12 -N12 "$shot" | tr -d ' \n') == 494844520000025d00000167 ]] ||
    fail "the screenshot is not a 605 x 359 PNG"
  (($(stat -c %s "$shot") > 40000)) || fail "the screenshot looks blank"
}

run_and_stop INT group
run_and_stop TERM script
echo "ran without a display"
