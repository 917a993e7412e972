#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing, with apt-get, as root or through sudo), then configures and
# builds into build/: the given targets, or everything.
#   ./setup.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config
  libjpeg62-turbo-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n libqt6svg6
  fonts-liberation2 fonts-dejavu-core fonts-droid-fallback fonts-nanum
  poppler-utils
  adwaita-icon-theme
  desktop-file-utils
  parallel
)
scripts/install-missing.sh "${packages[@]}"

# CI treats a warning in our code as an error.
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
ci=false
[ "${CI:-}" = true ] && ci=true && configure+=(-DMQ_WERROR=ON)
if [ ! -f build/CMakeCache.txt ] || $ci; then
  cmake -S . -B build "${configure[@]}" >/dev/null
fi
if (($#)); then
  cmake --build build --target "$@"
else
  cmake --build build
fi
