#!/usr/bin/env bash
# One game to a folder. A second copy started in the folder of a running
# game ends within 5 s with status 0, having mapped no window, said nothing
# and changed nothing in the folder; the running game comes to the front,
# over a game in another folder that runs beside it, and plays on, saving,
# to its normal end, which removes its lock file. A game killed hard leaves its lock, and the next start there takes
# it over and plays.
# Usage: second_copy.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

write_settings 1 "" >"$work/solved.ini"
write_settings 1 "" "${marker_6_turned[@]}" >"$work/after_turn.ini"

# Waits up to 3 s for the settings file given to be the one expected.
expect_settings() {
  local file=$1 expected=$2
  for _ in $(seq 30); do cmp -s "$file" "$expected" && return 0; sleep 0.1; done
  fail "$file is not $expected: $(cat -A "$file")"
}

# Every name in the current folder with its kind, size and time, and the
# folder's own time, which any file made or removed there changes.
folder_state() { stat -c '%n %F %s %y' . $(ls -A); }

# The game window on top of the others, as xwininfo lists the root's
# children: from the top.
top_game_window() {
  printf '%d\n' "$(xwininfo -root -children | grep -m1 -oE '0x[0-9a-f]+ "Swivlet"' | cut -d' ' -f1)"
}

start_display
make_play_folder "$data"
cp "$work/solved.ini" program.ini
start_game
main=$(expect_window Swivlet)
[[ -f swivlet.lock && ! -L swivlet.lock ]] || fail "no lock file while the game runs: $(ls -A)"

echo "case: a game in another folder runs beside it"
mkdir "$work/other"
ln -s "$data" "$work/other/data"
cp "$work/solved.ini" "$work/other/program.ini"
(cd "$work/other" && exec env "${game_env[@]}" "$game") >"$work/other.txt" 2>&1 &
other_pid=$!
more_pids+=("$other_pid")
other=
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --name '^Swivlet$' | grep -vx "$main" | head -1) || true
  [[ -n $other ]] && break
  sleep 0.1
done
[[ -n $other ]] || fail "no window of the game in the other folder"
# Beside the first, not over it.
xdotool windowmove --sync "$other" 0 0
click_in "$other" $(marker_at 6) 1
expect_settings "$work/other/program.ini" "$work/after_turn.ini"
cmp -s program.ini "$work/solved.ini" || fail "a turn in the other folder changed this one's settings"

echo "case: a second copy in the folder"
xdotool windowraise "$other"
[[ $(top_game_window) == "$other" ]] || fail "the other game's window is not on top"
record_maps "$main"
before=$(folder_state)
env "${game_env[@]}" "$game" >"$work/second.txt" 2>&1 &
second_pid=$!
more_pids+=("$second_pid")
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "the second copy still runs after 5 s"
status=0
wait "$second_pid" || status=$?
((status == 0)) || fail "the second copy ended with status $status: $(cat "$work/second.txt")"
[[ ! -s $work/second.txt ]] || fail "the second copy said: $(cat "$work/second.txt")"
(($(windows_mapped) == 0)) || fail "the second copy mapped a window: $(grep -A1 '^MapNotify' "$work/maps.txt")"
[[ $(folder_state) == "$before" ]] ||
  fail "the second copy changed the folder: $(diff <(echo "$before") <(folder_state))"
# Raised; the keyboard's focus it asks for too is the window manager's to
# give, and there is none on this display.
for _ in $(seq 30); do [[ $(top_game_window) == "$main" ]] && break; sleep 0.1; done
[[ $(top_game_window) == "$main" ]] || fail "the running game did not come to the front"

echo "case: the running game plays on and ends normally"
click_in "$main" $(marker_at 6) 1
expect_settings program.ini "$work/after_turn.ini"
close_game "$main"
[[ $(ls -A) == $'data\nprogram.ini\nscores.ini' ]] || fail "the game's end left in its folder: $(ls -A)"
kill -0 "$other_pid" 2>/dev/null || fail "the game in the other folder ended with this one"
game_pid=$other_pid
close_game "$other"
[[ $(ls -A "$work/other") == $'data\nprogram.ini\nscores.ini' ]] || fail "the other game left: $(ls -A "$work/other")"

echo "case: the lock of a game killed hard"
cp "$work/solved.ini" program.ini
start_game
main=$(expect_window Swivlet)
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
[[ -f swivlet.lock ]] || fail "the killed game left no lock: $(ls -A)"
start_game
main=$(expect_window Swivlet)
click_in "$main" $(marker_at 6) 1
expect_settings program.ini "$work/after_turn.ini"
close_game "$main"
[[ $(ls -A) == $'data\nprogram.ini\nscores.ini' ]] || fail "left in the folder: $(ls -A)"
echo "one game to a folder, and one in each of two"
