#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer it does not stand on, in either
# include form ("…" or <…>). Every folder under src/ belongs to a layer; a file in a folder that
# is not named here fails too. The libraries in CMakeLists.txt link along the same lines, and
# docs/architecture.md draws the graph.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every source file, so that a folder nobody named is reported even when it includes nothing.
files=$(mktemp)
trap 'rm -f "$files"' EXIT
find src -name '*.h' -o -name '*.cpp' | sed 's/$/:0:/' >"$files"
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src --include='*.h' --include='*.cpp' |
  cat "$files" - |
  awk '
    BEGIN {
      # The layer of each folder under src/; a file takes the longest folder that names one.
      split("core storage physics scene ui audio animation visual navigation", engine_parts, " ")
      for (i in engine_parts) layer["engine/" engine_parts[i]] = "engine/" engine_parts[i]
      layer["engine"] = "engine"
      layer["vehicle"] = "vehicle"
      layer["platform"] = "platform"
      layer["gameplay"] = "game"; layer["menus"] = "game"; layer["progress"] = "game"
      layer["ads"] = "game"; layer["analytics"] = "game"
      layer["app"] = "app"
      layer["app/frontend"] = "frontend"
      layer["app/render"] = "render"
      layer["app/loop"] = "loop"
      layer["app/desktop"] = "desktop"
      layer["app/web"] = "web"

      # What each layer may include, itself included. "engine/*" is every engine folder.
      # Inside the engine, core (objects, the frame, time, the type registry) stands below the
      # rest; each service stands on core only, but for animation driving UI values and the
      # level route finding its trigger colliders.
      allowed["engine/core"] = "engine/core"
      allowed["engine/storage"] = "engine/core engine/storage"
      allowed["engine/physics"] = "engine/core engine/physics"
      allowed["engine/scene"] = "engine/core engine/scene"
      allowed["engine/ui"] = "engine/core engine/ui"
      allowed["engine/audio"] = "engine/core engine/audio"
      allowed["engine/animation"] = "engine/core engine/ui engine/animation"
      allowed["engine/visual"] = "engine/core engine/visual"
      allowed["engine/navigation"] = "engine/core engine/physics engine/navigation"
      allowed["engine"] = "engine/*"
      allowed["vehicle"] = "engine/* vehicle"
      allowed["platform"] = "engine/* platform"
      allowed["game"] = "engine/* vehicle platform game"
      allowed["app"] = "engine/* vehicle platform game app frontend"
      # The front ends read the game through the engine'"'"'s services and name no game script.
      allowed["frontend"] = "engine/* vehicle platform frontend"
      allowed["render"] = "engine/* vehicle platform frontend render"
      allowed["loop"] = "engine/* vehicle platform app frontend render loop"
      allowed["desktop"] = "engine/* vehicle platform app frontend render loop desktop"
      allowed["web"] = "engine/* vehicle platform app frontend render loop web"

      # The world owns the services the frame runs (physics, audio, scenes, the store, the sky),
      # so its implementation wires them; an object builds its shell from the scene description;
      # a pose change moves the object'"'"'s body. These files alone reach above core.
      exception["src/engine/core/world.h"] = "engine/storage"
      exception["src/engine/core/world.cpp"] = "engine/audio engine/physics engine/scene engine/storage engine/visual"
      exception["src/engine/core/game_object.cpp"] = "engine/scene"
      exception["src/engine/core/transform.cpp"] = "engine/physics"
      bad = 0
    }
    function layer_of(path,    parts, n, k, prefix, best) {
      n = split(path, parts, "/")
      best = ""
      prefix = ""
      for (k = 1; k < n; ++k) {
        prefix = (k == 1) ? parts[k] : prefix "/" parts[k]
        if (prefix in layer) best = layer[prefix]
      }
      return best
    }
    function may_include(from, to, file,    list, n, k) {
      n = split(allowed[from] " " exception[file], list, " ")
      for (k = 1; k <= n; ++k) {
        if (list[k] == to) return 1
        if (list[k] == "engine/*" && (to == "engine" || index(to, "engine/") == 1)) return 1
      }
      return 0
    }
    {
      split($0, part, ":")
      file = part[1]; line = part[2]
      relative = file; sub(/^src\//, "", relative)
      from = layer_of(relative)
      if (from == "") {
        if (!(file in reported)) {
          printf "%s: its folder belongs to no layer; name it in .ci/check-layers.sh\n", file
          reported[file] = 1
        }
        bad = 1
        next
      }
      if (line == 0) next
      target = $0; sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*$/, "", target)
      angle = ($0 ~ /include[[:space:]]*</)
      to = layer_of(target)
      ++checked
      if (to == "") {
        # A system header in angle brackets; a quoted include must name a layer folder.
        if (!angle) {
          printf "%s:%s: \"%s\" is not under a layer folder of src/\n", file, line, target
          bad = 1
        }
      } else if (!may_include(from, to, file)) {
        printf "%s:%s: the %s layer includes \"%s\" from the %s layer; %s may include only: %s\n",
               file, line, from, target, to, from, allowed[from]
        bad = 1
      }
    }
    END {
      if (!bad) printf "layers: %d includes, none goes against the graph\n", checked
      exit bad
    }'
