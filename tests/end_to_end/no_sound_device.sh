#!/usr/bin/env bash
# The real game with no sound: SDL asked for a driver that does not exist,
# SDL left to find one on a machine with no sound card and no sound server,
# and the sound libraries, loaded when first needed, found empty (libraries
# of the right names with none of SDL's or FluidSynth's functions). The game
# must run silent with music and sound on, turn and save, end with status 0,
# and say nothing on the terminal.
# Usage: no_sound_device.sh GAME DATA_FOLDER EMPTY_LIBRARY
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
empty=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_display
mkdir "$work/libraries"
for name in libSDL2-2.0.so.0 libfluidsynth.so.3; do
  cp "$empty" "$work/libraries/$name"
done
# Every case runs before the terminal's output fails the test, so that all
# of it shows.
said=
for case in "SDL_AUDIODRIVER=no_such_driver" "no driver named" "empty sound libraries"; do
  echo "case: $case"
  case $case in
    SDL_AUDIODRIVER=*) game_env=("$case") ;;
    "no driver named") game_env=(-u SDL_AUDIODRIVER -u SDL_DISKAUDIOFILE) ;;
    *) game_env=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null LD_LIBRARY_PATH="$work/libraries") ;;
  esac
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
  [[ ! -s $work/out.txt ]] || said+="with $case:"$'\n'"$(cat "$work/out.txt")"$'\n'
  cd "$work"
done
[[ -z $said ]] || fail "the game wrote to the terminal"$'\n'"$said"
echo "the game ran silent and quiet"
