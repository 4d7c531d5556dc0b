#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game, its pack's
# tools and the placeholder pack, and starts the game. Quiet until the game's
# window: the build's output is shown only when the build fails.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/instala_dependencias.sh"
if ! "$raiz/herramientas/callado.sh" "$raiz/build/juega.log" "$raiz/herramientas/compila.sh" --juego; then
  echo "juega: no se ha podido compilar el juego" >&2
  exit 1
fi
exec "$raiz/build/vrokzem"
