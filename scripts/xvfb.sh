# xvfb.sh: gives the calling script an X display (sourced). Starts Xvfb on a free display when
# none is set and stops it when the script exits.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    trap 'kill $xvfb_pid 2>/dev/null' EXIT
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    break
  done
fi
