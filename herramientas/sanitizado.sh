#!/usr/bin/env bash
# The unit tests built with AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection, in build-san/, run whole in one process on a display of
# their own. Any sanitizer report, or a failing test, fails the run. Needs the
# ordinary build in build/ (its tools, pack and placeholder art).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$raiz/build-san"

# The long runs (the whole game played through) are left to the ordinary
# build: under the sanitizers they would take most of the test command's time.
# The runs other tests start in a process of their own (aparte_*) are left to
# those tests.
filtro="-recorrido.*:*.aparte_*"

# -O1 with line tables: quick to build, and reports still name file and line.
cmake -S "$raiz" -B "$dir" -G Ninja -DVROKZEM_SANITIZADO=ON \
  -DVROKZEM_BINARIOS_BASE="$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build "$dir" --target pruebas_vrokzem

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$raiz/pruebas/lsan.supp:print_suppressions=0"
registro="$dir/pruebas.log"
inicio=$SECONDS
if ! "$raiz/herramientas/con_pantalla.sh" "$dir/pruebas_vrokzem" --gtest_brief=1 --gtest_filter="$filtro" >"$registro" 2>&1; then
  tail -n 80 "$registro"
  echo "sanitizado: las pruebas han fallado o un sanitizador ha avisado; todo en $registro" >&2
  exit 1
fi
if grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" "$registro"; then
  grep -E -A30 "runtime error:|ERROR: (Address|Leak)Sanitizer" "$registro" | head -n 80
  echo "sanitizado: un sanitizador ha avisado; todo en $registro" >&2
  exit 1
fi
"$raiz/herramientas/saltadas.sh" "$registro"
tail -n 3 "$registro"
echo "sanitizado: limpio en $((SECONDS - inicio)) s"
