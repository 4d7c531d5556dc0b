#!/usr/bin/env bash
# Lists every include that goes up a floor and fails on one. The game's
# folders are floors, each may include only its own and the ones below:
#   motor < interfaz < mundo = animaciones < guardado < juego
# (the world and the scenes may include each other). The tools and the tests
# stand above them all.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$raiz"

declare -A piso=([motor]=0 [interfaz]=1 [mundo]=2 [animaciones]=2 [guardado]=3 [juego]=4)

fallos=0
for carpeta in "${!piso[@]}"; do
  [ -d "$carpeta" ] || continue
  while IFS=: read -r archivo linea texto; do
    destino="${texto#*\"}"
    destino="${destino%%/*}"
    [ -n "${piso[$destino]+x}" ] || continue
    if [ "${piso[$destino]}" -gt "${piso[$carpeta]}" ]; then
      echo "$archivo:$linea: ${carpeta} incluye ${texto#\#include }, de un piso más arriba"
      fallos=$((fallos + 1))
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$carpeta" || true)
done

if [ "$fallos" -gt 0 ]; then
  echo "capas: $fallos include(s) hacia arriba"
  exit 1
fi
echo "capas: todos los includes van hacia abajo"
