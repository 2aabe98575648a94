#!/bin/sh
# Oversized inputs are refused before memory is spent on them: a soil point
# count of 10,000,000 and a data file of 64 MB + 1 byte, each run by quvex
# with its address space limited to 200 MB (the refusal must name the record
# and line, or the size, and no allocation failure may surface).
#   bounded_memory.sh QUVEX EXAMPLE.qx6d
set -u
quvex=$1
example=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0

expect() { # name, status, wanted text, output
    if [ "$2" -ne 1 ] || ! printf '%s' "$4" | grep -qF -- "$3" ||
        printf '%s' "$4" | grep -q "bad_alloc"; then
        echo "FAILED: $1 (status $2)"
        printf '%s\n' "$4"
        fail=1
    fi
}

sed '4s/.*/1 1 10000000 0/' "$example" >"$dir/many.qx6d"
out=$( (ulimit -v 200000 && "$quvex" run "$dir/many.qx6d") 2>&1)
expect "count of 10^7" $? "line 4: record 4: soil point count must be at most 80, found 10000000" "$out"

cp "$example" "$dir/big.qx6d"
truncate -s $((64 * 1024 * 1024 + 1)) "$dir/big.qx6d"
out=$( (ulimit -v 200000 && "$quvex" run "$dir/big.qx6d") 2>&1)
expect "64 MB + 1 byte" $? "the data file is larger than 64 MB (67108864 bytes)" "$out"

printf '1 10000000\n0 1\n' >"$dir/many.cpt"
cp "$example" "$dir/many.qx6d"
out=$( (ulimit -v 200000 && "$quvex" run "$dir/many.qx6d") 2>&1)
expect "CPT count of 10^7" $? "record 1: CPT point count must be at most 100000, found 10000000" "$out"
exit $fail
