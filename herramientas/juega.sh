#!/usr/bin/env bash
# Sets up, builds, makes the placeholder pack and starts the game.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/compila.sh"
exec "$raiz/build/vrokzem"
