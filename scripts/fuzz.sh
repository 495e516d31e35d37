#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time:
# fuzz.sh [seconds per target, default 60]. Findings land in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOVRA_GUI=OFF -DKOVRA_TESTS=OFF -DKOVRA_FUZZ=ON "-DKOVRA_SANITIZE=address;undefined" >/dev/null
cmake --build "$dir" --target fuzz_receive fuzz_param_file fuzz_log_line fuzz_capture_file

mkdir -p "$dir/corpus/receive" "$dir/corpus/param_file" "$dir/corpus/log_line" \
  "$dir/corpus/capture_file" "$dir/findings"
# Seeds: one frame of each kind, so the fuzzer starts inside the protocol.
printf '#A10009096055\r' >"$dir/corpus/receive/telemetry"
printf '#8C27\r#A305DCFF0655\r' >"$dir/corpus/receive/ack_then_speeds"
printf '$00R0030FFFF7C\r#A6' >"$dir/corpus/receive/reply_then_a6_header"

# A file seed: the header and rows with a missing field, an empty field and a short row.
printf '120\x8d\x80\x96\xda,\r\nX,1,25,0,200\r\nX,,300\r\nX,7\r\n' >"$dir/corpus/param_file/rows"

# A log seed: a whole cycle, a line with comma decimals and one cut off.
printf 'S,23:59:59.990, 0x8C,1,1000,-1000\nR,23:59:59.992, 0xA1,1,0,0,1,0,0,0,0,24.00\n%s\n%s\n%s\n%s\n%s\nR,00:00:00.001, 0xA6,12,05,0,00\nR,00:00:00.00' \
  'R,23:59:59.993, 0xA2,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,1,0,0,0,0,1' \
  'R,23:59:59.994, 0xA3,1000,-1000' 'R,23:59:59.995, 0xA4,65535,0' \
  'R,23:59:59.996, 0xA5,1.5,0.0' 'R,23:59:59.997, 0xA6,12.05,0.00' >"$dir/corpus/log_line/cycle"

# Capture seeds, with the fuzzer's signal names: a triggered window with the trigger-time column,
# and one of today's files without it, cut off in its last row.
printf 'sample,time_ms,t_trigger_ms,trigger,S171 [rpm],S140 [V],S175 [A],S132\n%s\n%s\n' \
  '0,0.000,-20.000,0,-1500,24.00,4000.0,0' '1,20.000,0.000,1,1500,24.01,12.5,1' \
  >"$dir/corpus/capture_file/triggered"
printf 'sample,time_ms,trigger,S198,"S1""32"\n3,0.000,0,65535,1\n4,20.0' \
  >"$dir/corpus/capture_file/cut_off"

"$dir/bench/fuzz_receive" -max_total_time="$seconds" -artifact_prefix="$dir/findings/" \
  "$dir/corpus/receive"
"$dir/bench/fuzz_param_file" -max_total_time="$seconds" -artifact_prefix="$dir/findings/" \
  "$dir/corpus/param_file"
"$dir/bench/fuzz_log_line" -max_total_time="$seconds" -artifact_prefix="$dir/findings/" \
  "$dir/corpus/log_line"
"$dir/bench/fuzz_capture_file" -max_total_time="$seconds" -artifact_prefix="$dir/findings/" \
  "$dir/corpus/capture_file"
