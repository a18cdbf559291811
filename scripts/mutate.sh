#!/usr/bin/env bash
# Mutation testing: scripts/mutate.sh FOLDER... [COUNT]
#
# Samples COUNT (200 by default) single-point mutants of the C++ files under the named
# folders (swapped operators, changed constants, deleted calls, emptied return values) with
# the seed MUTATE_SEED (1 by default), builds each in build/mutate and runs the test programs
# of those folders (src/menus -> test_menus) and the end-to-end tests. A mutant is killed when
# a program fails, crashes or overruns its time. Prints each mutant's fate, then the score and
# the survivors; build/mutate/results.tsv keeps them.
#
# It mutates a copy of the checkout (build/mutate/tree), so the checkout and its builds are
# never touched; the copy's file is put back after each mutant, also when interrupted.
set -euo pipefail

# All in one function, read whole before it runs and left with an exit on the same line: the
# run takes long, and this file may change under it (a rebase).
main() {
  cd "$(dirname "$0")/.."
  checkout=$PWD
  commit="$(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' with changes')"

  folders=()
  count=200
  for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then
      count=$arg
    else
      folders+=("${arg%/}")
    fi
  done
  if [[ ${#folders[@]} -eq 0 ]]; then
    echo "usage: scripts/mutate.sh FOLDER... [COUNT]   (for example src/menus src/progress 50)" >&2
    exit 2
  fi
  seed=${MUTATE_SEED:-1}
  jobs=${MUTATE_JOBS:-$(nproc)}

  work=$checkout/build/mutate
  tree=$work/tree
  build=$work/build
  mkdir -p "$work/objects"

  programs=()
  for folder in "${folders[@]}"; do
    if [[ ! -d $folder ]]; then
      echo "mutate: no folder $folder" >&2
      exit 2
    fi
    suite=$(basename "$folder")
    [[ -d tests/$suite ]] && programs+=("test_$suite")
  done
  programs+=(test_e2e)

  echo "mutate: copying the checkout to $tree"
  mkdir -p "$tree"
  /usr/bin/python3 "$checkout/scripts/mutate_sites.py" sync "$checkout" "$tree"
  cd "$tree"
  sites=$tree/scripts/mutate_sites.py
  mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)

  echo "mutate: building ${programs[*]} in $build"
  cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$jobs" --target "${programs[@]}" >"$work/build.log" 2>&1 ||
    { tail -30 "$work/build.log"; echo "mutate: the unmutated tree does not build" >&2; exit 1; }

  # Each program's time unmutated sets its limit; every one must pass before any mutant runs.
  declare -A limit
  for program in "${programs[@]}"; do
    start=$(date +%s%N)
    if ! (cd "$build" && "./$program" --gtest_brief=1 >"$work/$program.log" 2>&1); then
      tail -30 "$work/$program.log"
      echo "mutate: $program fails without a mutant" >&2
      exit 1
    fi
    elapsed=$((($(date +%s%N) - start) / 1000000000))
    limit[$program]=$((elapsed * 5 + 30))
  done

  # The unmutated object of each .cpp: a mutant that compiles to the same code is equivalent.
  object_of() {
    local objects=("$build"/CMakeFiles/*.dir/"$1".o)
    echo "${objects[0]}"
  }
  for file in "${files[@]}"; do
    object=$(object_of "$file")
    [[ -f $object ]] && cp "$object" "$work/objects/${file//\//_}.o"
  done

  mutated=""
  restore() {
    if [[ -n $mutated ]]; then
      cp "$work/original" "$tree/$mutated"
      mutated=""
    fi
  }
  trap restore EXIT
  trap 'restore; exit 130' INT TERM

  /usr/bin/python3 "$sites" sample "$seed" "$count" "${files[@]}" >"$work/sample.tsv"
  total=$(wc -l <"$work/sample.tsv")
  echo "mutate: seed $seed, $total mutants of ${folders[*]}, run against ${programs[*]}"
  : >"$work/results.tsv"
  n=0
  while IFS=$'\t' read -r -u 3 file line column original replacement; do
    n=$((n + 1))
    cp "$file" "$work/original"
    mutated=$file
    /usr/bin/python3 "$sites" apply "$file" "$line" "$column" "$original" "$replacement"
    if ! cmake --build "$build" -j "$jobs" --target "${programs[@]}" >"$work/mutant-build.log" 2>&1; then
      fate="no-build"
    elif [[ $file == *.cpp ]] && cmp -s "$(object_of "$file")" "$work/objects/${file//\//_}.o"; then
      fate="same-code"
    else
      fate="SURVIVED"
      for program in "${programs[@]}"; do
        # (the shell's own crash notice goes too: a crash is a kill like a failure)
        if ! (cd "$build" && timeout -k 5 "${limit[$program]}" "./$program" --gtest_brief=1 \
          --gtest_fail_fast >/dev/null 2>&1) 2>/dev/null; then
          fate="killed by $program"
          break
        fi
      done
    fi
    restore
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$fate" "$file" "$line" "$column" "$original" "$replacement" \
      >>"$work/results.tsv"
    printf '[%d/%d] %-24s %s:%s  %s  ->  %s\n' "$n" "$total" "$fate" "$file" "$line" "$original" \
      "${replacement:-(removed)}"
  done 3<"$work/sample.tsv"

  # The copy is whole again: build it so the next run starts from unmutated objects.
  cmake --build "$build" -j "$jobs" --target "${programs[@]}" >"$work/build.log" 2>&1 || true

  killed=$(grep -c '^killed' "$work/results.tsv" || true)
  survived=$(grep -c '^SURVIVED' "$work/results.tsv" || true)
  no_build=$(grep -c '^no-build' "$work/results.tsv" || true)
  same=$(grep -c '^same-code' "$work/results.tsv" || true)
  echo
  echo "mutate: seed $seed on $commit"
  echo "mutate: $total mutants: $no_build did not build, $same compiled to the same code;"
  if ((killed + survived > 0)); then
    echo "mutate: killed $killed of $((killed + survived)) ($((100 * killed / (killed + survived)))%)"
  fi
  if ((survived > 0)); then
    echo "mutate: survivors (judge each: a missing test, or no behaviour can differ):"
    grep '^SURVIVED' "$work/results.tsv" | while IFS=$'\t' read -r _ file line _ original replacement; do
      printf '  %s:%s  %s  ->  %s\n' "$file" "$line" "$original" "${replacement:-(removed)}"
    done
  fi
}

main "$@"; exit
