#!/bin/sh
# The longer fuzz run: every target of the fuzz build for SECONDS each,
# JOBS at a time, each from its seeds into a corpus of its own below
# build/tests/fuzz/long/, then one line of figures per target.
#   tests/fuzz/run_long.sh [BIN] [SECONDS] [JOBS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/tests/fuzz/build/bin}
seconds=${2:-300}
jobs=${3:-6}
out=$here/../../build/tests/fuzz/long
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/lsan.supp"
# name dictionary longest-input, as CMakeLists.txt has them.
targets=$(sed -n 's/^ *"\([a-z]*\)|[^|]*|[^|]*|[^|]*|\([^|]*\)|\([0-9]*\)".*/\1 \2 \3/p' "$here/CMakeLists.txt")
echo "$targets" | xargs -P "$jobs" -L 1 sh -c '
  name=$0 dict=$1 len=$2
  mkdir -p "'"$out"'/$name"
  "'"$bin"'/fuzz_$name" -max_total_time='"$seconds"' -timeout=10 -rss_limit_mb=2048 -max_len=$len \
    -dict="'"$here"'/dicts/$dict" -artifact_prefix="'"$out"'/$name-" -print_final_stats=1 \
    "'"$out"'/$name" "'"$here"'/seeds/$name" > "'"$out"'/$name.log" 2>&1 || true
  echo "$name done"'
printf "%-12s %12s %8s %8s %10s %s\n" target executions cov ft corpus faults
for name in $(echo "$targets" | cut -d" " -f1); do
  log=$out/$name.log
  runs=$(sed -n "s/^stat::number_of_executed_units: *//p" "$log")
  last=$(grep -E "^#[0-9]+" "$log" | tail -1)
  cov=$(echo "$last" | sed -n "s/.* cov: \([0-9]*\).*/\1/p")
  ft=$(echo "$last" | sed -n "s/.* ft: \([0-9]*\).*/\1/p")
  corpus=$(echo "$last" | sed -n "s/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p")
  faults=$(ls "$out" | grep -c "^$name-" || true)
  printf "%-12s %12s %8s %8s %10s %s\n" "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$faults"
done
