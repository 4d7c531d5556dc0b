/*
 * Keeps the drops under the leaking pipes falling and dripping. creo() fills map_gotas and puts
 * each drop into ESCENA, the tap functions take the drops out of the scene and bring them back,
 * and gota::run() gathers one frame's state into an oido_gota for suena_gota() to judge. The tap's
 * state sits in tuberia_abierta, apart from each drop's gotea, so closing the water does not lose
 * which leaks are mended.
 */
#include "mundo/gotas.h"

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "motor/registro.h"
#include "motor/texturas.h"
#include "mundo/vistas.h"

namespace gotas {

registro_de<id_articulo, gota> map_gotas;
bool tuberia_abierta = true;
sprite_plus* escalera_reparacion = nullptr;

}  // namespace gotas

namespace {

constexpr float TIEMPO_FRAME = 0.25f;

int capa_de(const gota& g) {
  return static_cast<int>(g.sprite->pie_y());
}

// The pipe room is the one on screen.
bool sala_en_pantalla() {
  const vista& v = vistas::map_vistas.at(id_vista::gotas);
  return v.minimo_x == LIMITE_MINIMO_X && v.minimo_y == LIMITE_MINIMO_Y;
}

}  // namespace

gota::gota(sf::Vector2f posicion, unsigned indice_sonido)
    : sprite(new sprite_plus(texturas::gota)), indice(indice_sonido) {
  sprite->set_origen_0();
  sprite->set_posicion(posicion);
  sprite->tiempo_frame = TIEMPO_FRAME;
  sprite->set_frame_inicial_aleatorio();
  sprite->modo_animacion = tipo_animacion::continua;
}

gota::~gota() {
  delete sprite;
}

void gota::dibuja() {
  sprite->dibuja();
}

void gota::run() {
  // Read before the sprite advances, so that suena_gota() can tell entering the drip frame from
  // staying on it: 3 then 4 sounds, 4 then 4 is silent.
  const unsigned antes = sprite->get_frame_actual();
  sprite->run();
  gotas::oido_gota o;
  o.vista_en_pantalla = sala_en_pantalla();
  o.gotea = gotea;
  o.tuberia_abierta = gotas::tuberia_abierta;
  o.crono_pausado = crono_juego::crono != nullptr && crono_juego::crono->pausado;
  o.salida_solicitada = SALIDA_SOLICITADA;
  o.visible = visible && sprite->visible;
  o.cuadro_antes = antes;
  o.cuadro = sprite->get_frame_actual();
  if (gotas::suena_gota(o)) audio::reproduzco_gota(indice);
}

namespace gotas {

bool suena_gota(const oido_gota& o) {
  return o.vista_en_pantalla && o.gotea && o.tuberia_abierta && !o.crono_pausado &&
         !o.salida_solicitada && o.visible && o.cuadro_antes != CUADRO_GOTEO &&
         o.cuadro == CUADRO_GOTEO;
}

void creo() {
  tuberia_abierta = true;
  reemplazo(escalera_reparacion, new sprite_plus(texturas::escalera_reparacion));
  escalera_reparacion->set_origen_pie();
  escalera_reparacion->set_posicion(POSICION_ESCALERA.vector());
  ESCENA.inserta(escalera_reparacion, CAPA_ESCALERA);
  for (const fila_gota& f : TABLA) {
    auto* g = new gota(f.posicion.vector(), f.sonido);
    map_gotas.pon(f.tubo, g);
    ESCENA.inserta(g, capa_de(*g));
  }
}

void cierro_tuberia() {
  audio::detengo_goteo();
  for (auto& [tubo, g] : map_gotas) ESCENA.elimina(g);
  tuberia_abierta = false;
}

void abro_tuberia() {
  for (auto& [tubo, g] : map_gotas) {
    // A mended drop keeps its entry in the map but does not go back into the scene.
    if (!g->gotea) continue;
    // Each drop restarts at its own random frame, so they need not fall in step.
    g->sprite->set_frame_inicial_aleatorio();
    ESCENA.inserta(g, capa_de(*g));
  }
  tuberia_abierta = true;
}

// Looks at the leaks alone, whatever the tap's state; an empty map also gives true.
bool tuberias_reparadas() {
  for (const auto& [tubo, g] : map_gotas)
    if (g->gotea) return false;
  return true;
}

}  // namespace gotas
