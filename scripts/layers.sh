#!/usr/bin/env bash
# Checks that the includes of src/ and server/ point down the list of layers, so that each folder builds on those
# below it alone, and that only the source files and private headers (qt/) of engine/ and platform/ include Qt.
# Prints every include that breaks a rule, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Folders under src/ and their layer, the most specific first. A file may include its own layer and those below it.
layers='
base                  1
engine                2
platform              2
framework             3
match/rules           4
match/search          4
table/layout          4
match/events          5
shell/events          5
shell/device          5
shell/audio           5
shell/animation       5
services              5
config                5
profile               6
online/backend        6
ads                   6
match/store           7
shell/store           7
match/opponents       7
online/match          7
shell/notifications   7
table                 8
screens               8
online/screens        8
shell/startup         9
shell/devtools        9
main.cpp              9
'

status=0
{
    grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '^#include "[^"]+"' src | sed 's|^src/||'
    # The server shares only the first layer with the game.
    grep -rnE --include='*.h' --include='*.cpp' '^#include "[^"]+"' server
} | awk -v layers="$layers" '
    BEGIN {
        count = split(layers, rows, "\n")
        for (i = 1; i <= count; i++) {
            if (split(rows[i], row, " +") == 2) {
                folders[++folderCount] = row[1]
                level[row[1]] = row[2]
            }
        }
    }
    # The layer of a path, by the longest folder that holds it; 0 if no folder does.
    function layerOf(path,    best, i, folder) {
        best = ""
        for (i = 1; i <= folderCount; i++) {
            folder = folders[i]
            if ((path == folder || index(path, folder "/") == 1) && length(folder) > length(best)) {
                best = folder
            }
        }
        return best
    }
    {
        split($0, parts, ":")
        file = parts[1]
        line = parts[2]
        target = $0
        sub(/^[^"]*"/, "", target)
        sub(/".*$/, "", target)

        if (index(file, "server/") == 1) {
            if (index(target, "server/") != 1 && index(target, "base/") != 1) {
                printf "server/%s:%s: the server includes only base/ and itself, not %s\n", substr(file, 8), line, target
                failures++
            }
            next
        }

        from = layerOf(file)
        to = layerOf(target)
        if (from == "") {
            printf "src/%s: no layer is given for this folder in scripts/layers.sh\n", file
            failures++
            next
        }
        if (to == "") {
            # Includes next to the file, such as HawkSlots.inc, stay within its folder.
            next
        }
        if (level[to] > level[from]) {
            printf "src/%s:%s: %s (layer %d) includes %s (layer %d)\n", file, line, from, level[from], target, level[to]
            failures++
        } else if (level[from] == 4 && level[to] != 1 && level[to] != 4) {
            # The plain logic links no engine and nothing of the game that builds on the engine.
            printf "src/%s:%s: the plain logic includes only base/ and itself, not %s\n", file, line, target
            failures++
        }
    }
    END { exit failures > 0 }
' || status=1

# Qt stays behind the engine and the platform, so that the game itself is portable and quick to compile.
qt=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '^#include <(Q[A-Za-z]|qq?[a-z]+\.h>)' src server |
    grep -vE '^src/(engine|platform)/([^:]*\.cpp|qt/[^:]*):' || true)
if [[ -n $qt ]]; then
    sed 's/$/: only engine\/ and platform\/ include Qt, in their sources and qt\/ headers/' <<<"$qt"
    status=1
fi
exit $status
