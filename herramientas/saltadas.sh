#!/usr/bin/env bash
# saltadas.sh <log>: one line for each test the log shows skipped, with the
# reason the test gave. The log is CTest's (Testing/Temporary/LastTest.log)
# or GoogleTest's own output; where it does not name the test (GoogleTest's
# brief output), the line names the place of the skip in the sources.
set -euo pipefail
[ -f "$1" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); nombre = $0; next }
  /^\[ RUN      \] / { nombre = substr($0, 14); next }
  /: Skipped$/ {
    donde = nombre != "" ? nombre : substr($0, 1, length($0) - 9)
    motivo = ""
    if ((getline linea) > 0 && linea !~ /^\[  SKIPPED \]/) motivo = linea
    print "saltada: " donde ": " (motivo != "" ? motivo : "no dice por qué")
  }
' "$1"
