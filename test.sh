#!/usr/bin/env bash
# Lints, builds both presets and runs every test. Arguments go to CTest, as in ./test.sh -R Navigation.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
scripts/lint.sh
for preset in check release; do
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset"
done
ctest --preset check --parallel "$(nproc)" "$@"
