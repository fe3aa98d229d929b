#!/usr/bin/env bash
# The browser build compiles the same sources with emscripten's older C++ library: what it lacks
# must not creep into the code that ships. Tests and tools build for this machine only.
set -u
root=${1:-.}
cd "$root" || exit 2
failures=0

# forbid PATTERN WHY: no shipping source may match PATTERN.
forbid() {
    local pattern=$1 why=$2 hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" platform framework game app)
    if [ -n "$hits" ]; then
        echo "$why:"
        echo "$hits"
        failures=$((failures + 1))
    fi
}

forbid 'std::ranges|std::views|<ranges>' "no std::ranges algorithms or views (use the iterator forms)"
# Floating-point std::from_chars cannot be told from the whole-number kind by a pattern: decimals go
# through Platform::ParseDecimal, and the browser build is what catches a slip.

if [ "$failures" -eq 0 ]; then
    echo "portable subset: no std::ranges"
fi
exit "$failures"
