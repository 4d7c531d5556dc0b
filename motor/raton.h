#pragma once
// The game's mouse cursor and the pointer in world coordinates.
#include <SFML/Graphics.hpp>

#include <optional>

// Built by raton::creo (an X cursor needs the display, so not before).
extern std::optional<sf::Cursor> CURSOR_RATON;

namespace raton {

// Builds the cursor from the pack image "raton.png" (hot spot at its
// top-left pixel) and installs it on the window.
void creo();
// The pointer mapped through VISTA_JUEGO into world coordinates.
sf::Vector2f coordenadas();
// The input flags a mouse event sets: a left press sets CLIC_IZDO (unless
// presses are ignored), a left release sets SUELTO_BOTON_IZDO, clears
// CLIC_IZDO and puts the game's cursor back, another button's release clears
// SUELTO_BOTON_IZDO, and a move sets MUEVO_RATON.
void anoto_evento(sf::Event const& e, bool acepta_pulsacion = true);

}  // namespace raton
