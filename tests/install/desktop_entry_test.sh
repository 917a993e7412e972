#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the desktop entry
# is valid, starts the installed program and offers it for JPEG, PNG and BMP,
# and that mq-render and the icon are installed with it.
set -euo pipefail
cmake_command=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/marbeloquint.desktop
fail() { echo "FAILED: $*" >&2; exit 1; }

[ -f "$entry" ] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
[ -x "$prefix/bin/marbeloquint" ] || fail "the program is not installed"
"$prefix/bin/mq-render" --help >/dev/null || fail "mq-render is not installed beside the program"
[ -f "$prefix/share/icons/hicolor/scalable/apps/marbeloquint.svg" ] || fail "no icon"
grep -qx 'Exec=marbeloquint %f' "$entry" || fail "Exec does not hand over one file"
grep -qx 'Icon=marbeloquint' "$entry" || fail "the entry does not name the installed icon"
mime=$(sed -n 's/^MimeType=//p' "$entry")
for type in image/jpeg image/png image/bmp; do
  [[ ";$mime" == *";$type;"* ]] || fail "$type is not offered ($mime)"
done
echo "desktop entry installed and valid"
