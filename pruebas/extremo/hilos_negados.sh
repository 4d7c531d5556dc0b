#!/usr/bin/env bash
# hilos_negados.sh <game> <sin_hilos library> <primer_cuadro library>: where
# the system refuses the game a thread of its own (a container's thread
# limit), the game does that work on its main thread and starts all the same:
# its first frame shows, and it says at most one line more than when it has
# them (the graphics library may say a line of its own about the display).
# Each thread the game starts before its first frame is refused alone, then
# all of them at once.
set -uo pipefail
juego="$1"
sin_hilos="$2"
primer_cuadro="$3"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT

# One start up to its first frame, refusing the threads given ("" none).
# Leaves its output in $trabajo/salida.txt and errores.txt, the threads it
# asked for in informe.txt, and returns its exit code.
arranca() {
  rm -rf "$trabajo/datos" "$trabajo/informe.txt"
  mkdir -p "$trabajo/datos"
  env APPDATA="$trabajo/datos" LD_PRELOAD="$primer_cuadro $sin_hilos" \
    VROKZEM_AVISA_PRIMER_CUADRO=1 VROKZEM_HILOS_FALLAN="$1" \
    VROKZEM_HILOS_INFORME="$trabajo/informe.txt" timeout 120 "$juego" \
    >"$trabajo/salida.txt" 2>"$trabajo/errores.txt"
}

# The lines the game said: its errors, and its output but the frame's report.
lineas() {
  { grep -v '^primer_cuadro ' "$trabajo/salida.txt"; cat "$trabajo/errores.txt"; } | wc -l
}

arranca ""
codigo=$?
if [ "$codigo" -ne 0 ] || ! grep -q '^primer_cuadro ' "$trabajo/salida.txt"; then
  echo "the game did not reach its first frame with every thread (exit code $codigo):"
  cat "$trabajo/salida.txt" "$trabajo/errores.txt"
  exit 1
fi
hilos="$(wc -l <"$trabajo/informe.txt" 2>/dev/null || echo 0)"
siempre="$(lineas)"
if [ "$hilos" -eq 0 ]; then
  echo "the game started no thread of its own before its first frame: nothing to refuse"
  exit 0
fi

fallos=0
for cuales in $(seq 1 "$hilos") todos; do
  arranca "$cuales"
  codigo=$?
  negados="$(grep -c negado "$trabajo/informe.txt" 2>/dev/null || echo 0)"
  problema=""
  if [ "$negados" -eq 0 ]; then
    problema="no thread was refused"
  elif [ "$codigo" -ne 0 ] || ! grep -q '^primer_cuadro ' "$trabajo/salida.txt"; then
    problema="no first frame, exit code $codigo"
  elif [ "$(lineas)" -gt $((siempre + 1)) ]; then
    problema="$(lineas) lines, against $siempre with every thread"
  fi
  if [ -n "$problema" ]; then
    echo "thread(s) $cuales of $hilos refused: $problema:"
    grep -v '^primer_cuadro ' "$trabajo/salida.txt"
    cat "$trabajo/errores.txt"
    fallos=$((fallos + 1))
  fi
done
echo "$hilos threads before the first frame; $fallos refusals stopped the game"
[ "$fallos" -eq 0 ]
