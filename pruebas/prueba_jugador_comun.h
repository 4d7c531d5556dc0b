#pragma once
// A player for tests of the running game under driven time: each answer waits
// for its moment (what the screen shows), lets `pausa` polls go by empty (a
// question drains what was pending when it appears), moves the pointer and
// gives one event. A scene that waits for something that never comes ends
// the test (after ten minutes of the game's time). Once its answers are given
// it can hand the polls on to another source (`despues`).
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "animaciones/animacion.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_eventos_jugador.h"
#include "pruebas/prueba_raton.h"

namespace prueba_juego {

struct respuesta {
  std::function<bool()> cuando;
  std::optional<sf::Vector2i> raton;
  sf::Event evento{};
  int pausa = 0;
  // Makes the event when it is given, for what is known only then.
  std::function<sf::Event()> al_dar = nullptr;
};

class jugador_de_prueba {
 public:
  std::deque<respuesta> pasos;
  fuente_eventos despues;

  void instala() { pon_fuente_eventos(como_fuente()); }
  // The player as an event source, for a source that hands on to it.
  fuente_eventos como_fuente() {
    return [this](sf::Event& e) { return siguiente(e); };
  }

 private:
  bool siguiente(sf::Event& e) {
    if (tiempo::ahora() > sf::seconds(600)) {
      ADD_FAILURE() << "la escena no acaba";
      solicita_salida();
      return false;
    }
    if (pasos.empty() && despues) return despues(e);
    if (pasos.empty() || !pasos.front().cuando()) return false;
    respuesta& r = pasos.front();
    if (r.pausa > 0) {
      --r.pausa;
      return false;
    }
    if (r.raton) sf::Mouse::setPosition(*r.raton, WINDOW);
    e = r.al_dar ? r.al_dar() : prueba::en_el_puntero(r.evento, r.raton);
    pasos.pop_front();
    return true;
  }
};

// A left click on the report's "back to the game" button, at the window's
// present scale.
inline sf::Event clic_volver_al_juego(sf::Event::EventType t) {
  return de_raton(t, WINDOW.mapCoordsToPixel({178.f + 54.f, 152.f + 14.f}, VISTA_INTERFAZ));
}

// A new game's intro, for a player: a key once its credits are up and "back
// to the game" in the mission report (placed at the scale the window has
// then). Each wait first drops what was pending: a few polls go by before
// each press.
inline std::deque<respuesta> la_intro() {
  const auto ya = [] { return true; };
  const auto volver = [](sf::Event::EventType t) {
    return [t] { return clic_volver_al_juego(t); };
  };
  return {
      {creditos_a_la_vista, {}, tecla(sf::Event::KeyPressed), 3},
      {ya, {}, tecla(sf::Event::KeyReleased)},
      {informe_a_la_vista, {}, {}, 3, volver(sf::Event::MouseButtonPressed)},
      {informe_a_la_vista, {}, {}, 0, volver(sf::Event::MouseButtonReleased)},
  };
}

// The player's way from the first frame into play: a key at each opening
// screen and, for a new game, the intro.
inline std::deque<respuesta> hasta_el_juego(bool con_intro) {
  const auto en = [](id_vista v) { return [v] { return vistas::actual == v; }; };
  const auto ya = [] { return true; };
  std::deque<respuesta> r = {
      {en(id_vista::advertencia), {}, tecla(sf::Event::KeyPressed), 3},
      {ya, {}, tecla(sf::Event::KeyReleased)},
      {en(id_vista::critica), {}, tecla(sf::Event::KeyPressed), 3},
      {ya, {}, tecla(sf::Event::KeyReleased)},
  };
  if (con_intro) std::ranges::move(la_intro(), std::back_inserter(r));
  return r;
}

// Event sources one after another: each gives the polls until it says it is
// done; the last one gives them from then on.
struct tramo {
  fuente_eventos fuente;
  std::function<bool()> acabado;
};
inline fuente_eventos en_serie(std::vector<tramo> tramos) {
  return [tramos = std::move(tramos)](sf::Event& e) {
    for (std::size_t i = 0; i + 1 < tramos.size(); ++i)
      if (!tramos[i].acabado()) return tramos[i].fuente(e);
    return tramos.back().fuente(e);
  };
}

}  // namespace prueba_juego
