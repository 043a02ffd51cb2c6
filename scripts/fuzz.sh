#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for SECONDS, starting from its
# seed corpus in fuzz/corpus/<name>/. New inputs go to BUILD_DIR/corpus/, never into the
# repository. Fails on the first finding and names the file that reproduces it.
#   scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2

if [ ! -f "$build/build.ninja" ]; then
  CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBOXING_WERROR=ON -DBOXING_FUZZ=ON -DBOXING_WINDOW=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_targets

status=0
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  seeds=fuzz/corpus/${name%_fuzz}
  work=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$work" "$findings"
  dict=()
  [ -f "fuzz/${name%_fuzz}.dict" ] && dict=(-dict="fuzz/${name%_fuzz}.dict")
  log=$build/findings/$name.log
  # -rss_limit_mb: a run that grows past 2 GB is a finding too; -timeout: one input may take 10 s.
  if "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$work" "$seeds" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz: $name: ${runs:-?} inputs in $seconds s, no findings"
  else
    status=1
    echo "fuzz: $name: FOUND A FAULT (log: $log)"
    grep -E "^==[0-9]+==|ERROR:|SUMMARY:|runtime error" "$log" | head -5 || true
    for f in $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log"); do
      echo "fuzz: reproduce with: $build/fuzz/$name $f"
    done
  fi
done
exit $status
