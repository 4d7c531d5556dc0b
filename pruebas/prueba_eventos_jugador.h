#pragma once
// The events a scripted player gives (keys, the left button, at a window
// pixel) and what he watches for at the intro. Free of the test framework:
// the memory benchmark's player, preloaded into the game's own executable,
// plays with them too.
#include <SFML/Graphics.hpp>

#include "animaciones/animacion.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_raton.h"

namespace prueba_juego {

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

// A pointer move, or the left button pressed or released, at a window pixel.
inline sf::Event de_raton(sf::Event::EventType t, sf::Vector2i p) {
  return prueba::en_pixel(boton(t), p);
}

// The intro's credits are up, faded in whole.
inline bool creditos_a_la_vista() {
  return animacion::creditos_inicio != nullptr &&
         animacion::creditos_inicio->sprite.getColor().a == 255;
}

// The mission report is up: the intro has gone and play has not started
// (asked once the intro's credits have been seen).
inline bool informe_a_la_vista() {
  return vistas::actual == id_vista::inicio && animacion::cielo_inicio == nullptr &&
         animacion::creditos_inicio == nullptr;
}

}  // namespace prueba_juego
