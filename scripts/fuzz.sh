#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs the receive-path target for a
# bounded time: fuzz.sh [seconds, default 60]. Findings land in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOVRA_GUI=OFF -DKOVRA_TESTS=OFF -DKOVRA_FUZZ=ON "-DKOVRA_SANITIZE=address;undefined" >/dev/null
cmake --build "$dir" --target fuzz_receive

mkdir -p "$dir/corpus/receive" "$dir/findings"
# Seeds: one frame of each kind, so the fuzzer starts inside the protocol.
printf '#A10009096055\r' >"$dir/corpus/receive/telemetry"
printf '#8C27\r#A305DCFF0655\r' >"$dir/corpus/receive/ack_then_speeds"
printf '$00R0030FFFF7C\r#A6' >"$dir/corpus/receive/reply_then_a6_header"

"$dir/bench/fuzz_receive" -max_total_time="$seconds" -artifact_prefix="$dir/findings/" \
  "$dir/corpus/receive"
