#!/usr/bin/env bash
# aguante.sh [seconds] [seed]: the random-input soak of the whole game over the
# pack of build/, on a display of its own (default 90 s of real time, a new
# seed each run; the seed is printed first so a failure can be replayed with
# the same one). Fails on a crash, a hang or memory that grows: in a run of
# 70 s or more, such as the default, the process's own resident memory at the
# end more than 2 MiB above the first minute's; in a shorter one only gross
# growth (24 MiB).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
segundos="${1:-${VROKZEM_AGUANTE_SEGUNDOS:-90}}"
semilla=()
[ $# -ge 2 ] && semilla=(--semilla "$2")

cmake --build "$raiz/build" --target aguante paquete >/dev/null
export ALSOFT_DRIVERS=null
"$raiz/herramientas/con_pantalla.sh" "$raiz/build/aguante" --segundos "$segundos" "${semilla[@]}"
