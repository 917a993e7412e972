#!/usr/bin/env bash
# Fails when two source files of one batch-built folder give one name
# internal linkage (in an unnamed namespace, or as a static function or a
# const variable): the build puts several files of a folder into one
# translation unit, and which files share one shifts whenever a file is
# added, so such names must be the folder's own.
#   batch_names.sh FOLDER...
set -euo pipefail
awk_program=$(dirname "$0")/internal_names.awk
status=0
for folder in "$@"; do
  [ -d "$folder" ] || { echo "no folder $folder" >&2; exit 2; }
  mapfile -t files < <(find "$folder" -name '*.cpp' | sort)
  ((${#files[@]})) || continue
  repeats=$(awk -f "$awk_program" "${files[@]}" | sort -u |
            awk '{ files[$1] = files[$1] " " $2; ++count[$1] }
                 END { for (name in count) if (count[name] > 1) print name ":" files[name] }' | sort)
  if [ -n "$repeats" ]; then
    echo "$folder: names given to more than one file's own helpers:" >&2
    echo "$repeats" | sed 's/^/  /' >&2
    status=1
  fi
done
exit $status
