#!/usr/bin/env bash
# Installs the game into a fresh prefix and plays the installed copy as two
# players would from the desktop menu: the menu entry's command, a home of
# their own each, a turn that lands in that player's folder, and the setup
# file found beside the installed program. The installed files must pass the
# desktop's own validators.
# Usage: install_and_play.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

id=org.example.swivlet
for file in bin/swivlet share/man/man6/swivlet.6 libexec/swivlet/swivlet libexec/swivlet/data/setup.ini \
  share/swivlet/data/{1,2,3,4,5}{,@2x}.dta share/swivlet/data/swapx{,@2x}.bmp \
  share/swivlet/data/sound/{menu.mid,menu.ogg,start.wav} \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/doc/swivlet/LICENSE \
  share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  fail "the metainfo is not valid: $(cat "$work/appstream.txt")"
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not give the game's licence"

start_display

# A stand-in for the browser, to see the homepage address the game forms.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >> "%s"\n' "$work/opened.log" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

start_as_player() { start_from_menu "$prefix/share/applications/$id.desktop" "$prefix/bin" "$@"; }

# The first player: a turn of marker 6 to the left, the homepage button,
# then Close and the goodbye window's Close.
start_as_player HOME="$work/alice"
main=$(expect_window Swivlet)
sleep 0.5
click_in "$main" $(marker_at 6) 1
folder=$work/alice/.local/share/swivlet
[[ -f $folder/program.ini ]] || fail "no saved game in the player's folder"
[[ $(saved Index7 "$folder/program.ini") == 8 ]] || fail "the turn is not in the saved game"
[[ $(readlink "$folder/data") == $(realpath "$prefix/share/swivlet/data") ]] || fail "the player's data link is wrong"

click_in "$main" 92 308 1
for _ in $(seq 50); do [[ -s $work/opened.log ]] && break; sleep 0.1; done
grep -q 'from_swivlet_debian-src' "$work/opened.log" 2>/dev/null ||
  fail "the homepage address does not carry the installed setup id: $(cat "$work/opened.log" 2>/dev/null)"

close_game "$main"
[[ ! -s $work/out.txt ]] || fail "the game wrote to the terminal: $(cat "$work/out.txt")"

# The second player, whose data home is set: a folder of their own, and the
# first player's game stays as it was.
cp "$folder/program.ini" "$work/alice.ini"
start_as_player HOME="$work/bob" XDG_DATA_HOME="$work/bob-data"
main=$(expect_window Swivlet)
click_in "$main" $(marker_at 12) 3
[[ $(saved Index14 "$work/bob-data/swivlet/program.ini") == 19 ]] || fail "the second player's turn is not in their folder"
[[ $(saved Index7 "$work/bob-data/swivlet/program.ini") == 7 ]] || fail "the second player got the first player's game"
cmp -s "$folder/program.ini" "$work/alice.ini" || fail "the second player changed the first player's game"
echo "installed and played"
