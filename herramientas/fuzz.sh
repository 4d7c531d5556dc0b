#!/usr/bin/env bash
# Fuzzes the pack reader, the saved-game reader and the PNG decoder for a
# bounded time: builds the libFuzzer targets with clang and the address and
# undefined-behaviour sanitizers in build-fuzz/, then runs each from a few
# seeds: archives made here with GNU tar, saved games (the pack's initial game
# when the game is built, and the same in the oldest layout), and small PNGs
# of each kind with one whose header claims 60000 x 60000, one of 69 bytes
# claiming 16384 x 16384 (and the same interlaced), one whose stored rows
# are within what deflate could inflate to its claim, an interlaced one
# wider than the game's largest side, one with a chunk
# claiming 2 GB in a file of 45 bytes, and a small picture in each other
# format whose size the decoder reads from its header (pruebas/fuzz/png).
# Any crash, leak, sanitizer report or unexpected message fails the run.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$raiz/build-fuzz"
# Seconds for each target; the four run at once.
segundos="${VROKZEM_FUZZ_SEGUNDOS:-19}"

cmake -S "$raiz" -B "$dir" -G Ninja -DVROKZEM_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
"$raiz/herramientas/callado.sh" "$dir/compila.log" cmake --build "$dir"

# Seeds: small ustar archives, one with a name that needs the prefix field.
semillas="$dir/semillas"
rm -rf "$semillas"
mkdir -p "$semillas/arbol/texturas" "$semillas/fuzz_archivo" "$semillas/fuzz_abre" \
  "$semillas/fuzz_partida" "$semillas/fuzz_png"
cp "$raiz"/pruebas/fuzz/png/* "$semillas/fuzz_png/"
largo="texturas/$(printf 'd%.0s' {1..60})/$(printf 'e%.0s' {1..60}).png"
mkdir -p "$semillas/arbol/$(dirname "$largo")"
printf 'uno' > "$semillas/arbol/texturas/uno.png"
head -c 1000 /dev/zero | tr '\0' 'x' > "$semillas/arbol/texturas/mil.png"
printf 'vrokzem_v2\n' > "$semillas/arbol/$largo"
(
  cd "$semillas/arbol"
  tar --format=ustar --no-recursion -cf "$semillas/fuzz_archivo/uno.tar" texturas/uno.png
  tar --format=ustar --no-recursion -cf "$semillas/fuzz_archivo/tres.tar" \
    texturas/uno.png texturas/mil.png "$largo"
)
for s in "$semillas"/fuzz_archivo/*.tar; do
  { printf '\0'; cat "$s"; } > "$semillas/fuzz_abre/$(basename "$s")"
done

# Saved games: the initial game, and the same under the oldest header with
# its extra number after each character's view.
inicial="$raiz/build/arte_provisional/partidas/inicio.save"
if [ -f "$inicial" ]; then
  cp "$inicial" "$semillas/fuzz_partida/inicio.save"
  sed -e '1s/.*/vrok_zem/' -e '1,12{/^\(25\|18\|17\)$/s/$/\n1/}' -e '/^broma_game_over_mostrada/d' \
    "$inicial" > "$semillas/fuzz_partida/antigua.save"
fi
printf 'vrokzem_v2\ntiempo_juego 0\n' > "$semillas/fuzz_partida/corta.save"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target's run, its output in its own log.
fuzzea() {
  local objetivo="$1" diccionario="$raiz/pruebas/fuzz/ustar.dict" limites=()
  [ "$objetivo" = fuzz_partida ] && diccionario="$raiz/pruebas/fuzz/partida.dict"
  # 8192 bytes of PNG hold at most 8.4 MB of rows (deflate gives 1032 bytes
  # a byte), 270 MB of pixels at one bit each: a larger allocation is a size
  # the bytes claim without holding it.
  [ "$objetivo" = fuzz_png ] && diccionario="$raiz/pruebas/fuzz/png.dict" limites=(-malloc_limit_mb=512)
  local corpus="$dir/corpus/$objetivo"
  mkdir -p "$corpus"
  "$dir/$objetivo" -max_total_time="$segundos" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 "${limites[@]}" -dict="$diccionario" -artifact_prefix="$dir/$objetivo-" \
    "$corpus" "$semillas/$objetivo" > "$dir/$objetivo.log" 2>&1
}

# The targets run side by side, each on one core; then each is judged.
objetivos=(fuzz_archivo fuzz_abre fuzz_partida fuzz_png)
declare -A proceso
for objetivo in "${objetivos[@]}"; do
  echo "fuzz: $objetivo durante ${segundos} s"
  fuzzea "$objetivo" &
  proceso[$objetivo]=$!
done
fallo=0
for objetivo in "${objetivos[@]}"; do
  registro="$dir/$objetivo.log"
  if ! wait "${proceso[$objetivo]}"; then
    tail -n 60 "$registro"
    echo "fuzz: $objetivo ha fallado; el caso está en $dir/$objetivo-*" >&2
    fallo=1
    continue
  fi
  echo "fuzz: $objetivo: $(grep -E '^(Done|#[0-9]+ *DONE)' "$registro" || tail -n 2 "$registro")"
done
exit "$fallo"
