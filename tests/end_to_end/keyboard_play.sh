#!/usr/bin/env bash
# Plays the real game from the keyboard alone: the arrow keys move a ring
# from marker 1, Z and X turn the ring's block, Ctrl+Z takes a turn back and
# Ctrl+Y makes it again, F1 opens the help; each turn is saved as a click's
# and counted as a move. The Menu key and Shift+F10 open the game's menu,
# whose access keys take the turn back and make it again, and Ctrl+Shift+/,
# which the X server also reports as Ctrl+?, lists the keys. H and the
# menu's Hint show a hint and turn nothing; Shift+H plays the solution to
# the whole picture.
# Usage: keyboard_play.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

# After marker 6 anti-clockwise, then that and marker 7 clockwise.
write_settings 1 "" >"$work/whole.ini"
write_settings 1 "" "${marker_6_turned[@]}" >"$work/first.ini"
write_settings 1 "" 7=8 8=12 9=13 12=7 13=14 14=9 >"$work/second.ini"

start_display
make_play_folder "$data"
start_game
main=$(expect_window Swivlet)
sleep 0.5

# Keys go to the main window, whichever of its buttons has the focus.
press() {
  xdotool windowfocus --sync "$main"
  xdotool key --delay 80 "$@"
  sleep 0.4
}
# Within 5 s the saved arrangement is the one in the file given, and the
# tiles show it.
expect_arrangement() {
  local want got
  want=$(grep '^Index' "$1")
  for _ in $(seq 50); do
    got=$(grep '^Index' program.ini 2>/dev/null) || true
    [[ $got == "$want" ]] && break
    sleep 0.1
  done
  [[ $got == "$want" ]] || fail "$2: $(diff <(echo "$want") <(echo "$got") | tr '\r\n' '  ')"
  expect_tiles_show "$main" "$data/1.dta"
}

# No ring before the keyboard plays; then one around marker 6.
ring_point=$(($(marker_at 6 | cut -d' ' -f1) - 15)),$(marker_at 6 | cut -d' ' -f2)
before=$(pixels_of window "$main" "$ring_point")
press Right Down z
expect_arrangement "$work/first.ini" "Z on marker 6"
[[ $(pixels_of window "$main" "$ring_point") != "$before" ]] || fail "no ring around marker 6"

press Right x
expect_arrangement "$work/second.ini" "X on marker 7"
press ctrl+z
expect_arrangement "$work/first.ini" "Ctrl+Z"
press ctrl+y
expect_arrangement "$work/second.ini" "Ctrl+Y"

# Tab moves the focus as before, and the keys still play.
press Tab Tab
press ctrl+z
expect_arrangement "$work/first.ini" "Ctrl+Z after Tab"

press F1
help=$(expect_window "A little help...")
xdotool windowfocus --sync "$help"
xdotool key Escape
expect_no_window "A little help..."

close_game "$main"
expect_whole_settings

# The moves are the turns that stand: Z and X a move each, Ctrl+Z one taken
# back, Ctrl+Y one made again. The count outlives the game's end and goes on
# in the next run.
# Within 5 s the scores file holds the line "$1=$2".
expect_score() {
  for _ in $(seq 50); do
    grep -qx "$1=$2" scores.ini && return
    sleep 0.1
  done
  fail "the scores file does not hold $1=$2: $(cat scores.ini)"
}
expect_score Moves 1
start_game
main=$(expect_window Swivlet)
press x
expect_score Moves 2
cp program.ini "$work/third.ini"
press Menu u
expect_arrangement "$work/first.ini" "Undo in the menu from the Menu key"
press shift+F10 r
expect_arrangement "$work/third.ini" "Redo in the menu from Shift+F10"

press ctrl+shift+slash
keys=$(expect_window "Keyboard shortcuts")
xdotool windowfocus --sync "$keys"
xdotool key Escape
expect_no_window "Keyboard shortcuts"

# A hint, counted once on a board that did not change; then Solve.
press h
expect_score Hints 1
press Menu i
sleep 0.5
expect_arrangement "$work/third.ini" "a hint turns nothing"
expect_score Hints 1
press shift+h
victory=$(expect_window "Victory!")
xdotool windowfocus --sync "$victory"
xdotool key Escape
expect_no_window "Victory!"
expect_arrangement "$work/whole.ini" "Solve"
close_game "$main"
echo "played from the keyboard"
