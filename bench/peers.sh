#!/usr/bin/env bash
# Compares mq-render's routines with the nearest OpenCV and ImageMagick
# operations, side by side on the benchmark photograph, one thread each.
#
#   bench/peers.sh [--photo FILE] [FILTER] [RUNS]
#
# FILTER keeps the comparisons whose name contains it, or one of its
# alternatives separated by '|'; FILTER "goals" keeps the rows the speed
# goals of the medians, the enlargements and the stroke-cache sketch are
# measured by; FILTER "painters" prints the table of the painters' goals
# (bench/peers.d/painters.sh). RUNS (5) is how many times each command runs;
# the median is quoted. The comparisons run on FILE (a 3000 x 2000
# photograph, say), or else on the synthetic photograph mq-photo makes. The OpenCV ratio compares
# the operations alone (both programs time them inside the process); the
# ImageMagick ratio compares whole processes reading and writing BMP files.
# The peers are installed here, never by setup.sh; nothing here runs in CI.
set -euo pipefail
photo_file=
if [ "${1:-}" = --photo ]; then
  photo_file=$(realpath "$2")
  shift 2
fi
cd "$(dirname "$0")/.."
filter=${1:-}
runs=${2:-5}
if [ "$filter" = goals ]; then
  filter="MedianFilter 5|HistogramMedianFilter 5|MedianFilter 13|SmoothResize 4500x3000"
  filter+="|ResampleBilinear 4500x3000|PaintNewPencilSketch"
fi

scripts/install-missing.sh libopencv-dev imagemagick

./setup.sh >/dev/null
out=build/peers
mkdir -p "$out"
peer=$out/opencv-peer
if [ ! -x "$peer" ] || [ -n "$(find bench/peers -newer "$peer" -name '*.cpp' -o -newer "$peer" -name '*.h' | head -n1)" ]; then
  # OpenCV's headers predate C++20's deprecation of mixed-enum arithmetic.
  g++ -O2 -std=c++20 -Wno-deprecated-enum-enum-conversion bench/peers/*.cpp $(pkg-config --cflags --libs opencv4) -o "$peer"
fi
photo=${photo_file:-$out/photo.bmp}
[ -f "$photo" ] || build/bin/mq-photo "$photo"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1e6}'; }

# Whether the comparison NAME is kept by the filter: no filter, or NAME
# holds one of its '|'-separated alternatives.
wanted() {
  [ -z "$filter" ] && return 0
  local alternative
  local -a alternatives
  IFS='|' read -ra alternatives <<<"$filter"
  for alternative in "${alternatives[@]}"; do
    [[ "$1" == *"$alternative"* ]] && return 0
  done
  return 1
}

# Median of the last field that a command prints, over $runs runs.
inner_ms() { for _ in $(seq "$runs"); do "$@" | tail -n1 | awk '{print $NF}'; done | median; }
# Median wall time of a whole process, over $runs runs.
process_ms() {
  for _ in $(seq "$runs"); do
    local t0; t0=$(now_ms); "$@" >/dev/null 2>&1; local t1; t1=$(now_ms)
    awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}'
  done | median
}

[ "$filter" = painters ] ||
  printf '%-28s %10s %10s %7s   %10s %10s %7s\n' comparison mq-ms cv-ms ratio mq-proc im-proc ratio

# compare NAME "MQ-OP [--args ..]" "CV-OP [ARGS]" "IM ARGS" [INPUT]
#   Any of the peer commands may be "" when that peer has no counterpart.
compare() {
  local name=$1 mq=$2 cv=$3 im=$4 input=${5:-$photo}
  wanted "$name" || return 0
  local ext=${input##*.}
  local mq_ms cv_ms="-" r1="-" mq_proc="-" im_proc="-" r2="-"
  local -a mqw cvw imw
  read -ra mqw <<<"$mq"
  read -ra cvw <<<"$cv"
  read -ra imw <<<"$im"
  mq_ms=$(inner_ms build/bin/mq-render "${mqw[@]}" "$input" "$out/mq.$ext")
  if [ -n "$cv" ]; then
    cv_ms=$(inner_ms "$peer" "${cvw[0]}" "$input" "$out/cv.$ext" "${cvw[@]:1}")
    r1=$(awk -v a="$mq_ms" -v b="$cv_ms" 'BEGIN {printf "%.2f", a / b}')
  fi
  if [ -n "$im" ]; then
    mq_proc=$(process_ms build/bin/mq-render "${mqw[@]}" "$input" "$out/mq.$ext")
    im_proc=$(process_ms convert -limit thread 1 "$input" "${imw[@]}" "$out/im.$ext")
    r2=$(awk -v a="$mq_proc" -v b="$im_proc" 'BEGIN {printf "%.2f", a / b}')
  fi
  printf '%-28s %10s %10s %7s   %10s %10s %7s\n' "$name" "$mq_ms" "$cv_ms" "$r1" "$mq_proc" "$im_proc" "$r2"
}

# compare_bench NAME MQ-BENCHMARK "CV-OP [ARGS]"
#   For work that no mq-render operation does alone (encoding and decoding):
#   the mq figure is mq-bench's median time per run of MQ-BENCHMARK, the
#   OpenCV figure the median time of CV-OP; both time the operation alone, in
#   memory, on the same photograph. The ratio is mq / OpenCV: below 1, we are
#   faster. There is no whole-process column for these.
compare_bench() {
  local name=$1 bench=$2 cv=$3
  wanted "$name" || return 0
  local mq_ms cv_ms r1 ext
  local -a cvw
  read -ra cvw <<<"$cv"
  mq_ms=$(build/bin/mq-bench --benchmark_filter="^${bench}\$" --benchmark_repetitions="$runs" \
            --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
          awk -F, -v want="\"${bench}_median\"" '$1 == want {printf "%.1f", $3}')
  [ -n "$mq_ms" ] || { echo "peers: mq-bench has no $bench" >&2; return 1; }
  ext=${photo##*.}
  cv_ms=$(inner_ms "$peer" "${cvw[0]}" "$photo" "$out/cv.$ext" "${cvw[@]:1}")
  r1=$(awk -v a="$mq_ms" -v b="$cv_ms" 'BEGIN {printf "%.2f", a / b}')
  printf '%-28s %10s %10s %7s   %10s %10s %7s\n' "$name" "$mq_ms" "$cv_ms" "$r1" - - -
}

for family in bench/peers.d/*.sh; do
  [ -e "$family" ] || continue
  # shellcheck disable=SC1090
  source "$family"
done
