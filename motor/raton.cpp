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
  if (!recursos::carga(imagen, IMAGEN_CURSOR)) {
    std::cout << "Error al cargar cursor del ratón" << std::endl;
    return;
  }
  CURSOR_RATON.emplace();
  if (!CURSOR_RATON->loadFromPixels(imagen.getPixelsPtr(), imagen.getSize(), {0, 0}))
    CURSOR_RATON.reset();
  else
    pon_cursor_juego();
}

namespace {

// The reading of the pass under way: none until a mouse event of the pass
// gives it or the window is asked.
std::optional<sf::Vector2i> LECTURA;
unsigned long LECTURAS_DE_VENTANA = 0;

// A left press came in the poll pass under way, at PIXEL_PULSACION; a release
// waits for the next pass, at PIXEL_SUELTA.
bool PULSADO_EN_LA_PASADA = false;
bool SUELTA_RETENIDA = false;
sf::Vector2i PIXEL_PULSACION;
// A left release took effect in the pass under way, at PIXEL_SUELTA.
bool SOLTADO_EN_LA_PASADA = false;
sf::Vector2i PIXEL_SUELTA;

void pongo_lectura(std::optional<sf::Vector2i> p) {
  LECTURA = p;
}

void suelto_boton_izdo(sf::Vector2i donde) {
  SUELTO_BOTON_IZDO = true;
  CLIC_IZDO = false;
  SOLTADO_EN_LA_PASADA = true;
  PIXEL_SUELTA = donde;
  pon_cursor_juego();
}

}  // namespace

sf::Vector2i leo_puntero() {
  ++LECTURAS_DE_VENTANA;
  const sf::Vector2i p = sf::Mouse::getPosition(WINDOW);
  pongo_lectura(p);
  return p;
}

sf::Vector2i pixel() {
  return LECTURA ? *LECTURA : leo_puntero();
}

sf::Vector2i pixel_clic() {
  return PULSADO_EN_LA_PASADA ? PIXEL_PULSACION : pixel();
}

std::optional<sf::Vector2i> pixel_suelta() {
  if (!SOLTADO_EN_LA_PASADA) return std::nullopt;
  return PIXEL_SUELTA;
}

sf::Vector2i pixel_de(sf::Event const& e) {
  if (e.type == sf::Event::MouseMoved) return {e.mouseMove.x, e.mouseMove.y};
  return {e.mouseButton.x, e.mouseButton.y};
}

sf::Vector2f en_vista(sf::Vector2i p, const sf::View& v) {
  return WINDOW.mapPixelToCoords(p, v);
}

sf::Vector2f en_mundo(sf::Vector2i p) {
  return en_vista(p, VISTA_JUEGO);
}

sf::Vector2f coordenadas() {
  return en_mundo(pixel());
}

unsigned long lecturas_de_ventana() {
  return LECTURAS_DE_VENTANA;
}

void anoto_evento(sf::Event const& e, bool acepta_pulsacion) {
  switch (e.type) {
    case sf::Event::MouseButtonPressed:
      if (e.mouseButton.button != sf::Mouse::Left || !acepta_pulsacion) break;
      CLIC_IZDO = true;
      PULSADO_EN_LA_PASADA = true;
      PIXEL_PULSACION = pixel_de(e);
      SUELTA_RETENIDA = false;
      break;
    case sf::Event::MouseButtonReleased:
      if (e.mouseButton.button != sf::Mouse::Left) {
        SUELTO_BOTON_IZDO = false;
      } else if (PULSADO_EN_LA_PASADA && CLIC_IZDO) {
        SUELTA_RETENIDA = true;
        PIXEL_SUELTA = pixel_de(e);
      } else {
        suelto_boton_izdo(pixel_de(e));
      }
      break;
    case sf::Event::MouseMoved:
      MUEVO_RATON = true;
      break;
    default:
      break;
  }
}

void nueva_pasada() {
  pongo_lectura(std::nullopt);
  PULSADO_EN_LA_PASADA = false;
  SOLTADO_EN_LA_PASADA = false;
  if (SUELTA_RETENIDA) {
    SUELTA_RETENIDA = false;
    suelto_boton_izdo(PIXEL_SUELTA);
  }
}

void miro_evento(sf::Event const& e) {
  switch (e.type) {
    case sf::Event::MouseMoved:
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
      pongo_lectura(pixel_de(e));
      break;
    case sf::Event::MouseLeft:
    case sf::Event::MouseEntered:
      // No position comes with these: the window is asked.
      pongo_lectura(std::nullopt);
      break;
    default:
      break;
  }
}

void olvido_suelta_retenida() {
  PULSADO_EN_LA_PASADA = false;
  SUELTA_RETENIDA = false;
}

}  // namespace raton
