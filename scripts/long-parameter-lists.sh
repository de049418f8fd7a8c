#!/bin/sh
# Lists the functions of analysis/ outside the pure cores and the tests that
# take more than LIMIT parameters (default 8), "file:line name count" a line,
# declarations and definitions alike:   scripts/long-parameter-lists.sh [LIMIT]
set -eu
limit=${1:-8}
cd "$(dirname "$0")/.."
ctags -R --languages=C++ --kinds-C++=+p --fields=+nS -x --_xformat="%F:%n %N %S" analysis |
    grep -v "/tests/" | grep -Ev "^analysis/(state|specfiles|peaks|[^/]+/core)/" |
    python3 -c '
import sys
limit = int(sys.argv[1])
for line in sys.stdin:
    where, name, signature = (line.rstrip("\n").split(" ", 2) + [""])[:3]
    inner = signature.strip()[1:-1] if signature.startswith("(") else ""
    depth, commas = 0, 0
    for c in inner:
        if c in "<([{": depth += 1
        elif c in ">)]}": depth -= 1
        elif c == "," and depth == 0: commas += 1
    count = commas + 1 if inner.strip() not in ("", "void") else 0
    if count > limit: print(where, name, count)
' "$limit" | sort -u
