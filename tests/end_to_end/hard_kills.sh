#!/usr/bin/env bash
# Kills the real game hard (SIGKILL) at random moments while it turns and
# saves hundreds of times a second. After every kill the settings file must
# be whole and hold a valid game, and nothing but the drafts of saves cut
# short and the killed game's lock may lie beside it; the next start takes
# that lock over. At the end the game must start on what was left,
# show it, and save with a file of the player's at the name drafts once had
# beside it, leaving that file and the drafts as they were.
# Usage: hard_kills.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

rounds=20
clicker_pid=
# The name of a draft of either file: a save cut short leaves its own.
drafts='(program|scores)\.ini\.new-[a-z0-9]{6}'

# Each piece 1 to 20 exactly once in both arrangements.
expect_valid_game() {
  local prefix
  for prefix in Index StartupIndex; do
    [[ $(for cell in $(seq 20); do saved "$prefix$cell"; done | sort -n) == "$(seq 20)" ]] ||
      fail "$prefix does not hold each piece once: $(cat -A program.ini)"
  done
}

start_display
make_play_folder "$data"
# Every piece one cell on: no turn of a single block can solve that, so no
# victory window comes to stop the clicks.
write_settings 1 "" $(for cell in $(seq 20); do echo "$cell=$((cell % 20 + 1))"; done) >program.ini
saves=0
for round in $(seq "$rounds"); do
  before=$(stat -c %y program.ini)
  start_game
  main=$(expect_window Swivlet)
  marker=$((RANDOM % 12 + 1))
  button=$((RANDOM % 2 * 2 + 1))
  delay=0.$((RANDOM % 8 + 2))
  eval "$(xdotool getwindowgeometry --shell "$main")"
  read -r x y <<<"$(marker_at "$marker")"
  xdotool mousemove --sync $((X + x)) $((Y + y))
  xdotool click --repeat 5000 --delay 2 "$button" &
  clicker_pid=$!
  sleep "$delay"
  kill -9 "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  kill "$clicker_pid" 2>/dev/null || true
  wait "$clicker_pid" 2>/dev/null || true
  echo "round $round: marker $marker, button $button, killed after ${delay}s"

  expect_whole_settings
  expect_valid_game
  [[ $(ls -A | grep -vxE "$drafts|scores\.ini") == $'data\nprogram.ini\nswivlet.lock' ]] ||
    fail "left in the play folder: $(ls -A)"
  [[ ! -e scores.ini ]] || grep -qxE 'Moves=[0-9]+' scores.ini || fail "the scores file is not whole: $(cat -A scores.ini)"
  [[ $(stat -c %y program.ini) == "$before" ]] || saves=$((saves + 1))
done
# A round whose clicks all came before the window was ready saves nothing;
# most rounds must save.
((saves >= rounds / 2)) || fail "only $saves of $rounds rounds saved"

# The game starts on what the last kill left, shows it, and turns on it:
# marker 1 with the left button moves the pieces of cells 2, 7, 6 and 1
# into cells 1, 2, 7 and 6.
cp program.ini "$work/left.ini"
echo "saves cut short left $(ls -A | grep -cxE "$drafts" || true) drafts"
ls -A | grep -xE "$drafts" >"$work/drafts" || true
# The player's own, or a draft an older version of the game left.
printf 'Sound=1\r\nMus' >program.ini.new
cp program.ini.new "$work/planted"
start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" data/1.dta
click_in "$main" $(marker_at 1) 1
expect_saved Index1 "$(saved Index2 "$work/left.ini")"
expect_saved Index2 "$(saved Index7 "$work/left.ini")"
expect_saved Index7 "$(saved Index6 "$work/left.ini")"
expect_saved Index6 "$(saved Index1 "$work/left.ini")"
[[ $(ls -A | grep -vxE "$drafts") == $'data\nprogram.ini\nprogram.ini.new\nscores.ini\nswivlet.lock' ]] ||
  fail "left in the play folder after a save: $(ls -A)"
cmp program.ini.new "$work/planted" || fail "program.ini.new changed: $(cat -A program.ini.new)"
[[ $(ls -A | grep -xE "$drafts" || true) == "$(cat "$work/drafts")" ]] ||
  fail "the save made or removed drafts: $(ls -A)"
close_game "$main"
echo "$rounds hard kills left a whole game each time"
