#!/usr/bin/env bash
# Installs what is missing, builds the page from the one CMake tree with the emscripten
# toolchain (build/web; what a server serves lands in build/web/site: the page, the wasm, the
# packed content, the service worker and their compressed copies) and serves it on 127.0.0.1
# for trying it. `--build-only` stops after the
# build; `--port N` picks the port (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

# The toolchain, and headless Chromium for the page's test (tests/web/page_test.py).
scripts/setup.sh emscripten nodejs python3 python3-brotli chromium chromium-driver \
  python3-selenium
# The toolchain's JavaScript optimiser finds its modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web -j "$(nproc)"
echo "build/web/site"
[ "$build_only" -eq 1 ] && exit 0
exec python3 web/serve.py build/web/site --port "$port"
