#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer above its own, or from a side
# layer it does not stand on. The libraries in CMakeLists.txt link along the same lines, and
# docs/architecture.md draws the graph.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.h' --include='*.cpp' |
  awk '
    BEGIN {
      # The layer of each folder under src/.
      layer["engine"] = "engine"
      layer["vehicle"] = "vehicle"
      layer["platform"] = "platform"
      layer["gameplay"] = "game"; layer["menus"] = "game"; layer["progress"] = "game"
      layer["ads"] = "game"; layer["analytics"] = "game"
      layer["app"] = "app"
      layer["app/desktop"] = "desktop"
      # What each layer may include, itself included; bottom up.
      allowed["engine"] = "engine"
      allowed["vehicle"] = "engine vehicle"
      allowed["platform"] = "engine platform"
      allowed["game"] = "engine vehicle platform game"
      allowed["app"] = "engine vehicle platform game app desktop"
      # The window reads the game through the engine'"'"'s services and names no game script.
      allowed["desktop"] = "engine vehicle platform app desktop"
      bad = 0
    }
    {
      split($0, part, ":")
      file = part[1]; line = part[2]
      split(file, dirs, "/"); from = layer[dirs[2] "/" dirs[3]]
      if (from == "") from = layer[dirs[2]]
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      split(target, tdirs, "/"); to = layer[tdirs[1] "/" tdirs[2]]
      if (to == "") to = layer[tdirs[1]]
      ++checked
      if (from == "") {
        printf "%s: src/%s belongs to no layer; name it in .ci/check-layers.sh\n", file, dirs[2]
        bad = 1
      } else if (to == "") {
        printf "%s:%s: \"%s\" is not under a layer folder of src/\n", file, line, target
        bad = 1
      } else if (index(" " allowed[from] " ", " " to " ") == 0) {
        printf "%s:%s: the %s layer includes \"%s\" from the %s layer; %s may include only: %s\n",
               file, line, from, target, to, from, allowed[from]
        bad = 1
      }
    }
    END {
      if (!bad) printf "layers: %d includes, none goes up a layer\n", checked
      exit bad
    }'
