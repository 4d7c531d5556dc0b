#pragma once
// The fullest room of the game, for the tests and benchmarks that measure
// what a frame costs there: every figure (the three characters, the guards
// and the cat) in the second dark room, side by side, with the first
// character active and carrying the lit torch, so the flashlight pass runs.
#include "interfaz/identificadores.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"

namespace prueba {

// Puts the figures there; the camera stays where it is.
inline void lleno_la_sala_oscura() {
  const vista& v = vistas::map_vistas.at(id_vista::zona_oscura_2);
  float x = v.minimo_x + 30.f;
  for (auto& [id, j] : jugadores::map_jugadores) {
    j->vista = id_vista::zona_oscura_2;
    j->sprite->set_posicion(x, v.minimo_y + 150.f);
    j->set_es_visible(true);
    x += 34.f;
  }
  jugadores::activo = id_jugador::bastolfo;
  mochila& m = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  if (!m.contiene(id_articulo::linterna_on)) m.meto(id_articulo::linterna_on);
}

}  // namespace prueba
