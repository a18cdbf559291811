#!/usr/bin/env bash
# Makes every model in content/models from its script, with Blender run headless.
# Needs the Debian packages blender and python3-numpy (the glTF exporter's).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh blender python3-numpy
out=content/models
mkdir -p "$out"
make() {  # script, model name, arguments
  local script=$1 name=$2
  shift 2
  blender -b --factory-startup --python "tools/models/$script" -- "$out/$name.glb" "$@" \
    >/tmp/furrow-model-$name.log 2>&1 || { cat /tmp/furrow-model-$name.log >&2; exit 1; }
}
while read -r script name args; do
  [ -z "$script" ] || [ "${script:0:1}" = "#" ] && continue
  # shellcheck disable=SC2086
  make "$script" "$name" $args
done < tools/models/models.txt
