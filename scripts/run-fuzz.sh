#!/usr/bin/env bash
# Runs libFuzzer targets side by side, each for the same time, and closes with one line a target: its
# executions, time and peak memory, or what it found.
#
#   scripts/run-fuzz.sh BUILD_DIR SECONDS RSS_LIMIT_MB TARGET...
#
# Each target runs as BUILD_DIR/fuzz/TARGET on its seeds in fuzz/corpus/TARGET (with fuzz/TARGET.dict when
# there is one), adds what it finds to BUILD_DIR/corpus/TARGET and logs to BUILD_DIR/logs/TARGET.log; a
# crash, leak, hang or a process over RSS_LIMIT_MB ends that target, its input kept in BUILD_DIR/artifacts.
# Exits 1 when any target found something or did not run.
set -euo pipefail

if [ $# -lt 4 ]; then
  echo "usage: $0 BUILD_DIR SECONDS RSS_LIMIT_MB TARGET..." >&2
  exit 2
fi
build=$1 seconds=$2 rss_mb=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts" "$build/logs"

declare -A pids
for t in "$@"; do
  mkdir -p "$build/corpus/$t"
  dict=()
  if [ -f "$root/fuzz/$t.dict" ]; then dict=(-dict="$root/fuzz/$t.dict"); fi
  log=$build/logs/$t.log
  echo "== $t for $seconds s, log in $log"
  QT_QPA_PLATFORM=offscreen \
    LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb="$rss_mb" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "${dict[@]}" "$build/corpus/$t" "$root/fuzz/corpus/$t" \
    >"$log" 2>&1 &
  pids[$t]=$!
done

# The last status line of a log: "#<executions> <event> cov: ... exec/s: <n> rss: <n>Mb ...".
status() {
  grep -aE '^#[0-9]+' "$build/logs/$1.log" 2>/dev/null | tail -n 1 |
    sed -E 's/^#([0-9]+).*exec\/s: ([0-9]+) rss: ([0-9]+Mb).*/\1 executions, \2\/s, rss \3/' || true
}

alive() {
  for t in "$@"; do kill -0 "${pids[$t]}" 2>/dev/null && return 0; done
  return 1
}

# A line a minute while they run, so that a long run shows it is alive.
elapsed=0
while alive "$@"; do
  sleep 1
  elapsed=$((elapsed + 1))
  if [ $((elapsed % 60)) = 0 ] && alive "$@"; then
    line="-- ${elapsed} s:"
    for t in "$@"; do line="$line  $t $(status "$t");"; done
    echo "$line"
  fi
done

failed=0
declare -A rcs
for t in "$@"; do
  rc=0
  wait "${pids[$t]}" || rc=$?
  rcs[$t]=$rc
done

echo "== fuzzing results"
for t in "$@"; do
  log=$build/logs/$t.log
  executions=$(grep -aoE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  peak=$(grep -aoE '^stat::peak_rss_mb: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  ran=$(grep -aoE '^Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE '[0-9]+ second' | grep -oE '[0-9]+' || true)
  if [ "${rcs[$t]}" = 0 ] && [ -n "$executions" ]; then
    echo "$t: $executions executions in ${ran:-$seconds} s, peak RSS ${peak:-?} MB, no finding"
  elif [ -z "$executions" ] && ! grep -aq 'INITED' "$log"; then
    failed=1
    echo "$t: did not run (exit ${rcs[$t]}):"
    tail -n 20 "$log"
  else
    failed=1
    what=$(grep -aE 'ERROR: |runtime error:|^SUMMARY: ' "$log" | head -n 1 || true)
    echo "$t: FINDING after ${executions:-an unknown number of} executions (exit ${rcs[$t]}): ${what:-see the log}"
    echo "   log: $log; input: $(ls -t "$build/artifacts/$t-"* 2>/dev/null | head -n 1 || true)"
    echo "---- last lines of $log"
    tail -n 60 "$log"
    echo "----"
  fi
done
exit "$failed"
