#!/usr/bin/env bash
# exportados.sh <game>: the game's executable publishes none of its own
# symbols. Its dynamic table defines only what the runtime needs: the C
# runtime's `_IO_stdin_used`, the linker's `__bss_start`, `_edata` and `_end`,
# and symbols the libraries it loads define too (their data it holds copies
# of, their inline functions, templates and type information, of which one
# definition must serve them all). So as built and in a copy stripped of its
# symbol table, and the stripped copy names the pack's key nowhere.
set -euo pipefail
juego="$1"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"' EXIT
cp "$juego" "$trabajo/recortado"
strip "$trabajo/recortado"

# definidos <ELF file>: the symbols its dynamic table defines, each name once,
# without its version.
definidos() {
  readelf -W --dyn-syms "$1" | awk '$7 ~ /^[0-9]+$/ { sub(/@.*/, "", $8); print $8 }' | sort -u
}

{
  printf '%s\n' _IO_stdin_used __bss_start _edata _end
  for biblioteca in $(ldd "$juego" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'); do
    definidos "$biblioteca"
  done
} | sort -u >"$trabajo/admitidos"

fallos=0
for binario in "$juego" "$trabajo/recortado"; do
  definidos "$binario" >"$trabajo/definidos"
  comm -23 "$trabajo/definidos" "$trabajo/admitidos" >"$trabajo/de_mas"
  if [ -s "$trabajo/de_mas" ]; then
    echo "$binario publica $(wc -l <"$trabajo/de_mas") símbolos propios en su tabla dinámica, entre ellos:"
    { grep -x CLAVE_RECURSOS "$trabajo/de_mas" || true
      grep -vx -m 10 CLAVE_RECURSOS "$trabajo/de_mas"
    } | sed 's/^/  /'
    fallos=$((fallos + 1))
  fi
done
if grep -qa CLAVE_RECURSOS "$trabajo/recortado"; then
  echo "el ejecutable recortado nombra CLAVE_RECURSOS"
  fallos=$((fallos + 1))
fi
echo "la tabla dinámica del ejecutable define $(wc -l <"$trabajo/definidos") símbolos," \
  "$(wc -l <"$trabajo/de_mas") de ellos propios"
[ "$fallos" -eq 0 ]
