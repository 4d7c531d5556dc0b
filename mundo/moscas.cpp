/*
 * Hovers the flies and settles what happens when one meets the active character or the swatter. A
 * visible fly moves first, then tests the character, then the swatter, so both tests see this
 * pass's position. A hit hides the fly, lends its own caida object to the scene and restarts
 * ultimo_golpe, which pose_matamoscas reads to swing the swatter. The hover and fall formulas
 * depend on nothing but their arguments; the scene objects keep the time and apply the results.
 */
#include "mundo/moscas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/registro.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

namespace moscas {

std::array<mosca*, std::size(POSICIONES)> array_moscas{};

}  // namespace moscas

namespace {

constexpr float DOS_PI = 2.f * std::numbers::pi_v<float>;
// One hover turn, in seconds.
constexpr float PERIODO_VUELO = 1.4f;
constexpr float TIEMPO_FRAME = 0.25f;
constexpr int LADO = 12;
// The dead fly is the sheet's second frame.
const sf::IntRect CUADRO_MUERTA(LADO, 0, LADO, LADO);
const sf::Vector2f CENTRO(LADO / 2.f, LADO / 2.f);

// The swing of the swatter after a hit.
constexpr float DURACION_GOLPE = 0.19f;
constexpr float GIRO_GOLPE = 38.f;
const sf::Vector2f EJE_MATAMOSCAS(1.f, 15.f);

// The fall of a swatted fly.
constexpr float INICIO_CAIDA = 0.11f;
constexpr float DURACION_DESCENSO = 0.34f;
// The fade lasts one second from here and so ends at 2.45 s, the value of DURACION_CAIDA. Changing
// one without the other would cut the fade short or keep an invisible fly in the scene.
constexpr float INICIO_FUNDIDO = 1.45f;
constexpr float CAIDA_MINIMA = 24.f;
constexpr float ESCALA_ANTES = 0.58f;
constexpr float ESCALA_EN_EL_SUELO = 0.42f;

// Restarted at every kill: it drives the swing of the swatter.
std::optional<reloj> ultimo_golpe;

float redondeo(float x) {
  return std::round(x);
}

}  // namespace

namespace moscas {

float fase_inicial(sf::Vector2f p) {
  // Neighbouring flies get unrelated phases: at (1302, 708) the sum is 616.26, which leaves about
  // 0.51 after 98 whole turns.
  return std::fmod(0.37f * p.x + 0.19f * p.y, DOS_PI);
}

float avanza_fase(float fase, float dt) {
  float f = std::fmod(fase + DOS_PI * dt / PERIODO_VUELO, DOS_PI);
  // fmod keeps the sign of its first argument, so a negative sum needs one turn added to get back
  // into range.
  if (f < 0.f) f += DOS_PI;
  return f;
}

float bamboleo(float fase) {
  return redondeo(2.f * std::sin(fase));
}

float giro_matamoscas(float r) {
  if (r < 0.f || r >= DURACION_GOLPE) return 0.f;
  // Half a sine wave: 0 degrees at the hit, 38 at 0.095 s and back to 0 at 0.19 s, so the swatter
  // does not jump when the swing ends.
  return GIRO_GOLPE * std::sin(std::numbers::pi_v<float> * r / DURACION_GOLPE);
}

paso_caida caida_en(float t, sf::Vector2f punto) {
  // Progress of the drop: 0 until 0.11 s, 1 from 0.45 s on. Squaring it below makes the fall speed
  // up.
  const float a = std::clamp((t - INICIO_CAIDA) / DURACION_DESCENSO, 0.f, 1.f);
  paso_caida p;
  // A hit at y 714 falls 36 and ends on the floor line at 750. One at y 746 has just 4 left, so
  // the minimum of 24 applies and it ends at 770.
  const float bajada = std::max(Y_SUELO - punto.y, CAIDA_MINIMA);
  p.posicion = {punto.x + redondeo(5.f * a), punto.y + redondeo(bajada * a * a)};
  // Turns in steps of 30 degrees, reaching 180 on landing.
  p.rotacion = 30.f * redondeo(6.f * a);
  if (a <= 0.f)
    p.escala = {1.f, ESCALA_ANTES};
  else if (a < 1.f)
    p.escala = {1.f, 1.f};
  else
    p.escala = {1.f, ESCALA_EN_EL_SUELO};
  p.alfa = 255;
  // At 1.70 s three quarters of the opacity remain: 0.75 * 255 rounds to 191.
  if (t > INICIO_FUNDIDO)
    p.alfa = std::clamp(static_cast<int>(redondeo((1.f - (t - INICIO_FUNDIDO)) * 255.f)), 0, 255);
  return p;
}

sf::Sprite pose_matamoscas(sf::Sprite const& s) {
  sf::Sprite pose = s;
  pose.setPosition(raton::coordenadas());
  if (ultimo_golpe) {
    const float r = ultimo_golpe->getElapsedTime().asSeconds();
    if (r < DURACION_GOLPE) {
      // The swing turns about the handle's end, the picture staying in place.
      const sf::Vector2f eje = pose.getTransform().transformPoint(EJE_MATAMOSCAS);
      // The pivot's world position was taken before this line because changing the origin changes
      // the transform; taken afterwards, the picture would jump.
      pose.setOrigin(EJE_MATAMOSCAS);
      pose.setPosition(eje);
      pose.setRotation(giro_matamoscas(r));
    }
  }
  return pose;
}

void creo() {
  for (std::size_t i = 0; i < array_moscas.size(); ++i) {
    auto* m = new mosca();
    m->set_posicion(POSICIONES[i].vector());
    reemplazo(array_moscas[i], m);
    ESCENA.inserta(m, CAPA);
  }
}

}  // namespace moscas

// ---------------------------------------------------------------------------
// The swatted fly

void mosca::caida_mosca::run() {
  tiempo += DELTA_TIME;
  // Leaving the room also ends the fall. The object is a member of its fly, so it is taken out of
  // the scene and not deleted.
  if (tiempo >= moscas::DURACION_CAIDA || vistas::actual != id_vista::moscas) {
    ESCENA.elimina(this);
    return;
  }
  const moscas::paso_caida p = moscas::caida_en(tiempo, punto);
  sprite.setPosition(p.posicion);
  sprite.setRotation(p.rotacion);
  sprite.setScale(p.escala);
  sf::Color c = sprite.getColor();
  c.a = static_cast<sf::Uint8>(p.alfa);
  sprite.setColor(c);
}

void mosca::caida_mosca::dibuja() {
  WINDOW.draw(sprite);
}

// ---------------------------------------------------------------------------
// The fly

mosca::mosca() : sprite(new sprite_plus(texturas::mosca)) {
  sprite->set_origen_0();
  sprite->tiempo_frame = TIEMPO_FRAME;
  sprite->set_frame_inicial_aleatorio();
  sprite->modo_animacion = tipo_animacion::continua;
}

mosca::~mosca() {
  // The scene may still hold the address of this member, which is about to disappear with the fly.
  ESCENA.elimina(&caida);
  delete sprite;
}

void mosca::set_posicion(sf::Vector2f p) {
  posicion = p;
  fase = moscas::fase_inicial(p);
  sprite->set_posicion(p);
}

void mosca::set_es_visible(bool b) {
  ESCENA.elimina(&caida);
  sprite->visible = b;
  visible = b;
}

void mosca::run() {
  if (!visible) return;
  actualiza_vuelo();
  check_choca_jugador();
  check_mato();
}

void mosca::dibuja() {
  sprite->dibuja();
}

void mosca::actualiza_vuelo() {
  sprite->run();
  fase = moscas::avanza_fase(fase, DELTA_TIME);
  // Offsets from the rest position, not from the sprite's last one, so the rounded steps of -2 to
  // 2 pixels never add up to a drift.
  sprite->set_posicion(posicion.x, posicion.y + moscas::bamboleo(fase));
}

void mosca::check_choca_jugador() {
  if (MODO_DIOS) return;
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr || !j->sprite->choca(sprite)) return;
  j->sprite->yendo_a_destino = false;
  j->sprite->actualizo_a_parado();
  if (j->id == id_jugador::melonia || j->id == id_jugador::pistacho)
    animacion::muerte_por_mosca(*j, *sprite);
  else
    animacion::muerte();
  animacion::broma_game_over();
  j->sprite->set_posicion(moscas::REINICIO.vector());
}

void mosca::check_mato() {
  const articulo* matamoscas = articulos::map_articulos.at(id_articulo::matamoscas);
  if (!matamoscas->arrastrando || vistas::actual != id_vista::moscas) return;
  // Tests the swatter in its swinging pose, so a swing still running from an earlier kill can hit
  // another fly.
  const sf::Sprite pose = moscas::pose_matamoscas(matamoscas->sprite->sprite);
  if (!Collision::pixelPerfectTest(pose, sprite->sprite, 0)) return;

  ESCENA.elimina(&caida);
  sprite->visible = false;
  visible = false;

  // A fresh copy discards the rotation and faded alpha that an earlier fall left behind.
  caida.sprite = sprite->sprite;
  caida.sprite.setTextureRect(CUADRO_MUERTA);
  // The world point of the live picture's centre. Using it as position with the centre as origin
  // keeps the dead fly where it was hit and makes it turn about its middle.
  caida.punto = sprite->sprite.getTransform().transformPoint(CENTRO);
  caida.sprite.setOrigin(CENTRO);
  caida.sprite.setPosition(caida.punto);
  caida.sprite.setScale(1.f, ESCALA_ANTES);
  caida.tiempo = 0.f;
  ESCENA.inserta(&caida, moscas::CAPA_CAIDA);

  ultimo_golpe.emplace();
  LOGROS_SIN_GUARDAR = true;
  audio::sound_muere_mosca.play();
}
