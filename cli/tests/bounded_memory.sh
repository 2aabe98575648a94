#!/bin/sh
# Oversized inputs are refused before memory is spent on them, and a command
# that still runs out of memory ends with a message: a soil point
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
expect "count of 10^7" $? "line 4, item 3: record 4: soil point count must be at most 80, found 10000000" "$out"

cp "$example" "$dir/big.qx6d"
truncate -s $((64 * 1024 * 1024 + 1)) "$dir/big.qx6d"
out=$( (ulimit -v 200000 && "$quvex" run "$dir/big.qx6d") 2>&1)
expect "64 MB + 1 byte" $? "the data file is larger than 64 MB (67108864 bytes)" "$out"

printf '1 10000000\n0 1\n' >"$dir/many.cpt"
cp "$example" "$dir/many.qx6d"
out=$( (ulimit -v 200000 && "$quvex" run "$dir/many.qx6d") 2>&1)
expect "CPT count of 10^7" $? "record 1: CPT point count must be at most 100000, found 10000000" "$out"
# A site file just under its 64 MB bound whose two million readings need more
# memory than the limit: the command ends with a message, not an abort.
{
    printf '"GROUP","SCPG"\n"HEADING","LOCA_ID","SCPG_TESN"\n"UNIT","",""\n"DATA","A","1"\n\n'
    printf '"GROUP","SCPT"\n"HEADING","LOCA_ID","SCPG_TESN","SCPT_DPTH","SCPT_RES"\n"UNIT","","","m","MPa"\n'
    awk 'BEGIN { for (n = 0; n < 2000000; ++n) printf "\"DATA\",\"A\",\"1\",\"%d.%03d\",\"2\"\n", n / 1000, n % 1000 }'
} >"$dir/big.ags"
out=$( (ulimit -v 300000 && "$quvex" cpt list "$dir/big.ags") 2>&1)
expect "cpt list of 2,000,000 readings" $? "quvex: out of memory" "$out"
out=$( (ulimit -v 300000 && "$quvex" cpt import "$dir/big.ags" --units si --out "$dir/big.cpt") 2>&1)
expect "cpt import of 2,000,000 readings" $? "quvex: out of memory" "$out"
[ ! -e "$dir/big.cpt" ] || { echo "FAILED: a CPT file was written"; fail=1; }
exit $fail
