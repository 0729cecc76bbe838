# Sourced by tools/bench: measures the game beside the peer puzzle games of
# Debian in the same run, with the shared peers.sh, and prints a markdown
# table of the game's figures as ratios to sgt-twiddle's, the rotation
# puzzle of sgt-puzzles. Needs $build, $work, $runs and a running display in
# $DISPLAY; peers.sh is found beside the project, or at $PEERS_SH.

peers_sh=${PEERS_SH:-$root/../shared/bench/peers.sh}
peer_clicks=100
click_gap=0.2

# The median of a column of peers.sh's runs.tsv for one program.
peer_median() { # file program column
  awk -F'\t' -v p="$2" -v c="$3" 'NR > 1 && $2 == p { print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit } print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A folder the game can run in, with these switches.
peer_play_folder() { # folder music
  mkdir -p "$1"
  ln -sfn "$build/data" "$1/data"
  printf 'Sound=1\r\nMusic=%s\r\nRandomMoves=10\r\n' "$2" >"$1/program.ini"
}

# CPU of the whole game per animated marker turn, clicked from outside as
# peers.sh clicks sgt-twiddle's board: the same number of clicks, the same
# gap, the same clock (the scheduler's, summed over every thread).
game_cpu_per_click() { # folder
  (
    cd "$1"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$build/swivlet" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    [[ -n $window ]] || { kill "$pid"; exit 1; }
    # Past the new game's shuffle.
    sleep 3
    # Markers 1, 2, 6 and 5 in turn, at their centres in the window.
    turns() {
      local markers=(1 2 6 5) args=() i k
      for ((i = 0; i < $1; i++)); do
        k=${markers[i % 4]}
        args+=(mousemove --window "$window" $((195 + 75 * ((k - 1) % 4 + 1))) $((25 + 75 * ((k - 1) / 4 + 1)))
          mousedown 1 mouseup 1 sleep "$click_gap")
      done
      xdotool "${args[@]}"
    }
    # Four turns first, so that the sound output is open as in play.
    turns 4
    before=$(cpu_ns "$pid")
    turns "$peer_clicks"
    sleep 0.3
    after=$(cpu_ns "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v a="$before" -v b="$after" -v n="$peer_clicks" 'BEGIN { print (b - a) / 1e6 / n }'
  )
}

peer_table() {
  if [[ ! -f $peers_sh ]]; then
    echo "(No side-by-side figures: peers.sh is not at $peers_sh.)"
    return
  fi
  local display_number=${DISPLAY#:}
  echo "measuring beside the peers, music on ($runs runs, then $peer_clicks clicks on sgt-twiddle)..." >&2
  peer_play_folder "$work/peers-on" 1
  (cd "$work/peers-on" && bash "$peers_sh" -n "$runs" -c "$peer_clicks" -o "$work/peers-on/out" "$display_number" \
    env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null XDG_CACHE_HOME="$XDG_CACHE_HOME" "$build/swivlet") >"$work/peers-on.txt" ||
    fail "peers.sh failed, music on"
  echo "measuring beside the peers, music off ($runs runs)..." >&2
  peer_play_folder "$work/peers-off" 0
  (cd "$work/peers-off" && bash "$peers_sh" -n "$runs" -c 0 -o "$work/peers-off/out" "$display_number" \
    env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null XDG_CACHE_HOME="$XDG_CACHE_HOME" "$build/swivlet") >"$work/peers-off.txt" ||
    fail "peers.sh failed, music off"
  echo "measuring the game's CPU per clicked turn ($runs x $peer_clicks clicks)..." >&2
  peer_play_folder "$work/clicks" 0
  : >"$work/clicks.txt"
  for _ in $(seq "$runs"); do
    echo "click_ms $(game_cpu_per_click "$work/clicks")" >>"$work/clicks.txt"
  done

  local on=$work/peers-on/out/runs.tsv off=$work/peers-off/out/runs.tsv idle_s=5
  local tw_map tw_rss tw_rss_off tw_idle tw_idle_off tw_click
  local map map_off rss rss_off idle idle_off wakeups_off click qt_rss
  tw_map=$(peer_median "$on" twiddle 4)
  tw_rss=$(peer_median "$on" twiddle 5)
  tw_rss_off=$(peer_median "$off" twiddle 5)
  tw_idle=$(peer_median "$on" twiddle 9)
  tw_idle_off=$(peer_median "$off" twiddle 9)
  tw_click=$(sed -n 's/.*(sched: \([0-9.]*\) ms\/click.*/\1/p' "$work/peers-on.txt")
  map=$(peer_median "$on" extra:env 4)
  map_off=$(peer_median "$off" extra:env 4)
  rss=$(peer_median "$on" extra:env 5)
  rss_off=$(peer_median "$off" extra:env 5)
  idle=$(peer_median "$on" extra:env 9)
  idle_off=$(peer_median "$off" extra:env 9)
  wakeups_off=$(peer_median "$off" extra:env 10)
  qt_rss=$(peer_median "$on" qt6-baseline 5)
  click=$(median click_ms "$work/clicks.txt")

  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }
  mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
  share() { awk -v ms="$1" -v s="$idle_s" 'BEGIN { printf "%.3f %%", ms / s / 10 }'; }
  local r_map r_rss r_rss_off r_click
  r_map=$(ratio "$map" "$tw_map")
  r_rss=$(ratio "$rss" "$tw_rss")
  r_rss_off=$(ratio "$rss_off" "$tw_rss_off")
  r_click=$(ratio "$click" "$tw_click")

  cat <<EOF

Side by side with sgt-twiddle (sgt-puzzles), the same \`tools/bench\` run:

| Measure | Swivlet | sgt-twiddle | Ratio | Target | Met |
|---|---|---|---|---|---|
| Process start to first window mapped, music on | $(fmt "$map" 0) ms | $(fmt "$tw_map" 0) ms | $r_map | <= 1.2 | $(met "$r_map" 'v <= 1.2') |
| The same with music off, for comparison | $(fmt "$map_off" 0) ms | | | (report) | - |
| Resident memory 1 s after the first window, music on | $(mb "$rss") | $(mb "$tw_rss") | $r_rss | <= 1.4 | $(met "$r_rss" 'v <= 1.4') |
| The same, music off | $(mb "$rss_off") | $(mb "$tw_rss_off") | $r_rss_off | <= 1.3 | $(met "$r_rss_off" 'v <= 1.3') |
| CPU per turn (Swivlet: marker click, turn animated, turn sound on) or click (sgt-twiddle: animated), whole process | $(fmt "$click" 2) ms | $(fmt "$tw_click" 2) ms | $r_click | <= 0.3 | $(met "$r_click" 'v <= 0.3') |
| CPU while idle, music off | $(share "$idle_off"), $(fmt "$wakeups_off") wakeups a second | $(share "$tw_idle_off") | - | nothing but the music timer's tick, once a second | $(met "$wakeups_off" 'v <= 1.5') |
| CPU while idle, music on | $(share "$idle") | $(share "$tw_idle") | - | <= 0.6 % | $(met "$idle" "v <= $idle_s * 6") |

- peers.sh runs each program $runs times in turn on this display and takes medians: the time from exec to the map of
  its first window, VmRSS one second later, and the scheduler's CPU over the next $idle_s s. A minimal Qt 6 Widgets
  window of five buttons takes $(mb "$qt_rss") in the same run: the floor of any Qt program.
- sgt-twiddle's clicks are peers.sh's own ($peer_clicks left clicks on its board, ${click_gap} s apart, each turn animated);
  the game's are the same number of clicks on its markers, ${click_gap} s apart, by xdotool, measured the same way
  (CPU of every thread from the scheduler), median of $runs rounds.
- With the music on, the game plays the menu music from its rendition made at build time, as on every run, the
  first included; SDL's disk driver takes it in real time.
EOF
}
