#!/usr/bin/env bash
# The real game where its settings file is locked down or out of the way:
# the settings file is a folder; the play folder is not writable but the
# file is; the file is read-only; the file is a link to one elsewhere. The
# game must run, turn on screen, show no dialog and end with status 0
# through Close and the goodbye window. It saves where the file may be
# written (in place when no draft fits beside it, through the link to its
# target), leaves a folder, a read-only file and a file of the player's
# beside the link's target untouched, and leaves no draft anywhere.
# Locked-down cases run the game as an unprivileged user where the test runs
# as root, since root writes anywhere; they exit with 77, a skip, where that
# is not possible.
# Usage: unwritable_settings.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

write_settings 1 "" >"$work/before.ini"
write_settings 1 "" "${marker_6_turned[@]}" >"$work/after_turn.ini"

# Plays one turn under the given command and closes; the turn must show.
play_one_turn() {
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

expect_play_folder_holds() {
  [[ $(ls -A) == "$1" ]] || fail "the play folder holds $(ls -A | tr '\n' ' '), expected $(echo "$1" | tr '\n' ' ')"
}

start_display

echo "case: the settings file is a folder"
make_play_folder "$data"
mkdir program.ini
echo kept >program.ini/inside
play_one_turn
[[ -d program.ini && $(ls -A program.ini) == inside && $(cat program.ini/inside) == kept ]] ||
  fail "the folder program.ini changed"
expect_play_folder_holds $'data\nprogram.ini\nscores.ini'

echo "case: the settings file is a link to a file in another folder"
make_play_folder "$data"
mkdir "$work/saves"
cp "$work/before.ini" "$work/saves/game.ini"
# At the name drafts once had.
echo notes >"$work/saves/game.ini.new"
ln -s ../saves/game.ini program.ini
play_one_turn
[[ -L program.ini && $(readlink program.ini) == ../saves/game.ini ]] || fail "program.ini is no longer the link"
cmp "$work/saves/game.ini" "$work/after_turn.ini" || fail "the turn was not saved through the link"
expect_play_folder_holds $'data\nprogram.ini\nscores.ini'
[[ $(ls -A "$work/saves") == $'game.ini\ngame.ini.new' ]] || fail "beside the link's target: $(ls -A "$work/saves")"
[[ $(cat "$work/saves/game.ini.new") == notes ]] || fail "game.ini.new beside the link's target changed"

run_as=()
if ((EUID == 0)); then
  id nobody >/dev/null 2>&1 || { echo "SKIP: no user nobody to run the game without root's rights"; exit 77; }
  run_as=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
  chmod 755 "$work"
fi

# A play folder with the settings file before the turn, in the modes given
# for the folder and the file; skips the test where the game's user may
# still run the given command there.
locked_play_folder() {
  local folder_mode=$1 file_mode=$2 forbidden=$3
  make_play_folder "$data"
  cp "$work/before.ini" program.ini
  chmod "$file_mode" program.ini
  chmod "$folder_mode" .
  if "${run_as[@]}" sh -c "$forbidden" 2>/dev/null; then
    echo "SKIP: the game's user may still run '$forbidden'"
    exit 77
  fi
}

echo "case: the play folder is not writable, the settings file is"
locked_play_folder 555 666 ': >new_file'
play_one_turn "${run_as[@]}"
cmp program.ini "$work/after_turn.ini" || fail "the turn was not saved in place"
expect_play_folder_holds $'data\nprogram.ini'
chmod 755 .

echo "case: the settings file is read-only in a writable folder"
locked_play_folder 777 444 ': >>program.ini'
play_one_turn "${run_as[@]}"
cmp program.ini "$work/before.ini" || fail "the read-only program.ini changed"
[[ $(stat -c %a program.ini) == 444 ]] || fail "program.ini is no longer read-only"
expect_play_folder_holds $'data\nprogram.ini\nscores.ini'
echo "the game saved where it may and touched nothing else"
