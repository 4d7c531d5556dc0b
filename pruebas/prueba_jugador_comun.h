#pragma once
// A player for tests of the running game under driven time: each answer waits
// for its moment (what the screen shows), lets `pausa` polls go by empty (a
// question drains what was pending when it appears), moves the pointer and
// gives one event. A scene that waits for something that never comes ends
// the test (after ten minutes of the game's time).
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <deque>
#include <functional>
#include <optional>

#include "motor/globales.h"
#include "motor/video.h"

namespace prueba_juego {

struct respuesta {
  std::function<bool()> cuando;
  std::optional<sf::Vector2i> raton;
  sf::Event evento{};
  int pausa = 0;
};

class jugador_de_prueba {
 public:
  std::deque<respuesta> pasos;

  void instala() {
    pon_fuente_eventos([this](sf::Event& e) { return siguiente(e); });
  }

 private:
  bool siguiente(sf::Event& e) {
    if (tiempo::ahora() > sf::seconds(600)) {
      ADD_FAILURE() << "la escena no acaba";
      solicita_salida();
      return false;
    }
    if (pasos.empty() || !pasos.front().cuando()) return false;
    respuesta& r = pasos.front();
    if (r.pausa > 0) {
      --r.pausa;
      return false;
    }
    if (r.raton) sf::Mouse::setPosition(*r.raton, WINDOW);
    e = r.evento;
    pasos.pop_front();
    return true;
  }
};

inline sf::Event evento_de(sf::Event::EventType t) {
  sf::Event e{};
  e.type = t;
  return e;
}

inline sf::Event tecla(sf::Event::EventType t) {
  sf::Event e{};
  e.type = t;
  e.key.code = sf::Keyboard::Space;
  return e;
}

inline sf::Event boton(sf::Event::EventType t) {
  sf::Event e{};
  e.type = t;
  e.mouseButton.button = sf::Mouse::Left;
  return e;
}

}  // namespace prueba_juego
