#!/usr/bin/env bash
# The real game among files that are not what they seem.
# Special files: a named pipe, a socket, a folder and (as root) a character
# device at each name the game reads: the settings, scores and setup files,
# the marker, both sounds, the built-in picture and the player's own. The
# window must appear within 5 s, a marker must still turn, and the game must
# end normally.
# Pictures at the start: the settings name a picture of the player's own
# that choosing it would refuse, too large to read whole, of a hundred
# thousand segments, or cut short. The window must appear within 5 s with the tiles clear,
# as for a missing picture, and the game's peak memory must stay within
# 150 MB of a start on an ordinary photo, which shows as it always did.
# Links: the game's own files (scores.ini, picture.png, picture@2x.png) and
# program.ini as links to a file outside the play folder, to a device, to
# nothing, and (as root) links of another user's. Nothing outside may change
# but the file the player's own program.ini link leads to.
# Usage: hostile_files.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG MAKE_SOCKET
set -euo pipefail
make_socket=$(realpath "$5")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

# The game beside a data folder of the test's, for the setup file it reads
# there.
mkdir -p "$work/game/data"
cp "$game" "$work/game/swivlet"
game=$work/game/swivlet

write_settings 1 "" >"$work/solved.ini"
write_settings 1 "" "${marker_6_turned[@]}" >"$work/after_turn.ini"

# Makes a special file of the kind given at a path.
make_special() {
  local kind=$1 path=$2
  case $kind in
    pipe) mkfifo "$path" ;;
    socket) "$make_socket" "$path" ;;
    folder) mkdir "$path" ;;
    device) mknod "$path" c 1 5 ;;
    *) fail "no kind $kind" ;;
  esac
}

# A play folder with a data folder of its own: the real files, but for the
# ones named, which are made of the kind given. Names are in the play folder
# ("data/swapx.bmp") or, as "setup.ini", beside the game.
play_folder_with() {
  local kind=$1 name
  shift
  make_play_folder
  mkdir -p data/sound
  cp "$data"/swapx.bmp "$data"/1.dta "$data"/1@2x.dta data/
  cp "$data"/sound/start.wav "$data"/sound/menu.mid "$data"/sound/menu.ogg data/sound/
  rm -rf "$work/game/data/setup.ini"
  cp "$data/setup.ini" "$work/game/data/setup.ini"
  for name in "$@"; do
    if [[ $name == setup.ini ]]; then name=$work/game/data/setup.ini; fi
    rm -f "$name"
    make_special "$kind" "$name"
  done
}

# The main window, which must appear within 5 s.
expect_quick_window() {
  local window
  window=$(timeout 5 xdotool search --sync --onlyvisible --name '^Swivlet$' | head -1) || true
  [[ -n $window ]] || fail "no window within 5 s"
  echo "$window"
}

# Waits up to 3 s for the turn of marker 6 in program.ini.
expect_turn_saved() {
  for _ in $(seq 30); do [[ $(saved Index7) == 8 ]] && break; sleep 0.1; done
  [[ $(grep Index program.ini) == "$(grep Index "$work/after_turn.ini")" ]] || fail "the turn was not saved"
}

# With the special kind at the names given, the picture chosen as given
# (background, custom path) shows nothing, and a marker still turns.
turn_with_no_picture() {
  local kind=$1 background=$2 custom=$3
  shift 3
  play_folder_with "$kind" "$@"
  write_settings "$background" "$custom" >program.ini
  start_game
  local main
  main=$(expect_quick_window)
  expect_tiles_show "$main" ""
  click_in "$main" $(marker_at 6) 1
  expect_turn_saved
  close_game "$main"
}

start_display
kinds=(pipe socket folder)
((EUID == 0)) && kinds+=(device)
for kind in "${kinds[@]}"; do
  echo "case: $kind at the settings, scores and setup files, the marker and the sounds"
  play_folder_with "$kind" program.ini scores.ini setup.ini data/swapx.bmp data/sound/start.wav data/sound/menu.mid
  start_game
  main=$(expect_quick_window)
  expect_tiles_show "$main" data/1.dta "$work/solved.ini"
  click_in "$main" $(marker_at 6) 1
  expect_tiles_show "$main" data/1.dta "$work/after_turn.ini"
  close_game "$main"

  echo "case: $kind at the music's rendition, its piece played by the synthesizer"
  play_folder_with "$kind" data/sound/menu.ogg
  start_game
  main=$(expect_quick_window)
  click_in "$main" $(marker_at 6) 1
  expect_turn_saved
  close_game "$main"

  echo "case: $kind at the player's own picture"
  turn_with_no_picture "$kind" 6 ./picture.png picture.png picture@2x.png
  echo "case: $kind at the built-in picture"
  turn_with_no_picture "$kind" 1 "" data/1.dta data/1@2x.dta
done
cd "$work"

# The game's peak memory so far, in kB.
peak_kb() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$game_pid/status"; }
# A play folder whose settings name the picture given, copied in as the
# player's own.
play_folder_on_picture() {
  make_play_folder "$data"
  cp "$1" picture.png
  write_settings 6 ./picture.png >program.ini
}
mkdir "$work/pictures"
pixels_of convert "$data/3@2x.dta" "$work/pictures/photo.jpg" || fail "cannot make the photo"
"$make_huge_png" "$work/pictures/rgb-8000.png" 8000 8000 rgb || fail "cannot make the large PNG"
{
  head -c 2 "$work/pictures/photo.jpg"
  printf '\xff\xfe\x00\x03n%.0s' $(seq 100000)
  tail -c +3 "$work/pictures/photo.jpg"
} >"$work/pictures/notes.jpg"
# Cut at half, its end marker put back: its decoder would fill in the rest.
{
  head -c $(($(stat -c %s "$work/pictures/photo.jpg") / 2)) "$work/pictures/photo.jpg"
  printf '\xff\xd9'
} >"$work/pictures/cut.jpg"
echo "case: an ordinary photo named by the settings at the start"
play_folder_on_picture "$work/pictures/photo.jpg"
start_game
main=$(expect_quick_window)
expect_tiles_show "$main" picture.png
ordinary=$(peak_kb)
close_game "$main"
for picture in rgb-8000.png notes.jpg cut.jpg; do
  echo "case: $picture named by the settings at the start"
  play_folder_on_picture "$work/pictures/$picture"
  start_game
  main=$(expect_quick_window)
  expect_tiles_show "$main" ""
  peak=$(peak_kb)
  echo "  peak memory $((peak / 1024)) MB, $(((peak - ordinary) / 1024)) MB over the ordinary photo's"
  ((peak - ordinary < 150 * 1024)) || fail "the game's memory grew by $(((peak - ordinary) / 1024)) MB"
  close_game "$main"
done
cd "$work"

# A photo for Ctrl+O, which writes picture.png and picture@2x.png.
mkdir "$work/photos"
pixels_of convert "$data/3@2x.dta" "$work/photos/holiday.png" || fail "cannot make the photo"

# What lies outside the play folder, one line a file: type and bytes.
outside_state() {
  local file
  for file in "$work"/outside/*; do
    [[ -e $file ]] || continue
    echo "$(basename "$file") $(stat -c %F "$file") $( [[ -f $file ]] && md5sum <"$file" | cut -c1-32)"
  done
}

links=(file device dangling another)
for link in "${links[@]}"; do
  if [[ $link == device || $link == another ]] && ((EUID != 0)); then
    echo "SKIP without root: links to $link"
    continue
  fi
  echo "case: the game's files as links, $link"
  rm -rf "$work/outside"
  mkdir "$work/outside"
  make_play_folder "$data"
  for name in scores.ini picture.png picture@2x.png program.ini; do
    case $link in
      file | another) write_settings 1 "" >"$work/outside/$name" ;;
      device) mknod "$work/outside/$name" c 1 3 ;;
      dangling) ;;
    esac
    ln -s "$work/outside/$name" "$name"
    [[ $link == another ]] && chown -h nobody "$name"
  done
  before=$(outside_state)

  start_game
  main=$(expect_window Swivlet)
  click_in "$main" $(marker_at 6) 1
  expect_tiles_show "$main" "$data/1.dta" "$work/after_turn.ini"
  open_own_picture "$main" "$work/photos/holiday.png"
  for _ in $(seq 50); do [[ -f picture.png && ! -L picture.png ]] && break; sleep 0.1; done
  expect_tiles_show "$main" picture.png "$work/after_turn.ini"
  close_game "$main"

  for name in scores.ini picture.png picture@2x.png; do
    [[ -f $name && ! -L $name ]] || fail "$name is not a file of the play folder's own"
  done
  [[ -L program.ini ]] || fail "program.ini is no longer a link"
  after=$(outside_state)
  if [[ $link == file || $link == dangling ]]; then
    # The player's own link leads the settings to their file outside.
    [[ $(saved Background "$work/outside/program.ini") == 6 ]] || fail "the settings were not saved through the link"
    before=$(grep -v '^program.ini ' <<<"$before" || true)
    after=$(grep -v '^program.ini ' <<<"$after" || true)
  fi
  [[ $after == "$before" ]] || fail "outside the play folder, $(diff <(echo "$before") <(echo "$after"))"
  cd "$work"
done
echo "no file hung the game or led it out of its folder"
