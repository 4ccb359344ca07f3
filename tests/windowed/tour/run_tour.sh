#!/usr/bin/env bash
# Walks the game from the consent screen to a finished race in its window and leaves one PNG
# per screen in OUTDIR. Needs a display (under Xvfb: DISPLAY=:N).
#   run_tour.sh SEABED_BINARY OUTDIR
set -euo pipefail
binary=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$out"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$binary" --data "$data" --script "$here/tour.script"
