#!/usr/bin/env bash
# Runs clang-tidy over the C++ of src/, server/ and tools/ that differs from main (on main itself, what the last commit
# changed), or over all of it with --all. It reads the compile commands of the check preset, so build that first.
# A changed header is checked through the source file of the same name.
set -euo pipefail
cd "$(dirname "$0")/.."

database=build/check/compile_commands.json
[[ -f $database ]] || {
    echo "tidy.sh: $database is missing; configure the check preset first" >&2
    exit 1
}

pattern='^(src|server|tools)/.*\.(cpp|h)$'
if [[ ${1:-} == --all ]]; then
    mapfile -t changed < <(git ls-files | grep -E "$pattern")
elif ! git rev-parse --verify --quiet main >/dev/null 2>&1; then
    echo "tidy.sh: there is no branch main to compare with; nothing to check (use --all for everything)"
    exit 0
else
    base=$(git merge-base HEAD main)
    [[ $base != "$(git rev-parse HEAD)" ]] || base=$(git rev-parse --verify --quiet HEAD~1 || echo "$base")
    # The working tree counts, so that a change can be checked before it is committed.
    mapfile -t changed < <({
        git diff --name-only --diff-filter=d "$base" -- src server tools
        git ls-files --others --exclude-standard -- src server tools
    } | grep -E "$pattern" | sort -u)
fi

sources=()
for file in "${changed[@]}"; do
    source=${file%.*}.cpp
    [[ -f $source ]] && grep -qF "/$source\"" "$database" && sources+=("$PWD/$source")
done
if ((${#sources[@]} == 0)); then
    echo "tidy.sh: no source to check"
    exit 0
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
echo "tidy.sh: checking ${#sources[@]} source files"
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy-19 -p build/check --quiet 2> >(grep -v 'warnings generated' >&2)
