#!/usr/bin/env bash
# The bash completion of kovra-cli, sourced as bash does it and asked for a few prefixes.
# Usage: completion_test.sh COMPLETION_SCRIPT KOVRA_CLI
set -uo pipefail
script=$1
program=$2
source "$script"
failures=0

# complete EXPECTED WORD...: the completion of the last word must be exactly EXPECTED.
complete_as() {
    local expected=$1
    shift
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _kovra_cli
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "FAIL: kovra-cli $* -> '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

complete_as "monitor" mo
complete_as "write" params w
complete_as "--load" params write --port /dev/null --lo
complete_as "--speed1 --speed2 --seconds" monitor --s
complete_as "30ms 300ms" capture --time-scale 3
complete_as "rising" capture --trigger-level r
complete_as "0 1 2 3 4" capture --trigger-channel ""
complete_as "rx11 rx12" params read --model ""
complete_as "4 40 41 42 43 44 45 46" capture --model rx12 --ch2 4
complete_as "" monitor --speed1 ""

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/dump.csv" "$folder/set.mon"
mkdir "$folder/logs"
complete_as "$folder/dump.csv" capture --csv "$folder/d"
complete_as "$folder/logs" monitor --log "$folder/"
complete_as "$folder/dump.csv" decode "$folder/du"
complete_as "--model" decode --m
complete_as "--append" monitor --csv x.csv --ap

# Every option the program's --help names is offered by some command.
offered=" $(for c in monitor capture decode "params read" "params write" "params init"; do
    _kovra_cli_options "$c"
done | tr '\n' ' ') "
for option in $("$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    if [[ $offered != *" $option "* ]]; then
        echo "FAIL: $option is in --help but no command offers it"
        failures=$((failures + 1))
    fi
done

((failures == 0)) && echo "all completions as expected"
exit $((failures > 0))
