#!/usr/bin/env bash
# Runs one fuzzer for a given time, seeded from content/ and tests/:
#   bash scripts/fuzz.sh scene|content_check|scenario|prefs SECONDS [libFuzzer options]
# Builds build/fuzz with clang first. Any crash, leak or undefined behaviour stops the run,
# keeps the input in build/fuzz/artifacts/ and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz.sh NAME SECONDS [libFuzzer options]}
seconds=${2:?usage: scripts/fuzz.sh NAME SECONDS [libFuzzer options]}
shift 2

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DFURROW_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$name" >"$build/fuzz_$name.build.log" 2>&1 ||
  { tail -40 "$build/fuzz_$name.build.log"; exit 1; }

# Scene inputs are kept under 4 KiB by default (their includes and templates still come from
# content/), so that a minute runs well over a thousand of them a second; pass -max_len=65536 to
# fuzz whole levels, at a tenth of the speed.
options=()
[ "$name" = scene ] && options+=(-max_len=4096)

seeds=$build/seeds/$name
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/$name" "$build/artifacts"
case $name in
  scene | content_check)
    find content tests -name '*.json' -exec cp --backup=numbered {} "$seeds/" \; ;;
  scenario)
    find tests -name '*.scenario' -exec cp --backup=numbered {} "$seeds/" \; ;;
  prefs)
    cp fuzz/seeds/prefs/* "$seeds/" ;;
  *)
    echo "unknown fuzzer $name" >&2
    exit 1 ;;
esac

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "${options[@]}" "$@" \
  "$build/corpus/$name" "$seeds"
