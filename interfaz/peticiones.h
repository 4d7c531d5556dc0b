#pragma once
// What the interface asks of the game it shows. The buttons, messages and
// menus know nothing of the world, the scenes or the saved games: the game
// fills these in at start. One left empty does nothing.
#include <functional>
#include <utility>

#include "interfaz/identificadores.h"

namespace peticiones {

// A character button: that character becomes the active one.
extern std::function<void(id_jugador)> cambia_jugador;
// The mission button: the mission report, blocking.
extern std::function<void()> informe_mision;
// A modal message comes up: the active character stands still.
extern std::function<void()> detiene_jugador_activo;
// The options menu's rows: load the saved game; save it (asking before
// overwriting, refusing when it fails); the credits screen.
extern std::function<void()> carga_partida;
extern std::function<void()> guarda_partida;
extern std::function<void()> creditos;
// The options menu's and the end menu's new game.
extern std::function<void()> nueva_partida;

// Calls the request when the game has set it.
template <class F, class... A>
void pide(F const& peticion, A&&... args) {
  if (peticion) peticion(std::forward<A>(args)...);
}

}  // namespace peticiones
