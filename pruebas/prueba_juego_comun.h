#pragma once
// The running game for the tests that play it: built once per test process
// from the game's pack, the way the game builds itself at start, and shared
// by every such test of the process.
#include "motor/aplicacion.h"
#include "motor/recursos.h"

namespace prueba_juego {

inline aplicacion& juego() {
  static aplicacion* const app = [] {
    recursos::abre(VROKZEM_PAQUETE);
    return new aplicacion();
  }();
  return *app;
}

}  // namespace prueba_juego
