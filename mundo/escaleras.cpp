#include "mundo/escaleras.h"

#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"

namespace escaleras {

registro_de<id_escalera, escalera> map_escaleras;

// The game area of the screen, above the interface band.
constexpr float ALTO_ZONA_DE_JUEGO = 175.f;

bool esta_arriba(float y, float y_arriba) {
  return y <= y_arriba + MARGEN_ARRIBA;
}

bool en_zona_de_juego(sf::Vector2f en_interfaz) {
  return en_interfaz.x >= 0.f && en_interfaz.x < static_cast<float>(video::ANCHO) &&
         en_interfaz.y >= 0.f && en_interfaz.y < ALTO_ZONA_DE_JUEGO;
}

bool dentro(sf::FloatRect r, sf::Vector2f p) {
  return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

recorrido recorrido_desde(float y_personaje, sf::Vector2f abajo, sf::Vector2f arriba) {
  if (esta_arriba(y_personaje, arriba.y)) return {arriba, abajo};
  return {abajo, arriba};
}

}  // namespace escaleras

namespace {

// How near a blocking walk along the stairs must come to an end.
constexpr float TOLERANCIA = 5.f;

// Takes the character from where he stands to the end point: climbing on a
// ladder, with the steps' sound unless he is there already. After a flight of
// the stair tower he steps aside from anybody standing there. Whatever ends
// the walk, he is left off the stairs.
void recorre_tramo(jugador& j, sf::Vector2f fin, tipo_escalera tipo) {
  if (tipo == tipo_escalera::trepar) j.sprite->set_trepando(true);
  j.en_escalera = true;
  bool llegado = false;
  if (IGUAL_COORDENADAS(j.sprite->get_posicion(), fin, TOLERANCIA)) {
    llegado = j.ir_a(fin, TOLERANCIA);
  } else {
    audio::reproduzco_efecto(audio::sound_pasos_escaleras);
    llegado = j.ir_a(fin, TOLERANCIA);
    audio::sound_pasos_escaleras.stop();
  }
  j.en_escalera = false;
  j.sprite->set_trepando(false);
  if (llegado && !SALIDA_SOLICITADA && tipo == tipo_escalera::planta &&
      j.vista == id_vista::rellano)
    j.dejo_sitio_al_entrar(true);
}

}  // namespace

escalera::escalera(struct_textura const& t, sf::Vector2f posicion, tipo_escalera t_escalera)
    : sprite(new sprite_plus(t)), tipo(t_escalera) {
  // Drawn in the world at its own place, under the flashlight.
  sprite->set_origen_0();
  sprite->set_posicion(posicion);
}

escalera::~escalera() {
  delete sprite;
}

void escalera::dibuja() {
  sprite->dibuja();
}

bool escalera::encima_de(sf::Vector2i pixel) const {
  if (!sprite->visible) return false;
  if (!escaleras::en_zona_de_juego(raton::en_vista(pixel, VISTA_INTERFAZ))) return false;
  return escaleras::dentro(sprite->sprite.getGlobalBounds(), raton::en_mundo(pixel));
}

bool escalera::raton_encima() const {
  return encima_de(raton::pixel());
}

bool escalera::personaje_arriba(const jugador& j) const {
  return escaleras::esta_arriba(j.sprite->get_y(), punto_arriba.y);
}

void escalera::run() {
  if (!ARRASTRANDO_SPRITE && raton_encima()) {
    const jugador* j = jugadores::jugador_activo();
    mensajes::muestro_mensaje_flotante(j != nullptr && personaje_arriba(*j)
                                           ? id_mensaje::msj_bajar_escalera
                                           : id_mensaje::msj_subir_escalera);
  }
  // The blocking walk clears the click.
  if (CLIC_IZDO && encima_de(raton::pixel_clic())) subo_escalera();
}

void escalera::subo_escalera() {
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return;
  puertas::olvido_cruces();
  if (!utilizable) {
    j->sprite->yendo_a_destino = false;
    mensajes::muestro_rechazo(id_mensaje::msj_escalera_bloqueada);
    return;
  }
  // Reaching the top completes the crossing of the door there.
  if (puerta_destino != id_puerta{0})
    puertas::map_puertas.at(puerta_destino)->cruce_pendiente = true;
  const escaleras::recorrido r =
      escaleras::recorrido_desde(j->sprite->get_y(), punto_abajo, punto_arriba);
  if (!j->ir_a(r.desde, TOLERANCIA)) return;
  recorre_tramo(*j, r.hasta, tipo);
}

namespace escaleras {

void creo() {
  for (std::size_t i = 0; i < std::size(TABLA); ++i) {
    const fila_escalera& f = TABLA[i];
    auto* e = new escalera(*TEXTURAS[i], f.posicion.vector(), f.tipo);
    e->punto_abajo = f.punto_abajo.vector();
    e->punto_arriba = f.punto_arriba.vector();
    e->puerta_destino = f.puerta_destino;
    e->utilizable = f.utilizable;
    // The flights are part of the tower's picture: not drawn, but clickable.
    if (f.tipo == tipo_escalera::planta) e->sprite->set_invisible();
    map_escaleras.pon(f.id, e);
    ESCENA.inserta(e, 1);
  }
}

}  // namespace escaleras
