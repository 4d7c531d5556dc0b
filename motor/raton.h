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

}  // namespace raton
