#!/usr/bin/env bash
# Fuzzes the picture readers, the parameter-file and the script-file readers
# and mq-render's text finish: fuzz/run.sh SECONDS
#
# Builds one libFuzzer target per reader (JPEG, PNG, BMP, parameter files,
# scripts) and one for the text finish (its text, size, style, preset and
# position, and the picture's size) with clang 14 and the address and
# undefined-behaviour sanitizers, makes a seed corpus with our own encoders
# and writers, and runs the six targets side by side for SECONDS each.
# Findings land in fuzz/work/findings/<format>/; once understood and fixed,
# each one is copied to tests/corpus/<format>/, which the test suite replays.
# The fuzzing tools are installed here, never by setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS}

scripts/install-missing.sh clang-14 libfuzzer-14-dev libclang-rt-14-dev libjpeg62-turbo-dev libpng-dev \
  qt6-base-dev pkg-config

build=fuzz/build
work=fuzz/work
mkdir -p "$build/obj"
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Isrc -Itests)
# The medians' rank networks are worked out at compile time, deeper and
# longer than clang allows by default, and unrolled: instrumented they take
# clang over half an hour, and no reader reaches them, so they are not.
networks=src/imaging/ops/window_rank.cpp
network_flags=(-fbracket-depth=1024 -fconstexpr-steps=1000000000)
sources=(src/imaging/picture.cpp src/imaging/codecs/*.cpp)

# The picture library once, instrumented for coverage and the sanitizers, six
# files at a time, into an archive each target takes what it needs from: the
# readers the codecs, the script reader the effect catalogue and the effect
# table behind it, which names every effect's run.
mapfile -t library < <(find src/imaging -name '*.cpp' | sort)
objects=()
for src in "${library[@]}"; do
  obj=$build/obj/$(tr / _ <<<"${src%.cpp}").o
  instrument=("${sanitize[@]}" -fsanitize=fuzzer-no-link)
  [ "$src" = "$networks" ] && instrument=("${network_flags[@]}")
  clang++-14 "${flags[@]}" "${instrument[@]}" -c "$src" -o "$obj" &
  objects+=("$obj")
  while (($(jobs -rp | wc -l) >= 6)); do wait -n; done
done
while (($(jobs -rp | wc -l) > 0)); do wait -n; done
rm -f "$build/imaging.a"
ar rcs "$build/imaging.a" "${objects[@]}"
system=(-ljpeg -lpng -lz)
libs=("$build/imaging.a" "${system[@]}")

declare -A decoder=([jpeg]=mq::DecodeJpeg [png]=mq::DecodePng [bmp]=mq::DecodeBmp)
formats=(jpeg png bmp mbq mbs text)
for format in "${!decoder[@]}"; do
  clang++-14 "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer -DMQ_FUZZ_DECODER="${decoder[$format]}" \
    fuzz/fuzz_reader.cpp "${libs[@]}" -o "$build/fuzz-$format"
done
# The parameter-file reader and the line parser it reads with, over QtCore,
# the picture library's file saving and the quotes of refused lines.
read -r -a qt <<<"$(pkg-config --cflags --libs Qt6Core)"
clang++-14 "${flags[@]}" "${sanitize[@]}" -fPIC -fsanitize=fuzzer fuzz/fuzz_parameter_file.cpp \
  src/panel/parameter_file.cpp src/runtime/text_format.cpp src/cli/terminal_text.cpp "${libs[@]}" "${qt[@]}" \
  -o "$build/fuzz-mbq"
# The script-file reader, plain C++ over the effect catalogue's ranges, the
# picture readers' file check and the quotes of refused lines.
clang++-14 "${flags[@]}" "${sanitize[@]}" -fsanitize=fuzzer fuzz/fuzz_script_file.cpp src/cli/script_file.cpp \
  src/cli/terminal_text.cpp "${libs[@]}" -o "$build/fuzz-mbs"
# The text finish and the smoothed text it draws with, over QtGui and the
# installed fonts.
read -r -a gui <<<"$(pkg-config --cflags --libs Qt6Gui)"
clang++-14 "${flags[@]}" "${sanitize[@]}" -fPIC -fsanitize=fuzzer fuzz/fuzz_text_finish.cpp src/cli/text_finish.cpp \
  src/textdraw/*.cpp src/imaging/picture.cpp "${gui[@]}" -o "$build/fuzz-text"
clang++-14 "${flags[@]}" "${sanitize[@]}" fuzz/make_seeds.cpp "${sources[@]}" "${system[@]}" \
  -o "$build/make-seeds"

rm -rf "$work/seeds"
"$build/make-seeds" "$work/seeds"
# Parameter files: a whole one as the panel writes it, a short one, one cut
# inside a header, and the whole one with its lines ended by CR alone.
mkdir -p "$work/seeds/mbq"
for i in $(seq 0 28); do
  printf '[%d]\r\n' "$i"
  for k in 1 2 3 4 5; do printf '%d\r\n' $((i * 7 + k)); done
done >"$work/seeds/mbq/whole.mbq"
printf '17\r\n' >>"$work/seeds/mbq/whole.mbq"
head -c 60 "$work/seeds/mbq/whole.mbq" >"$work/seeds/mbq/short.mbq"
head -c 22 "$work/seeds/mbq/whole.mbq" >"$work/seeds/mbq/cut.mbq"
tr -d '\n' <"$work/seeds/mbq/whole.mbq" >"$work/seeds/mbq/cr.mbq"
# Scripts: a whole one of 50 rows with an effect, a resize and a swap step,
# one cut inside its second column, and the whole one with its lines ended by
# CR alone.
mkdir -p "$work/seeds/mbs"
{
  printf '7\r\n50\r\nAction\r\nPencil sketch 1\r\nResize left image\r\nSwap\r\n'
  for i in $(seq 4 49); do printf '\r\n'; done
  for k in 1 2 3 4 5; do
    printf '%d\r\n' "$k"
    case $k in 1) printf '50\r\n400\r\n' ;; 2) printf '\r\n300\r\n' ;; *) printf '\r\n\r\n' ;; esac
    for i in $(seq 3 49); do printf '\r\n'; done
  done
  printf '\r\n0\r\n101\r\n110\r\n'
  for i in $(seq 4 49); do printf '\r\n'; done
} >"$work/seeds/mbs/whole.mbs"
head -c 120 "$work/seeds/mbs/whole.mbs" >"$work/seeds/mbs/cut.mbs"
tr -d '\n' <"$work/seeds/mbs/whole.mbs" >"$work/seeds/mbs/cr.mbs"

# Texts: 12 bytes of settings (size - 1 as 16 bits, flags, preset, x and y as
# 24 bits, width and height - 1), then the text. A title at 12 points at the
# bottom right; 2000 W at 1000 points far to the left; 20000 W at 1000
# points, too long to be drawn; mixed scripts in italic at 40 points in the
# middle; a combining accent and an emoji in bold at 200 points.
mkdir -p "$work/seeds/text"
text_seed() { # NAME SETTINGS TEXT
  { printf "$2"; printf '%s' "$3"; } >"$work/seeds/text/$1"
}
text_seed title '\x0b\x00\x00\x09\x00\x00\x00\x00\x00\x00\x3f\x3f' 'Marbeloquint'
text_seed wide '\xe7\x03\x00\x00\x30\xf8\xff\x10\xfd\xff\x3f\x3b' "$(printf 'W%.0s' $(seq 2000))"
text_seed too-long '\xe7\x03\x00\x00\x00\x00\x00\x00\x00\x00\x3f\x3b' "$(printf 'W%.0s' $(seq 20000))"
text_seed scripts '\x27\x00\x02\x05\x00\x00\x00\x00\x00\x00\x3f\x3f' 'Grüße – 日本 ✓ مرحبا שלום'
text_seed accents '\xc7\x00\x01\x01\x00\x00\x00\x00\x00\x00\x20\x20' $'e\xcc\x81 \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd'
# Longer inputs for the texts, so that some are too long for their size; the
# font library's own caches are not the text finish's leaks.
declare -A options=([text]=-max_len=65536)
declare -A environment=([text]=LSAN_OPTIONS=suppressions=$PWD/fuzz/fonts.supp)

pids=()
for format in "${formats[@]}"; do
  corpus=$work/corpus/$format findings=$work/findings/$format
  mkdir -p "$corpus" "$findings"
  extra=()
  [ -d "tests/corpus/$format" ] && extra+=("tests/corpus/$format")
  env ${environment[$format]:-} "$build/fuzz-$format" "$corpus" "$work/seeds/$format" "${extra[@]}" ${options[$format]:-} \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$work/$format.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-6s %12s %8s %9s\n' format executions corpus findings
for format in "${formats[@]}"; do
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$work/$format.log")
  files=$(find "$work/corpus/$format" -type f | wc -l)
  found=$(find "$work/findings/$format" -type f | wc -l)
  printf '%-6s %12s %8s %9s\n' "$format" "${runs:-?}" "$files" "$found"
  ((found == 0)) || status=1
done
exit "$status"
