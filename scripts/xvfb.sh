# xvfb.sh: gives the calling script an X display (sourced). Starts Xvfb when none is set and stops it
# when the script exits. Xvfb picks the free display number itself (-displayfd), so scripts that
# start at the same moment never race for one.
if [ -z "${DISPLAY:-}" ]; then
  xvfb_number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_number" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null' EXIT
  for _ in $(seq 100); do [ -s "$xvfb_number" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n 1 "$xvfb_number")
  rm -f "$xvfb_number"
fi
