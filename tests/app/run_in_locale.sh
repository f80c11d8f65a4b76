#!/usr/bin/env bash
# Runs a Windows test program under Wine with the system set for another language's programs
# that are not Unicode: Wine takes the ANSI code page from LC_ALL. The program learns the code
# page it is meant to see from COUPONPASTE_TEST_CODE_PAGE.
# usage: run_in_locale.sh LOCALE CODE_PAGE PROGRAM [ARGS...]
set -euo pipefail
locale=$1
code_page=$2
shift 2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
wine_environment
export LC_ALL=$locale COUPONPASTE_TEST_CODE_PAGE=$code_page
ensure_wine_prefix
wine "$@"
