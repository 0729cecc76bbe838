#!/usr/bin/env bash
# The real game on a hand-edited settings file with every oddity the reader
# takes: a byte order mark, keys in odd letter case, blanks around numbers,
# several items on a line, a quoted item with a comma, CR-only and LF-only
# line ends, empty, unknown and very long lines, 16-bit extremes, pieces
# outside 1 to 20, a key twice, missing keys, and items it cannot read (a
# cell past 20, a value cut by NUL bytes), skipped with the lines after them
# read. The game must start, show the pieces it read, turn, save exactly
# what it holds, and close with status 0.
# Usage: odd_settings.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

start_display
make_play_folder "$data"
# The custom picture, its name with a comma that only quotes keep whole.
cp data/1.dta "pic, one.png"
{
  printf '\xef\xbb\xbfSound=0\r\n'
  printf 'mUsIc=0\n'
  printf 'SOUND=  -1  \r'
  printf 'RandomMoves=-32768,Background=32767\r\n'
  printf '"CustomImage=pic, one.png" and what follows the quote\r\n'
  printf '\r\n\n'
  printf 'no equals sign here\r\n'
  printf 'Unknown=anything\r\n'
  printf 'Note=%s\r\n' "$(head -c 200000 /dev/zero | tr '\0' x)"
  printf 'index1=32767\r\nINDEX2=-32768,,Index4=21\r\n'
  printf 'Index5=5\nIndex5=-1\r\n'
  printf 'Index0=9\r\nIndex20=1\r\n'
  printf 'StartupIndex7=7000\r\n'
  printf 'Index21=1\r\n'
  printf 'Index3=7\0\0\r\n'
  printf 'Sound=0\r\nIndex6=20\r\nStartupIndex1=99'
} >program.ini

# What the game holds after reading that, in the form it saves: the start
# layout was never set but for cells 1 and 7.
expected_settings() {
  write_settings 32767 "pic, one.png" "$@" |
    sed -e 's/^Sound=1/Sound=0/' -e 's/^Music=1/Music=0/' -e 's/^RandomMoves=10/RandomMoves=-32768/' \
      -e 's/^StartupIndex\([0-9]*\)=.*\r$/StartupIndex\1=0\r/' \
      -e 's/^StartupIndex1=0/StartupIndex1=99/' -e 's/^StartupIndex7=0/StartupIndex7=7000/'
}
expected_settings 1=32767 2=-32768 4=21 5=-1 6=20 20=1 >"$work/loaded.ini"
# Marker 2 with the left button: cells 2, 3, 8 and 7 take the pieces of
# 3, 8, 7 and 2.
expected_settings 1=32767 2=3 3=8 8=7 7=-32768 4=21 5=-1 6=20 20=1 >"$work/after_turn.ini"

start_game
main=$(expect_window Swivlet)
expect_tiles_show "$main" "pic, one.png" "$work/loaded.ini"
click_in "$main" $(marker_at 2) 1
expect_whole_settings
cmp program.ini "$work/after_turn.ini" || fail "saved: $(diff <(cat -A "$work/after_turn.ini") <(cat -A program.ini))"
expect_tiles_show "$main" "pic, one.png"
close_game "$main"
echo "the hand-edited settings file was read, played and saved"
