#include "motor/raton.h"

#include <iostream>

#include "motor/recursos.h"
#include "motor/video.h"

std::optional<sf::Cursor> CURSOR_RATON;

namespace raton {

void creo() {
  sf::Image imagen;
  if (!recursos::carga(imagen, "raton.png")) {
    std::cout << "Error al cargar cursor del ratón" << std::endl;
    return;
  }
  CURSOR_RATON.emplace();
  if (CURSOR_RATON->loadFromPixels(imagen.getPixelsPtr(), imagen.getSize(), {0, 0}))
    WINDOW.setMouseCursor(*CURSOR_RATON);
  else
    CURSOR_RATON.reset();
}

sf::Vector2f coordenadas() {
  return WINDOW.mapPixelToCoords(sf::Mouse::getPosition(WINDOW), VISTA_JUEGO);
}

}  // namespace raton
