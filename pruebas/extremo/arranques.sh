#!/usr/bin/env bash
# arranques.sh <game> <cierra_ventana> [starts]: the game started 20 times in a
# row, each on a fresh X server from a bare xvfb-run (which resets the server
# whenever its last client leaves), must show its window every time and end
# with exit code 0 when it is closed.
#
# Until the window shows, nothing here talks to the X server: a client of the
# test's own would keep the server from resetting and hide a start that is
# caught in a reset. The screen is watched in the server's framebuffer file
# instead (-fbdir), and only once the game has drawn are its window looked up
# and closed.
set -uo pipefail
juego="$1"
cierra="$2"
arranques="${3:-20}"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT

# One start, run inside xvfb-run; its report goes to $trabajo/informe.
cat >"$trabajo/uno.sh" <<'FIN'
set -uo pipefail
juego="$1"
cierra="$2"
trabajo="$3"
pantalla="$4/Xvfb_screen0"
: >"$trabajo/empezado"
informe() { echo "$1" >"$trabajo/informe"; }

# Bytes of the screen's pixels that are not zero (the empty screen is black).
# The XWD header gives where the pixels start: its own size, then 12 bytes
# per colour.
pixeles_encendidos() {
  local cabecera colores
  cabecera=$(od -An -tu4 --endian=big -j0 -N4 "$pantalla" | tr -d ' ')
  colores=$(od -An -tu4 --endian=big -j76 -N4 "$pantalla" | tr -d ' ')
  tail -c +$((cabecera + colores * 12 + 1)) "$pantalla" | tr -d '\0' | wc -c
}

datos="$(mktemp -d -p "$trabajo")"
APPDATA="$datos" "$juego" >"$datos/salida.txt" 2>&1 &
pid=$!
visto=""
for _ in $(seq 1 600); do
  if [ "$(pixeles_encendidos)" -gt 0 ]; then
    visto=1
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    informe "ended before showing its window, exit code $?: $(tr '\n' ' ' <"$datos/salida.txt")"
    exit 0
  fi
  sleep 0.1
done
if [ -z "$visto" ]; then
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  informe "no window drawn within 60 s"
  exit 0
fi

# The game holds its connection now: looking the window up is safe.
ventana="$(xdotool search --name '^vrokzem$' 2>/dev/null | head -1)"
if [ -z "$ventana" ]; then
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  informe "something was drawn but no window is titled vrokzem"
  exit 0
fi
"$cierra" "$ventana"
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    codigo=$?
    if [ "$codigo" -eq 0 ]; then
      informe "bien"
    else
      informe "exit code $codigo after the close: $(tr '\n' ' ' <"$datos/salida.txt")"
    fi
    exit 0
  fi
  sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
informe "did not end after the close request"
FIN

fallos=0
for n in $(seq 1 "$arranques"); do
  # xvfb-run -a may pick a display number that another server takes at the
  # same moment, and then its server does not start: that start is tried
  # again, as it never reached the game.
  for intento in 1 2 3 4 5; do
    rm -f "$trabajo/empezado" "$trabajo/informe"
    # A folder of its own for each server: xvfb-run does not wait for the
    # last one to end, and a server that ends removes its framebuffer file.
    fb="$trabajo/fb.$n.$intento"
    mkdir -p "$fb"
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -fbdir $fb" \
      bash "$trabajo/uno.sh" "$juego" "$cierra" "$trabajo" "$fb" >"$trabajo/xvfb.txt" 2>&1
    [ -e "$trabajo/empezado" ] && break
    sleep 1
  done
  if [ ! -e "$trabajo/empezado" ]; then
    echo "start $n: xvfb-run did not start its server"
    cat "$trabajo/xvfb.txt"
    exit 1
  fi
  resultado="$(cat "$trabajo/informe" 2>/dev/null || echo "no report")"
  if [ "$resultado" != "bien" ]; then
    echo "start $n: $resultado"
    fallos=$((fallos + 1))
  fi
done
echo "$((arranques - fallos)) of $arranques starts showed their window and closed cleanly"
[ "$fallos" -eq 0 ]
