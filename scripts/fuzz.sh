#!/usr/bin/env bash
# fuzz.sh [SECONDS [NAME...]]: runs the fuzzers of tools/fuzz side by side, for ten minutes unless told otherwise.
# Corpora, logs and the inputs that fail stay in build/fuzz/runs/NAME. To see one fail again:
#     build/fuzz/bin/pipstone-fuzz-NAME FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
names=("${@:2}")
((${#names[@]})) || names=(saves match links config server)

cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz

# Every save is flushed to the disk, which would take most of the time.
TMPDIR=$(mktemp -d -p /dev/shm)
export TMPDIR
mkdir -p build/fuzz/runs
stage=$(mktemp -d -p build/fuzz/runs stage.XXXXXX)
trap 'rm -rf "$TMPDIR" "$stage"' EXIT

# The fuzzers run from a copy of the programs and assets they need, with the links into the sources resolved, so that
# a build or a checkout meanwhile cannot change a file under a running fuzzer.
mkdir -p "$stage/bin"
for program in build/fuzz/bin/*; do
    name=${program##*/pipstone-fuzz-}
    if [[ $program != */pipstone-fuzz-* ]] || [[ " ${names[*]} " == *" $name "* ]]; then
        cp "$program" "$stage/bin/"
    fi
done
cp -RL build/fuzz/share "$stage/"

fuzz() {
    local run=build/fuzz/runs/$1 seeds=tools/fuzz/seeds/$1
    mkdir -p "$run/corpus"
    if [[ ! -d $seeds ]]; then
        # This one reads its input as a list of choices, so noise is a good start.
        seeds=$(mktemp -d)
        head -c $((16 * 4096)) /dev/urandom | split -b 4096 - "$seeds/"
    fi
    # In programs this large, naming new functions, weighing features and looking for leaks before the end would take
    # most of the time.
    if "$stage/bin/pipstone-fuzz-$1" -max_total_time="$seconds" -max_len=4096 -timeout=120 \
        -print_funcs=0 -detect_leaks=0 -entropic=0 -artifact_prefix="$run/" "$run/corpus" "$seeds" >"$run/log" 2>&1; then
        echo "$1: $(grep -a '^Done' "$run/log")"
    else
        echo "$1: FAILED, see $run/log"
        return 1
    fi
}

jobs=()
for name in "${names[@]}"; do
    fuzz "$name" &
    jobs+=($!)
done
status=0
for job in "${jobs[@]}"; do
    wait "$job" || status=1
done
exit $status
