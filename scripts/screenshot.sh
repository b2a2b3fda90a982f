#!/bin/bash
# Runs one of the programs on a virtual X screen, types names with real X keys, and saves a picture of its
# window. Usage: scripts/screenshot.sh demo|contacts|contacts-qml|designer [OUTPUT.png]   (after the programs
# have been built)
#   demo:     types "dr. tom q. smith, jr." and presses Enter (default output docs/screenshot.png);
#   contacts: with a new database in a scratch folder, saves two names and splits a third with Enter
#             (default output docs/contacts.png);
#   contacts-qml: the same in the QML contacts window (default output docs/contacts-qml.png);
#   designer: Qt Designer (Debian's designer-qt6) with the plugin of the build tree and the contacts form,
#             its ZelbranEdit selected, the property editor at the widget's own properties and the widget
#             box filtered to it (default output docs/designer.png).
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
  designer) exe=/usr/lib/qt6/bin/designer; title="Qt Designer"; out=${2:-docs/designer.png}
            plugin=$build/designer/libzelbran_designer.so
            [ -f "$plugin" ] || { echo "Build the programs first (make build); not found: $plugin" >&2; exit 1; } ;;
  *) echo "Usage: $0 demo|contacts|contacts-qml|designer [OUTPUT.png]" >&2; exit 2 ;;
esac
scripts/install-deps.sh xvfb xauth imagemagick xdotool fonts-dejavu-core
[ "$program" = designer ] && scripts/install-deps.sh designer-qt6
[ -x "$exe" ] || { echo "Build the programs first (make build); not found: $exe" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
screen=800x600
[ "$program" = designer ] && screen=1280x800
xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
  set -euo pipefail
  program=$1 exe=$2 title=$3 out=$4 scratch=$5 build=$6
  case "$program" in
    contacts|contacts-qml) "$exe" "$scratch/contacts.sqlite" & ;;
    # Designer finds the plugin through QT_PLUGIN_PATH (the folder above designer/), keeps its settings in
    # a scratch home, and opens the contacts form.
    designer) HOME=$scratch XDG_RUNTIME_DIR=$scratch QT_PLUGIN_PATH=$build "$exe" examples/contacts/ContactsWindow.ui & ;;
    *) "$exe" & ;;
  esac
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
  if [ "$program" = designer ]; then
    # The window fills the screen; the places below are those of Designer 6.4 on a 1280x800 screen once the
    # Resource Browser is closed: the form'"'"'s name box, a row of the property editor, the widget box filter.
    xdotool windowsize --sync "$wid" 1280 800
    sleep 1
    xdotool mousemove 1272 547 click 1; sleep 0.3
    xdotool mousemove 560 103 click 1; sleep 0.3
    # The property editor'"'"'s last row, then its group ZelbranEdit found by typing its name.
    xdotool mousemove 1050 445 click 1; sleep 0.2
    xdotool key End; sleep 0.2
    xdotool type --delay 10 "ZelbranEdit"; sleep 0.3
    xdotool mousemove 128 91 click 1; sleep 0.2
    xdotool type --delay 20 "zelbran"; sleep 0.3
    xdotool mousemove 700 650
    sleep 0.5
    import -window root "$out"
    exit 0
  fi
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
' _ "$program" "$exe" "$title" "$out" "$scratch" "$build"
echo "Saved $out"
