#!/usr/bin/env bash
# Installs what is missing, checks that no floor of the game includes from a
# floor above (from what the compiler resolves); builds and runs every
# test (each on a virtual X display of its own); then the unit tests once
# more, whole in one process, built with the address, undefined-behaviour and
# leak sanitizers, beside the bounded fuzz runs and then a short random-input
# soak of the whole game.
#
# One line a test: the build says nothing unless it fails, CTest's lines
# that announce each start are left out and so are the dots that pad each
# name to the longest; a failing test's output is shown whole, and each test
# skipped says why on a line of its own.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$raiz/herramientas/instala_dependencias.sh" --pruebas
"$raiz/herramientas/capas.sh"
"$raiz/herramientas/callado.sh" "$raiz/build/prueba.log" "$raiz/herramientas/compila.sh"

export ALSOFT_DRIVERS=null
cd "$raiz/build"
resultado='^ *[0-9]+/[0-9]+ Test +#[0-9]+: '
codigo=0
ctest --output-on-failure -j "$(nproc)" |
  sed -u -E -e "/^ +Start +[0-9]+: /d" -e "\%$resultado%s/ \.{2,}( |\*)/ \1/" || codigo=$?
"$raiz/herramientas/saltadas.sh" Testing/Temporary/LastTest.log
[ "$codigo" -eq 0 ] || exit "$codigo"

# The sanitized build and run go on beside the fuzzing and the soak, which
# weigh no time (the soak weighs memory; the fuzz runs are bounded by time):
# its report is shown when it ends.
registro_sanitizado="$(mktemp)"
"$raiz/herramientas/sanitizado.sh" >"$registro_sanitizado" 2>&1 &
sanitizado=$!
fallo=0
"$raiz/herramientas/fuzz.sh" || fallo=1
"$raiz/herramientas/aguante.sh" || fallo=1
wait "$sanitizado" || fallo=1
grep -vE '^\[[0-9]+/[0-9]+\] ' "$registro_sanitizado" | tail -n 120
rm -f "$registro_sanitizado"
exit "$fallo"
