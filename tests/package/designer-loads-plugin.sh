#!/bin/bash
# Starts Qt Designer on a virtual X screen with the plugin folder of an install tree and Qt's plugin log on,
# waits until Designer has loaded the ZelbranEdit plugin from that tree (or failed to), and ends it.
# Usage: designer-loads-plugin.sh ROOT PLUGIN_DIR LIB_DIR LOG   (the last three below ROOT)
set -euo pipefail
root=$1 plugins=$root/$2 libs=$root/$3 log=$4
designer=${DESIGNER:-/usr/lib/qt6/bin/designer}
plugin=$plugins/designer/libzelbran_designer.so
[ -f "$plugin" ] || { echo "No plugin at $plugin" >&2; exit 1; }
[ -x "$designer" ] || { echo "No Designer at $designer (Debian package designer-qt6)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "No xvfb-run (Debian package xvfb)" >&2; exit 1; }
export XDG_RUNTIME_DIR=$(mktemp -d) HOME=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$HOME"' EXIT
: > "$log"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  plugin=$1 log=$2
  "${@:3}" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    grep -q -F "\"$plugin\" loaded library" "$log" && break
    grep -q -F "Cannot load library $plugin" "$log" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' _ "$plugin" "$log" env QT_DEBUG_PLUGINS=1 QT_PLUGIN_PATH="$plugins" LD_LIBRARY_PATH="$libs" QT_QPA_PLATFORM=xcb "$designer"
if grep -q -F "\"$plugin\" loaded library" "$log"; then
  echo "Designer loaded $plugin"
  exit 0
fi
echo "Designer did not load $plugin; its plugin log:" >&2
grep -F -A3 "$plugin" "$log" >&2 || tail -n 40 "$log" >&2
exit 1
