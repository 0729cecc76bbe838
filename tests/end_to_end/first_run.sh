#!/usr/bin/env bash
# A player's first run, started from a terminal in a folder of their own:
# no data folder and no settings file there. The game must show the picture
# and the markers from the data beside the program, and play its music;
# "Restart last game" must show the whole picture, and the first turn must
# save two whole arrangements. The music is recorded into the player's
# cache for later runs.
# Usage: first_run.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
pixels=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ $data == "$(dirname "$game")/data" ]] || fail "this test needs the data folder beside the game"
write_settings 1 "" >"$work/solved.ini"
write_settings 1 "" 7=8 8=13 13=12 12=7 >"$work/after_turn.ini"

start_display
make_play_folder
game_env=(-u XDG_CACHE_HOME SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" HOME="$work/home")
start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" "$data/1.dta" "$work/solved.ini"
marker_colour=$(pixels_of file "$data/swapx.bmp" 12,12)
[[ $(pixels_of window "$main" "$(marker_at 1 | tr ' ' ,)") == "$marker_colour" ]] || fail "marker 1 is not shown"
# SDL writes what it plays: something other than silence is the music.
sleep 1
[[ $(tr -d '\0' <"$work/sound.raw" | head -c 1 | wc -c) == 1 ]] || fail "no music was played"

click_in "$main" 92 68 1
expect_tiles_show "$main" "$data/1.dta" "$work/solved.ini"
click_in "$main" $(marker_at 6) 1
expect_whole_settings
cmp program.ini "$work/after_turn.ini" || fail "the first turn saved: $(cat -A program.ini)"
expect_tiles_show "$main" "$data/1.dta"
# Recorded once, in the background, while the game went on.
for ((i = 0; i < 100; i++)); do
  compgen -G "$work/home/.cache/swivlet/music/*.music" >/dev/null && break
  sleep 0.1
done
compgen -G "$work/home/.cache/swivlet/music/*.music" >/dev/null || fail "the music was not recorded in the cache"
close_game "$main"
# The scores file keeps the one move beside the settings.
[[ $(ls -A) == $'program.ini\nscores.ini' ]] || fail "the play folder holds: $(ls -A)"
grep -qx 'Moves=1' scores.ini || fail "the scores file does not hold the move: $(cat scores.ini)"
echo "the first run showed and saved the whole picture"
