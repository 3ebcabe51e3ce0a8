#!/usr/bin/env bash
# GET_PROFILE load against a real tarvolo-server on loopback: a fresh data folder, N guests signed up over
# REST in the configured (encrypted) envelope, then tarvolo-loadgen on other cores. Prints the load
# generator's figures and the server's memory (resident set before the load, at its peak during it, and the
# difference per connection). Bounded: the load generator stops by itself, the server is stopped at the end.
#
#   bench/server/profile_load.sh BUILD_DIR [loadgen options...]
#
# Environment: PLAYERS (default 500; also the connection count unless the options say --connections),
# SERVER_BIN (another tarvolo-server build to measure, for before-and-after runs),
# SERVER_CPUS (default 0), LOADGEN_CPUS (default 1 to the last core), CONFIG (default: the shipped file),
# PERF_RECORD=FILE (records the server's profile with perf into FILE for 5 s of the load; PERF_OPTIONS adds
# options, e.g. "--call-graph dwarf"), STEER_LOOPBACK=1 (for the run, loopback's receive processing goes to
# the load generator's cores, as each machine's own input would on a network: needs root; restored after),
# YARDSTICK=node (the players, once signed up, load the Node.js Socket.IO server in node/ instead: the same
# GET_PROFILE work on the official stack, for a figure of this machine's speed; installs its npm package).
set -euo pipefail

build=${1:?usage: profile_load.sh BUILD_DIR [loadgen options...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
server_bin=${SERVER_BIN:-$build/server/app/tarvolo-server}
loadgen_bin="$build/bench/server/tarvolo-loadgen"
players_bin="$build/bench/server/tarvolo-loadgen-players"
for bin in "$server_bin" "$loadgen_bin" "$players_bin"; do
  [ -x "$bin" ] || { echo "profile_load: $bin is not built" >&2; exit 2; }
done

players=${PLAYERS:-500}
cores=$(nproc)
server_cpus=${SERVER_CPUS:-0}
loadgen_cpus=${LOADGEN_CPUS:-1-$((cores - 1))}
config_in=${CONFIG:-$here/../../server/config/server-config.json}

# Many sockets: raise the open-file limit as far as this shell may.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

# A core list such as 1-14 or 1,3,5-7 as the mask sysfs takes: hexadecimal, 32 cores per comma group.
cpu_mask() {
  local -a groups=()
  local part from to cpu i top=0 text=""
  IFS=, read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    from=${part%-*}
    to=${part#*-}
    for ((cpu = from; cpu <= to; cpu++)); do
      groups[cpu / 32]=$(( ${groups[cpu / 32]:-0} | (1 << (cpu % 32)) ))
      top=$(( cpu / 32 > top ? cpu / 32 : top ))
    done
  done
  for ((i = top; i >= 0; i--)); do
    text+=$(printf '%08x' "${groups[i]:-0}")
    [ "$i" -gt 0 ] && text+=,
  done
  echo "$text"
}

rps_file=/sys/class/net/lo/queues/rx-0/rps_cpus
rps_before=""
if [ "${STEER_LOOPBACK:-0}" = 1 ]; then
  [ -w "$rps_file" ] || { echo "profile_load: STEER_LOOPBACK needs to write $rps_file (root)" >&2; exit 2; }
  rps_before=$(cat "$rps_file")
fi

work=$(mktemp -d /tmp/tarvolo-load.XXXXXX)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
cleanup() {
  if [ -n "$rps_before" ]; then echo "$rps_before" >"$rps_file"; fi
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server pinned to the server's cores, its standard error in server.log, and waits for the line
# that says where it listens: sets server_pid and port.
start_server() {
  taskset -c "$server_cpus" "$@" 2>"$work/server.log" &
  server_pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log" | head -1)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "profile_load: the server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }
}

# Loopback only, without the per-link event limit (one link here sends far more than a player would).
sed -e 's/"BindAddress": *"[^"]*"/"BindAddress": "127.0.0.1"/' \
    -e 's/"EventsPerSecond": *[0-9]*/"EventsPerSecond": 0/' "$config_in" >"$work/config.json"

start_server "$server_bin" --port 0 --data "$work/data" --config "$work/config.json"
"$players_bin" --port "$port" --count "$players" --out "$work/players.tsv" --config "$work/config.json"

if [ "${YARDSTICK:-}" = node ]; then
  # The same players against the Node.js Socket.IO yardstick in tarvolo-server's place.
  stop_server
  [ -d "$here/node/node_modules/socket.io" ] || (cd "$here/node" && npm ci --no-audit --no-fund >/dev/null)
  start_server node "$here/node/yardstick-server.mjs" "$work/config.json" "$work/players.tsv"
  echo "measuring the Node.js Socket.IO yardstick instead of tarvolo-server"
fi

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$server_pid/status"; }
before=$(rss_kb)

if [ -n "$rps_before" ]; then
  cpu_mask "$loadgen_cpus" >"$rps_file"
  echo "loopback receive processing steered to cpus $loadgen_cpus"
fi

case " $* " in *" --connections "*) connections=() ;; *) connections=(--connections "$players") ;; esac
taskset -c "$loadgen_cpus" "$loadgen_bin" --port "$port" --players "$work/players.tsv" --server-pid "$server_pid" \
  "${connections[@]}" "$@" \
  >"$work/loadgen.out" &
loadgen_pid=$!
perf_pid=""
if [ -n "${PERF_RECORD:-}" ]; then
  sleep 3
  perf record -q -e cpu-clock ${PERF_OPTIONS:-} -p "$server_pid" -o "$PERF_RECORD" -- sleep 5 2>/dev/null &
  perf_pid=$!
fi
peak=$before
while kill -0 "$loadgen_pid" 2>/dev/null; do
  now=$(rss_kb)
  [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.5
done
wait "$loadgen_pid" || { cat "$work/loadgen.out"; echo "profile_load: the load generator failed" >&2; exit 1; }
[ -n "$perf_pid" ] && wait "$perf_pid"

cat "$work/loadgen.out"
echo "server log: $(wc -l <"$work/server.log") lines, $(grep -c refused "$work/server.log" || true) refusals"
count=$(sed -n 's/.*(\([0-9]*\) connected.*/\1/p' "$work/loadgen.out")
echo "server on cpus $server_cpus, load generator on cpus $loadgen_cpus, $cores cores here"
echo "server memory: ${before} KB before the load, ${peak} KB at its peak," \
  "$(( (peak - before) * 1024 / (count > 0 ? count : 1) )) bytes more per connected player"
