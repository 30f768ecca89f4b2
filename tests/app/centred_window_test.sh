#!/usr/bin/env bash
# The editor opens in the middle of the screen with its frame: under a virtual X server with
# openbox, which frames it with a title bar, the centre of the framed window lies within a
# pixel of the screen's. Everything the servers and the editor write goes into a temporary
# folder of the test's own.
set -euo pipefail
vornik=$1

dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
export HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_RUNTIME_DIR=$dir/runtime
mkdir -m 700 "$dir/runtime"

# Waits up to ten seconds for the command to succeed.
wait_for() {
  for _ in $(seq 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  echo "gave up waiting for: $*" >&2
  return 1
}

# A display of its own, reached through the abstract socket only: no lock or socket file.
Xvfb -displayfd 3 -nolock -nolisten tcp -nolisten unix -screen 0 1280x1024x24 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
wait_for test -s "$dir/display"
export DISPLAY=":$(cat "$dir/display")"
openbox >"$dir/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

QT_QPA_PLATFORM=xcb "$vornik" >"$dir/vornik.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -name Vornik _NET_FRAME_EXTENTS | grep -q "="'
wait_for sh -c 'xwininfo -name Vornik | grep -q "Map State: IsViewable"'

read -r left right top bottom < <(xprop -name Vornik _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
info=$(xwininfo -name Vornik)
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
height=$(sed -n 's/.*Height: *//p' <<<"$info")
if [ "$top" -lt 10 ]; then
  echo "openbox gave no title bar (frame $left $right $top $bottom); nothing to test" >&2
  exit 1
fi

# Twice the centres, to stay in whole numbers.
centre_x=$(( 2 * (x - left) + left + width + right ))
centre_y=$(( 2 * (y - top) + top + height + bottom ))
echo "framed window at $((x - left)),$((y - top)), $((left + width + right)) x $((top + height + bottom))"
if (( centre_x < 1280 - 2 || centre_x > 1280 + 2 || centre_y < 1024 - 2 || centre_y > 1024 + 2 )); then
  echo "its centre lies at $((centre_x / 2)),$((centre_y / 2)), not at the screen's 640,512" >&2
  exit 1
fi
