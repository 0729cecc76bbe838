#!/usr/bin/env bash
# Plays the real game on a virtual X display with the mouse: a turn each way,
# the settings dialog, and closing through the goodbye window. Then checks
# the settings file the game leaves behind and that the process ended.
# Usage: play_through.sh GAME DATA_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

start_display
make_play_folder "$data"
start_game

main=$(expect_window Swivlet)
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
settings=$(expect_window Settings)
click_in "$settings" 72 96 1
click_in "$settings" 64 152 1
click_in "$settings" 292 220 1
expect_saved RandomMoves 20
expect_saved Sound 0
expect_saved Index7 8

# Close: the goodbye window comes, and its Close button ends the game.
close_game "$main"

[[ $(grep -c $'\r$' program.ini) == 45 ]] || fail "program.ini does not hold 45 lines"
expect_saved RandomMoves 20
expect_saved Index20 15
echo "played through"
