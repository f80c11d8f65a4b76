#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its corpus. Inputs it finds go to
# a scratch folder, never into the corpus; an input that breaks a property is kept as an
# artifact in the work folder, and the run fails.
# usage: run_target.sh TARGET CORPUS WORK SECONDS [MAX_RUNS]
set -euo pipefail
target=$1
corpus=$2
work=$3
seconds=$4
runs=${5:--1}
mkdir -p "$work/found" "$work/artifacts"
# The promotion reader takes texts as large as the window reads (64 KiB), at that length from
# the start, and must be quick on any of them: an input that takes it more than a few seconds
# fails the run, as one that breaks a property does. The page's pictures are read from blocks
# up to a megabyte, past the part of a picture read to choose it, each within a few seconds too;
# a copied chat message's documents up to 128 KiB, past the cap on their text.
# The other readers take small inputs.
case $(basename "$target") in
    promotion_fuzz) limits=(-max_len=65536 -len_control=0 -timeout=3) ;;
    html_pictures_fuzz) limits=(-max_len=1048576 -timeout=3) ;;
    chat_pictures_fuzz) limits=(-max_len=131072 -timeout=3) ;;
    *) limits=(-max_len=4096 -timeout=10) ;;
esac
exec "$target" -max_total_time="$seconds" -runs="$runs" "${limits[@]}" \
    -dict="$(dirname "${BASH_SOURCE[0]}")/tool.dict" -artifact_prefix="$work/artifacts/" \
    -print_final_stats=1 "$work/found" "$corpus"
