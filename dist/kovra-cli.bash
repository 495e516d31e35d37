# Bash completion for kovra-cli: commands, options, the choices of --model, --time-scale,
# --trigger-level and --trigger-channel, signal indices, port names, the log to decode and file
# names.
#
# The choices are read from the program's own --help and its lists (ports, signals), so they
# follow the program; the options of each command are listed here, and a test checks that every
# option --help names is offered.

_kovra_cli_options() {
    local motion="--operation --brake-release --error-reset --speed1 --speed2"
    case "$1" in
        monitor) echo "--port $motion --seconds --log --csv --append --model" ;;
        decode) echo "--model --csv" ;;
        capture)
            echo "--port --model --ch1 --ch2 --ch3 --ch4 --trigger-channel --trigger-level"
            echo "--time-scale --timeout --csv --log --list-signals $motion"
            ;;
        "params read") echo "--port --model --save" ;;
        "params write") echo "--port --model --load --dry-run" ;;
        "params init") echo "--port --model --save" ;;
    esac
    echo "--help --version"
}

# The values --help shows for an option, as "a|b|c" or "0..4".
_kovra_cli_choices() {
    local program=$1 option=$2 spelled
    spelled=$("$program" --help 2>/dev/null | grep -o -m1 -- "$option [^] ]*")
    spelled=${spelled#"$option "}
    if [[ $spelled =~ ^([0-9]+)\.\.([0-9]+)$ ]]; then
        seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    elif [[ $spelled == *"|"* ]]; then
        echo "${spelled//|/ }"
    fi
}

_kovra_cli() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    command -v "$program" >/dev/null 2>&1 || program=kovra-cli

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "ports monitor capture decode params --help --version" -- "$cur")
        return
    fi
    local command=${COMP_WORDS[1]}
    if [[ $command == params ]]; then
        if ((COMP_CWORD == 2)); then
            mapfile -t COMPREPLY < <(compgen -W "read write init" -- "$cur")
            return
        fi
        command="params ${COMP_WORDS[2]}"
    fi

    local words=""
    case "$prev" in
        --port)
            words=$("$program" ports 2>/dev/null | grep -v '^No serial ports' | cut -d' ' -f1)
            mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur"; compgen -f -- "$cur")
            return
            ;;
        --load | --save | --csv)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        --log)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return
            ;;
        --model | --time-scale | --trigger-level | --trigger-channel)
            words=$(_kovra_cli_choices "$program" "$prev")
            ;;
        --ch[1-4])
            local model=() i
            for ((i = 2; i < COMP_CWORD; i++)); do
                [[ ${COMP_WORDS[i]} == --model ]] && model=(--model "${COMP_WORDS[i + 1]}")
            done
            words=$("$program" capture --list-signals "${model[@]}" 2>/dev/null | awk '{print $1}')
            ;;
        --speed1 | --speed2 | --seconds | --timeout)
            return
            ;;
        *)
            words=$(_kovra_cli_options "$command")
            # The log to decode is a file name where no option is being typed.
            if [[ $command == decode && $cur != -* ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                return
            fi
            ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}

complete -F _kovra_cli kovra-cli
