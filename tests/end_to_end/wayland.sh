#!/usr/bin/env bash
# The real game as a Wayland client, with no X display: on a headless weston
# of the test's own, its window is shown where weston places it and drawn,
# its tiles showing the saved arrangement in a screenshot from weston, and
# the terminal stays quiet.
# Usage: wayland.sh GAME DATA_FOLDER PIXELS MAKE_HUGE_PNG
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
take_game_arguments "$@"

# The game and weston's tools talk to this compositor alone, in a runtime
# folder of the test's own.
unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=swivlet-test-$$
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The picture tool only reads screenshots, on Qt's offscreen platform: as a
# Wayland client it would end with libwayland's allocations unfreed, which
# the leak checker of a sanitized build reports.
pixels_of() { QT_QPA_PLATFORM=offscreen "$pixels" "$@"; }

# One colour behind the windows, and nothing on the screen that changes by
# itself or glides in: a window shown is then all that differs between two
# screenshots.
cat >"$work/weston.ini" <<'EOF'
[shell]
panel-position=none
background-color=0xff204060
animation=none
startup-animation=none
close-animation=none
EOF
# --debug lets weston-screenshooter take screenshots; the "proto" log scope
# records every request of every client, from the compositor's side.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
  --idle-time=0 --config="$work/weston.ini" --debug --logger-scopes=log,proto --log="$work/weston.log" \
  2>"$work/weston.err" &
weston_pid=$!

# A screenshot of the whole output from weston, into $work/NAME.png.
# weston-screenshooter names its file by the second, in the folder it runs in.
shoot() {
  rm -rf "$work/shots"
  mkdir "$work/shots"
  (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$work/shots/"*.png "$work/$1.png"
}

# The output before the game: the background alone, once the shell has put
# it up.
background=
for _ in $(seq 100); do
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(cat "$work/weston.err" "$work/weston.log")"
  if shoot before; then
    background=$(pixels_of file "$work/before.png" 0,0 1023,767 | sort -u)
    [[ $background == "#204060" ]] && break
  fi
  sleep 0.1
done
[[ $background == "#204060" ]] || fail "weston shows no background: $(cat "$work/weston.err")"

write_settings 1 "" "${one_turn_from_solved[@]}" >"$work/settings.ini"
make_play_folder "$data"
cp "$work/settings.ini" program.ini
# SDL's silent output, which says nothing on the terminal, with the music on.
game_env=(SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache")
start_game
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended at once: $(cat "$work/out.txt")"

# The main window's client area is 605 x 359. Around it Qt may draw a frame
# of its own: a title bar above and a border of one width on the other three
# sides. The window is where the screenshots differ from the one before it.
client_width=605 client_height=359
window=
for _ in $(seq 100); do
  if shoot after && read -r x y width height < <(pixels_of changed "$work/before.png" "$work/after.png"); then
    if ((width >= client_width && height >= client_height)); then
      border=$(((width - client_width) / 2))
      ((width - client_width == 2 * border && height - client_height >= border)) ||
        fail "a window of ${width}x$height is no client area of ${client_width}x$client_height in a frame"
      window=$((x + border)),$((y + height - border - client_height))
      break
    fi
  fi
  sleep 0.2
done
[[ -n $window ]] || fail "no window on weston's screen: $(cat "$work/out.txt")"

# The colours at points of the client area at "X,Y" on a new screenshot;
# nothing when weston took none, and the caller looks again.
window_points() {
  local origin=$1 point
  shift
  local -a on_output=()
  for point in "$@"; do on_output+=("$((${origin%,*} + ${point%,*})),$((${origin#*,} + ${point#*,}))"); done
  shoot now || return 0
  pixels_of file "$work/now.png" "${on_output[@]}"
}
expect_tiles_show "$window" "$data/1.dta"

# weston's log of the game's requests: it made a toplevel window titled
# Swivlet, and gave that window's surface a buffer and committed it.
client=$(sed -n 's/.*\[proto\] client \(0x[0-9a-f]*\) rq xdg_toplevel@[0-9]*\.set_title("Swivlet").*/\1/p' \
  "$work/weston.log" | head -1)
[[ -n $client ]] || fail "weston saw no toplevel window titled Swivlet"
grep -F "client $client rq " "$work/weston.log" >"$work/requests.txt"
request() { sed -n "s/.* rq $1.*/\\1/p" "$work/requests.txt" | head -1; }
toplevel=$(request 'xdg_toplevel@\([0-9]*\)\.set_title("Swivlet")')
xdg_surface=$(request "xdg_surface@\\([0-9]*\\)\\.get_toplevel(new id xdg_toplevel@$toplevel)")
surface=$(request "xdg_wm_base@[0-9]*\\.get_xdg_surface(new id xdg_surface@$xdg_surface, wl_surface@\\([0-9]*\\))")
[[ -n $surface ]] || fail "weston's log does not tie the window to a surface"
grep -q " rq wl_surface@$surface\\.attach(wl_buffer@" "$work/requests.txt" || fail "the window's surface was given no buffer"
grep -q " rq wl_surface@$surface\\.commit()" "$work/requests.txt" || fail "the window's surface was never committed"

# Still running, and ending when asked, as Close ends it; nothing on the
# terminal all along.
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself: $(cat "$work/out.txt")"
kill -TERM "$game_pid"
expect_game_ends_well 0 "a TERM"
[[ ! -s $work/out.txt ]] || fail "the game wrote to the terminal: $(cat "$work/out.txt")"
kill "$weston_pid"
wait "$weston_pid" || true
weston_pid=
echo "The game ran as a Wayland client and drew its board."
