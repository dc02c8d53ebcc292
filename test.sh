#!/usr/bin/env bash
# Lints, builds both presets, runs clang-tidy over what differs from main and runs every test. Arguments go to
# CTest, as in ./test.sh -R Navigation.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
scripts/lint.sh
for preset in check release; do
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset"
done
scripts/tidy.sh
ctest --preset check --parallel "$(nproc)" "$@"
