#!/usr/bin/env bash
# Soak: kovra-cli monitor with the log on against the simulated driver for MINUTES, the motors
# running. Prints the monitor's resident memory near the start and near the end, and holds the
# commands it sent and the valid frames it received against the log's "S" and "R" lines.
#   bench/soak.sh MINUTES [BUILD_DIR]
set -euo pipefail
minutes=${1:?usage: bench/soak.sh MINUTES [BUILD_DIR]}
build=${2:-$(dirname "$0")/../build}
cli=$build/cli/kovra-cli
sim=$build/sim/kovra-sim
[[ -x $cli && -x $sim ]] || { echo "soak: build kovra-cli and kovra-sim in $build first" >&2; exit 2; }

work=$(mktemp -d)
sim_pid=''
monitor_pid=''
cleanup() {
  [[ -n $monitor_pid ]] && kill "$monitor_pid" 2>/dev/null || true
  [[ -n $sim_pid ]] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$sim" --link "$work/port" >/dev/null &
sim_pid=$!
for _ in $(seq 100); do [[ -e $work/port ]] && break; sleep 0.05; done
mkdir "$work/log"

seconds=$((minutes * 60))
"$cli" monitor --port "$work/port" --operation --speed1 1000 --speed2 -500 \
  --seconds "$seconds" --log "$work/log" >"$work/monitor.out" 2>&1 &
monitor_pid=$!

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$monitor_pid/status"; }
# Past the link's start-up, so the first figure is the running program, not its loading.
settle=10
((seconds > 3 * settle)) || settle=$((seconds / 3))
sleep "$settle"
rss_start=$(rss_kb)
sleep $((seconds - 2 * settle))
rss_end=$(rss_kb)
status=0
wait "$monitor_pid" || status=$?
monitor_pid=''

summary=$(grep '^While logging:' "$work/monitor.out" || true)
sent=$(sed -E 's/.* ([0-9]+) motion commands sent.*/\1/' <<<"$summary")
received=$(sed -E 's/.* ([0-9]+) valid telemetry frames.*/\1/' <<<"$summary")
log_file=$(ls "$work/log"/*.log)
s_lines=$(grep -c '^S,' "$log_file" || true)
r_lines=$(grep -c '^R,' "$log_file" || true)
other_lines=$(grep -vc '^[SR],' "$log_file" || true)

echo "soak: ${minutes} min, monitor exit ${status}"
echo "soak: RSS ${rss_start} kB after ${settle} s, ${rss_end} kB ${settle} s before the end," \
  "growth $((rss_end - rss_start)) kB"
echo "soak: commands sent ${sent}, S lines ${s_lines}, missing $((sent - s_lines))"
echo "soak: valid frames ${received}, R lines ${r_lines}, missing $((received - r_lines))"
echo "soak: other lines in the log ${other_lines}"
