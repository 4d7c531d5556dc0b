#!/usr/bin/env bash
# fallo_real.sh <game> <fallo_inyectado library>: with the display there all
# along, a fault is a fault. A crash or an abort on the main thread or on
# another, while the display is probed or in play, and the signals kill sends
# a crashing program (and a broken pipe), each end the game by that same
# signal within a second, and nothing the game says takes it for the display
# lost.
set -uo pipefail
juego="$1"
inyectado="$2"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
ulimit -c 0

sin_ventana="No se puede abrir la ventana del juego: "
en_partida="Se perdió la conexión con la pantalla: el juego termina."

# "<moment> <thread> <how>" (see fallo_inyectado.cpp), and the signal that
# must end the game, or its exit code: the game's connection closed by the
# server, with the server there, is Xlib's to say (exit code 1).
casos=(
  "sonda principal nulo:SEGV" "sonda principal aborta:ABRT"
  "sonda otro nulo:SEGV" "sonda otro aborta:ABRT"
  "sonda - SEGV:SEGV" "sonda - ABRT:ABRT" "sonda - BUS:BUS"
  "partida principal nulo:SEGV" "partida principal aborta:ABRT"
  "partida otro nulo:SEGV" "partida otro aborta:ABRT"
  "partida - SEGV:SEGV" "partida - ABRT:ABRT" "partida - BUS:BUS" "partida - PIPE:PIPE"
  "partida principal desconecta:1"
)

ahora_ns() { date +%s%N; }
fallos=0
for caso in "${casos[@]}"; do
  fallo="${caso%%:*}"
  esperada="${caso##*:}"
  datos="$trabajo/datos"
  rm -rf "$datos"
  mkdir -p "$datos"
  env APPDATA="$datos" LD_PRELOAD="$inyectado" VROKZEM_FALLO="$fallo" \
    VROKZEM_FALLO_INFORME="$datos/cuando" "$juego" >"$datos/salida.txt" 2>"$datos/errores.txt" &
  pid=$!
  # From when the fault's report shows to the game's end.
  antes_del_fallo=""
  for _ in $(seq 1 600); do
    if [ -s "$datos/cuando" ]; then
      antes_del_fallo="$(ahora_ns)"
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  # The game left running 10 s after its fault is ended here.
  for _ in $(seq 1 1000); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  seguia=""
  if kill -0 "$pid" 2>/dev/null; then
    seguia=1
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  codigo=$?
  despues="$(ahora_ns)"
  problema=""
  if [ -n "$seguia" ]; then
    problema="still running 10 s after the fault"
  elif [ ! -s "$datos/cuando" ]; then
    problema="the fault was never made"
  elif [[ "$esperada" =~ ^[0-9]+$ ]] && [ "$codigo" -ne "$esperada" ]; then
    problema="ended with code $codigo, not $esperada"
  elif [[ ! "$esperada" =~ ^[0-9]+$ ]] && [ "$codigo" -ne $((128 + $(kill -l "$esperada"))) ]; then
    problema="ended with code $codigo, not by SIG$esperada"
  elif [ -n "$antes_del_fallo" ] && [ $((despues - antes_del_fallo)) -gt 1000000000 ]; then
    problema="ended $(((despues - antes_del_fallo) / 1000000)) ms after the fault"
  elif grep -q -e "^$sin_ventana" -e "^$en_partida" "$datos/errores.txt"; then
    problema="it took the fault for the display lost"
  fi
  if [ -n "$problema" ]; then
    echo "$fallo: $problema; it said:"
    cat "$datos/salida.txt" "$datos/errores.txt"
    fallos=$((fallos + 1))
  else
    echo "$fallo: ended as it should ($esperada)"
  fi
done
echo "$((${#casos[@]} - fallos)) of ${#casos[@]} faults ended the game their own way"
[ "$fallos" -eq 0 ]
