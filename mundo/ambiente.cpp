/*
 * Takes a snapshot of what can be heard in the world, reading it afresh on each call and keeping
 * nothing in between. lo_que_se_oye() starts from a default record and fills it from the views,
 * the rat, the seated figures, the machines and the flies; a machine is looked up only while its
 * own view is on screen.
 */
#include "mundo/ambiente.h"

#include <algorithm>

#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/moscas.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"

namespace ambiente {

namespace {

// The views whose loops the director plays; at most one is on screen.
constexpr id_vista VISTAS_CON_AMBIENTE[] = {
    id_vista::visitas, id_vista::tunel, id_vista::tv,        id_vista::moscas, id_vista::pulsador,
    id_vista::wc,      id_vista::pc,    id_vista::taquillas, id_vista::salida,
};

// The machines are items of the world, there once the world is built.
bool encendido(id_articulo id) {
  const auto it = articulos::map_articulos.find(id);
  return it != articulos::map_articulos.end() && it->second->activo;
}

}  // namespace

audio::mundo_audible lo_que_se_oye() {
  audio::mundo_audible m;
  m.aire = vistas::tiene_ambiente_de_aire(vistas::actual);
  for (id_vista v : VISTAS_CON_AMBIENTE)
    if (vistas::en_pantalla(v)) m.en_pantalla = v;
  const rata* r = ratas::rata_pasadizo;
  // The null test goes first, since there may be no rat. One that is visible but has no heading or
  // no destination under way does not count as running.
  m.rata_corriendo = r && r->sprite->visible && r->rumbo != 0 && r->sprite->yendo_a_destino;
  if (m.rata_corriendo) m.cuadro_rata = r->sprite->sprite.getTextureRect().left;
  m.vater_visible = jugadores::soldado_water && jugadores::soldado_water->visible;
  // Two flags, because the seated boss can exist and still be hidden.
  m.hay_boss_sentado = jugadores::boss_sentado != nullptr;
  m.boss_sentado_visible = m.hay_boss_sentado && jugadores::boss_sentado->visible;
  if (m.en_pantalla == id_vista::tv) m.tv_encendida = encendido(id_articulo::tv);
  if (m.en_pantalla == id_vista::taquillas) m.arcade_encendido = encendido(id_articulo::arcade);
  m.moscas_visibles = std::any_of(moscas::array_moscas.begin(), moscas::array_moscas.end(),
                                  [](const mosca* f) { return f != nullptr && f->visible; });
  return m;
}

}  // namespace ambiente
