#!/usr/bin/env bash
# Checks the format of the C++, lints the QML and checks that includes point down the layers. With --fix it formats
# the C++ in place first.
set -euo pipefail
cd "$(dirname "$0")/.."

format=(--dry-run --Werror)
[[ ${1:-} != --fix ]] || format=(-i)
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 40 -P "$(nproc)" clang-format-19 "${format[@]}"

find assets tools -name '*.qml' -print0 | xargs -0 -r /usr/lib/qt6/bin/qmllint -I assets/templates

scripts/layers.sh
