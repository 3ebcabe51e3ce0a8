#!/usr/bin/env bash
# The application's start-up, memory, idle and table figures beside the Qt Quick yardstick, in the same run, all on
# Qt's offscreen platform with the basic render loop:
# - time to first frame: from starting the program to its "first frame on screen" line on standard error,
#   the median of RUNS starts of each (taken in turns, so both see the same machine);
# - peak memory: the resident set's high-water mark (VmHWM) at the end of the still window, and tarvolo's at a
#   free Tv3 table once the cards are dealt (a new guest driven there by the smoke tests' script);
# - processor time (user + system) over STILL_SECONDS on a still screen: tarvolo's login screen once its loading
#   bar is done, the yardstick's window SETTLE_SECONDS after its first frame;
# - frame times at a table at 1920 x 1080 under the software scene graph (tarvolo_bench_table_frames): median,
#   90th and 99th percentiles over TABLE_SECONDS from the table's first frame, which take in the wait for
#   opponents, the deal and the turns after it, in TABLE_RUNS runs.
# tarvolo keeps one data folder for all its starts (the first start makes the embedded server's database),
# so its start-up figures are those of a player who has started it before; every table run is a new installation.
# Bounded: every program quits by itself.
#
#   bench/client/app/measure_app.sh BUILD_DIR
#
# Environment: RUNS (7), STILL_SECONDS (10), SETTLE_SECONDS (7, the yardstick's settling time), TABLE_RUNS (3),
# TABLE_SECONDS (15), APP_BIN (another tarvolo build to measure, for before-and-after runs).
set -euo pipefail

build=${1:?usage: measure_app.sh BUILD_DIR}
app_bin=${APP_BIN:-$build/client/app/tarvolo}
yardstick_bin="$build/bench/client/app/tarvolo_bench_quick_yardstick"
frames_bin="$build/bench/client/app/tarvolo_bench_table_frames"
to_table="$(cd "$(dirname "$0")/../../.." && pwd)/tests/client/app/smoke/scripts/guest-to-table.txt"
for bin in "$app_bin" "$yardstick_bin" "$frames_bin"; do
  [ -x "$bin" ] || { echo "measure_app: $bin is not built" >&2; exit 2; }
done
runs=${RUNS:-7}
still=${STILL_SECONDS:-10}
settle=${SETTLE_SECONDS:-7}
table_runs=${TABLE_RUNS:-3}
table_seconds=${TABLE_SECONDS:-15}
ticks_per_second=$(getconf CLK_TCK)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen QSG_RENDER_LOOP=basic LC_ALL=C

# start NAME SECONDS: starts the program for SECONDS; its standard error goes to $work/NAME.log, each line
# stamped with the moment it arrived, and its standard output to $work/NAME.out. "still" is tarvolo on the login
# screen once its loading bar is done and its notice is closed, a screen where nothing moves. Sets started (a
# stamp) and pid.
start() {
  local name=$1 seconds=$2 log="$work/$1.log"
  local -a command
  case $name in
    tarvolo) command=("$app_bin" --data "$work/data" --quit-after "$seconds") ;;
    still)
      printf 'wait-scene LoginScene 40\nsleep 5.5\ntap smsNotificationSubmitBtn\nsleep 2\nexpect-text .\nsleep %s\n' \
        "$seconds" >"$work/still.txt"
      command=("$app_bin" --data "$work/still-data" --automation "$work/still.txt") ;;
    yardstick) command=("$yardstick_bin" --quit-after "$seconds") ;;
  esac
  : >"$log"
  started=$EPOCHREALTIME
  "${command[@]}" 2> >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >>"$log") \
    >"$work/$name.out" &
  pid=$!
}

# settled NAME: waits until the program shows its still screen.
settled() {
  if [ "$1" = yardstick ]; then
    sleep "$settle"
    return
  fi
  for _ in $(seq 1 600); do
    grep -q '^ok expect-text' "$work/$1.out" && return
    grep -q '^fail ' "$work/$1.out" && break
    sleep 0.1
  done
  echo "measure_app: tarvolo did not reach its still screen" >&2
  cat "$work/$1.out" >&2
  exit 1
}

# first_frame_ms NAME: waits for the first-frame line and prints the milliseconds from the start to it.
first_frame_ms() {
  local log="$work/$1.log" line=""
  for _ in $(seq 1 3000); do
    line=$(grep -m1 'first frame on screen' "$log" || true)
    [ -n "$line" ] && break
    sleep 0.01
  done
  [ -n "$line" ] || { echo "measure_app: no first frame from $1" >&2; cat "$log" >&2; exit 1; }
  awk -v at="${line%% *}" -v from="$started" 'BEGIN { printf "%.1f", (at - from) * 1000 }'
}

# The processor time a process has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A firsts=([tarvolo]="" [yardstick]="")
for ((i = 0; i < runs; i++)); do
  for name in yardstick tarvolo; do
    start "$name" 1
    firsts[$name]+="$(first_frame_ms "$name") "
    wait "$pid" || true
  done
done

declare -A cpu rss
for name in yardstick still; do
  start "$name" $((settle + still + 2))
  first_frame_ms "$name" >/dev/null
  settled "$name"
  before=$(cpu_ticks "$pid")
  sleep "$still"
  after=$(cpu_ticks "$pid")
  rss[$name]=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  cpu[$name]=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$still" \
    'BEGIN { printf "%.2f s (%.2f %% of a core)", t / hz, 100 * t / hz / s }')
  kill "$pid" 2>/dev/null || true
  wait "$pid" || true
done
rss[tarvolo]=${rss[still]}
cpu[tarvolo]=${cpu[still]}

# table_peak_mb RUN: tarvolo's high-water mark once a new guest sits at a table with the cards dealt (the script
# to the table without its screenshots, then a wait for the deal).
table_peak_mb() {
  local script="$work/table-$1.txt" answers="$work/table-$1.out"
  { grep -v '^screenshot' "$to_table"; printf 'sleep 6\nexpect-text TV3\nsleep 2\n'; } >"$script"
  "$app_bin" --data "$work/table-data-$1" --bots-after 1 --automation "$script" >"$answers" 2>/dev/null &
  local table_pid=$! peak=""
  for _ in $(seq 1 1200); do
    if grep -q '^ok expect-text TV3' "$answers"; then
      peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$table_pid/status")
      break
    fi
    grep -q '^fail ' "$answers" && break
    sleep 0.1
  done
  wait "$table_pid" || true
  [ -n "$peak" ] || { echo "measure_app: tarvolo did not reach a dealt table" >&2; cat "$answers" >&2; exit 1; }
  echo "$peak"
}

table_peaks=""
for ((i = 0; i < table_runs; i++)); do table_peaks+="$(table_peak_mb "$i") "; done

frame_lines=()
for ((i = 0; i < table_runs; i++)); do
  frame_lines+=("$(QSG_RENDER_LOOP=basic "$frames_bin" --data "$work/frames-data-$i" --script "$to_table" \
    --seconds "$table_seconds" 2>/dev/null | grep '^frames ' | tr '\n' ';' || echo "no figures")")
done

echo "Offscreen, basic render loop; first frame: median of $runs starts; processor time over $still s on a still screen"
echo "(tarvolo's still screen: the login screen, loading done)"
printf '%-10s %-18s %-16s %s\n' program "first frame (ms)" "peak RSS (MB)" "processor time"
for name in yardstick tarvolo; do
  median_ms=$(tr ' ' '\n' <<<"${firsts[$name]}" | grep . | median)
  printf '%-10s %-18s %-16s %s\n' "$name" "$median_ms" "${rss[$name]}" "${cpu[$name]}"
  echo "           starts: ${firsts[$name]}"
done
echo "tarvolo at a dealt Tv3 table, peak RSS (MB), $table_runs runs: $table_peaks(median $(tr ' ' '\n' <<<"$table_peaks" | grep . | median))"
echo "Table frame times, 1920 x 1080, software scene graph, $table_seconds s from the table's first frame:"
for line in "${frame_lines[@]}"; do tr ';' '\n' <<<"$line" | grep . | sed 's/^/           /'; done
