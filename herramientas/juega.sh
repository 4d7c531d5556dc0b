#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game, its pack's
# tools and the placeholder pack, and starts the game. Quiet until the game's
# window: the build's output is shown only when the build fails.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/instala_dependencias.sh"
mkdir -p "$raiz/build"
registro="$raiz/build/juega.log"
if ! "$raiz/herramientas/compila.sh" --juego >"$registro" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$registro" >&2
  echo "juega: no se ha podido compilar el juego; todo lo que dijo la compilación está en $registro" >&2
  exit 1
fi
exec "$raiz/build/vrokzem"
