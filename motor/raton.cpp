#include "motor/raton.h"

#include <iostream>

#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/video.h"

std::optional<sf::Cursor> CURSOR_RATON;

namespace raton {

namespace {

cursor PUESTO = cursor::juego;

}  // namespace

void pon_cursor_juego() {
  PUESTO = cursor::juego;
  if (CURSOR_RATON) {
    WINDOW.setMouseCursor(*CURSOR_RATON);
    return;
  }
  // Without a picture of our own the system arrow stands in for it. A cursor
  // must outlive every window that shows it, so this one is never freed.
  static sf::Cursor* const flecha = new sf::Cursor();
  static const bool hay_flecha = flecha->loadFromSystem(sf::Cursor::Arrow);
  if (hay_flecha) WINDOW.setMouseCursor(*flecha);
}

void pon_cursor(const sf::Cursor& c) {
  PUESTO = cursor::otro;
  WINDOW.setMouseCursor(c);
}

cursor cursor_puesto() {
  return PUESTO;
}

void creo() {
  sf::Image imagen;
  if (!recursos::carga(imagen, "raton.png")) {
    std::cout << "Error al cargar cursor del ratón" << std::endl;
    return;
  }
  CURSOR_RATON.emplace();
  if (!CURSOR_RATON->loadFromPixels(imagen.getPixelsPtr(), imagen.getSize(), {0, 0}))
    CURSOR_RATON.reset();
  else
    pon_cursor_juego();
}

sf::Vector2f coordenadas() {
  return WINDOW.mapPixelToCoords(sf::Mouse::getPosition(WINDOW), VISTA_JUEGO);
}

namespace {

// A left press came in the poll pass under way; a release waits for the next.
bool PULSADO_EN_LA_PASADA = false;
bool SUELTA_RETENIDA = false;

void suelto_boton_izdo() {
  SUELTO_BOTON_IZDO = true;
  CLIC_IZDO = false;
  pon_cursor_juego();
}

}  // namespace

void anoto_evento(sf::Event const& e, bool acepta_pulsacion) {
  switch (e.type) {
    case sf::Event::MouseButtonPressed:
      if (e.mouseButton.button != sf::Mouse::Left || !acepta_pulsacion) break;
      CLIC_IZDO = true;
      PULSADO_EN_LA_PASADA = true;
      SUELTA_RETENIDA = false;
      break;
    case sf::Event::MouseButtonReleased:
      if (e.mouseButton.button != sf::Mouse::Left)
        SUELTO_BOTON_IZDO = false;
      else if (PULSADO_EN_LA_PASADA && CLIC_IZDO)
        SUELTA_RETENIDA = true;
      else
        suelto_boton_izdo();
      break;
    case sf::Event::MouseMoved:
      MUEVO_RATON = true;
      break;
    default:
      break;
  }
}

void nueva_pasada() {
  PULSADO_EN_LA_PASADA = false;
  if (SUELTA_RETENIDA) {
    SUELTA_RETENIDA = false;
    suelto_boton_izdo();
  }
}

void olvido_suelta_retenida() {
  PULSADO_EN_LA_PASADA = false;
  SUELTA_RETENIDA = false;
}

}  // namespace raton
