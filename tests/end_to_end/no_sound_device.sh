#!/usr/bin/env bash
# The real game with no sound device: SDL asked for a driver that does not
# exist, and SDL left to find one on a machine with no sound card and no
# sound server. The game must run silent with music and sound on, turn and
# save, end with status 0, and say nothing on the terminal.
# Usage: no_sound_device.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_display
# Every case runs before the terminal's output fails the test, so that all
# of it shows.
said=
for driver in no_such_driver ""; do
  if [[ -n $driver ]]; then
    echo "case: SDL_AUDIODRIVER=$driver"
    game_env=(SDL_AUDIODRIVER="$driver")
  else
    echo "case: no driver named"
    game_env=(-u SDL_AUDIODRIVER -u SDL_DISKAUDIOFILE)
  fi
  make_play_folder "$data"
  start_game
  main=$(expect_window Swivlet)
  click_in "$main" $(marker_at 6) 1
  expect_saved Sound 1
  expect_saved Music 1
  expect_saved Index7 8
  # The music timer ticks once a second and would restart the music.
  sleep 1.2
  click_in "$main" $(marker_at 12) 3
  expect_saved Index14 19
  close_game "$main"
  [[ ! -s $work/out.txt ]] || said+="with ${driver:-no driver named}:"$'\n'"$(cat "$work/out.txt")"$'\n'
  cd "$work"
done
[[ -z $said ]] || fail "the game wrote to the terminal"$'\n'"$said"
echo "the game ran silent and quiet"
