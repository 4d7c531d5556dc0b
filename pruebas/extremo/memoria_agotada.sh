#!/usr/bin/env bash
# memoria_agotada.sh <game> <sin_memoria library>: the game started with
# every allocation refused from the Nth on, for N from its first moments to
# its first screens, its display there all along. Wherever memory runs out,
# the game says nothing of a display lost, ends with a line when it ends by
# itself with an error (its own, or a library's), and leaves the saved game as
# it was. A library that crashes, aborts or waits for ever on the memory
# refused it may end the game its way (the run is cut after a while: a game
# still running was waiting at its first screens, or in that library).
set -uo pipefail
juego="$1"
sin_memoria="$2"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
ulimit -c 0

sin_ventana="No se puede abrir la ventana del juego: se perdió la conexión con la pantalla."
en_partida="Se perdió la conexión con la pantalla: el juego termina."
guardada="una partida guardada que nada debe tocar"

fallos=0
for n in 2000 4000 7000 10000 15000 20000 30000 50000 70000 100000 150000; do
  datos="$trabajo/datos"
  rm -rf "$datos"
  mkdir -p "$datos/vrokzem"
  printf '%s\n' "$guardada" >"$datos/vrokzem/partida.save"
  env APPDATA="$datos" LD_PRELOAD="$sin_memoria" VROKZEM_MEMORIA_HASTA="$n" \
    timeout -s KILL 8 "$juego" >"$trabajo/salida.txt" 2>"$trabajo/errores.txt"
  codigo=$?
  problema=""
  if grep -q -x -F -e "$sin_ventana" -e "$en_partida" "$trabajo/errores.txt"; then
    problema="it said the display was lost"
  elif [ "$codigo" -eq 1 ] && [ ! -s "$trabajo/errores.txt" ]; then
    problema="it ended with exit code 1 and said nothing"
  elif [ "$(cat "$datos/vrokzem/partida.save" 2>/dev/null)" != "$guardada" ]; then
    problema="the saved game changed"
  fi
  if [ -n "$problema" ]; then
    echo "memory refused from allocation $n: $problema (exit code $codigo); it said:"
    cat "$trabajo/salida.txt" "$trabajo/errores.txt"
    fallos=$((fallos + 1))
  else
    echo "memory refused from allocation $n: exit code $codigo, $(wc -l <"$trabajo/errores.txt") lines"
  fi
done
[ "$fallos" -eq 0 ]
