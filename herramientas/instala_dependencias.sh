#!/usr/bin/env bash
# instala_dependencias.sh [--pruebas]: installs the Debian packages the game,
# its tools and its pack need to build and run; with --pruebas, those the
# tests, the benchmarks, the fuzzing and the soak need as well.
# Only what is missing is installed; nothing is asked on the terminal but the
# password, when sudo wants it. Says nothing on success; on failure it shows
# what apt-get said and which packages are missing.
set -euo pipefail

paquetes_juego=(
  cmake ninja-build g++ pkg-config
  libsfml-dev libopenal-dev libssl-dev libpng-dev libx11-dev libx11-xcb-dev libgl-dev
  libgl1-mesa-dri
)
paquetes_pruebas=(
  libgtest-dev libgmock-dev
  clang libclang-rt-dev openssl binutils
  xvfb xauth xdotool imagemagick
)

paquetes=("${paquetes_juego[@]}")
case "${1:-}" in
  "") ;;
  --pruebas) paquetes+=("${paquetes_pruebas[@]}") ;;
  *)
    echo "uso: $0 [--pruebas]" >&2
    exit 2
    ;;
esac

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  exit 0
fi

sudo_si_hace_falta=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_si_hace_falta=(sudo -p "Para instalar ${faltan[*]}, la contraseña de %u: ")
fi
registro="$(mktemp)"
trap 'rm -f "$registro"' EXIT
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo_si_hace_falta[@]}" apt-get update -q &&
  "${sudo_si_hace_falta[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}"; } \
  >"$registro" 2>&1; then
  cat "$registro" >&2
  echo "No se han podido instalar los paquetes que faltan: ${faltan[*]}" >&2
  exit 1
fi
