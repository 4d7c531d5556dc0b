#!/usr/bin/env bash
# pantalla_perdida.sh <game> <fallo_inyectado library> [tries] [seconds]: the X
# server taken away at a random moment of the game's start-up or of its first
# screens (0 to `seconds`, 0.8 by default), `tries` times (100 by default),
# each on an X server of its own started here; and first, three times, while
# the display's probe is held inside GLX on its own thread, just before the
# graphics driver loads, with the main thread reading the pack. The game ends
# every time with exit code 1 and its own line, said once (that it cannot open
# its window, or that it lost the display once it had one), never by a signal
# (a crash) nor hanging.
set -uo pipefail
juego="$1"
inyectado="$2"
intentos="${3:-100}"
segundos="${4:-0.8}"
trabajo="$(mktemp -d)"
servidor=""
trap '[ -n "$servidor" ] && kill -9 "$servidor" 2>/dev/null; rm -rf "$trabajo"' EXIT
ulimit -c 0

sin_ventana="No se puede abrir la ventana del juego: "
en_partida="Se perdió la conexión con la pantalla: el juego termina."

arranca_servidor() {
  rm -f "$trabajo/numero"
  mkfifo "$trabajo/numero"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$trabajo/numero" \
    2>"$trabajo/xvfb.log" &
  servidor=$!
  numero=""
  read -r numero <"$trabajo/numero" || true
  [ -n "$numero" ]
}

fallos=0
declare -A vistas=()

# Waits for the game (pid $1) to end after its display went, and judges how it
# ended; "$2" names the try.
juzga() {
  local pid="$1" n="$2" terminado="" codigo propias ultima problema
  for _ in $(seq 1 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      terminado=1
      break
    fi
    sleep 0.1
  done
  if [ -z "$terminado" ]; then
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "try $n: the game did not end within 30 s of losing its display"
    fallos=$((fallos + 1))
    return
  fi
  wait "$pid"
  codigo=$?
  propias="$(grep -c -e "^$sin_ventana" -e "^$en_partida\$" "$datos/errores.txt")"
  ultima="$(tail -n 1 "$datos/errores.txt")"
  problema=""
  if [ "$codigo" -gt 128 ]; then
    problema="ended by signal $((codigo - 128))"
  elif [ "$codigo" -ne 1 ]; then
    problema="exit code $codigo"
  elif [ "$propias" -ne 1 ] || ! grep -q -x -F "$ultima" <(grep -e "^$sin_ventana" -e "^$en_partida\$" "$datos/errores.txt"); then
    problema="not one line of the game's own at the end"
  fi
  if [ -n "$problema" ]; then
    echo "try $n: $problema; it said:"
    cat "$datos/salida.txt" "$datos/errores.txt"
    fallos=$((fallos + 1))
  else
    vistas["$ultima"]=$((${vistas["$ultima"]:-0} + 1))
  fi
}

# The probe held inside GLX while the server goes.
for n in 1 2 3; do
  if ! arranca_servidor; then
    echo "held probe $n: Xvfb did not start"
    cat "$trabajo/xvfb.log"
    exit 1
  fi
  datos="$(mktemp -d -p "$trabajo")"
  rm -f "$trabajo/avisa" "$trabajo/sigue"
  mkfifo "$trabajo/avisa" "$trabajo/sigue"
  DISPLAY=":$numero" APPDATA="$datos" LD_PRELOAD="$inyectado" VROKZEM_FALLO="sonda - retiene" \
    "$juego" >"$datos/salida.txt" 2>"$datos/errores.txt" 3>"$trabajo/avisa" 4<"$trabajo/sigue" &
  pid=$!
  exec 5<"$trabajo/avisa" 6>"$trabajo/sigue"
  if ! read -r -n 1 -t 60 <&5; then
    echo "held probe $n: the probe never reached GLX"
    fallos=$((fallos + 1))
  fi
  kill -9 "$servidor" 2>/dev/null
  wait "$servidor" 2>/dev/null
  servidor=""
  printf x >&6
  exec 5<&- 6>&-
  juzga "$pid" "held probe $n"
  rm -rf "$datos"
done

for n in $(seq 1 "$intentos"); do
  if ! arranca_servidor; then
    echo "try $n: Xvfb did not start"
    cat "$trabajo/xvfb.log"
    exit 1
  fi
  datos="$(mktemp -d -p "$trabajo")"
  DISPLAY=":$numero" APPDATA="$datos" "$juego" >"$datos/salida.txt" 2>"$datos/errores.txt" &
  pid=$!
  sleep "$(awk -v s="$RANDOM$n" -v t="$segundos" 'BEGIN { srand(s); printf "%.3f", rand() * t }')"
  kill -9 "$servidor" 2>/dev/null
  wait "$servidor" 2>/dev/null
  servidor=""
  juzga "$pid" "$n"
  rm -rf "$datos"
done
for linea in "${!vistas[@]}"; do
  echo "${vistas[$linea]} x $linea"
done
echo "$((intentos + 3 - fallos)) of $((intentos + 3)) starts ended soundly on losing their display"
[ "$fallos" -eq 0 ]
