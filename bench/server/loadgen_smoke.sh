#!/usr/bin/env bash
# Smoke run of the load generator against the transport's echo server on loopback: a few players for
# one second in each way of waiting (sleeping, polling). It checks that the run completes and every player connects; it asserts no speed.
# Usage: loadgen_smoke.sh <tarvolo-loadgen> <tarvolo_transport_echo_server>
set -euo pipefail
loadgen="$1"
echo_server="$2"

coproc SERVER { exec "$echo_server" --events-per-second 0; }
trap 'exec {SERVER[1]}>&-; wait "$SERVER_PID" 2>/dev/null || true' EXIT
read -r -t 10 word port <&"${SERVER[0]}"
[ "$word" = listening ] || { echo "echo server did not start"; exit 1; }

# Once with threads sleeping between readiness events, once with them polling.
for busy_poll in 0 1; do
  output=$("$loadgen" --port "$port" --connections 8 --threads 2 --in-flight 2 --duration-s 1 --warmup-s 0 \
    --busy-poll "$busy_poll")
  echo "$output"
  grep -q "(8 connected, 0 failed)" <<<"$output"
done
