#!/usr/bin/env bash
# Time and peak memory of each engine benchmark case, one process per case so that the peak
# resident size belongs to that case alone (the median of 5 repetitions for the time).
# Usage: bench/engine_peak.sh [path/to/bench_engine] [regex of cases, default: all]
set -euo pipefail
bench=${1:-build-bench/bench/bench_engine}
filtre=${2:-.}
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
printf '%-28s %12s %14s\n' cas "temps (ms)" "pic RSS (Mo)"
for cas in $("$bench" --benchmark_list_tests=true --benchmark_filter="$filtre"); do
    pic=$(/usr/bin/time -f '%M' "$bench" --benchmark_filter="^${cas}\$" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>&1 >"$csv" | tail -n 1)
    temps=$(awk -F, '/_median"?,/ {print $3}' "$csv")
    awk -v c="$cas" -v t="$temps" -v p="$pic" 'BEGIN { printf "%-28s %12.2f %14.1f\n", c, t, p / 1024 }'
done
