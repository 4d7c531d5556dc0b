#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and window tests under a
# virtual display, then the bounded fuzz runs.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/compila.sh"

export ALSOFT_DRIVERS=null
cd "$raiz/build"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$(nproc)"

if [ -x "$raiz/herramientas/fuzz.sh" ]; then
  "$raiz/herramientas/fuzz.sh"
fi
