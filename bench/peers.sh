#!/bin/bash
# Whole-process throughput of zelbran-split next to the peer name parsers of shared/peers, on the
# reference corpus, all in one run, and the ratio of zelbran-split to the fastest peer; then
# zelbran-split on one thread against mawk printing each line's first and last word, on the same
# 2,000,000 names.
#
# Usage: bench/peers.sh [ZELBRAN_SPLIT]
#   ZELBRAN_SPLIT  the binary to time (default: build-bench/tools/zelbran-split/zelbran-split, then
#                  build/tools/zelbran-split/zelbran-split, below the repository root)
# Environment:
#   PEERS_DIR      the peers folder with gen_names.py and drivers/ (default: ../shared/peers from the
#                  repository root)
#   PEERS_MODULES  node_modules of the npm peers, used when PEERS_DIR has none (setup.sh installs them
#                  in the copy it is run from; default /tmp/peers/node_modules)
#   RUNS           timed runs per tool, of which the median counts (default 9); a tool whose first run
#                  takes more than 5 s is run once, as its figure is far from deciding the ratio
#   NAMES, SEED    the corpus (default 200000 20240611, the reference corpus)
#   BULK_NAMES     the names of the one-thread run against mawk (default 2000000)
#
# Each run is the whole process, reading the corpus from a file on standard input and writing to a
# file, as shared/peers/bench.sh runs the peers, but timed to the microsecond. A peer that cannot run
# (its packages missing) is reported and left out of the ratio.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
peers=${PEERS_DIR:-$root/../shared/peers}
runs=${RUNS:-9}
count=${NAMES:-200000}
seed=${SEED:-20240611}
split=${1:-}
if [ -z "$split" ]; then
  for candidate in "$root"/{build-bench,build}/tools/zelbran-split/zelbran-split; do
    if [ -x "$candidate" ]; then split=$candidate; break; fi
  done
fi
if [ -z "$split" ] || [ ! -x "$split" ]; then
  echo "peers.sh: no zelbran-split binary found; build it (make bench) or pass its path" >&2
  exit 1
fi
if [ ! -f "$peers/gen_names.py" ]; then
  echo "peers.sh: no peers folder at $peers; set PEERS_DIR" >&2
  exit 1
fi
peers=$(cd "$peers" && pwd)
if [ ! -d "$peers/node_modules" ]; then
  export NODE_PATH=${PEERS_MODULES:-/tmp/peers/node_modules}
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$peers/gen_names.py" "$count" "$seed" > "$tmp/names.txt"
lines=$(wc -l < "$tmp/names.txt")

declare -A command=(
  [nameparser]="/usr/bin/python3 $peers/drivers/py_nameparser.py"
  [Lingua-EN-NameParse]="perl $peers/drivers/pl_nameparse.pl"
  [parse-full-name]="node $peers/drivers/js_parse_full_name.js"
  [humanparser]="node $peers/drivers/js_humanparser.js"
  [another-name-parser]="node $peers/drivers/js_another_name_parser.js"
  [zelbran-split]="$split"
)
tools=(nameparser Lingua-EN-NameParse parse-full-name humanparser another-name-parser zelbran-split)

# Seconds of one whole run of a tool, or nothing when it failed.
# The output of the run before is removed first, outside the timing: freeing a file of several MiB just
# written takes milliseconds, which would be charged to whichever tool runs next (shared/peers/bench.sh
# leaves it outside its timing too: the shell empties the file before /usr/bin/time starts).
time_run() {
  local start end
  rm -f "$tmp/out"
  start=$EPOCHREALTIME
  if ! ${command[$1]} < "$tmp/names.txt" > "$tmp/out" 2> "$tmp/err"; then return 1; fi
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

declare -A seconds times
printf 'Reference corpus: %s names (gen_names.py %s %s); up to %s runs per tool, median\n' \
  "$lines" "$count" "$seed" "$runs"
# Other work on the machine slows the short runs of zelbran-split more than the long ones of the peers;
# so the repeated runs go round the tools in turn, and a burst of other work falls on all of them.
printf 'Load average at the start: %s\n\n' "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)"

# A first run of each tool, checking its output; a tool slower than 5 s stays at that one run.
declare -A failure
repeated=()
for tool in "${tools[@]}"; do
  if ! first=$(time_run "$tool"); then
    failure[$tool]="did not run: $(head -c 200 "$tmp/err" | tr '\n' ' ')"
    continue
  fi
  # The peers echo every input line; zelbran-split writes a header row first.
  expected=$lines
  [ "$tool" = zelbran-split ] && expected=$((lines + 1))
  got=$(wc -l < "$tmp/out")
  if [ "$got" -ne "$expected" ]; then
    failure[$tool]="wrote $got lines, not $expected"
    continue
  fi
  times[$tool]=$first
  if awk -v t="$first" 'BEGIN { exit !(t <= 5) }'; then repeated+=("$tool"); fi
done
for ((i = 1; i < runs; i++)); do
  for tool in "${repeated[@]}"; do
    if t=$(time_run "$tool"); then times[$tool]+=" $t"; fi
  done
done

printf '%-22s %5s %12s %12s %14s\n' tool runs 'median s' 'fastest s' names/s
for tool in "${tools[@]}"; do
  if [ -n "${failure[$tool]:-}" ]; then
    printf '%-22s %5s %12s %12s %14s   (%s)\n' "$tool" - - - - "${failure[$tool]}"
    continue
  fi
  sorted=$(printf '%s\n' ${times[$tool]} | sort -g)
  median=$(awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }' \
    <<< "$sorted")
  seconds[$tool]=$median
  awk -v t="$tool" -v r="$(wc -l <<< "$sorted")" -v s="$median" -v f="$(head -1 <<< "$sorted")" -v n="$lines" \
    'BEGIN { printf "%-22s %5d %12.4f %12.4f %14.0f\n", t, r, s, f, n / s }'
done

fastest=""
for tool in "${tools[@]}"; do
  [ "$tool" = zelbran-split ] && continue
  [ -n "${seconds[$tool]:-}" ] || continue
  if [ -z "$fastest" ] || awk -v a="${seconds[$tool]}" -v b="${seconds[$fastest]}" 'BEGIN { exit !(a < b) }'; then
    fastest=$tool
  fi
done
echo
if [ -z "$fastest" ] || [ -z "${seconds[zelbran-split]:-}" ]; then
  echo "No ratio: zelbran-split or every peer failed to run."
  exit 1
fi
awk -v f="$fastest" -v a="${seconds[$fastest]}" -v b="${seconds[zelbran-split]}" \
  'BEGIN { printf "zelbran-split / fastest peer (%s): %.1f x the names per second (target: at least 50)\n", f, a / b }'

# One thread against mawk: the same 2,000,000 names, each tool run in turn, the median of RUNS each.
bulk=${BULK_NAMES:-2000000}
python3 "$peers/gen_names.py" "$bulk" "$seed" > "$tmp/bulk.txt"
mawk_run() { mawk '{print $1"\t"$NF}' < "$tmp/bulk.txt" > "$tmp/out"; }
split_run() { ZELBRAN_SPLIT_THREADS=1 "$split" < "$tmp/bulk.txt" > "$tmp/out"; }
timed() {
  local start end
  rm -f "$tmp/out"
  start=$EPOCHREALTIME
  "$1"
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
mawk_times=""
split_times=""
for ((i = 0; i < runs; i++)); do
  mawk_times+=" $(timed mawk_run)"
  split_times+=" $(timed split_run)"
done
median() { printf '%s\n' $1 | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
m=$(median "$mawk_times")
z=$(median "$split_times")
echo
awk -v n="$bulk" -v m="$m" -v z="$z" -v r="$runs" 'BEGIN {
  printf "One thread, %d names, median of %d: zelbran-split %.1f ms, mawk {print $1\"\\t\"$NF} %.1f ms: %.2f x the time of mawk (target: at most 0.6)\n", n, r, z * 1000, m * 1000, z / m }'
