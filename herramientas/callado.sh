#!/usr/bin/env bash
# callado.sh <log> <command...>: runs the command with all it says kept in
# the log, and says nothing while it goes well. When it fails, shows what it
# said but the build's progress lines ("[n/N] ..."), says where the whole is,
# and ends with the command's exit code.
set -uo pipefail
registro="$1"
shift
mkdir -p "$(dirname "$registro")"
"$@" >"$registro" 2>&1
codigo=$?
if [ "$codigo" -ne 0 ]; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$registro" >&2
  echo "$(basename "$1") ha fallado; todo lo que dijo está en $registro" >&2
fi
exit "$codigo"
