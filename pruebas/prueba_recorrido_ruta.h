#pragma once
// The route of the whole-game playthrough: the rows a player goes through
// from the first screen to the end menu, each with the milestone he then
// sees, and the window's scale he plays at. The playthrough test plays it in
// the test binary; the memory benchmark's player, preloaded into the game's
// own executable, plays the same rows there.
#include <SFML/Graphics.hpp>

#include <optional>
#include <vector>

#include "interfaz/identificadores.h"
#include "pruebas/prueba_recorrido_jugador.h"

namespace recorrido_guion {

// The whole number an environment variable holds; none when it is unset or
// empty.
std::optional<int> entero_del_entorno(const char* nombre);

// The window's scale the run plays at (VROKZEM_RECORRIDO_ESCALA, 1 to 3; the
// smallest, which draws fastest, when unset), the shortcut that sets it, and
// whether the window is at that scale.
unsigned escala_del_recorrido();
sf::Keyboard::Key tecla_de_escala();
bool ventana_a_escala();

// The message shows on screen.
bool a_la_vista(id_mensaje id);

// The route's rows, in order.
std::vector<jugador_de_guion::paso> la_ruta();

}  // namespace recorrido_guion
