#!/usr/bin/env bash
# Runs a Windows test program under Wine beside the web that the picture download tests reach:
# web_server.py, servers on the loopback address only, started before the program and stopped
# after it, whatever the program's end. The program finds them in its environment
# (tests/support/loopback_web.h): COUPONPASTE_TEST_*_PORT, COUPONPASTE_TEST_AUTHORITY, and
# COUPONPASTE_TEST_WEB_ROOT, the served folder as Windows names it, where it puts the files
# the servers serve.
# usage: run_with_web_servers.sh PROGRAM [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/setup.sh"
wine_environment
ensure_wine_prefix

web=$(mktemp -d)
server_pid=
stop_servers() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$web"
}
trap stop_servers EXIT

mkdir "$web/root"
python3 "$here/web_server.py" --root "$web/root" --fixtures "$here/web_fixtures" \
    --ready "$web/ready" &
server_pid=$!
for _ in $(seq 1 100); do
    [ -f "$web/ready" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
        say "the web servers ended before they listened"
        exit 1
    fi
    sleep 0.1
done
if [ ! -f "$web/ready" ]; then
    say "the web servers did not listen within 10 s"
    exit 1
fi
set -a
source "$web/ready"
set +a
COUPONPASTE_TEST_WEB_ROOT=$(winepath -w "$web/root")
export COUPONPASTE_TEST_WEB_ROOT

status=0
wine "$@" || status=$?
exit $status
