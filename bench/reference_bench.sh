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

# The best wall time in seconds of $1 runs of the rest, with $input as stdin.
best_of() {
    local runs=$1 best="" start end
    shift
    for ((run = 0; run < runs; run++)); do
        start=$(date +%s%N)
        "$@" < "$input" > /dev/null 2> /dev/null
        end=$(date +%s%N)
        if [[ -z "$best" || $((end - start)) -lt $best ]]; then best=$((end - start)); fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}
