/*
 * Each frame run() works out afresh, from where the figures stand, whether the button is down,
 * then passes that one flag on to four grilles. The order matters, as check_apertura_puerta reads
 * the pulsado that check_pulsaciones has just set. creo() hands the same button pointer to both
 * the registry and the scene.
 */
#include "mundo/pulsadores.h"

#include "interfaz/audio.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"

namespace pulsadores {

registro_de<id_pulsador, pulsador> map_pulsadores;

bool suenan_rejas(bool con_sonido, bool en_pantalla, bool pulsado, bool reja_cerrada) {
  return con_sonido && en_pantalla && pulsado == reja_cerrada;
}

void creo() {
  auto* p = new pulsador(REJA, id_pulsador::rejas, texturas::pulsador, POSICION.vector());
  map_pulsadores.pon(id_pulsador::rejas, p);
  ESCENA.inserta(p, 1);
}

}  // namespace pulsadores

pulsador::pulsador(id_puerta reja, id_pulsador nuevo, struct_textura const& t,
                   sf::Vector2f posicion)
    : sprite(new sprite_plus(t)), puerta_reja(reja), id(nuevo) {
  // Drawn in the world at its own place, under the flashlight.
  sprite->set_origen_0();
  sprite->set_posicion(posicion);
}

pulsador::~pulsador() {
  delete sprite;
}

void pulsador::dibuja() {
  sprite->dibuja();
}

void pulsador::run() {
  check_pulsaciones();
  check_apertura_puerta(true);
  sprite->run();
}

bool pulsador::esta_encima(const sprite_plus* s) const {
  return s != nullptr && sprite->choca(s) && s->pie_y() <= sprite->pie_y();
}

void pulsador::check_pulsaciones() {
  pulsado = false;
  for (const auto& [id_figura, j] : jugadores::map_jugadores) {
    if (j != nullptr && esta_encima(j->sprite)) {
      pulsado = true;
      break;
    }
  }
  sprite->set_frame_inicial(pulsado ? 1 : 0);
}

void pulsador::check_apertura_puerta(bool con_sonido) {
  puerta* a = puertas::map_puertas.at(puerta_reja);
  // Tested before the loop below, while cerrada still tells how the grille stood. Pressed with it
  // closed, true == true sounds; once it is open, true == false stays silent.
  if (pulsadores::suenan_rejas(con_sonido, vistas::en_pantalla(id_vista::pulsador), pulsado,
                               a->cerrada))
    audio::reproduzco_efecto(audio::sound_rejas_pulsador);
  // The first grille's partner comes from its own salida, while the second pair is constant, so
  // another puerta_reja changes only the first pair.
  for (id_puerta r :
       {puerta_reja, pulsadores::SEGUNDA_REJA, a->salida, pulsadores::PAREJA_SEGUNDA_REJA}) {
    puerta* p = puertas::map_puertas.at(r);
    if (pulsado)
      p->abre(false);
    else
      p->cierra(false);
  }
}
