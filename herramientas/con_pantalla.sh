#!/usr/bin/env bash
# con_pantalla.sh <command...>: runs the command on an X display of its own, a
# private Xvfb started for it, so that tests running side by side never share
# a pointer, a keyboard focus or a window title.
set -uo pipefail

carpeta="$(mktemp -d)"
mkfifo "$carpeta/numero"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$carpeta/numero" 2>"$carpeta/xvfb.log" &
servidor=$!
numero=""
read -r numero <"$carpeta/numero" || true
if [ -z "$numero" ]; then
  echo "con_pantalla: Xvfb did not start" >&2
  cat "$carpeta/xvfb.log" >&2
  rm -rf "$carpeta"
  exit 1
fi

DISPLAY=":$numero" "$@"
codigo=$?

kill "$servidor" 2>/dev/null
wait "$servidor" 2>/dev/null
rm -rf "$carpeta"
exit "$codigo"
