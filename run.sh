#!/usr/bin/env bash
# Installs what is missing, builds the program and mq-render (not the tests
# and benchmarks), and starts the program. Only the first argument counts: a
# picture to open, or -silent for a minimised start.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh marbeloquint mq-render
exec build/bin/marbeloquint "$@"
