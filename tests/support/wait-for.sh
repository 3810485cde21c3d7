# SPDX-License-Identifier: GPL-3.0-or-later
# Bounded waits for the shell tests, sourced by them. Times in seconds;
# SECONDS of wait_for whole, QUIET of wait_settled may have decimals.

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails when it has not within SECONDS.
wait_for() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.1
    done
}

# wait_settled SECONDS QUIET MEASURE [COMMAND...]: waits until what MEASURE
# prints has stayed the same for QUIET and COMMAND (when given) succeeds;
# fails when that has not come within SECONDS.
wait_settled() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000)) quiet measure=$3 last value since now
    quiet=$(awk -v q="$2" 'BEGIN { printf "%d", q * 1e9 }')
    shift 3
    last=$($measure)
    since=$(date +%s%N)
    while now=$(date +%s%N); ((now < deadline)); do
        sleep 0.05
        value=$($measure)
        if [[ "$value" != "$last" ]]; then
            last=$value
            since=$(date +%s%N)
        elif (($(date +%s%N) - since >= quiet)) && { [[ $# -eq 0 ]] || "$@"; }; then
            return 0
        fi
    done
    return 1
}

# gone PID...: none of these processes runs any more.
gone() {
    local pid
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null && return 1
    done
    return 0
}
