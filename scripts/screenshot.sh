#!/bin/bash
# Runs one of the programs on a virtual X screen, types names with real X keys, and saves a picture of its
# window. Usage: scripts/screenshot.sh demo|contacts|contacts-qml [OUTPUT.png]   (after the programs have been built)
#   demo:     types "dr. tom q. smith, jr." and presses Enter (default output docs/screenshot.png);
#   contacts: with a new database in a scratch folder, saves two names and splits a third with Enter
#             (default output docs/contacts.png);
#   contacts-qml: the same in the QML contacts window (default output docs/contacts-qml.png).
# BUILD names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-demo}
build=${BUILD:-build}
case "$program" in
  demo) exe=$build/demo/zelbran-demo; title="TZelbran Demo"; out=${2:-docs/screenshot.png} ;;
  contacts) exe=$build/examples/contacts/contacts; title="Contacts"; out=${2:-docs/contacts.png} ;;
  contacts-qml) exe=$build/examples/contacts-qml/contacts-qml; title="Contacts (QML)"; out=${2:-docs/contacts-qml.png}
    export QT_QUICK_BACKEND=software ;;
  *) echo "Usage: $0 demo|contacts|contacts-qml [OUTPUT.png]" >&2; exit 2 ;;
esac
[ -x "$exe" ] || { echo "Build the programs first (make build); not found: $exe" >&2; exit 1; }
scripts/install-deps.sh xvfb xauth imagemagick xdotool fonts-dejavu-core
mkdir -p "$(dirname "$out")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -euo pipefail
  program=$1 exe=$2 title=$3 out=$4 scratch=$5
  if [ "$program" != demo ]; then "$exe" "$scratch/contacts.sqlite" & else "$exe" & fi
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^${title//[()]/.}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "The $program window did not appear" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$wid" || true
  if [ "$program" != demo ]; then
    for name in "mr. john q. public" "ann marie o'"'"'neil"; do
      xdotool type --delay 30 "$name"
      xdotool key Return alt+s
      sleep 0.3
    done
    xdotool type --delay 30 "dr. tom smith, jr."
  else
    xdotool type --delay 40 "dr. tom q. smith, jr."
  fi
  xdotool key Return
  sleep 0.5
  import -window "$wid" "$out"
' _ "$program" "$exe" "$title" "$out" "$scratch"
echo "Saved $out"
