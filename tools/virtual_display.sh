# Sourced by the scripts that run the game without a screen of their own.
# start_virtual_display FOLDER starts Xvfb on a free display number, which
# it writes to FOLDER/display, sets xvfb_pid and exports DISPLAY. Returns 1
# when Xvfb did not start within 10 s. The caller stops $xvfb_pid.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $1/display ]] && break; sleep 0.1; done
  [[ -s $1/display ]] || return 1
  export DISPLAY=:$(cat "$1/display")
}
