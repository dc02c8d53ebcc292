#!/usr/bin/env bash
# Builds the game and plays it, with a server for online play. Arguments go to the game: see ./run.sh --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/scripts/setup.sh"
[[ -f $root/build/release/build.ninja ]] || cmake -S "$root" --preset release --log-level=WARNING
cmake --build "$root/build/release" --target pipstone pipstone-server

source "$root/scripts/local-server.sh"
start_local_server "$root/build/release/bin/pipstone-server" "$@"
exec "$root/build/release/bin/pipstone" "$@"
