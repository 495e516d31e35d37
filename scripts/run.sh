#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kovra with its simulated driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DKOVRA_TESTS=OFF -DKOVRA_BENCH=OFF

# The simulated driver on a pseudo-terminal, and the monitor linked to it.
link=$(mktemp -u /tmp/kovra-sim.XXXXXX)
./build/sim/kovra-sim --link "$link" >/dev/null &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
./build/cli/kovra-cli monitor --port "$link" --operation --speed1 1000 --seconds 10 "$@"
