#!/usr/bin/env bash
# Configures and builds one flavour of the tree: build.sh [--configure-only] DIR [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
configure_only=0
if [[ ${1:-} == --configure-only ]]; then configure_only=1; shift; fi
dir=${1:-build}
shift || true
# The three flavours the test command builds share most objects; ccache keeps a rebuild cheap.
launcher=()
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
((configure_only)) || cmake --build "$dir" -j "$(nproc)"
