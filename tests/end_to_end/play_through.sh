#!/usr/bin/env bash
# Plays the real game on a virtual X display with the mouse: a turn each way,
# the settings dialog, and closing through the goodbye window. Then checks
# the settings file the game leaves behind and that the process ended.
# Usage: play_through.sh GAME DATA_FOLDER
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

# The game reads ./data and writes ./program.ini in the folder it runs in.
mkdir "$work/play"
ln -s "$data" "$work/play/data"
cd "$work/play"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null QT_QPA_PLATFORM=xcb "$game" >"$work/out.txt" 2>&1 &
game_pid=$!

# The window with this exact title, once it is on the screen.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# Clicks a button (1 left, 3 right) at x, y inside a window.
click_in() {
  local window=$1 x=$2 y=$3 button=$4
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + x)) $((Y + y)) click "$button"
  sleep 0.3
}

# The value of a key in the settings file.
saved() { sed -n "s/^$1=\\([^\r]*\\)\r\$/\\1/p" program.ini; }

expect_saved() {
  local key=$1 want=$2 got
  got=$(saved "$key")
  [[ $got == "$want" ]] || fail "$key is '$got', expected '$want'"
}

main=$(find_window Swivlet) || fail "no main window"
[[ -n $main ]] || fail "no main window"
sleep 0.5

# Marker 6 (its middle at 345, 175) with the left button: cells 7, 8, 12
# and 13 turn anti-clockwise.
click_in "$main" 345 175 1
expect_saved Index7 8
expect_saved Index8 13
expect_saved Index13 12
expect_saved Index12 7
# Marker 12 (495, 250) with the right button: cells 14, 15, 19 and 20 turn
# clockwise.
click_in "$main" 495 250 3
expect_saved Index14 19
expect_saved Index19 20
expect_saved Index20 15
expect_saved Index15 14

# Settings: "Very Hard", the sound off, OK.
click_in "$main" 92 148 1
settings=$(find_window Settings) || fail "no settings dialog"
[[ -n $settings ]] || fail "no settings dialog"
click_in "$settings" 72 96 1
click_in "$settings" 64 152 1
click_in "$settings" 292 220 1
expect_saved RandomMoves 20
expect_saved Sound 0
expect_saved Index7 8

# Close: the goodbye window comes, and its Close button ends the game.
click_in "$main" 92 340 1
goodbye=$(find_window "Get more games!") || fail "no goodbye window"
[[ -n $goodbye ]] || fail "no goodbye window"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the goodbye window closed"
click_in "$goodbye" 365 243 1
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the game still runs after the goodbye window closed"; fi
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status == 0 ]] || fail "the game ended with status $status: $(cat "$work/out.txt")"

[[ $(grep -c $'\r$' program.ini) == 45 ]] || fail "program.ini does not hold 45 lines"
expect_saved RandomMoves 20
expect_saved Index20 15
echo "played through"
