# Sourced by the scripts that need an X display (tests, benchmarks, soak,
# sanitizer run, pictures). ensure_display starts a private Xvfb when none is
# set and exports DISPLAY; stop_display ends it again (call it from an EXIT
# trap).
# Its screen is PLINK_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH), 1280x1024x24 unless set.
xvfb_pid=""

ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  start_display "${PLINK_XVFB_SCREEN:-1280x1024x24}"
}

# start_display WIDTHxHEIGHTxDEPTH: a private Xvfb with that screen whatever
# DISPLAY says, exported as DISPLAY (for pictures taken at a given size).
start_display() {
  # -displayfd lets Xvfb pick a free display number and tell us which.
  local fifo display_number
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 display_number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display_number"
}

stop_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
