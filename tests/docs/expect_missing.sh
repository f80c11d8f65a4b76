#!/usr/bin/env bash
# The path checker run on a note that names paths that do not exist must fail (exit status 1)
# and name exactly those, each with its note and line.
#   expect_missing.sh PYTHON CHECKER ROOT NOTE EXPECTED_OUTPUT
set -u
python=$1 checker=$2 root=$3 note=$4 expected=$5

output=$("$python" "$checker" --root "$root" "$note")
status=$?
if [ "$status" -ne 1 ]; then
    echo "the checker ended with exit status $status on $note, where 1 was wanted" >&2
    exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$output"); then
    echo "the checker named other paths than $expected lists" >&2
    exit 1
fi
