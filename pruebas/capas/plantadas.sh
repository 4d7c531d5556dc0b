#!/usr/bin/env bash
# plantadas.sh <source root>: the floor check catches every way of including
# a higher floor that the compiler takes. In a copy of the sources it plants
# one include of each kind and expects the check to fail naming each at the
# line that does it; the copy without them passes.
set -euo pipefail
raiz="$1"
copia="$(mktemp -d)"
trap 'rm -rf "$copia"' EXIT
tar -C "$raiz" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . | tar -C "$copia" -xf -
cd "$copia"

if ! salida="$("$copia/herramientas/capas.sh" "$copia/build")"; then
  echo "plantadas: la copia sin includes plantados no pasa" >&2
  echo "$salida" >&2
  exit 1
fi

# Each planted file and the line the check must name, "<file>:<line>: incluye <header>".
esperados=()
planta() { # planta <file> <line> <header> <text>
  printf '%s' "$4" >"$1"
  esperados+=("$1:$2: incluye $3")
}
planta motor/relativo.h 2 juego/aplicacion.h $'#pragma once\n#include "../juego/aplicacion.h"\n'
planta interfaz/macro.hpp 3 guardado/archivo.h \
  $'#pragma once\n#define CABECERA "guardado/archivo.h"\n#include CABECERA\n'
planta motor/trozo.inl 1 mundo/vistas.h $'#include "mundo/vistas.h"\n'
planta mundo/de_prueba.h 2 pruebas/prueba_raton.h $'#pragma once\n#include "pruebas/prueba_raton.h"\n'
planta guardado/herramienta.h 2 herramientas/generador/mundo.h \
  $'#pragma once\n#  include "herramientas/generador/mundo.h"\n'
# Angle brackets in a source, and a header of the source's own floor that
# goes up: named where the header does it, not in every file that includes it.
sed -i '1a #include <juego/enganches.h>' motor/raton.cpp
esperados+=("motor/raton.cpp:2: incluye juego/enganches.h")
sed -i '1a #include "motor/relativo.h"' motor/video.cpp

if salida="$("$copia/herramientas/capas.sh" "$copia/build")"; then
  echo "plantadas: la comprobación pasa con includes hacia arriba" >&2
  echo "$salida" >&2
  exit 1
fi
fallos=0
for e in "${esperados[@]}"; do
  if ! grep -qF "$e" <<<"$salida"; then
    echo "plantadas: no se nombra \"$e\"" >&2
    fallos=$((fallos + 1))
  fi
done
if grep -q '^motor/video.cpp' <<<"$salida"; then
  echo "plantadas: motor/video.cpp nombrado en vez de la cabecera que sube" >&2
  fallos=$((fallos + 1))
fi
if [ "$fallos" -gt 0 ]; then
  echo "$salida" >&2
  exit 1
fi
echo "plantadas: ${#esperados[@]} includes hacia arriba, todos nombrados"
