#include "interfaz/espera.h"

#include <algorithm>
#include <optional>

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/sprite_plus.h"
#include "motor/ventana_windows.h"
#include "motor/video.h"

namespace animacion {

sprite_plus* platillo_inicio = nullptr;
sprite_plus* creditos_inicio = nullptr;
bool clic_correo_pulsado = false;
std::function<void()> abre_correo = ABRE_CORREO_DESARROLLADOR;

namespace {

// The longest frame the moving things of a wait take in one step.
const sf::Time PASO_MAXIMO = sf::seconds(0.05f);

float paso(reloj& r) {
  return std::min(r.restart(), PASO_MAXIMO).asSeconds();
}

// The link is live while the picture shows at all.
bool sobre_enlace_vivo(const sprite_plus& creditos, sf::Vector2i pixel) {
  if (creditos.sprite.getColor().a == 0) return false;
  const sf::Vector2f p = WINDOW.mapPixelToCoords(pixel, VISTA_INTERFAZ);
  const sf::Vector2f local = creditos.sprite.getInverseTransform().transformPoint(p);
  return en_enlace_correo(local, creditos.sprite.getLocalBounds().width);
}

enum class pulsacion { ninguna, raton, tecla };

}  // namespace

bool en_enlace_correo(sf::Vector2f p, float ancho) {
  const bool linea = p.x >= 10.f && p.x < 139.f && p.y >= 3.f && p.y < 11.f;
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
      return true;
    default:
      return false;
  }
}

bool procesa_eventos() {
  sf::Event e;
  while (leo_evento_ventana(e))
    if (e.type == sf::Event::Closed) {
      solicita_salida();
      break;
    }
  return WINDOW.isOpen();
}

void espera_tecla_o_clic(sf::Time minimo) {
  espera_tecla_o_clic_mientras(minimo, nullptr);
}

void espera_tecla_o_clic_mientras(sf::Time minimo, std::function<void()> const& mientras) {
  if (SALIDA_SOLICITADA || !WINDOW.isOpen()) return;
  const bool estricto = minimo > sf::Time::Zero || creditos_inicio != nullptr;
  if (estricto) {
    WINDOW.setKeyRepeatEnabled(false);
    if (creditos_inicio != nullptr) procesa_eventos();
    if (WINDOW.isOpen() && !SALIDA_SOLICITADA) ESCENA.dibuja();
  }
  reloj reloj_minimo;
  reloj reloj_frame;
  pulsacion ultima = pulsacion::ninguna;
  sf::Keyboard::Key tecla = sf::Keyboard::Unknown;
  bool terminada = false;
  while (!terminada && WINDOW.isOpen() && !SALIDA_SOLICITADA) {
    const bool lista = reloj_minimo.getElapsedTime() >= minimo;
    sf::Event e;
    while (!terminada && leo_evento_ventana(e)) {
      if (e.type == sf::Event::Closed) {
        solicita_salida();
        break;
      }
      if (!lista) continue;
      if (procesa_clic_correo(e, creditos_inicio, clic_correo_pulsado)) {
        ultima = pulsacion::ninguna;
        continue;
      }
      switch (e.type) {
        case sf::Event::LostFocus:
          if (estricto) ultima = pulsacion::ninguna;
          break;
        case sf::Event::MouseButtonPressed:
          if (e.mouseButton.button == sf::Mouse::Left) ultima = pulsacion::raton;
          break;
        case sf::Event::KeyPressed:
          ultima = pulsacion::tecla;
          tecla = e.key.code;
          break;
        case sf::Event::MouseButtonReleased:
          if (e.mouseButton.button != sf::Mouse::Left || ultima == pulsacion::ninguna) break;
          terminada = !(estricto && ultima == pulsacion::tecla);
          break;
        case sf::Event::KeyReleased:
          if (ultima == pulsacion::ninguna) break;
          terminada = (ultima == pulsacion::tecla && e.key.code == tecla) || !estricto;
          break;
        default:
          break;
      }
    }
    if (terminada || !WINDOW.isOpen() || SALIDA_SOLICITADA) break;
    if (platillo_inicio != nullptr) {
      DELTA_TIME = paso(reloj_frame);
      platillo_inicio->run();
    }
    if (mientras) {
      DELTA_TIME = paso(reloj_frame);
      mientras();
    }
    if (crono_juego::crono != nullptr) crono_juego::crono->run();
    ESCENA.dibuja();
    audio::actualizo();
  }
  if (terminada) CLIC_IZDO = false;
  if (estricto && WINDOW.isOpen()) WINDOW.setKeyRepeatEnabled(true);
}

}  // namespace animacion
