#!/usr/bin/env bash
# compila.sh [--juego]: configures build/ and builds it whole: the game, its
# tools, the placeholder pack, the tests and the benchmarks. With --juego only
# the game, the pack's tools and the pack; a build/ made that way is
# configured without the tests, whose packages the play command does not
# install (the test command turns them on again).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
opciones=()
objetivos=()
case "${1:-}" in
  "") opciones=(-DVROKZEM_PRUEBAS=ON) ;;
  --juego)
    [ -e "$raiz/build/CMakeCache.txt" ] || opciones=(-DVROKZEM_PRUEBAS=OFF)
    objetivos=(--target vrokzem paquete)
    ;;
  *)
    echo "uso: $0 [--juego]" >&2
    exit 2
    ;;
esac
cmake -S "$raiz" -B "$raiz/build" -G Ninja "${opciones[@]}" >/dev/null
cmake --build "$raiz/build" "${objetivos[@]}"
