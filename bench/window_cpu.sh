#!/usr/bin/env bash
# What a screen costs in the window, paced at 60 frames a second: the game's process CPU time
# between two moments, as a share of one core.
#   bench/window_cpu.sh BUILD_DIR SCREEN [RUNS]
# SCREEN: menu (the camera circling the sparring boxers), store (the camera gliding from part to
# part, the next page every two seconds), round (the first round, the player standing still),
# gym, spinner (the wheel at rest) or tutorial (a first launch's training fight). Each run prints
# its share; the last line is their median and the load average. Needs Xvfb (or a DISPLAY).
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR menu|store|round|gym|spinner|tutorial [RUNS]" >&2
  exit 2
fi
build=$1 screen=$2 runs=${3:-3}
bin="$build/app/boxing"
[ -x "$bin" ] || { echo "$bin is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# From 9 s to 19 s: the menu has come at 6 s and anything made once for a screen is made.
from=9 to=19
# The day's reward already taken (UTC), so no panel covers the menu.
today=(--store-int Time=1 --store-int claimed=1 --store-int "Month=$(date -u +%-m)"
  --store-int "Day=$(date -u +%-d)")
args=(--store-int FirstTimeUser=1 "${today[@]}" --seed 3 --data-dir "$work")
case $screen in
  menu) args+=(--scene MainMenu --seconds $((to + 1))) ;;
  store)
    {
      echo "at 7 click StoreButton"
      for t in $(seq 8 2 $to); do echo "at $t click StoreNext"; done
    } >"$work/store.txt"
    args+=(--scene MainMenu --seconds $((to + 1)) --script "$work/store.txt")
    ;;
  gym | spinner)
    button=GymButton
    [ "$screen" = spinner ] && button=SpinButton
    echo "at 7 click $button" >"$work/$screen.txt"
    args+=(--scene MainMenu --seconds $((to + 1)) --script "$work/$screen.txt")
    ;;
  tutorial)
    # A first launch: the training fight, its prompts waiting for the player.
    args=(--seed 3 --data-dir "$work" --scene MainMenu --seconds $((to + 1)))
    ;;
  round)
    # Quick play and the fight button; the player stands still through the first round.
    printf 'at 7 click QuickPlayButton\nat 11 click FightButton\n' >"$work/round.txt"
    from=18 to=28
    args+=(--scene MainMenu --seconds $((to + 1)) --script "$work/round.txt")
    ;;
  *)
    echo "unknown screen $screen" >&2
    exit 2
    ;;
esac

# The software renderer, as the tests and CI draw: the path the stage is drawn for.
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
shares=()
for ((r = 0; r < runs; ++r)); do
  if [ -n "${DISPLAY:-}" ]; then
    "$bin" "${args[@]}" >/dev/null 2>&1 &
  else
    xvfb-run -a -s "-screen 0 800x1400x24 -nolisten tcp" "$bin" "${args[@]}" >/dev/null 2>&1 &
  fi
  outer=$!
  # The game itself, under xvfb-run's shell.
  pid=
  for _ in $(seq 50); do
    pid=$(pgrep -P "$outer" -x boxing || true)
    [ -z "$pid" ] && [ "$(cat /proc/$outer/comm 2>/dev/null)" = boxing ] && pid=$outer
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the game did not start" >&2; wait "$outer" || true; exit 1; }
  start=$(date +%s.%N)
  sleep "$(echo "$from - ($(date +%s.%N) - $start)" | bc)"
  c0=$(cpu "$pid") t0=$(date +%s.%N)
  sleep $((to - from))
  c1=$(cpu "$pid") t1=$(date +%s.%N)
  wait "$outer" || true
  share=$(echo "scale=1; 100 * ($c1 - $c0) / $ticks / ($t1 - $t0)" | bc)
  echo "$screen run $((r + 1)): $share% of one core"
  shares+=("$share")
done
median=$(printf '%s\n' "${shares[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
echo "$screen: median $median% of one core over $runs runs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
