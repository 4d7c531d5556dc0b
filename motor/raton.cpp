#include "motor/raton.h"

#include <iostream>

#include "motor/globales.h"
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

void anoto_evento(sf::Event const& e, bool acepta_pulsacion) {
  switch (e.type) {
    case sf::Event::MouseButtonReleased:
      if (e.mouseButton.button == sf::Mouse::Left) {
        SUELTO_BOTON_IZDO = true;
        CLIC_IZDO = false;
        if (CURSOR_RATON) WINDOW.setMouseCursor(*CURSOR_RATON);
      } else {
        SUELTO_BOTON_IZDO = false;
      }
      break;
    case sf::Event::MouseMoved:
      MUEVO_RATON = true;
      break;
    case sf::Event::MouseButtonPressed:
      if (e.mouseButton.button == sf::Mouse::Left && acepta_pulsacion) CLIC_IZDO = true;
      break;
    default:
      break;
  }
}

}  // namespace raton
