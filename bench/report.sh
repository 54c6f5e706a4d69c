#!/usr/bin/env bash
# The bench report: builds the benchmarks in Release, runs each, and prints
# one Markdown table of every figure beside its anchor from the same run,
# with the machine's cores and load while it ran.
#
#   bench/report.sh             build in build-release/ and run everything
#   QV_BENCH_BUILD=dir bench/report.sh
#
# Each benchmark prints its figures as rows "FIGURE|what|value|anchor|
# anchor's value|ratio|goal" (bench/bench_figures.h). A figure whose
# benchmark did not run says so in its row.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QV_BENCH_BUILD:-build-release}
jobs=${QV_BENCH_JOBS:-6}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON > /dev/null
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(qv_bench[a-z_]*\): .*/\1/p' | sort -u)
cmake --build "$build" -j "$jobs" --target "${targets[@]}" > /dev/null
bin=$build/bin

output=$(mktemp)
trap 'rm -f "$output"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Runs a benchmark if it was built, its output kept for the table.
run() {
  local program=$bin/$1
  shift
  [[ -x $program ]] || return 0
  echo "running $(basename "$program") $*" >&2
  "$program" "$@" 2> /dev/null | sed -E 's/\x1b\[[0-9;]*m//g' >> "$output" || true
}

run qv_bench_review
run qv_bench --benchmark_filter='^$'  # the traffic and memory figures only
run qv_bench_tool --benchmark_color=false
run qv_bench_pages
run qv_bench_start 320000
run qv_bench_keys
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The rows, and the one figure printed only as a sentence (the editor's
# memory at start beside the plain program's, qv_bench).
rows=$(sed -E -n \
  -e 's/^FIGURE\|(.*)$/|\1|/p' \
  -e 's/^memory with the ([0-9]+)-line file: editor ([0-9.]+) MB \(peak ([0-9.]+) MB\), plain Qt program holding it ([0-9.]+) MB \(peak ([0-9.]+) MB\): ([0-9.]+)x \(peak ([0-9.]+)x\).*/| memory, editor started on \1 lines (pages not visited) | \2 MB (peak \3 MB) | the plain Qt program holding it | \4 MB (peak \5 MB) | \6x (peak \7x) | |/p' \
  "$output" | sed -E 's/\|/ | /g; s/  +/ /g; s/^ //; s/ $//')

# A row for each figure of the report that no benchmark gave.
missing() {
  grep -qi -- "$1" <<< "$rows" || rows+=$'\n'"| $2 | not measured in this run | $3 | | | $4 |"
}
missing "Review Changes opens" "Review Changes opens on the 85,000-line file" "diff -u" "at most 2x"
missing "load and save of the 80000-line" "load and save of the 80000-line file" "durable copy (dd conv=fsync)" "at most 3x"
missing "load and save of the 320000-line" "load and save of the 320000-line file" "durable copy (dd conv=fsync)" "at most 3x"
missing "set, small file" "quorvane-settings set" "git config" ""
missing "to the disk" "what one set does to the disk" "git config" "1 rename, at most 2 fsyncs"
missing "start with the 320000-line" "start with the 320000-line file" "plain Qt program reading it" "at most 1.5x"
missing "memory with the 320000-line file, every page" "memory with the 320000-line file, every page shown" "plain Qt program holding it" "at most 1.15x"
missing "typed to its glyph" "a letter typed to its glyph" "plain QLineEdit" "at most 1.10x"
missing "page switch" "a page switch" "a plain Qt stack of the same pages" "ahead"
missing "get, small file | [0-9.]* ms | git config" "quorvane-settings get" "git config" "ahead"
missing "crudini" "quorvane-settings get" "crudini --get" "ahead"
missing "app add at once" "64 app add at once on one file" "the same one after another" "none lost"

echo
echo "| Figure | Measured | Anchor (same run) | Anchor measured | Ratio | Goal |"
echo "|---|---|---|---|---|---|"
echo "$rows"
echo
echo "Release build ($build), $(nproc) cores; load average (1, 5, 15 min) $load_before before the run, $load_after after it."
echo "Ratios are the figure over its anchor: below 1 the figure is ahead, but for a throughput, where above 1 is."
