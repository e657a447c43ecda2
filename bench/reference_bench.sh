# What the benchmarks beside a reference library share; sourced by
# bench/scale.sh and bench/modular.sh, not run on its own.

# Installs Debian's package $2 when the header $1 is missing, saying so: the
# reference is for this benchmark only (as root).
install_reference() {
    local header=$1 package=$2
    if [[ ! -f "$header" ]]; then
        echo "bench/$(basename "$0"): installing Debian's $package, the reference for this benchmark only" >&2
        apt-get update >/dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$package" >/dev/null
    fi
}

# The best wall time in seconds of $1 runs of the rest, with $input as stdin;
# the clock is read from bash itself, in microseconds: $(date) would start
# two processes around every run and add their 10 ms or so to its time.
best_of() {
    local runs=$1 best="" start end
    shift
    for ((run = 0; run < runs; run++)); do
        start=${EPOCHREALTIME/[.,]/}
        "$@" < "$input" > /dev/null 2> /dev/null
        end=${EPOCHREALTIME/[.,]/}
        if [[ -z "$best" || $((end - start)) -lt $best ]]; then best=$((end - start)); fi
    done
    awk -v us="$best" 'BEGIN { printf "%.4f", us / 1e6 }'
}
