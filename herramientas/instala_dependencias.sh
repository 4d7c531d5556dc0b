#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Only what is missing is installed; nothing is asked on the terminal.
set -euo pipefail

paquetes=(
  cmake ninja-build g++ pkg-config
  libsfml-dev libopenal-dev libssl-dev openssl libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth libgl1-mesa-dri x11-utils xdotool imagemagick libx11-dev libgl-dev
)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando: ${faltan[*]}"
sudo_si_hace_falta=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_si_hace_falta=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_si_hace_falta[@]}" apt-get update -q
"${sudo_si_hace_falta[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}"
