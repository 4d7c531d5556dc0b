#pragma once
// What the interface asks of the game it shows. The buttons, messages and
// menus know nothing of the world, the scenes or the saved games: the game
// fills these in at start. One asked before it is set says so and does
// nothing.
#include "interfaz/identificadores.h"
#include "motor/enganche.h"

namespace peticiones {

// A character button: that character becomes the active one.
extern enganche<void(id_jugador)> cambia_jugador;
// The mission button: the mission report, blocking.
extern enganche<void()> informe_mision;
// A modal message comes up: the active character stands still.
extern enganche<void()> detiene_jugador_activo;
// The options menu's rows: load the saved game; save it (asking before
// overwriting, refusing when it fails); the credits screen.
extern enganche<void()> carga_partida;
extern enganche<void()> guarda_partida;
extern enganche<void()> creditos;
// The options menu's and the end menu's new game.
extern enganche<void()> nueva_partida;

}  // namespace peticiones
