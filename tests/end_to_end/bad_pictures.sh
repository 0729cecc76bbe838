#!/usr/bin/env bash
# The real game with a picture it cannot show: each kind of broken picture
# file, and a custom picture chosen with an empty path. The game must start
# with the tiles clear, turn and save at a marker, open and close the
# victory and help windows without a picture, and end normally. A good
# picture first shows that the tile check sees a picture when there is one.
# Usage: bad_pictures.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

# A data folder of its own: the real marker, sounds and setup file, and the
# picture that the case makes as data/1.dta.
make_data_folder() {
  make_play_folder
  mkdir data
  ln -s "$data/swapx.bmp" "$data/sound" "$data/setup.ini" data/
}

# Half of a real picture file, in the format given ("bmp" or "png").
half_of_picture() {
  local format=$1 whole=$work/whole.$1
  [[ -s $whole ]] || pixels_of convert "$data/1.dta" "$whole"
  head -c $(($(stat -c %s "$whole") / 2)) "$whole"
}

make_picture() {
  case $1 in
    good) cp "$data/1.dta" data/1.dta ;;
    empty) : >data/1.dta ;;
    truncated-bmp) half_of_picture bmp >data/1.dta ;;
    truncated-png) half_of_picture png >data/1.dta ;;
    text) printf 'Not a picture at all.\n' >data/1.dta ;;
    huge) "$make_huge_png" data/1.dta 20000 20000 ;;
    folder) mkdir data/1.dta ;;
    empty-custom-path) ;;
    *) fail "no case $1" ;;
  esac
}

# The picture box of the help or victory window, at two points away from
# the victory window's caption: clear without a picture, not with one.
expect_picture_box() {
  local window=$1 picture=$2 blank shown
  blank=$(pixels_of blank)
  shown=$(pixels_of window "$window" 100,150 300,250)
  if [[ -z $picture ]]; then
    [[ $shown == "$blank"$'\n'"$blank" ]] || fail "the window shows a picture"
  else
    [[ $shown != "$blank"$'\n'"$blank" ]] || fail "the window shows no picture"
  fi
}

start_display
for case in good empty truncated-bmp truncated-png text huge folder empty-custom-path; do
  echo "case $case"
  make_data_folder
  make_picture "$case"
  # None but the good one shows: a file cut off is refused, whatever its
  # decoder would make of it.
  picture=
  [[ $case == good ]] && picture=data/1.dta
  if [[ $case == empty-custom-path ]]; then
    write_settings 9 "" "${one_turn_from_solved[@]}" >program.ini
  else
    write_settings 1 "" "${one_turn_from_solved[@]}" >program.ini
  fi
  start_game
  main=$(expect_window Swivlet)
  expect_tiles_show "$main" "$picture"

  # The right button on marker 1 solves the board: the turn is saved and
  # the victory window opens over the main window.
  click_in "$main" $(marker_at 1) 3
  expect_saved Index1 1
  expect_saved Index6 6
  victory=$(expect_window "Victory!")
  expect_picture_box "$victory" "$picture"
  click_in "$victory" 204 284 1
  expect_no_window "Victory!"
  # Checked once the victory window no longer covers the tiles.
  expect_tiles_show "$main" "$picture"

  # The help window shows the whole picture in a box, or the box clear.
  click_in "$main" 124 188 1
  help=$(expect_window "A little help...")
  expect_picture_box "$help" "$picture"
  click_in "$help" 300 332 1
  expect_no_window "A little help..."

  close_game "$main"
  cd "$work"
done
echo "no picture broke the game"
