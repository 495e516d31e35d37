#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kovra with its simulated driver listed as port
# "SIM0 (Simulated driver)". Further arguments go to the program (e.g. --extra-port PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DKOVRA_TESTS=OFF -DKOVRA_BENCH=OFF

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running Kovra on a virtual X server (xvfb-run); nothing will be seen."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/kovra --demo "$@"
fi
exec ./build/kovra --demo "$@"
