#!/usr/bin/env bash
# The dependency rule, checked on the sources: app -> game -> framework -> platform <- backends.
# Linking already keeps the libraries apart; this catches a header included across the line.
set -u
root=${1:-.}
cd "$root" || exit 2
failures=0

# forbid FOLDER PATTERN WHY: no file under FOLDER may include a path matching PATTERN.
forbid() {
    local folder=$1 pattern=$2 why=$3
    [ -d "$folder" ] || return 0
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" \
        | grep -v '^platform/backend/sdl/')
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits"
        failures=$((failures + 1))
    fi
}

forbid platform 'framework/|game/|app/' "the engine includes nothing above it"
forbid framework 'game/|app/|platform/backend/' "the framework knows neither the game, the app nor a back-end"
forbid game 'app/|platform/backend/' "the game knows neither the app nor a back-end"
for folder in platform framework game app tools; do
    forbid "$folder" 'SDL' "only platform/backend/sdl/ includes SDL"
done

if [ "$failures" -eq 0 ]; then
    echo "layers: every include keeps to the dependency rule"
fi
exit "$failures"
