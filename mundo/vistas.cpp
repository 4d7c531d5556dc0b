/*
 * Builds the table of rooms and keeps one of them current by copying its rectangle into the global
 * limits. The camera centring and the on-screen test read those limits, not the current id, so
 * centra_vista has to run after cambio_vista for the camera to follow.
 */
#include "mundo/vistas.h"

#include "interfaz/audio.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"

namespace vistas {

std::map<id_vista, vista> map_vistas;
id_vista actual = id_vista::salida;

void creo() {
  map_vistas.clear();
  for (const fila_vista& f : TABLA) {
    const id_vista id = static_cast<id_vista>(f.id);
    map_vistas[id] = vista(f.x0, f.y0, f.x1, f.y1);
    if (es_zona_oscura(id)) map_vistas[id].luz = false;
  }
  // Must follow the loop: cambio_vista ignores a view that is not in the map yet.
  cambio_vista(id_vista::salida);
}

bool es_zona_oscura(id_vista v) {
  const int n = static_cast<int>(v);
  return n >= 2 && n <= 5;
}

luz_vista luz_de_la_vista_actual() {
  if (!es_zona_oscura(actual)) return luz_vista::normal;
  const jugador* j = jugadores::jugador_activo();
  const bool linterna = j != nullptr && j->vista == actual && mochilas::activo_lleva_linterna();
  return linterna ? luz_vista::linterna : luz_vista::a_oscuras;
}

void conmuto_luz() {
  const jugador* j = jugadores::jugador_activo();
  // Dark zones keep the false that creo gave them.
  if (j == nullptr || es_zona_oscura(j->vista)) return;
  vista& la_vista = map_vistas.at(j->vista);
  la_vista.luz = !la_vista.luz;
  ACTIVO_SHADER_LINTERNA = !la_vista.luz && mochilas::activo_lleva_linterna();
}

bool tiene_ambiente_de_aire(id_vista v) {
  return es_zona_oscura(v) || v == id_vista::tunel || v == id_vista::pozo;
}

void cambio_vista(id_vista v) {
  auto it = map_vistas.find(v);
  if (it == map_vistas.end()) return;
  // Compared before actual is overwritten, since the room being left decides this stop.
  if (actual == id_vista::pulsador && v != id_vista::pulsador) audio::sound_rejas_pulsador.stop();
  actual = v;
  audio::detengo_goteo();
  audio::detengo_grillos();
  audio::detengo_ambiente_interior(false);
  audio::detengo_correteo_rata();
  // Passing between two airy views, such as 2 to 3, leaves the air sound alone.
  if (!tiene_ambiente_de_aire(v)) audio::detengo_aire();
  LIMITE_MINIMO_X = it->second.minimo_x;
  LIMITE_MAX_X = it->second.max_x;
  LIMITE_MINIMO_Y = it->second.minimo_y;
  LIMITE_MAX_Y = it->second.max_y;
}

void centra_vista() {
  VISTA_JUEGO.setCenter((LIMITE_MINIMO_X + LIMITE_MAX_X) * 0.5f,
                        (LIMITE_MINIMO_Y + LIMITE_MAX_Y) * 0.5f);
  RENDER_TEXTURE.setView(VISTA_JUEGO);
}

bool en_pantalla(id_vista v) {
  auto it = map_vistas.find(v);
  // Exact float comparison works because the limits are copied from these fields, and no two rows
  // of TABLA share a top-left corner.
  return it != map_vistas.end() && it->second.minimo_x == LIMITE_MINIMO_X &&
         it->second.minimo_y == LIMITE_MINIMO_Y;
}

}  // namespace vistas
