# Shared steps of the end-to-end tests, sourced by each: a virtual X display
# of the test's own, a play folder, the real game started in it, windows
# found by title and clicked by position, and the settings file read back.
# Everything started here is stopped, and the temporary folder $work
# removed, when the test script exits; so is a Wayland compositor a test
# started itself, by its $weston_pid, a watch on a file's opens, and what a
# test adds to $more_pids (more copies of the game).

work=$(mktemp -d)
xvfb_pid=
weston_pid=
game_pid=
watch_pid=
maps_pid=
more_pids=()
cleanup() {
  [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null || true
  for pid in "${more_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [[ -n $maps_pid ]] && kill "$maps_pid" 2>/dev/null || true
  [[ -n $watch_pid ]] && kill "$watch_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null || true
  [[ -n $weston_pid ]] && wait "$weston_pid" 2>/dev/null || true
  [[ -n $game_pid ]] && wait "$game_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/virtual_display.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The arguments a test of the built game is given, as $game and so on: the
# game, its data folder, and our tools that look at what it shows and make a
# picture too large to hold. A test's own arguments follow them.
take_game_arguments() {
  game=$(realpath "$1")
  data=$(realpath "$2")
  [[ $# -lt 3 ]] || pixels=$(realpath "$3")
  [[ $# -lt 4 ]] || make_huge_png=$(realpath "$4")
}

# A display of its own.
start_display() {
  start_virtual_display "$work" || fail "Xvfb did not start"
  export QT_QPA_PLATFORM=xcb
}

# A fresh play folder $work/play, made the current folder. The game reads
# ./data and writes ./program.ini in the folder it runs in. With one
# argument, data is a link to that whole folder; without, the test fills
# its own data folder.
make_play_folder() {
  chmod -R u+w "$work/play" 2>/dev/null || true
  rm -rf "$work/play"
  mkdir "$work/play"
  [[ $# == 0 ]] || ln -s "$1" "$work/play/data"
  cd "$work/play"
}

# What the game's sound layer is given: SDL writes to nowhere, so the tests
# need no sound card. The cache is the test's own: the game must not reach
# the player's. A test may change it before starting the game.
game_env=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null XDG_CACHE_HOME=$work/cache)

# Starts the game in the current folder; its terminal output goes to
# $work/out.txt. Arguments are a command to run it under (e.g. setpriv).
start_game() {
  "$@" env "${game_env[@]}" "$game" >"$work/out.txt" 2>&1 &
  game_pid=$!
}

# Starts the installed game as a desktop menu would: the menu entry's
# command, run from the root folder with the installed commands on PATH
# (after $work/bin, for stand-ins). Arguments: the menu entry, the folder of
# the installed commands, then the player's own environment (HOME=...). The
# player's data and cache are in that home unless given.
start_from_menu() {
  local entry=$1 commands=$2 command
  shift 2
  command=$(sed -n 's/^Exec=//p' "$entry")
  (cd / && exec env -u XDG_DATA_HOME -u XDG_CACHE_HOME "$@" PATH="$work/bin:$commands:$PATH" $command) >"$work/out.txt" 2>&1 &
  game_pid=$!
}

# The picture tool, with a runtime folder of its own so that Qt has nothing
# to say about it.
pixels_of() {
  mkdir -p -m 700 "$work/runtime"
  XDG_RUNTIME_DIR=$work/runtime "$pixels" "$@"
}

# The window with this exact title, once it is on the screen.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# Like find_window, failing the test when there is none.
expect_window() {
  local window
  window=$(find_window "$1") || fail "no window \"$1\""
  [[ -n $window ]] || fail "no window \"$1\""
  echo "$window"
}

# Clicks a button (1 left, 3 right) at x, y inside a window.
click_in() {
  local window=$1 x=$2 y=$3 button=$4
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + x)) $((Y + y)) click "$button"
  sleep 0.3
}

# The centre of marker k (1 to 12) in the main window: "x y".
marker_at() {
  local k=$1
  echo $((195 + 75 * ((k - 1) % 4 + 1))) $((25 + 75 * ((k - 1) / 4 + 1)))
}

# Waits up to 5 s for the game to end, then fails unless it ended with the
# status given (0 by default). The optional second argument says what it
# was waiting after.
expect_game_ends_well() {
  local wanted=${1:-0} after=${2:-the goodbye window closed}
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then fail "the game still runs after $after"; fi
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [[ $status == "$wanted" ]] || fail "the game ended with status $status: $(cat "$work/out.txt")"
}

# Closes the main window with its Close button and the goodbye window with
# its own; the game must then end with status 0.
close_game() {
  local main=$1 goodbye
  click_in "$main" 92 340 1
  goodbye=$(expect_window "Get more games!")
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the goodbye window closed"
  click_in "$goodbye" 365 243 1
  expect_game_ends_well
}

# Starts watching the opens of a file with the watch_opens tool given, into
# $work/opens.txt, until the test ends.
watch_opens() {
  local tool=$1 file=$2
  "$tool" "$file" >"$work/opens.txt" 2>&1 &
  watch_pid=$!
  for _ in $(seq 50); do
    grep -qx watching "$work/opens.txt" && return 0
    kill -0 "$watch_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "cannot watch $file: $(cat "$work/opens.txt")"
}

# How many times the watched file was opened so far.
opens_seen() {
  grep -qx 'watch lost' "$work/opens.txt" && fail "the watch on the file was lost"
  grep -cx opened "$work/opens.txt" || true
}

# The value of a key in the settings file, or in the file given.
saved() { sed -n "s/^$1=\\([^\r]*\\)\r\$/\\1/p" "${2:-program.ini}"; }

expect_saved() {
  local key=$1 want=$2 got
  got=$(saved "$key")
  [[ $got == "$want" ]] || fail "$key is '$got', expected '$want'"
}

# Prints a settings file of 45 CR LF lines: music and sound on, 10 random
# turns, the picture choice and custom path given, and both arrangements
# solved but for the pieces given as "cell=piece" arguments in gIndex.
write_settings() {
  local background=$1 custom=$2 cell
  shift 2
  local -A piece=()
  for cell in $(seq 20); do piece[$cell]=$cell; done
  for cell in "$@"; do piece[${cell%=*}]=${cell#*=}; done
  {
    printf 'Sound=1\r\nMusic=1\r\nRandomMoves=10\r\nBackground=%s\r\nCustomImage=%s\r\n' "$background" "$custom"
    for cell in $(seq 20); do printf 'Index%s=%s\r\n' "$cell" "${piece[$cell]}"; done
    for cell in $(seq 20); do printf 'StartupIndex%s=%s\r\n' "$cell" "$cell"; done
  }
}

# Marker 1's block turned once anti-clockwise: the right button on marker 1
# solves the board.
one_turn_from_solved=(1=2 2=7 7=6 6=1)

# Marker 6 turned with the left button from the whole picture: cells 7, 8,
# 13 and 12 take the pieces of 8, 13, 12 and 7.
marker_6_turned=(7=8 8=13 13=12 12=7)

# Points inside a tile, clear of the markers over its corners.
tile_offsets=(20,37 37,20 37,37 55,37 37,55)

# The colours at points of a window, one a line: here a window on the X
# display, by its id. A test on another display puts its own in its place.
window_points() { pixels_of window "$@"; }

# Checks that every tile of the main window shows its piece of the saved
# arrangement (in program.ini, or in the settings file given), cut from
# picture; with no picture ("") every tile is clear. On a screen of a pixel
# ratio of 2, with scale 2, picture is the twice-size one, and the points
# are read at twice their places on both.
# A piece outside 1 to 20 lies off the picture and clears its tile too.
# Waits up to 3 s for the window to show it.
expect_tiles_show() {
  local window=$1 picture=$2 settings=${3:-program.ini} scale=${4:-1} blank cell piece offset dx dy
  local -a on_screen=() in_picture=() wanted
  blank=$(pixels_of blank)
  for cell in $(seq 20); do
    piece=$(saved "Index$cell" "$settings")
    for offset in "${tile_offsets[@]}"; do
      dx=${offset%,*} dy=${offset#*,}
      on_screen+=("$((scale * (195 + 75 * ((cell - 1) % 5) + dx))),$((scale * (25 + 75 * ((cell - 1) / 5) + dy)))")
      if [[ -n $picture ]] && ((piece >= 1 && piece <= 20)); then
        in_picture+=("$((scale * (75 * ((piece - 1) % 5) + dx))),$((scale * (75 * ((piece - 1) / 5) + dy)))")
      else
        in_picture+=(blank)
      fi
    done
  done
  # One reading of the picture for all the points on it.
  local -a from_picture=()
  local point i=0
  for point in "${in_picture[@]}"; do [[ $point == blank ]] || from_picture+=("$point"); done
  local -a picture_colours=()
  ((${#from_picture[@]} == 0)) || mapfile -t picture_colours < <(pixels_of file "$picture" "${from_picture[@]}")
  ((${#picture_colours[@]} == ${#from_picture[@]})) || fail "cannot read the picture $picture"
  wanted=()
  for point in "${in_picture[@]}"; do
    if [[ $point == blank ]]; then wanted+=("$blank"); else wanted+=("${picture_colours[i++]}"); fi
  done
  local got
  for _ in $(seq 15); do
    got=$(window_points "$window" "${on_screen[@]}")
    [[ $got == "$(printf '%s\n' "${wanted[@]}")" ]] && return 0
    sleep 0.2
  done
  diff <(printf '%s\n' "${wanted[@]}") <(echo "$got") | head -60 >&2 || true
  fail "the tiles do not show ${picture:-no picture}"
}

# Chooses a picture file with Ctrl+O in the main window, its path typed into
# the file chooser.
open_own_picture() {
  local main=$1 file=$2 chooser
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+o
  chooser=$(expect_window "Open a picture")
  xdotool windowfocus --sync "$chooser"
  xdotool type --delay 10 "$file"
  xdotool key Return
  expect_no_window "Open a picture"
}

# Starts recording the windows mapped on the display, into $work/maps.txt,
# until the test ends or records anew; returns once the recording runs,
# which a nudge of the window given shows.
record_maps() {
  local window=$1 X Y
  if [[ -n $maps_pid ]]; then
    kill "$maps_pid" 2>/dev/null || true
    wait "$maps_pid" 2>/dev/null || true
  fi
  xev -root -event substructure >"$work/maps.txt" 2>&1 &
  maps_pid=$!
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for _ in $(seq 50); do
    xdotool windowmove "$window" $((X + 1)) "$Y" windowmove "$window" "$X" "$Y"
    grep -q '^ConfigureNotify' "$work/maps.txt" && return 0
    sleep 0.1
  done
  fail "cannot watch the display's windows: $(cat "$work/maps.txt")"
}

# How many windows were mapped since record_maps.
windows_mapped() { grep -c '^MapNotify' "$work/maps.txt" || true; }

# Checks that the window with this title is gone within 3 s.
expect_no_window() {
  for _ in $(seq 30); do
    [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]] && return 0
    sleep 0.1
  done
  fail "the window \"$1\" is still open"
}

# Checks that the settings file (program.ini, or the file given) holds the
# 45 lines the game writes, whole, in order, each ending in CR LF, and
# numbers where numbers belong.
expect_whole_settings() {
  local file=${1:-program.ini} cell
  local -a keys=(Sound Music RandomMoves Background CustomImage)
  for cell in $(seq 20); do keys+=("Index$cell"); done
  for cell in $(seq 20); do keys+=("StartupIndex$cell"); done
  [[ $(tail -c 2 "$file" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "$file does not end in CR LF"
  [[ $(grep -c $'\r$' "$file") == 45 && $(wc -l <"$file") == 45 ]] || fail "$file does not hold 45 CR LF lines"
  [[ $(sed 's/=.*//' "$file") == "$(printf '%s\n' "${keys[@]}")" ]] || fail "$file has other keys: $(cat -A "$file")"
  grep -v '^CustomImage=' "$file" | grep -qv $'^[A-Za-z0-9]*=-\\?[0-9]\\+\r$' &&
    fail "$file has a value that is not a number: $(cat -A "$file")"
  return 0
}
