#!/usr/bin/env bash
# The real game where it cannot save: the settings file is a folder, and the
# play folder is not writable (the game then runs as an unprivileged user,
# since root writes anywhere). The game must run, turn on screen, show no
# dialog, end with status 0 through Close and the goodbye window, and leave
# what was there untouched. Exits with 77, a skip, where the folder cannot
# be made unwritable for the game.
# Usage: unwritable_settings.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
game=$(realpath "$1")
data=$(realpath "$2")
pixels=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Marker 6 with the left button: cells 7, 8, 13 and 12 take the pieces of
# 8, 13, 12 and 7.
write_settings 1 "" 7=8 8=13 13=12 12=7 >"$work/after_turn.ini"

# Plays one turn under the given command and closes; the turn must show.
play_without_saving() {
  start_game "$@"
  local main
  main=$(expect_window Swivlet)
  click_in "$main" $(marker_at 6) 1
  expect_tiles_show "$main" data/1.dta "$work/after_turn.ini"
  local windows
  windows=$(xdotool search --onlyvisible --name '.' | wc -l)
  [[ $windows == 1 ]] || fail "$windows windows are open after the turn, expected only the main one"
  close_game "$main"
}

start_display

echo "case: the settings file is a folder"
make_play_folder "$data"
mkdir program.ini
echo kept >program.ini/inside
play_without_saving
[[ -d program.ini && $(ls -A program.ini) == inside && $(cat program.ini/inside) == kept ]] ||
  fail "the folder program.ini changed"
[[ $(ls -A) == $'data\nprogram.ini' ]] || fail "the play folder holds more: $(ls -A)"

echo "case: the play folder is not writable"
run_as=()
if ((EUID == 0)); then
  id nobody >/dev/null 2>&1 || { echo "SKIP: no user nobody to run the game without root's rights"; exit 77; }
  run_as=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
  chmod 755 "$work"
fi
make_play_folder "$data"
write_settings 1 "" >program.ini
cp program.ini "$work/before.ini"
# The file itself stays writable: only a save that replaces it whole is safe.
chmod 666 program.ini
chmod 555 .
if "${run_as[@]}" sh -c ': >new_file' 2>/dev/null; then
  echo "SKIP: the play folder stays writable for the game's user"
  exit 77
fi
play_without_saving "${run_as[@]}"
cmp program.ini "$work/before.ini" || fail "program.ini changed"
[[ $(ls -A) == $'data\nprogram.ini' ]] || fail "the play folder holds more: $(ls -A)"
chmod 755 .
echo "the game ran on without saving"
