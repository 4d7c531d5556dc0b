/*
 * Turns window events into clicks on the mail link of a credits picture. A mouse pixel goes
 * through the interface view and the sprite's inverse transform to picture coordinates, where two
 * rectangles are tested. A press on the link arms the caller's pulsado; the callback runs when the
 * release finds it armed and is on the link too.
 */
#include "animaciones/correo.h"

#include <optional>

#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/sprite_plus.h"
#include "motor/ventana_windows.h"
#include "motor/video.h"

namespace animacion {

std::function<void()> abre_correo = ABRE_CORREO_DESARROLLADOR;

namespace {

// The link is live while the picture shows at all.
bool sobre_enlace_vivo(const sprite_plus& creditos, sf::Vector2i pixel) {
  if (creditos.sprite.getColor().a == 0) return false;
  const sf::Vector2f p = WINDOW.mapPixelToCoords(pixel, VISTA_INTERFAZ);
  const sf::Vector2f local = creditos.sprite.getInverseTransform().transformPoint(p);
  return en_enlace_correo(local, creditos.sprite.getLocalBounds().width);
}

}  // namespace

bool en_enlace_correo(sf::Vector2f p, float ancho) {
  const bool linea = p.x >= 10.f && p.x < 139.f && p.y >= 3.f && p.y < 11.f;
  // The right edge follows the picture's width. Row 11 belongs to neither rectangle, so a point at
  // (20, 11.5) is off the link.
  const bool franja = p.x >= 0.f && p.x < ancho && p.y >= 12.f && p.y < 21.f;
  return linea || franja;
}

bool procesa_clic_correo(sf::Event const& e, const sprite_plus* creditos, bool& pulsado) {
  if (creditos == nullptr || SALIDA_SOLICITADA) return false;
  static std::optional<sf::Cursor> mano;
  static bool mano_disponible = false;
  switch (e.type) {
    case sf::Event::LostFocus:
      pulsado = false;
      raton::pon_cursor_juego();
      return false;
    case sf::Event::MouseLeft:
      raton::pon_cursor_juego();
      return false;
    case sf::Event::MouseMoved: {
      // The system cursor is asked for once: mano stays filled after a failed load, and the game's
      // own pointer is used from then on.
      if (!mano) {
        mano.emplace();
        mano_disponible = mano->loadFromSystem(sf::Cursor::Hand);
      }
      if (mano_disponible && sobre_enlace_vivo(*creditos, {e.mouseMove.x, e.mouseMove.y}))
        raton::pon_cursor(*mano);
      else
        raton::pon_cursor_juego();
      return false;
    }
    case sf::Event::MouseButtonPressed:
      if (e.mouseButton.button != sf::Mouse::Left) return false;
      pulsado = sobre_enlace_vivo(*creditos, {e.mouseButton.x, e.mouseButton.y});
      return pulsado;
    case sf::Event::MouseButtonReleased:
      if (e.mouseButton.button != sf::Mouse::Left || !pulsado) return false;
      pulsado = false;
      if (sobre_enlace_vivo(*creditos, {e.mouseButton.x, e.mouseButton.y}) && abre_correo)
        abre_correo();
      // Also true when released elsewhere, since its press was taken here.
      return true;
    default:
      return false;
  }
}

}  // namespace animacion
