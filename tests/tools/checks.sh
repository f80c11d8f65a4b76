# Sourced by the command-line composer's tests: a check that counts, and the closing line.
failures=0
passes=0

check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    fi
}

checks_done() {  # checks_done NAME: says how it went; its status is the run's
    echo "$1: $passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
