#!/usr/bin/env bash
# The player's own picture in the real game, on a screen of a pixel ratio of
# 2: the board first shows the built-in picture's twice-size art, pixel for
# pixel. Ctrl+O and a path typed into the file chooser then take a photo of
# the player's; the game goes on in the same arrangement cut from it, kept
# at both sizes beside the settings. Once the photo is gone the game starts
# again at a ratio of 1 and shows the kept copy.
# Usage: own_picture.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

start_display
make_play_folder "$data"
# A game in play: marker 6 turned anti-clockwise.
write_settings 1 "" "${marker_6_turned[@]}" >program.ini
cp program.ini "$work/in_play.ini"
# A photo at twice the board's size: its copy at that size is the photo
# itself.
mkdir "$work/photos"
pixels_of convert "$data/3@2x.dta" "$work/photos/holiday.png" || fail "cannot make the photo"

plain_env=("${game_env[@]}")
game_env+=(QT_SCALE_FACTOR=2)
start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" "$data/1@2x.dta" program.ini 2

open_own_picture "$main" "$work/photos/holiday.png"
for _ in $(seq 50); do [[ $(saved Background) == 6 ]] && break; sleep 0.1; done
expect_saved Background 6
expect_saved CustomImage ./picture.png
expect_whole_settings
[[ $(grep Index program.ini) == "$(grep Index "$work/in_play.ini")" ]] || fail "the arrangement changed"
[[ $(ls -A) == "$(printf '%s\n' data picture.png picture@2x.png program.ini swivlet.lock)" ]] ||
  fail "the play folder holds $(ls -A | tr '\n' ' ')"
expect_tiles_show "$main" picture@2x.png program.ini 2
[[ $(pixels_of file picture@2x.png 10,10 740,590) == $(pixels_of file "$work/photos/holiday.png" 10,10 740,590) ]] ||
  fail "the twice-size copy is not the photo"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true

rm "$work/photos/holiday.png"
game_env=("${plain_env[@]}")
start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" picture.png
close_game "$main"
