/*
 * Sends bats back and forth between two turning points and makes the active character fall when
 * one touches him. A bat keeps its current heading in direccion, and vuela() reverses it once the
 * sprite has no destination left.
 */
#include "mundo/murcielagos.h"

#include "animaciones/animacion.h"
#include "motor/globales.h"
#include "motor/registro.h"
#include "motor/texturas.h"
#include "mundo/jugadores.h"

namespace {
constexpr float TIEMPO_FRAME = 0.25f;
}  // namespace

murcielago::murcielago(sf::Vector2f inicio, direccion_sprite d, sf::Vector2f primero,
                       sf::Vector2f segundo)
    : punto_1(primero),
      punto_2(segundo),
      sprite(new sprite_plus(texturas::murcielago)),
      direccion(d) {
  sprite->usa_camino = false;
  sprite->set_origen_0();
  sprite->set_posicion(inicio);
  sprite->velocidad = murcielagos::VELOCIDAD;
  sprite->tiempo_frame = TIEMPO_FRAME;
  // The first order goes to punto_1 whatever d says, so d has to be derecha to match; otherwise
  // the first arrival would order punto_1 again.
  sprite->muevo(punto_1);
}

murcielago::~murcielago() {
  delete sprite;
}

void murcielago::dibuja() {
  sprite->dibuja();
}

void murcielago::run() {
  vuela();
  if (!MODO_DIOS) check_choca_jugador();
}

void murcielago::vuela() {
  if (sprite->yendo_a_destino) {
    sprite->muevo_a_xy();
    return;
  }
  // The pass that turns just gives the new order; the sprite steps again from the next pass.
  if (direccion == direccion_sprite::derecha) {
    sprite->muevo(punto_2);
    sprite->set_vista_izquierda();
    direccion = direccion_sprite::izquierda;
  } else {
    sprite->muevo(punto_1);
    sprite->set_vista_derecha();
    direccion = direccion_sprite::derecha;
  }
}

void murcielago::check_choca_jugador() {
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr || !sprite->choca(j->sprite)) return;
  animacion::cae(*this);
}

namespace murcielagos {

namespace {
piezas_de<murcielago> bandada;
}  // namespace

void creo() {
  bandada.vacio();
  for (const punto_mundo& p : INICIOS) {
    // Both points take the start's own y, so the first bat flies level at 788 between x 1070 and
    // 1140.
    auto* m = bandada.pon(new murcielago(p.vector(), direccion_sprite::derecha, {X_DERECHA, p.y},
                                         {X_IZQUIERDA, p.y}));
    ESCENA.inserta(m, CAPA);
  }
}

}  // namespace murcielagos
