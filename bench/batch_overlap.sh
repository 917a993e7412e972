#!/usr/bin/env bash
# Measures how much of a batch conversion is spent outside the effect runs:
# mq-render --out-dir over COUNT copies of a 6-megapixel photograph (made by
# mq-render's SmoothResize from PHOTO), for each effect given. Prints the
# wall time, the sum of the per-file effect times mq-render reports, and the
# share outside them (reading, writing, waiting). With GNU parallel installed
# it also times one mq-render per file on all cores, and with
# mq-bench-batch-window built (MQ_BENCH_WINDOW names another) the batch
# window over the same files, offscreen.
#
#   bench/batch_overlap.sh PHOTO [COUNT] [EFFECTS...]
#
# COUNT is 20; EFFECTS are 0 1 14. MQ_RENDER names another mq-render to
# time (build/bin/mq-render). Work files go to a folder under /tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
photo=${1:?usage: bench/batch_overlap.sh PHOTO [COUNT] [EFFECTS...]}
count=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
effects=("$@")
[ ${#effects[@]} -gt 0 ] || effects=(0 1 14)
render=${MQ_RENDER:-build/bin/mq-render}
window=${MQ_BENCH_WINDOW:-build/bin/mq-bench-batch-window}
work=$(mktemp -d /tmp/mq-batch-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/home"

"$render" SmoothResize --args 3000,2000 "$photo" "$work/in/photo00.jpg" >/dev/null
for i in $(seq 1 $((count - 1))); do cp "$work/in/photo00.jpg" "$work/in/photo$(printf %02d "$i").jpg"; done

now_ms() { date +%s%N | awk '{printf "%.0f", $1 / 1e6}'; }

echo "load: $(uptime | sed 's/.*load average: //')"
for effect in "${effects[@]}"; do
  rm -rf "$work/out" && mkdir -p "$work/out"
  t0=$(now_ms)
  "$render" "effect:$effect" --seed 7 --out-dir "$work/out" "$work"/in/*.jpg >"$work/log"
  t1=$(now_ms)
  inside=$(awk '/ -> / {s += $NF} END {print s + 0}' "$work/log")
  awk -v e="$effect" -v w=$((t1 - t0)) -v i="$inside" -v n="$count" 'BEGIN {
    printf "effect:%s  %d files  wall %.2f s  in effects %.2f s  outside %.1f %%\n",
           e, n, w / 1000, i / 1000, 100 * (w - i) / w }'
  if command -v parallel >/dev/null; then
    rm -rf "$work/out" && mkdir -p "$work/out"
    t0=$(now_ms)
    ls "$work"/in/*.jpg | parallel "$render" "effect:$effect" --seed 7 --out-dir "$work/out" {} >/dev/null
    t1=$(now_ms)
    awk -v e="$effect" -v w=$((t1 - t0)) -v j="$(nproc)" 'BEGIN {
      printf "effect:%s  GNU parallel, %d jobs  wall %.2f s\n", e, j, w / 1000 }'
  fi
  if [ -x "$window" ]; then
    rm -rf "$work/out" && mkdir -p "$work/out"
    echo -n "window: "
    HOME=$work/home QT_QPA_PLATFORM=offscreen "$window" "$effect" "$work/out/" "$work"/in/*.jpg 2>/dev/null
  fi
done
echo "load: $(uptime | sed 's/.*load average: //')"
