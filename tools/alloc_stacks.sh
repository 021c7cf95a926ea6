#!/usr/bin/env bash
# Names the functions in the allocation stacks a benchmark prints with SKY_ALLOC_TRACE=1.
# Build with debug information for useful names (e.g. a Release build with CMAKE_CXX_FLAGS=-g).
#
#   SKY_ALLOC_TRACE=1 build/prof/bench/bench_sim --benchmark_filter=level:8 2> stacks.txt
#   tools/alloc_stacks.sh stacks.txt [frames per stack, default 10]
set -euo pipefail
in=${1:?usage: alloc_stacks.sh stacks.txt [frames]}
frames=${2:-10}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One addr2line run per binary: "file offset" -> "function (source:line)", inlined callers joined by " < ".
grep -E '^[^ -=][^ ]* 0x[0-9a-f]+$' "$in" | sort -u > "$tmp/addrs" || true
cut -d' ' -f1 "$tmp/addrs" | sort -u | while read -r file; do
    awk -v f="$file" '$1 == f { print $2 }' "$tmp/addrs" > "$tmp/offsets"
    addr2line -a -f -C -i -p -e "$file" < "$tmp/offsets" |
        awk -v f="$file" '
            function flush() { if (key != "") print key "\t" text }
            /^0x/ { flush(); sub(/^0x0*/, "0x"); split($0, p, ": "); key = f " " p[1]; sub(/^[^:]*: /, ""); text = $0; next }
            { sub(/^ *\(inlined by\) /, ""); text = text " < " $0 }
            END { flush() }' |
        sed -E 's# at [^ ]*/(engine|game|app|bench|tests)/# at \1/#g; s# at /usr/include/c\+\+/[0-9]+/# at std:#g'
done > "$tmp/names"

# Frames keep the game's and engine's own code only ("function  file:line", innermost first); the
# summary at the end adds up the stacks by the first such frame, the place that asked for memory.
awk -F'\t' -v frames="$frames" '
    function own(text,    n, seg, i, out, fn, loc) {
        n = split(text, seg, / < /)
        out = ""
        for (i = 1; i <= n; i++) {
            if (seg[i] !~ / at (engine|game|app|bench|tests)\//) continue
            loc = seg[i]; sub(/.* at /, "", loc); sub(/ .*/, "", loc)
            fn = seg[i]; sub(/ at [^ ]*( \(discriminator [0-9]+\))?$/, "", fn); sub(/\(.*/, "", fn)
            if (length(fn) > 70) fn = substr(fn, 1, 67) "..."
            out = out (out == "" ? "" : "\n    ") sprintf("%-70s %s", fn, loc)
        }
        return out
    }
    function flush() { if (count != "") { where[first] += count; if (!(first in seen)) { seen[first] = 1; order[++places] = first } } }
    NR == FNR { name[$1] = $2; next }
    /^===/ { print; next }
    /^--- / { flush(); count = substr($0, 5); first = ""; print ""; print "[" count "]"; left = frames; next }
    /^[^ ]+ 0x[0-9a-f]+$/ {
        if (!($0 in name)) next
        text = own(name[$0])
        if (text == "") next
        if (first == "") { first = text; sub(/\n.*/, "", first) }
        if (left-- > 0) print "    " text
    }
    END {
        flush()
        print ""; print "=== by the first own frame"
        for (i = 1; i <= places; i++) printf "%8d  %s\n", where[order[i]], order[i] | "sort -rn"
    }
' "$tmp/names" "$in"
