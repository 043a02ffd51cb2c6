#!/usr/bin/env bash
# Runs the built game: scripts/play.sh BUILD_DIR [boxing options...]
# Opens a window when there is a display; without one the game runs headless by itself.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [boxing options...]" >&2
  exit 2
fi
build_dir=$1
shift

bin="$build_dir/app/boxing"
if [ ! -x "$bin" ]; then
  echo "play: $bin is missing; build first (make build)" >&2
  exit 1
fi
exec "$bin" "$@"
