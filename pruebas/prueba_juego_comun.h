#pragma once
// The running game for the tests that play it: built once per test process
// from the game's pack, the way the game builds itself at start, and shared
// by every such test of the process; and the moves those tests make on it.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include "motor/aplicacion.h"
#include "motor/recursos.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace prueba_juego {

inline aplicacion& juego() {
  static aplicacion* const app = [] {
    recursos::abre(VROKZEM_PAQUETE);
    return new aplicacion();
  }();
  return *app;
}

// The character, active, standing at p in view v with the camera on him.
inline jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
  jugador& j = *jugadores::map_jugadores.at(id);
  jugadores::activo = id;
  j.vista = v;
  j.sprite->yendo_a_destino = false;
  j.sprite->set_posicion(p);
  vistas::cambio_vista(v);
  j.sprite->set_vista();
  return j;
}

// The display's pointer on the point p of the view (the window at scale 1).
inline void raton_en(sf::Vector2f p, const sf::View& v = VISTA_JUEGO) {
  const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(p, v);
  sf::Mouse::setPosition(pixel, WINDOW);
  ASSERT_EQ(sf::Mouse::getPosition(WINDOW), pixel);
}

}  // namespace prueba_juego
