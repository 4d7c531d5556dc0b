#!/usr/bin/env bash
# capas.sh [build folder]: fails when a floor of the game pulls in a header of
# a floor above it. The game's folders are floors, each may include only its
# own and the ones below:
#   motor < interfaz < mundo = animaciones < guardado < juego
# (the world and the scenes may include each other); the tools and the tests
# stand above them all, and no floor of the game includes them.
#
# It does not read include lines: it asks the compiler which files each
# source of the game, and each header on its own, pulls in (-MM, with the
# game library's own flags from the compile database of a configured build),
# so a relative path, angle brackets, an include through a macro or a header
# of any extension are all seen. For each header that goes up it prints the
# line that includes it and the chain from the file checked.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
construccion="${1:-$raiz/build}"
cd "$raiz"

cmake -S "$raiz" -B "$construccion" -G Ninja >/dev/null
base="$construccion/compile_commands.json"


# The compile command of every source of the game's library, as
# "<file>\t<command>", the command without its output and input.
ordenes_del_juego() {
  awk -v raiz="$raiz/" '
    /"command":/ { orden = $0; sub(/^[^:]*: "/, "", orden); sub(/",?$/, "", orden) }
    /"file":/ {
      archivo = $0; sub(/^[^:]*: "/, "", archivo); sub(/",?$/, "", archivo)
      if (orden ~ /vrokzem_juego\.dir/ && index(archivo, raiz) == 1) {
        sub(/ -o [^ ]+/, "", orden); sub(/ -c [^ ]+$/, "", orden)
        gsub(/\\"/, "\"", orden)
        print substr(archivo, length(raiz) + 1) "\t" orden
      }
    }' "$base"
}

ordenes="$(ordenes_del_juego)"
if [ -z "$ordenes" ]; then
  echo "capas: $base no tiene las órdenes de la biblioteca del juego" >&2
  exit 2
fi
# Headers are checked on their own with the flags the library's sources share.
orden_cabeceras="$(head -n1 <<<"$ordenes" | cut -f2)"

# Every file of the game's floors: sources with their own command, the rest
# (headers of any extension) as C++ with the library's flags.
lista="$(mktemp)"
trap 'rm -f "$lista"' EXIT
find motor interfaz mundo animaciones guardado juego -type f \( -name '*.cpp' -o -name '*.cc' \
  -o -name '*.h' -o -name '*.hpp' -o -name '*.hh' -o -name '*.inl' -o -name '*.ipp' \) | sort |
  awk -F'\t' -v cabeceras="$orden_cabeceras -x c++" '
    NR == FNR { orden[$1] = $2; next }
    { print $0 "\t" ($0 in orden ? orden[$0] : cabeceras) }' <(printf '%s\n' "$ordenes") - >"$lista"

# Turns a path the compiler printed into one relative to the root, with its
# "." and ".." resolved (awk, shared by both checks below).
read -r -d '' LIMPIA <<'AWK' || true
function limpia(p,   partes, n, i, fuera, k) {
  if (index(p, raiz) == 1) p = substr(p, length(raiz) + 1)
  n = split(p, partes, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (partes[i] == "..") { if (k > 0) k-- }
    else if (partes[i] != "." && partes[i] != "") fuera[++k] = partes[i]
  }
  p = ""; for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") fuera[i]
  return p
}
function piso(p,   c) {
  c = p; sub(/\/.*/, "", c)
  if (c == "motor") return 0
  if (c == "interfaz") return 1
  if (c == "mundo" || c == "animaciones") return 2
  if (c == "guardado") return 3
  if (c == "juego") return 4
  if (c == "pruebas" || c == "herramientas") return 5
  return -1
}
AWK
export LIMPIA

# One file: "<file>\t<header>" for each header of a higher floor it pulls in.
revisa() {
  local archivo="$1" orden="$2" raiz="$3"
  (cd "$raiz" && eval "$orden -MM -MG \"$archivo\"" 2>/dev/null) |
    tr -d '\\' | tr ' ' '\n' | sed -e '/^$/d' -e '/:$/d' |
    awk -v raiz="$raiz/" -v archivo="$archivo" "$LIMPIA"'
      { d = $0; if (substr(d, 1, 1) != "/") d = raiz d; d = limpia(d)
        if (piso(d) > piso(archivo)) print archivo "\t" d }'
}
export -f revisa

malos="$(tr '\n' '\0' <"$lista" |
  xargs -0 -P "$(nproc)" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r a o <<<"$1"; revisa "$a" "$o" "$2"' _ {} "$raiz" |
  sort -u)"

# Where an offending file crosses a floor: each header of a higher floor
# entered from a file of its own floor or below, as "<includer>:<line>: ...",
# with the chain from the file checked, from the preprocessor's line markers.
cruces() {
  local archivo="$1" orden
  orden="$(awk -F'\t' -v a="$archivo" '$1 == a { print $2; exit }' "$lista")"
  { (cd "$raiz" && eval "$orden -E \"$archivo\"" 2>/dev/null) || true; } |
    awk -v raiz="$raiz/" -v propio="$archivo" "$LIMPIA"'
      /^# [0-9]+ "/ {
        linea = $2; f = $3; gsub(/"/, "", f); f = limpia(f)
        entra = 0; sale = 0
        for (i = 4; i <= NF; i++) { if ($i == 1) entra = 1; if ($i == 2) sale = 1 }
        if (!entra && !sale) { if (n <= 1) { n = 1; pila[1] = f } }
        else if (entra) {
          pila[++n] = f
          if (piso(f) > piso(propio) && piso(pila[n - 1]) <= piso(propio) && !(n in cruce)) {
            cruce[n] = 1; cadena = pila[1]
            for (j = 2; j <= n; j++) cadena = cadena " > " pila[j]
          }
        } else if (n > 1) {
          n--
          if (n + 1 in cruce) {
            delete cruce[n + 1]
            print pila[n] ":" linea - 1 ": incluye " pila[n + 1] ", de un piso más arriba\t(" cadena ")"
          }
        }
      }'
}

if [ -n "$malos" ]; then
  avisos="$(cut -f1 <<<"$malos" | sort -u | while IFS= read -r archivo; do cruces "$archivo"; done |
    sort -t$'\t' -k1,1 -u)"
  if [ -n "$avisos" ]; then tr '\t' ' ' <<<"$avisos"; else tr '\t' ' ' <<<"$malos"; fi
  echo "capas: $(cut -f1 <<<"$malos" | sort -u | wc -l) archivo(s) del juego incluyen de un piso más arriba"
  exit 1
fi
echo "capas: $(wc -l <"$lista") archivos del juego, ninguno incluye de un piso más arriba"
