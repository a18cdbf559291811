#!/usr/bin/env bash
# Installs the Debian packages Furrow builds with, when they are missing.
# As root it uses apt-get; otherwise it names the packages to install. Arguments name
# further packages a script needs (scripts/web.sh: the web toolchain).
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format clang libclang-rt-14-dev
  libsqlite3-dev nlohmann-json3-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl-dev
  libstb-dev libcli11-dev libtinygltf-dev gettext python3-fonttools
  xvfb xauth libgl1-mesa-dri
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  sudo -n apt-get update -qq
  sudo -n apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Furrow needs these Debian packages; install them as root:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
