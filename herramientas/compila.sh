#!/usr/bin/env bash
# Shared by juega.sh and prueba.sh: installs what is missing and builds the
# game, its tools and the placeholder pack into build/.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/instala_dependencias.sh"
cmake -S "$raiz" -B "$raiz/build" -G Ninja >/dev/null
cmake --build "$raiz/build"
