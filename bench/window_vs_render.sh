#!/usr/bin/env bash
# What a person waits for in the window against the engine headless: for
# every effect, the time of its run in the batch window (the run from
# reading its parameters to its end, mq-bench-batch-window's "in effects")
# beside mq-render's own time for the same effect on the same 6-megapixel
# photograph (mq-photo's) and seed, offscreen and under Xvfb with the xcb
# platform. Each figure is the median of ROUNDS runs; within a round the
# three runs of an effect follow each other, so the machine's load is
# shared alike. Then the batch window's whole conversion of ten copies of
# the photograph against mq-render --out-dir over the same files, for each
# of BATCH_EFFECTS.
#
#   bench/window_vs_render.sh [EFFECTS...]
#
# EFFECTS are 0..29. ROUNDS (3), BATCH_EFFECTS (1), BATCH_FILES (10),
# XVFB_DISPLAY (:97, a display Xvfb is started on for the xcb runs) and
# MQ_BIN (build/bin, the folder of the programs timed) come from the
# environment. Work files go to a folder under /tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
effects=("$@")
[ ${#effects[@]} -gt 0 ] || effects=($(seq 0 29))
rounds=${ROUNDS:-3}
batch_effects=${BATCH_EFFECTS:-1}
batch_files=${BATCH_FILES:-10}
display=${XVFB_DISPLAY:-:97}
bin=${MQ_BIN:-build/bin}
render=$bin/mq-render
window=$bin/mq-bench-batch-window
work=$(mktemp -d /tmp/mq-window-bench.XXXXXX)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/out" "$work/in"

"$bin/mq-photo" "$work/photo.jpg"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

now_ms() { date +%s%N | awk '{printf "%.0f", $1 / 1e6}'; }
median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The effect's time in ms in mq-render, its picture in out/render/.
render_ms() {
  rm -rf "$work/out/render" && mkdir -p "$work/out/render"
  "$render" "effect:$1" --seed 0 --out-dir "$work/out/render" "$work/photo.jpg" | awk '/ -> / {print $NF}'
}

# The effect's time in ms inside the window, on platform $2; the second
# field is the batch's whole wall time.
window_ms() {
  local line
  rm -f "$work"/out/*.jpg
  line=$(HOME=$work/home QT_QPA_PLATFORM=$2 DISPLAY=$display "$window" "$1" "$work/out/" "${@:3}" 2>/dev/null)
  echo "$line" | sed -E 's/.*wall ([0-9.]+) s  in effects ([0-9.]+) s.*/\2 \1/' | awk '{printf "%.0f %.0f\n", $1 * 1000, $2 * 1000}'
}

echo "load: $(uptime | sed 's/.*load average: //')"
# The last column says whether the window's picture has mq-render's bytes.
printf '%-7s %10s %12s %7s %12s %7s %6s\n' effect render_ms offscreen_ms ratio xcb_ms ratio same
for effect in "${effects[@]}"; do
  r='' o='' x=''
  for _ in $(seq "$rounds"); do
    r+=" $(render_ms "$effect")"
    o+=" $(window_ms "$effect" offscreen "$work/photo.jpg" | cut -d' ' -f1)"
    x+=" $(window_ms "$effect" xcb "$work/photo.jpg" | cut -d' ' -f1)"
  done
  same=no
  cmp -s "$work/out/photo_Marbeloquint.jpg" "$work/out/render/photo_Marbeloquint.jpg" && same=yes
  rm -rf "$work"/out/*
  rm_=$(echo "$r" | median) om=$(echo "$o" | median) xm=$(echo "$x" | median)
  awk -v e="$effect" -v r="$rm_" -v o="$om" -v x="$xm" -v s="$same" 'BEGIN {
    d = r > 0 ? r : 1
    printf "%-7s %10d %12d %7.2f %12d %7.2f %6s\n", e, r, o, o / d, x, x / d, s }'
done

for i in $(seq 1 "$batch_files"); do cp "$work/photo.jpg" "$work/in/photo$(printf %02d "$i").jpg"; done
printf '\n%-7s %6s %16s %18s %7s %14s %7s\n' effect files render_out_dir_ms window_offscreen_ms ratio window_xcb_ms ratio
for effect in $batch_effects; do
  r='' o='' x=''
  for _ in $(seq "$rounds"); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    t0=$(now_ms)
    "$render" "effect:$effect" --seed 0 --out-dir "$work/out" "$work"/in/*.jpg >/dev/null
    r+=" $(($(now_ms) - t0))"
    rm -rf "$work/out" && mkdir -p "$work/out"
    o+=" $(window_ms "$effect" offscreen "$work"/in/*.jpg | cut -d' ' -f2)"
    rm -rf "$work/out" && mkdir -p "$work/out"
    x+=" $(window_ms "$effect" xcb "$work"/in/*.jpg | cut -d' ' -f2)"
  done
  rm_=$(echo "$r" | median) om=$(echo "$o" | median) xm=$(echo "$x" | median)
  awk -v e="$effect" -v n="$batch_files" -v r="$rm_" -v o="$om" -v x="$xm" 'BEGIN {
    printf "%-7s %6d %16d %18d %7.2f %14d %7.2f\n", e, n, r, o, o / r, x, x / r }'
done
echo "load: $(uptime | sed 's/.*load average: //')"
