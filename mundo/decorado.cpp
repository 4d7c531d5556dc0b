/*
 * Turns each row of TABLA into a placed sprite, looping if it has a frame time, and inserts it
 * into the scene.
 */
#include "mundo/decorado.h"

#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"

namespace decorado {

namespace {
piezas_de<sprite_plus> piezas;
}  // namespace

void creo() {
  piezas.vacio();
  for (const fila_decorado& f : TABLA) {
    auto* s = piezas.pon(new sprite_plus(*f.textura));
    s->set_origen_0();
    s->set_posicion(f.posicion.vector());
    if (f.tiempo_frame > 0.f) {
      s->tiempo_frame = f.tiempo_frame;
      s->modo_animacion = tipo_animacion::continua;
      if (f.inicio_aleatorio) s->set_frame_inicial_aleatorio();
    }
    // A margin of 10 puts the layer 10 past the foot line; a fixed layer ignores both.
    const int capa = f.capa_fija != 0 ? f.capa_fija : static_cast<int>(s->pie_y()) + f.margen_capa;
    ESCENA.inserta(s, capa);
  }
}

}  // namespace decorado
