#!/usr/bin/env bash
# pantallas_sin_opengl.sh <game>: on a display where the game's window cannot
# be made (no GLX, as X forwarding and VNC servers often are; an 8- or 16-bit
# screen; an OpenGL driver that does not load) the game says so in its own
# line, with the reason, and ends with exit code 1: no crash, no raw X error.
# Each case on an X server of its own, started here with its options.
set -uo pipefail
juego="$1"
trabajo="$(mktemp -d)"
servidor=""
trap '[ -n "$servidor" ] && kill "$servidor" 2>/dev/null; rm -rf "$trabajo"' EXIT

# name|the server's options|the game's environment|what the reason names
casos=(
  "sin GLX|-screen 0 1280x1024x24 -extension GLX||GLX"
  "8 bits|-screen 0 1280x1024x8||GLX"
  "16 bits|-screen 0 1280x1024x16||24 bits"
  "sin controlador|-screen 0 1280x1024x24|LIBGL_DRIVERS_PATH=/nonexistent|OpenGL no funciona"
)
linea="No se puede abrir la ventana del juego: "

# Starts a server with the given options; its display number goes to $numero.
arranca_servidor() {
  rm -f "$trabajo/numero"
  mkfifo "$trabajo/numero"
  # shellcheck disable=SC2086 # the options are words
  Xvfb -displayfd 3 $1 -nolisten tcp 3>"$trabajo/numero" 2>"$trabajo/xvfb.log" &
  servidor=$!
  numero=""
  read -r numero <"$trabajo/numero" || true
  [ -n "$numero" ]
}

fallos=0
for caso in "${casos[@]}"; do
  IFS='|' read -r nombre opciones entorno motivo <<<"$caso"
  if ! arranca_servidor "$opciones"; then
    echo "$nombre: Xvfb did not start"
    cat "$trabajo/xvfb.log"
    exit 1
  fi
  datos="$(mktemp -d -p "$trabajo")"
  # shellcheck disable=SC2086 # no variable, or one NAME=value
  env DISPLAY=":$numero" APPDATA="$datos" $entorno timeout 60 "$juego" \
    >"$datos/salida.txt" 2>"$datos/errores.txt"
  codigo=$?
  kill "$servidor" 2>/dev/null
  wait "$servidor" 2>/dev/null
  servidor=""
  problema=""
  if [ "$codigo" -ne 1 ]; then
    problema="exit code $codigo, not 1"
  elif ! grep -q "^$linea.*$motivo" "$datos/errores.txt"; then
    problema="no line \"$linea...\" naming \"$motivo\""
  elif grep -q "X Error" "$datos/errores.txt"; then
    problema="a raw X error"
  fi
  if [ -n "$problema" ]; then
    echo "$nombre: $problema; stderr:"
    cat "$datos/errores.txt"
    fallos=$((fallos + 1))
  fi
done
[ "$fallos" -eq 0 ]
