#!/usr/bin/env bash
# The real game with no sound: SDL asked for a driver that does not exist,
# SDL left to find one on a machine with no sound card and no sound server,
# and the sound libraries, loaded when first needed, found empty (libraries
# of the right names with none of SDL's, the decoder's or FluidSynth's
# functions), or only the music's two found empty, the decoder's and the
# synthesizer's. The game must run silent with music and sound on, turn and
# save, end with status 0, say nothing on the terminal, and write nothing
# in its cache.
# Usage: no_sound_device.sh GAME DATA_FOLDER EMPTY_LIBRARY
set -euo pipefail
empty=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

start_display
mkdir "$work/libraries" "$work/no-music"
for name in libSDL2-2.0.so.0 libvorbisfile.so.3 libfluidsynth.so.3; do
  cp "$empty" "$work/libraries/$name"
done
for name in libvorbisfile.so.3 libfluidsynth.so.3; do
  cp "$empty" "$work/no-music/$name"
done
# Every case runs before the terminal's output fails the test, so that all
# of it shows.
said=
for case in "SDL_AUDIODRIVER=no_such_driver" "no driver named" "empty sound libraries" "empty music libraries"; do
  echo "case: $case"
  case $case in
    SDL_AUDIODRIVER=*) game_env=("$case") ;;
    "no driver named") game_env=(-u SDL_AUDIODRIVER -u SDL_DISKAUDIOFILE) ;;
    "empty sound libraries") game_env=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null LD_LIBRARY_PATH="$work/libraries") ;;
    # SDL's silent output, which says nothing on the terminal.
    *) game_env=(SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH="$work/no-music") ;;
  esac
  game_env+=(XDG_CACHE_HOME="$work/cache")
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
  [[ ! -e $work/cache/swivlet ]] || fail "with $case, the game wrote in its cache: $(ls -AR "$work/cache")"
  cd "$work"
done
[[ -z $said ]] || fail "the game wrote to the terminal"$'\n'"$said"
echo "the game ran silent and quiet"
