# FILTER "painters": the table of the painters' speed goals in one run
# (sourced by bench/peers.sh; nothing happens for other filters).
#
#   - effects 15, 28, 4, 16 and 5 as `mq-render effect:N --seed 7` against
#     OpenCV's stylization (sigma_s 60, sigma_r 0.45, one thread, the third
#     call in its process) and `convert -limit thread 1 -paint 4`, and
#     effect 18 against OpenCV's bilateralFilter of diameter 9, all on the
#     photograph, in $runs rounds of shuffled order; the medians are quoted;
#   - SmoothResize to 4500 x 3000 in mq-bench against cv::resize linear,
#     both warm;
#   - the live preview of every effect at zoom 100 and 50 (mq-bench's
#     BM_LivePreview), against the goal of 50 ms.
# "cores" is the process's processor time over its wall time: how many
# cores our side kept busy. The peers run on one thread each.
[ "$filter" = painters ] || return 0

painter_rows=("15:random brush strokes" "28:3-D brush strokes" "4:watercolour" "16:pencil strokes"
              "5:simulated brush")
painter_jobs=(cv-stylization im-paint cv-bilateral effect-18)
for row in "${painter_rows[@]}"; do painter_jobs+=("effect-${row%%:*}"); done

# Runs a command; prints its last printed number (its own time in ms, or -
# when it prints none), its wall time and its processor time in ms.
painter_timed() {
  local times inner
  times=$( { TIMEFORMAT='%R %U %S'; time "$@" >"$out/job.txt" 2>/dev/null; } 2>&1 ) ||
    { echo "peers: $* failed" >&2; return 1; }
  inner=$(tail -n1 "$out/job.txt" | awk '$NF ~ /^[0-9.]+$/ {print $NF}')
  awk -v inner="${inner:--}" -v t="$times" 'BEGIN {split(t, f, " ");
    printf "%s %.1f %.1f\n", inner, f[1] * 1000, (f[2] + f[3]) * 1000}'
}

painter_job() {
  case $1 in
    cv-stylization) painter_timed "$peer" --warm stylization "$photo" "$out/cv.bmp" ;;
    cv-bilateral) painter_timed "$peer" --warm bilateralFilterRepeated "$photo" "$out/cv.bmp" 9 1 ;;
    im-paint) painter_timed convert -limit thread 1 "$photo" -paint 4 "$out/im.bmp" ;;
    effect-*) painter_timed build/bin/mq-render "effect:${1#effect-}" --seed 7 "$photo" "$out/mq.bmp" ;;
  esac
}

# The median of field N of a job's results.
painter_median() { awk -v n="$2" '{print $n}' "$out/painters-$1.txt" | median; }
painter_cores() {
  awk '$2 > 0 {print $3 / $2}' "$out/painters-$1.txt" | median | awk '{printf "%.1f", $1}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

echo "painters on $photo, $runs rounds, medians (ms)"
for job in "${painter_jobs[@]}"; do : >"$out/painters-$job.txt"; done
for round in $(seq "$runs"); do
  for job in $(printf '%s\n' "${painter_jobs[@]}" | shuf); do
    painter_job "$job" >>"$out/painters-$job.txt"
  done
  echo "  round $round of $runs done" >&2
done

cv_style=$(painter_median cv-stylization 1)
im_paint=$(painter_median im-paint 2)
printf '%-32s %9s %5s  %9s %6s   %9s %9s %6s\n' work mq-ms cores peer-ms ratio mq-proc im-proc ratio
for row in "${painter_rows[@]}"; do
  n=${row%%:*}
  mq=$(painter_median "effect-$n" 1)
  proc=$(painter_median "effect-$n" 2)
  printf '%-32s %9s %5s  %9s %6s   %9s %9s %6s\n' "effect $n (${row#*:})" "$mq" "$(painter_cores "effect-$n")" \
    "$cv_style" "$(ratio "$mq" "$cv_style")" "$proc" "$im_paint" "$(ratio "$proc" "$im_paint")"
done
mq=$(painter_median effect-18 1)
cv=$(painter_median cv-bilateral 1)
printf '%-32s %9s %5s  %9s %6s\n' "effect 18 (colour ink) vs d=9" "$mq" "$(painter_cores effect-18)" "$cv" \
  "$(ratio "$mq" "$cv")"

# SmoothResize: mq-bench's median against the warm cv::resize, the
# benchmark's processor time over its wall time as its cores.
bench_times=$( { TIMEFORMAT='%R %U %S'; time build/bin/mq-bench --benchmark_filter='^BM_SmoothResize/4500/3000$' \
  --benchmark_repetitions="$runs" --benchmark_format=csv >"$out/job.txt" 2>/dev/null; } 2>&1 )
mq=$(awk -F, '$1 == "\"BM_SmoothResize/4500/3000\"" {print $3}' "$out/job.txt" | median | awk '{printf "%.1f", $1}')
cores=$(awk -v t="$bench_times" 'BEGIN {split(t, f, " "); printf "%.1f", (f[2] + f[3]) / f[1]}')
cv=$(inner_ms "$peer" --warm resize "$photo" "$out/cv.bmp" 4500 3000)
printf '%-32s %9s %5s  %9s %6s\n' "SmoothResize 4500x3000, warm" "$mq" "$cores" "$cv" "$(ratio "$mq" "$cv")"

# The live previews, each effect at zoom 100 and 50; * marks 50 ms or more.
build/bin/mq-bench --benchmark_filter='^BM_LivePreview/' --benchmark_repetitions="$runs" \
  --benchmark_format=csv 2>/dev/null >"$out/job.txt"
echo "live preview (mq-bench, synthetic photograph), ms: effect zoom-100 zoom-50"
for effect in $(seq 0 29); do
  times=()
  for zoom in 100 50; do
    t=$(awk -F, -v want="\"BM_LivePreview/$effect/$zoom\"" '$1 == want {print $3}' "$out/job.txt" | median)
    times+=("$(awk -v t="$t" 'BEGIN {printf "%8.1f%s", t, (t >= 50 ? "*" : " ")}')")
  done
  printf '  %2d %s %s\n' "$effect" "${times[@]}"
done
