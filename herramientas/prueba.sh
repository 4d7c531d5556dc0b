#!/usr/bin/env bash
# Installs what is missing, checks that no floor of the game includes from a
# floor above (from what the compiler resolves); builds and runs every
# test (each on a virtual X display of its own), then the unit tests once
# more, whole in one process, built with the address, undefined-behaviour and
# leak sanitizers, then the bounded fuzz runs and a short random-input soak of
# the whole game.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/instala_dependencias.sh"
"$raiz/herramientas/capas.sh"
"$raiz/herramientas/compila.sh"

export ALSOFT_DRIVERS=null
cd "$raiz/build"
ctest --output-on-failure -j "$(nproc)"

"$raiz/herramientas/sanitizado.sh"

if [ -x "$raiz/herramientas/fuzz.sh" ]; then
  "$raiz/herramientas/fuzz.sh"
fi

"$raiz/herramientas/aguante.sh"
