#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer and lets the bot play
# MATCHES quick matches, its three modes in turn over as many seeds, several chains side by side.
# Each chain keeps its own settings folder, so coins carry from match to match; every result
# line is checked against the coins the settings hold after it, and the next match must start
# from them. Any sanitizer report, bad exit or mismatch fails the soak.
#   scripts/soak.sh BUILD_DIR MATCHES
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
matches=$2

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOXING_WERROR=ON \
    -DBOXING_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --target boxing
bin=$build/app/boxing

work=$build/soak
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
modes=(fight guard passive)
jobs=$(nproc)
[ "$jobs" -gt "$matches" ] && jobs=$matches
[ "$jobs" -lt 1 ] && jobs=1

# number FIELD LINE: the whole number after "FIELD": in a JSON line, else empty.
number() { sed -n "s/.*\"$1\":\(-\{0,1\}[0-9][0-9]*\).*/\1/p" <<<"$2"; }

chain() {
  # coins: what the chain's settings held after its last match; a new player's are the game's.
  local c=$1 data=$work/chain-$c coins="" i mode seed out err code line store after before result
  for ((i = c; i < matches; i += jobs)); do
    mode=${modes[i % 3]}
    seed=$((i + 1))
    out=$work/match-$i.out
    err=$work/match-$i.err
    code=0
    "$bin" --headless --autoplay "$mode" --seed "$seed" --data-dir "$data" --dump-store \
      >"$out" 2>"$err" || code=$?
    local what="match $i ($mode, seed $seed)"
    if [ "$code" -ne 0 ] || grep -qE "runtime error|Sanitizer" "$err"; then
      echo "soak: $what: exit $code; see $err"
      return 1
    fi
    line=$(grep '^{"result"' "$out" || true)
    store=$(tail -n 1 "$out")
    result=$(sed -n 's/^{"result":"\([a-z]*\)".*/\1/p' <<<"$line")
    before=$(number coins_before "$line")
    after=$(number coins_after "$line")
    local stored
    stored=$(number TotalCoins "$store")
    stored=${stored:-0}
    if [ "$(grep -c '^{"result"' "$out")" -ne 1 ] || [[ "$result" != win && "$result" != loss ]] ||
      [ -z "$before" ] || [ "$before" != "${coins:-$before}" ] || [ "$after" != "$stored" ]; then
      echo "soak: $what: result '$result', coins $before -> $after, expected from ${coins:-any}," \
        "stored $stored"
      echo "soak:   $line"
      return 1
    fi
    coins=$after
    echo "$mode $result" >>"$work/results-$c"
  done
}

started=$(date +%s)
pids=()
for ((c = 0; c < jobs; ++c)); do
  chain "$c" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

# The window's start-up path too, once: with no display it falls back to running headless.
if ! SDL_VIDEODRIVER=no-such-driver DISPLAY= "$bin" --seconds 5 --data-dir "$work/window" \
    >"$work/window.out" 2>"$work/window.err" || grep -qE "runtime error|Sanitizer" "$work/window.err"; then
  echo "soak: the window's fallback run failed; see $work/window.err"
  status=1
fi

played=$(cat "$work"/results-* 2>/dev/null | wc -l)
wins=$(cat "$work"/results-* 2>/dev/null | grep -c ' win$' || true)
echo "soak: $played of $matches matches played ($wins won) in $(($(date +%s) - started)) s" \
  "with AddressSanitizer and UndefinedBehaviorSanitizer"
[ "$status" -eq 0 ] && [ "$played" -eq "$matches" ] || { echo "soak: FAILED"; exit 1; }
echo "soak: no sanitizer report, every result line matches the stored coins"
