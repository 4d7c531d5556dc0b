/*
 * Walks a rat between two points and settles its two encounters, with the active character and
 * with the dragged cheese. Walking is shared between rumbo, the end last aimed at, and the
 * sprite's yendo_a_destino, which is false once a walk has ended or been stopped. Both encounters
 * block while their animation plays, so each stops the walk and its sound first. The death's
 * timing is worked out apart, from elapsed seconds alone, and anima_muerte turns it into sprite
 * changes.
 */
#include "mundo/ratas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/registro.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"

namespace ratas {

rata* rata_pasadizo = nullptr;

}  // namespace ratas

namespace {

constexpr float TIEMPO_FRAME = 0.25f;

// The death: eating until 0.75 s, dying until 1.32 s.
constexpr float FIN_COMIDA = 0.75f;
constexpr float DURACION_AGONIA = 0.57f;
constexpr float DURACION_MUERTE = FIN_COMIDA + DURACION_AGONIA;
// Indexed by the bites taken, 0 to 3; the last entry, zero, is what hides the eaten cheese.
constexpr std::array<float, 4> ESCALAS_QUESO = {1.f, 0.67f, 0.33f, 0.f};
const sf::Vector2f ESCALA_MORDISCO(1.15f, 0.75f);
constexpr float SALTO = 76.f;
// Used both for the end of the tumble and for placing the dead-rat item, so the two must share it
// or the body would jump.
constexpr float CAIDA_MUERTA = 6.f;
constexpr float ENCOGIDO = 0.35f;

articulo* articulo_de(id_articulo id) {
  return articulos::map_articulos.at(id);
}

int capa_de(const articulo& a) {
  return static_cast<int>(a.sprite->pie_y());
}

}  // namespace

namespace ratas {

reanudacion reanudo(float x, bool hacia_b, float a_x, float b_x) {
  const float en = std::clamp(x, a_x, b_x);
  const bool a_b = en < b_x && (en == a_x || hacia_b);
  return {en, a_b ? rata::HACIA_B : rata::HACIA_A};
}

paso_muerte_rata muerte_rata_en(float t) {
  paso_muerte_rata p{};
  if (t < FIN_COMIDA) {
    // Each bite lasts a quarter second and counts from its second half, when the rat is squashed.
    // At t = 0.3, cuartos is 1.2: one bite, upright. At t = 0.4 it is 1.6: two bites, squashed.
    const float cuartos = 4.f * t;
    const int n = std::min(static_cast<int>(cuartos), 2);
    p.mordiscos = cuartos - static_cast<float>(n) > 0.5f ? n + 1 : n;
    p.mordiendo = cuartos - std::floor(cuartos) > 0.5f;
  } else {
    p.mordiscos = 3;
    p.muriendo = true;
    p.progreso = std::min((t - FIN_COMIDA) / DURACION_AGONIA, 1.f);
  }
  p.escala_queso = ESCALAS_QUESO.at(static_cast<std::size_t>(p.mordiscos));
  return p;
}

void creo() {
  reemplazo(rata_pasadizo, new rata(INICIO.vector(), PUNTO_A.vector(), PUNTO_B.vector()));
  ESCENA.inserta(rata_pasadizo, static_cast<int>(rata_pasadizo->sprite->pie_y()));
}

}  // namespace ratas

rata::rata(sf::Vector2f inicio, sf::Vector2f a, sf::Vector2f b)
    : punto_a(a), punto_b(b), sprite(new sprite_plus(texturas::rata)) {
  sprite->usa_camino = false;
  sprite->set_origen_0();
  sprite->set_posicion(inicio);
  rumbo = HACIA_A;
  sprite->velocidad = ratas::VELOCIDAD;
  sprite->tiempo_frame = TIEMPO_FRAME;
  // Target and rumbo must agree, because patrulla picks the next end from rumbo alone.
  sprite->muevo(punto_a);
}

rata::~rata() {
  delete sprite;
}

void rata::dibuja() {
  sprite->dibuja();
}

void rata::run() {
  // Visibility is what marks the rat as dead here; restauro_estado hides it.
  if (!sprite->visible) return;
  patrulla();
  if (check_uso_queso_envenenado()) return;
  check_choca_jugador();
}

void rata::patrulla() {
  if (sprite->yendo_a_destino) {
    sprite->muevo_a_xy();
    return;
  }
  if (rumbo == HACIA_A) {
    rumbo = HACIA_B;
    sprite->muevo(punto_b);
  } else {
    rumbo = HACIA_A;
    sprite->muevo(punto_a);
  }
}

void rata::reanuda_patrulla(float x, bool hacia_b) {
  const ratas::reanudacion r = ratas::reanudo(x, hacia_b, punto_a.x, punto_b.x);
  sprite->set_posicion(r.x, punto_a.y);
  rumbo = r.rumbo;
  sprite->muevo(rumbo == HACIA_B ? punto_b : punto_a);
}

void rata::restauro_estado(sf::Vector2f const& p, bool muerta) {
  articulo* muerto = articulo_de(id_articulo::rata_muerta);
  sprite->set_posicion(p);
  sprite->yendo_a_destino = false;
  sprite->visible = !muerta;
  if (muerta) {
    rumbo = MUERTA;
    // Taken out before the move and put back after it, because its layer is computed from its feet
    // at the new place.
    ESCENA.elimina(muerto);
    muerto->sprite->set_posicion(p + sf::Vector2f(0.f, CAIDA_MUERTA));
    ESCENA.inserta(muerto, capa_de(*muerto));
  } else {
    // With no walk under way, this heading makes the next patrulla turn and set off for B.
    rumbo = HACIA_A;
    ESCENA.elimina(muerto);
  }
  muerto->set_es_visible(muerta);
}

void rata::check_choca_jugador() {
  if (MODO_DIOS) return;
  jugador* j = jugadores::jugador_activo();
  if (!sprite->visible || j == nullptr || !j->sprite->visible || !j->sprite->choca(sprite)) return;
  // Remembered so that the patrol can go on afterwards towards the same end; left stopped, the rat
  // would turn round instead.
  bool andaba = sprite->yendo_a_destino;
  sprite->yendo_a_destino = false;
  audio::detengo_correteo_rata();

  j->sprite->yendo_a_destino = false;
  j->sprite->parar(true);
  j->sprite->actualizo_a_parado();
  if (j->id == id_jugador::melonia || j->id == id_jugador::pistacho) {
    animacion::muerte_por_rata(*j, *this);
    // This animation is handed the rat and may change its walk, so the flag is read again.
    andaba = sprite->yendo_a_destino;
  } else {
    animacion::muerte();
  }

  sprite->yendo_a_destino = false;
  audio::detengo_correteo_rata();
  animacion::broma_game_over();

  j->sprite->set_posicion(ratas::REINICIO.vector());
  j->sprite->set_vista();
  sprite->yendo_a_destino = andaba;
}

bool rata::check_uso_queso_envenenado() {
  articulo* queso = articulo_de(id_articulo::queso_envenenado);
  if (!queso->arrastrando || !queso->sprite->choca(sprite)) return false;
  audio::detengo_correteo_rata();
  rumbo = MUERTA;
  sprite->yendo_a_destino = false;

  queso->arrastrando = false;
  queso->set_es_visible(false);
  ESCENA.elimina(queso);
  LOGROS_SIN_GUARDAR = true;
  mensajes::elimino_mensaje_flotante();

  // The result is not used: even when the animation is cut short, the rat is left dead.
  anima_muerte();
  restauro_estado(sprite->get_posicion(), true);

  // The window may have been closed during the blocking animation.
  if (WINDOW.isOpen()) {
    // The drag ends as if the button had been released.
    SUELTO_BOTON_IZDO = true;
    mochilas::map_mochilas.at(jugadores::activo)->suelto();
    if (!SALIDA_SOLICITADA) {
      audio::reproduzco_golpe_seco();
      ESCENA.dibuja();
    }
  }
  return true;
}

bool rata::anima_muerte() {
  animacion::marco m;
  animacion::presto_sprite prestada(sprite->sprite);
  sf::Sprite& s = sprite->sprite;
  // Read once, before the sprite is transformed: every step below starts from this place, so moves
  // do not add up from frame to frame.
  const sf::Vector2f p = s.getPosition();
  const sf::FloatRect local = s.getLocalBounds();
  const float w = local.width, h = local.height;
  const float f = sprite->pose == pose_sprite::vista_izda ? -1.f : 1.f;
  const sf::Vector2f tam_muerta = texturas::rata_muerta.tamano_frame;

  sprite_plus queso(texturas::queso_envenenado);
  // The cheese sits one pixel past the muzzle. With w = 40, its x is p.x + 41 facing right and p.x
  // - 1 facing left.
  queso.set_posicion(std::round(p.x + w / 2.f + f * (w / 2.f + 1.f)), std::round(p.y + h - 3.f));
  // Declared after the cheese, so it is destroyed before the sprite it refers to.
  animacion::en_escena queso_en_escena(queso, capa + 1);
  DELTA_TIME = 0.f;

  reloj cuenta;
  int mordiscos = 0;
  bool muriendo = false;
  if (!animacion::keyframe(0, nullptr)) return false;
  for (;;) {
    if (!animacion::sigo()) return false;
    const float t = cuenta.getElapsedTime().asSeconds();
    if (t >= DURACION_MUERTE) break;
    const ratas::paso_muerte_rata paso = ratas::muerte_rata_en(t);
    if (!paso.muriendo) {
      // Several frames fall within one bite; only a rise in the count makes the sound.
      if (paso.mordiscos > mordiscos) audio::reproduzco_mordisco_rata();
      mordiscos = paso.mordiscos;
      queso.set_escala(paso.escala_queso);
      queso.visible = paso.escala_queso > 0.f;
      // With the origin at the middle of the feet, the squash flattens the rat onto the floor
      // instead of lifting it.
      s.setOrigin(w / 2.f, h);
      s.setPosition(std::round(p.x + w / 2.f), std::round(p.y + h));
      s.setScale(paso.mordiendo ? ESCALA_MORDISCO : sf::Vector2f(1.f, 1.f));
    } else {
      // Runs once, on the first dying frame.
      if (!muriendo) {
        if (!animacion::keyframe(0, [&] {
              audio::sound_muere_rata.play();
              queso.visible = false;
            }))
          return false;
        muriendo = true;
      }
      const float q = paso.progreso;
      const sf::Vector2f desde(p.x + w / 2.f, p.y + h / 2.f);
      const sf::Vector2f hasta(p.x + tam_muerta.x / 2.f, p.y + tam_muerta.y / 2.f + CAIDA_MUERTA);
      // A parabola over the straight path: at q = 0.5 the lift is 76 * 0.25 = 19 pixels, and it is
      // zero at both ends.
      const float salto = q < 1.f ? SALTO * q * (1.f - q) : 0.f;
      // The origin moves to the centre so that the rat turns and shrinks about its middle.
      s.setOrigin(w / 2.f, h / 2.f);
      s.setPosition(desde + (hasta - desde) * q - sf::Vector2f(0.f, salto));
      // Half a turn onto its back, anticlockwise when facing right and clockwise when facing left.
      s.setRotation(-180.f * f * q);
      s.setScale(1.f - ENCOGIDO * q, 1.f - ENCOGIDO * q);
    }
    ESCENA.dibuja();
    tiempo::espera(sf::milliseconds(10));
  }
  return true;
}
