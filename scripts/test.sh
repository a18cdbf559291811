#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With "Sanitize" as the first
# argument the tests run under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
type="${1:-Release}"
dir=$(scripts/build.sh "$type" | tail -n 1)
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
