#!/usr/bin/env bash
# A player's first run, started from a terminal in a folder of their own:
# no data folder and no settings file there. The game must show the picture
# and the markers from the data beside the program, and play its music;
# "Restart last game" must show the whole picture, and the first turn must
# save two whole arrangements. The music comes with the game, rendered when
# it was built: this run and the next play it without loading FluidSynth or
# opening its soundfont, and write nothing in the player's cache. Last, a
# piece of the player's own, with no rendition of its own, is played by the
# synthesizer: that run shows that these checks see it when it is loaded.
# Usage: first_run.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG WATCH_OPENS
set -euo pipefail
watch_tool=$(realpath "$5")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
cache=$work/home/.cache

[[ $data == "$(dirname "$game")/data" ]] || fail "this test needs the data folder beside the game"
write_settings 1 "" >"$work/solved.ini"
write_settings 1 "" "${marker_6_turned[@]}" >"$work/after_turn.ini"

# Waits up to 5 s for SDL's output file to hold something other than
# silence: the music.
expect_music_heard() {
  for _ in $(seq 50); do
    [[ $(tr -d '\0' <"$1" | head -c 1 | wc -c) == 1 ]] && return 0
    sleep 0.1
  done
  fail "no music was played"
}

# Whether the running game has the synthesizer's library loaded ("yes" or
# "no"), after checking that it has the music's decoder: the music was
# started, and the map was read.
fluidsynth_loaded() {
  local maps
  maps=$(cat "/proc/$game_pid/maps") || fail "the game is not running"
  grep -q '/libvorbisfile\.so' <<<"$maps" || fail "the game has not loaded the music's decoder"
  grep -q '/libfluidsynth\.so' <<<"$maps" && echo yes || echo no
}

expect_nothing_cached() {
  [[ ! -e $cache/swivlet && ! -L $cache/swivlet ]] || fail "the game wrote in the cache: $(ls -AR "$cache")"
}

# The game's own music, from its rendition, a while after it started.
expect_rendition_played() {
  local loaded opens
  loaded=$(fluidsynth_loaded)
  [[ $loaded == no ]] || fail "$1 loaded FluidSynth"
  opens=$(opens_seen)
  [[ $opens == 0 ]] || fail "the soundfont was opened $opens times during $1"
}

watch_opens "$watch_tool" "$soundfont"
start_display
make_play_folder
game_env=(-u XDG_CACHE_HOME SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" HOME="$work/home")
start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" "$data/1.dta" "$work/solved.ini"
marker_colour=$(pixels_of file "$data/swapx.bmp" 12,12)
[[ $(pixels_of window "$main" "$(marker_at 1 | tr ' ' ,)") == "$marker_colour" ]] || fail "marker 1 is not shown"
# SDL writes what it plays.
expect_music_heard "$work/sound.raw"

click_in "$main" 92 68 1
expect_tiles_show "$main" "$data/1.dta" "$work/solved.ini"
click_in "$main" $(marker_at 6) 1
expect_whole_settings
cmp program.ini "$work/after_turn.ini" || fail "the first turn saved: $(cat -A program.ini)"
expect_tiles_show "$main" "$data/1.dta"
# Some seconds into the music, past its first pass's start.
sleep 2
expect_rendition_played "the first run"
close_game "$main"
# The scores file keeps the one move beside the settings.
[[ $(ls -A) == $'program.ini\nscores.ini' ]] || fail "the play folder holds: $(ls -A)"
grep -qx 'Moves=1' scores.ini || fail "the scores file does not hold the move: $(cat scores.ini)"
expect_nothing_cached

echo "case: the next run"
game_env=(-u XDG_CACHE_HOME SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound_again.raw" HOME="$work/home")
start_game
main=$(expect_window Swivlet)
expect_music_heard "$work/sound_again.raw"
sleep 2
expect_rendition_played "the next run"
close_game "$main"
expect_nothing_cached

echo "case: a piece of the player's own"
make_play_folder
cp -r "$data" data
# One note of four beats: the game's rendition beside it is not its own.
printf 'MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x10\0\xc0\0\0\x90\x3c\x64\x83\0\x80\x3c\x40\0\xff\x2f\0' >data/sound/menu.mid
game_env=(-u XDG_CACHE_HOME SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/own_piece.raw" HOME="$work/home")
start_game
main=$(expect_window Swivlet)
expect_music_heard "$work/own_piece.raw"
loaded=$(fluidsynth_loaded)
[[ $loaded == yes ]] || fail "the player's piece played without FluidSynth"
opens=$(opens_seen)
((opens > 0)) || fail "the player's piece played without the soundfont being opened"
close_game "$main"
expect_nothing_cached
echo "the first run showed and saved the whole picture, and played the music it came with"
