#!/usr/bin/env bash
# What earlier versions of the game left in the player's cache: recordings
# of the music in $XDG_CACHE_HOME/swivlet/music (~/.cache/swivlet/music
# without it). Once the game has started, that folder must be gone, and the
# game's cache folder with it when nothing else is in it; anything else in
# that folder stays, and the folder with it. A link at swivlet/music goes,
# and the folder it leads to keeps its files.
# Usage: leftover_cache.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
pixels=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A recording as earlier versions named them, of some bytes.
plant_recording() {
  mkdir -p "$1"
  head -c 5000 /dev/urandom >"$1/0123456789abcdef.music"
}

# What lies in a folder, one line a file: path, type and bytes.
state_of() {
  (cd "$1" && find . -printf '%p %y\n' | sort && find . -type f -exec md5sum {} + | sort)
}

# Starts the game with the cache given as XDG_CACHE_HOME, or with "" as
# HOME's .cache, and waits up to 5 s for swivlet/music to be gone there.
start_and_expect_music_gone() {
  local cache=$1
  if [[ -n $cache ]]; then
    game_env=(SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$cache")
  else
    cache=$work/home/.cache
    game_env=(-u XDG_CACHE_HOME SDL_AUDIODRIVER=dummy HOME="$work/home")
  fi
  make_play_folder "$data"
  start_game
  main=$(expect_window Swivlet)
  for _ in $(seq 50); do
    [[ -e $cache/swivlet/music || -L $cache/swivlet/music ]] || return 0
    sleep 0.1
  done
  fail "the leftover recordings are still in $cache/swivlet: $(ls -AlR "$cache/swivlet")"
}

start_display

echo "case: recordings alone, in ~/.cache"
plant_recording "$work/home/.cache/swivlet/music"
start_and_expect_music_gone ""
close_game "$main"
[[ ! -e $work/home/.cache/swivlet ]] || fail "the empty cache folder stays: $(ls -AlR "$work/home/.cache")"
[[ -d $work/home/.cache ]] || fail "the player's cache folder was removed"

echo "case: recordings beside a file of something else"
plant_recording "$work/cache/swivlet/music"
echo "not the game's" >"$work/cache/swivlet/notes.txt"
start_and_expect_music_gone "$work/cache"
close_game "$main"
[[ $(ls -A "$work/cache/swivlet") == notes.txt ]] || fail "the cache folder holds: $(ls -AlR "$work/cache/swivlet")"
[[ $(cat "$work/cache/swivlet/notes.txt") == "not the game's" ]] || fail "the file beside the recordings changed"

echo "case: swivlet/music a link to a folder outside"
rm -rf "$work/cache"
plant_recording "$work/outside"
echo "kept" >"$work/outside/other.txt"
before=$(state_of "$work/outside")
mkdir -p "$work/cache/swivlet"
ln -s "$work/outside" "$work/cache/swivlet/music"
start_and_expect_music_gone "$work/cache"
close_game "$main"
[[ ! -e $work/cache/swivlet ]] || fail "the cache folder stays: $(ls -AlR "$work/cache")"
[[ $(state_of "$work/outside") == "$before" ]] || fail "the folder the link led to changed: $(ls -Al "$work/outside")"
echo "the recordings earlier versions left were removed, and nothing else"
