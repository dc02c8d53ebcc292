#!/usr/bin/env bash
# Installs the build into ~/.local of a made-up home, where share/pipstone is also the folder of the saves, and checks
# that the installed game finds its files and that the player's own settings survive.
set -euo pipefail
build=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

saves=$home/.local/share/pipstone
mkdir -p "$saves"
players='{"AllowPlainHttp": true}'
echo "$players" >"$saves/settings.json"

DESTDIR=$home cmake --install "$build" --prefix /.local >/dev/null

[[ $(cat "$saves/settings.json") == "$players" ]] || { echo "The install replaced the player's settings.json"; exit 1; }
for file in default-settings.json data/names.json texts pipstone.svg; do
    [[ -e $saves/$file ]] || { echo "The install lacks share/pipstone/$file"; exit 1; }
done
grep -q '^Exec=.*/.local/bin/pipstone" %u$' "$home/.local/share/applications/pipstone.desktop" ||
    { echo "The desktop entry does not name the installed game"; exit 1; }
echo "The install keeps the player's settings"
