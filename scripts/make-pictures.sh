#!/bin/sh
# Re-makes the README's pictures (docs/pictures/*.png) from the game itself: each picture is a script
# of docs/pictures played on a fresh data folder, the deal fixed by seed 2, on a 540 x 960 phone.
set -eu
cd "$(dirname "$0")/.."
game="${1:-build/release/gloomhall}"
for name in menu level map; do
    data="$(mktemp -d)"
    "$game" --data-dir "$data" --policy-accepted --seed 2 --screen-size 540x960 \
        --script "docs/pictures/$name.script"
    rm -rf "$data"
done
