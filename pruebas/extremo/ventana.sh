#!/usr/bin/env bash
# The game opens its window "vrokzem" at 960x600, Ctrl+1/2/3 rescale it in
# play, and closing it ends the program with exit code 0. From the start to
# the end nothing is written on the error stream, by the game or by the
# libraries under it: on this display (a virtual one, without the extension
# that sets vertical sync) the graphics library has its say when the window
# is made.
set -euo pipefail
juego="$1"
cierra="$2"
datos="$(mktemp -d)"
trap 'rm -rf "$datos"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

APPDATA="$datos" "$juego" >"$datos/salida.txt" 2>"$datos/errores.txt" &
pid=$!

# Under a loaded machine the window and the pack take a while: up to 30 s.
ventana=""
for _ in $(seq 1 300); do
  ventana="$(xdotool search --name '^vrokzem$' 2>/dev/null | head -1 || true)"
  [ -n "$ventana" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended early:"; cat "$datos"/*.txt; exit 1; }
  sleep 0.1
done
[ -n "$ventana" ] || { echo "no window titled vrokzem"; exit 1; }

tamano() { xdotool getwindowgeometry "$ventana" | awk '/Geometry/ {print $2}'; }
espera_tamano() {
  for _ in $(seq 1 150); do
    [ "$(tamano)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "expected size $1, got $(tamano)"
  exit 1
}

espera_tamano 960x600
# The shortcuts work in play. Once the first opening screen shows (loading is
# over: keys sent earlier would reach the first frame's shortcuts), through the
# two opening screens, the intro and the mission report, a key or a click on
# "back to the game" at each.
for _ in $(seq 1 100); do
  brillo="$(import -window "$ventana" -format '%[fx:mean]' info: 2>/dev/null || echo 0)"
  awk -v b="$brillo" 'BEGIN { exit !(b > 0.01) }' && break
  sleep 0.2
done
for _ in $(seq 1 180); do
  xdotool key --window "$ventana" space
  xdotool mousemove --window "$ventana" 696 498 click 1
  xdotool key --window "$ventana" ctrl+2
  sleep 0.5
  [ "$(tamano)" = "640x400" ] && break
done
espera_tamano 640x400
xdotool key --window "$ventana" ctrl+1
espera_tamano 320x200
xdotool key --window "$ventana" ctrl+3
espera_tamano 960x600

"$cierra" "$ventana"
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    set +e
    wait "$pid"
    codigo=$?
    set -e
    pid=""
    if [ "$codigo" -ne 0 ]; then
      echo "exit code $codigo"
      cat "$datos"/*.txt
      exit 1
    fi
    if [ -s "$datos/errores.txt" ]; then
      echo "the game wrote on its error stream:"
      cat "$datos/errores.txt"
      exit 1
    fi
    exit 0
  fi
  sleep 0.1
done
echo "the game did not end after the close request"
exit 1
