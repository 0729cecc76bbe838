#!/usr/bin/env bash
# The real game told to end by a signal, as the end of a desktop session
# (TERM, HUP) or Ctrl+C (INT) tells it, some seconds after a turn. It must
# end within 5 s with status 0, mapping no window on its way out (no goodbye
# window), and leave the turn in the settings file and the time played, the
# seconds waited included, in the scores file. The same with the help
# window or the file chooser open over the board. During a new game's
# shuffle, and with the goodbye window of Close open, it must end as
# promptly, its files whole.
# Usage: end_signals.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

# Every piece one cell on: the clock runs from the start, and no single turn
# solves the board.
write_settings 1 "" $(for cell in $(seq 20); do echo "$cell=$((cell % 20 + 1))"; done) >"$work/before.ini"
waited=2

# Starts the game on that board, turns marker 6 with the left button, opens
# what is given (nothing, help, chooser, shuffle or goodbye), waits, and
# sends the signal.
turn_open_and_signal() {
  local signal=$1 opened=$2 main front
  make_play_folder "$data"
  cp "$work/before.ini" program.ini
  # A shell leaves INT ignored in its background jobs; the game is to meet
  # each signal as it would started from a desktop or a terminal.
  start_game env --default-signal="$signal"
  main=$(expect_window Swivlet)
  # Off the marker the last case left it on: a move to where the pointer
  # already is would wait for a motion that never comes.
  xdotool mousemove 0 0
  click_in "$main" $(marker_at 6) 1
  for _ in $(seq 30); do [[ $(saved Index7) == "$(saved Index8 "$work/before.ini")" ]] && break; sleep 0.1; done
  front=$main
  case $opened in
    nothing) ;;
    help)
      click_in "$main" 124 188 1
      expect_window "A little help..." >/dev/null
      ;;
    chooser)
      xdotool windowfocus --sync "$main" key ctrl+o
      expect_window "Open a picture" >/dev/null
      ;;
    shuffle) click_in "$main" 92 36 1 ;;
    goodbye)
      click_in "$main" 92 340 1
      front=$(expect_window "Get more games!")
      ;;
    *) fail "nothing to open called $opened" ;;
  esac
  record_maps "$front"
  if [[ $opened == shuffle ]]; then sleep 0.3; else sleep "$waited"; fi
  kill -"$signal" "$game_pid"
}

expect_ended_without_a_window() {
  expect_game_ends_well 0 "SIG$1"
  (($(windows_mapped) == 0)) || fail "SIG$1 mapped $(windows_mapped) windows: $(grep -A1 '^MapNotify' "$work/maps.txt")"
  expect_whole_settings
  grep -qxE 'Moves=[0-9]+' scores.ini || fail "the scores file is not whole: $(cat -A scores.ini)"
}

start_display
for signal_and_opened in TERM:nothing HUP:nothing INT:nothing TERM:help TERM:chooser; do
  signal=${signal_and_opened%:*} opened=${signal_and_opened#*:}
  echo "case: SIG$signal with $opened open"
  turn_open_and_signal "$signal" "$opened"
  expect_ended_without_a_window "$signal"
  # Marker 6 with the left button: cells 7, 8, 13 and 12 take the pieces of
  # 8, 13, 12 and 7.
  expect_saved Index7 "$(saved Index8 "$work/before.ini")"
  expect_saved Index8 "$(saved Index13 "$work/before.ini")"
  expect_saved Index13 "$(saved Index12 "$work/before.ini")"
  expect_saved Index12 "$(saved Index7 "$work/before.ini")"
  grep -qx 'Moves=1' scores.ini || fail "the scores file does not hold the move: $(cat scores.ini)"
  time=$(sed -n 's/^Time=//p' scores.ini)
  ((time >= waited * 1000)) || fail "the scores file keeps ${time} ms, not the ${waited} s waited"
done

# What is saved is what Close and the shuffle saved.
for opened in shuffle goodbye; do
  echo "case: SIGTERM during the $opened"
  turn_open_and_signal TERM "$opened"
  expect_ended_without_a_window TERM
done
echo "each signal ended the game as Close does, saved, without a goodbye"
