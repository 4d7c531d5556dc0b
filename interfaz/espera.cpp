/*
 * Runs an event and frame loop of its own until a press made during the wait is matched by a
 * release. Each turn drains the window's events, remembering the last press, then moves, draws and
 * sounds one frame. The companion kept here is shared by all waits until replaced.
 */
#include "interfaz/espera.h"

#include <algorithm>
#include <utility>

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"

namespace {

// The longest frame the moving things of a wait take in one step.
const sf::Time PASO_MAXIMO = sf::seconds(0.05f);

acompanante_espera ACOMPANANTE;

// Calling an empty std::function throws, so it is tested first.
bool estricto_por_acompanante() {
  return ACOMPANANTE.estricto && ACOMPANANTE.estricto();
}

enum class pulsacion { ninguna, raton, tecla };

}  // namespace

void acompana_las_esperas(acompanante_espera a) {
  ACOMPANANTE = std::move(a);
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

void espera_tecla_o_clic(sf::Time minimo, std::function<void()> const& mientras) {
  if (SALIDA_SOLICITADA || !WINDOW.isOpen()) return;
  const bool por_acompanante = estricto_por_acompanante();
  const bool estricto = minimo > sf::Time::Zero || por_acompanante;
  if (estricto) {
    // A key held since before the wait would otherwise repeat as a fresh press, and its release
    // would end the wait.
    WINDOW.setKeyRepeatEnabled(false);
    if (por_acompanante) procesa_eventos();
    // Drawn before reloj_minimo starts, so the minimum counts from when the scene is on screen.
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
      // A press made too early is dropped, so its later release ends nothing.
      if (!lista) continue;
      if (ACOMPANANTE.toma_evento && ACOMPANANTE.toma_evento(e)) {
        ultima = pulsacion::ninguna;
        continue;
      }
      switch (e.type) {
        case sf::Event::LostFocus:
          // The release may go to another window, so the press is forgotten.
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
          // Ignores the release of a click begun before the wait.
          if (e.mouseButton.button != sf::Mouse::Left || ultima == pulsacion::ninguna) break;
          terminada = !(estricto && ultima == pulsacion::tecla);
          break;
        case sf::Event::KeyReleased:
          if (ultima == pulsacion::ninguna) break;
          // Pressing A and releasing B ends a plain wait but not a strict one.
          terminada = (ultima == pulsacion::tecla && e.key.code == tecla) || !estricto;
          break;
        default:
          break;
      }
    }
    if (terminada || !WINDOW.isOpen() || SALIDA_SOLICITADA) break;
    // A frame of 0.2 s moves things by 0.05 s only, so a stall makes no jump.
    DELTA_TIME = std::min(reloj_frame.restart(), PASO_MAXIMO).asSeconds();
    if (ACOMPANANTE.paso) ACOMPANANTE.paso();
    if (mientras) mientras();
    if (crono_juego::crono != nullptr) crono_juego::crono->run();
    ESCENA.dibuja();
    audio::actualizo();
  }
  if (terminada) CLIC_IZDO = false;
  if (estricto && WINDOW.isOpen()) WINDOW.setKeyRepeatEnabled(true);
}
