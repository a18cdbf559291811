#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Arguments go to furrow. Without
# arguments on a machine with no display, it plays the whole road headless in memory instead
# (the saved progress is left alone) and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=$(scripts/build.sh Release | tail -n 1)
if [ $# -gt 0 ]; then
  exec "$dir/furrow" "$@"
fi
status=0
"$dir/furrow" || status=$?
if [ "$status" -eq 69 ]; then  # furrow's "no display found"
  echo "scripts/play.sh: no display, so playing headless in memory instead: furrow autoplay --fresh"
  exec "$dir/furrow" autoplay --fresh
fi
exit "$status"
