#!/usr/bin/env bash
# Runs every mq-render example of README.md as typed, from a folder laid out
# like the project root: build/bin/ is the build's, docs/ the tree's, and the
# pictures the examples name (photo.jpg, in.jpg, holiday/*.jpg) are small
# synthetic photographs. Each example must succeed and write what it names.
#   readme_examples_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$root/build" "$root/holiday"
ln -s "$build_dir/bin" "$root/build/bin"
ln -s "$source_dir/docs" "$root/docs"
photo=$build_dir/bin/mq-photo
"$photo" "$root/photo.jpg" 1200 900    # the preview example's square lies inside
"$photo" "$root/in.jpg" 320 240
"$photo" "$root/holiday/beach.jpg" 160 120
"$photo" "$root/holiday/hills.jpg" 120 160

# The example lines: indented as code, running mq-render.
mapfile -t examples < <(grep -E '^    .*build/bin/mq-render' "$source_dir/README.md")
((${#examples[@]} >= 8)) || fail "only ${#examples[@]} mq-render examples found in README.md"

# What an example writes: its last argument when that is a picture, or the
# folder of --out-dir, which then holds one picture for each holiday one.
check_output() {
  local -a words
  read -r -a words <<<"$1"
  local last=${words[-1]}
  for ((i = 0; i < ${#words[@]} - 1; ++i)); do
    if [ "${words[i]}" = --out-dir ]; then
      local made
      made=$(find "$root/${words[i + 1]}" -name '*_Marbeloquint.jpg' | wc -l)
      [ "$made" -eq 2 ] || fail "$1: $made pictures in ${words[i + 1]}"
      return
    fi
  done
  if [[ $last =~ \.(png|jpg|bmp)$ ]]; then
    [ -s "$root/$last" ] || fail "$1: no $last written"
  fi
}

cd "$root"
for example in "${examples[@]}"; do
  command=${example#    }
  echo "\$ $command"
  bash -c "$command" >/dev/null || fail "$command (exit $?)"
  check_output "$command"
done
echo "${#examples[@]} README examples ran"
