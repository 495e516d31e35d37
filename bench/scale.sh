#!/usr/bin/env bash
# Scale: LINKS kovra-cli monitor processes, each against its own kovra-sim, for SECONDS with the
# motors running and the log on. Prints the monitors' CPU together and per link as a share of one
# core (the simulators' beside it) and, per link, the median gap between two commands, from the
# log's "S" lines (millisecond stamps), and the shortest, from the send starts the monitor
# measured itself: a stamp taken late after a write shows as one long and one short gap between
# stamps, while the sends kept their period.
#   bench/scale.sh [LINKS] [SECONDS] [BUILD_DIR]     defaults: 16 links, 30 s, build/
set -euo pipefail
links=${1:-16}
seconds=${2:-30}
build=${3:-$(dirname "$0")/../build}
cli=$build/cli/kovra-cli
sim=$build/sim/kovra-sim
[[ -x $cli && -x $sim ]] || { echo "scale: build kovra-cli and kovra-sim in $build first" >&2; exit 2; }
((seconds >= 5)) || { echo "scale: give at least 5 seconds" >&2; exit 2; }

work=$(mktemp -d)
sims=()
monitors=()
cleanup() {
  for pid in "${monitors[@]}" "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

for ((i = 0; i < links; i++)); do
  "$sim" --link "$work/port$i" --seed "$((i + 1))" >/dev/null &
  sims+=($!)
done
for ((i = 0; i < links; i++)); do
  for _ in $(seq 100); do [[ -e $work/port$i ]] && break; sleep 0.05; done
  mkdir "$work/log$i"
  "$cli" monitor --port "$work/port$i" --operation --speed1 1000 --speed2 -1000 \
    --seconds "$seconds" --log "$work/log$i" >"$work/monitor$i.out" 2>&1 &
  monitors+=($!)
done

# CPU ticks (user + system) of a set of processes, from /proc/PID/stat fields 14 and 15.
ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    read -ra fields <"/proc/$pid/stat" || continue
    # The name field is "(kovra-cli)" without spaces, so the fields count from 1 as usual.
    total=$((total + fields[13] + fields[14]))
  done
  echo "$total"
}
now_ns() { date +%s%N; }

# Measured between the links' start-up (one second of sender head start) and their close.
sleep 2
monitor_start=$(ticks "${monitors[@]}")
sim_start=$(ticks "${sims[@]}")
t_start=$(now_ns)
sleep $((seconds - 3))
monitor_end=$(ticks "${monitors[@]}")
sim_end=$(ticks "${sims[@]}")
t_end=$(now_ns)

failed=0
for pid in "${monitors[@]}"; do wait "$pid" || failed=$((failed + 1)); done
monitors=()

hz=$(getconf CLK_TCK)
share() {
  awk -v t="$1" -v hz="$hz" -v ns="$2" -v digits="${3:-1}" \
    'BEGIN { printf "%.*f", digits, 100 * t / hz / (ns / 1e9) }'
}
elapsed=$((t_end - t_start))
echo "scale: ${links} links for ${seconds} s, ${failed} monitors failed"
echo "scale: monitors together $(share $((monitor_end - monitor_start)) "$elapsed")% of one core" \
  "(simulated drivers $(share $((sim_end - sim_start)) "$elapsed")%)"
echo "scale: per link $(share $((monitor_end - monitor_start)) $((elapsed * links)) 2)% of one" \
  "core (its simulated driver $(share $((sim_end - sim_start)) $((elapsed * links)) 2)%)"

worst=''
for ((i = 0; i < links; i++)); do
  log=$(ls "$work/log$i"/*.log)
  # Gaps in ms between consecutive "S" lines; a stamp is hh:mm:ss.mmm in the second field.
  read -r count median < <(awk -F, '
    /^S,/ { split($2, t, /[:.]/); ms = ((t[1] * 60 + t[2]) * 60 + t[3]) * 1000 + t[4]
            if (n++) print ms - last; last = ms }' "$log" | sort -n | awk '
    { gap[NR] = $1 } END { printf "%d %d\n", NR + 1, gap[int((NR + 1) / 2)] }')
  shortest=$(sed -nE 's/^Shortest gap between two commands: ([0-9.]+) ms\.$/\1/p' \
    "$work/monitor$i.out")
  printf 'scale: link %2d: %5d commands, median gap %d ms, shortest %s ms\n' \
    "$((i + 1))" "$count" "$median" "${shortest:-?}"
  if [[ -n $shortest ]] && { [[ -z $worst ]] || awk -v a="$shortest" -v b="$worst" \
    'BEGIN { exit !(a < b) }'; }; then
    worst=$shortest
  fi
done
echo "scale: shortest gap over all links ${worst:-?} ms (period 20 ms)"
