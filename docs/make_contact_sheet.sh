#!/usr/bin/env bash
# Makes docs/effects.jpg: the thirty effects, each drawn by mq-render at its
# default parameters with seed 1 on the project's synthetic photograph
# (mq-photo, 960 x 720), brought down to 240 x 180 and labelled with its
# number and the name the settings panel gives it, six to a row. The same
# build makes the same bytes every time.
#   docs/make_contact_sheet.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin
cmake --build "${1:-build}" --target mq-render mq-photo mq-contact-sheet >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/mq-photo" "$work/photo.png" 960 720
# The panel's name of each effect begins its line under "  effect:N" in --help.
mapfile -t names < <("$bin/mq-render" --help |
                     awk '/^  effect:[0-9]+$/ { getline; sub(/^ +/, ""); sub(/: the whole effect .*/, ""); print }')
((${#names[@]} == 30)) || { echo "--help names ${#names[@]} effects, not 30" >&2; exit 1; }
tiles=()
for effect in "${!names[@]}"; do
  "$bin/mq-render" "effect:$effect" --seed 1 "$work/photo.png" "$work/drawn.png" >/dev/null
  "$bin/mq-render" SmoothResize --args 240,180 "$work/drawn.png" "$work/small.png" >/dev/null
  "$bin/mq-render" effect:14 --text "$effect  ${names[effect]}" --text-preset 1 --text-size 9 --text-bold \
    "$work/small.png" "$work/tile$effect.png" >/dev/null
  tiles+=("$work/tile$effect.png")
done
"$bin/mq-contact-sheet" docs/effects.jpg 6 8 "${tiles[@]}"
echo "docs/effects.jpg: $(stat -c %s docs/effects.jpg) bytes"
