#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Only the first
# argument counts: a picture to open, or -silent for a minimised start.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
exec build/bin/marbeloquint "$@"
