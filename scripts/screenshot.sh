#!/bin/bash
# Runs the demo on a virtual X screen, types a name with real X keys, parses it with Enter, and saves a
# picture of the window. Usage: scripts/screenshot.sh [OUTPUT.png]   (after the demo has been built)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
demo=${DEMO:-build/demo/zelbran-demo}
[ -x "$demo" ] || { echo "Build the demo first (make build); not found: $demo" >&2; exit 1; }
scripts/install-deps.sh xvfb xauth imagemagick xdotool fonts-dejavu-core
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -euo pipefail
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^TZelbran Demo$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "The demo window did not appear" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$wid" || true
  xdotool type --delay 40 "dr. tom q. smith, jr."
  xdotool key Return
  sleep 0.5
  import -window "$wid" "$2"
' _ "$demo" "$out"
echo "Saved $out"
