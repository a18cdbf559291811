#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Arguments go to furrow.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=$(scripts/build.sh Release | tail -n 1)
exec "$dir/furrow" "$@"
