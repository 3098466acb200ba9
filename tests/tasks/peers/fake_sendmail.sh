#!/bin/sh
# Stands in for the local mail program: records its arguments (one a line) and its standard
# input next to itself, then exits with the status named in the file "status" there (default 0).
dir=$(dirname "$0")
: > "$dir/args"
for a in "$@"; do printf '%s\n' "$a" >> "$dir/args"; done
cat > "$dir/stdin"
[ -f "$dir/sleep" ] && exec sleep "$(cat "$dir/sleep")"
exit "$(cat "$dir/status" 2>/dev/null || echo 0)"
