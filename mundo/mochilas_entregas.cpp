// Handing items over: the dragged item dropped on another figure. Between the
// three characters it changes backpacks (the captives face to face, the
// rescuer and a captive through the grille of the exchange room); the boss
// takes the DVD and sits down at his computer, the thirsty guard takes the
// doctored water and runs to the toilet; the other guards and the cat turn
// the wrong items down.
#include <algorithm>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "interfaz/mensajes.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/mochilas_comun.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"

namespace {

using namespace mochilas::detalle;
using A = id_articulo;
using M = id_mensaje;
using J = id_jugador;

// The grille's stand points in view 14.
const mochilas::puesto EN_LA_REJA_IZQUIERDA{{1412.f, 546.f}, vista_sprite::derecha};
// This point lies 20 to the right of the grille at 1438 and the other one 26 to its left, at the
// same height, so the two figures face each other 46 apart.
const mochilas::puesto EN_LA_REJA_DERECHA{{1458.f, 546.f}, vista_sprite::izquierda};

// How long the toilet is watched once the guard has sat down there.
constexpr float SEGUNDOS_EN_EL_VATER = 2.f;

bool sigue_el_juego() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

// The character's own view is passed as the destination, so this only moves him within the room he
// is in.
bool acerco(jugador& j, const mochilas::puesto& p) {
  return j.acerco_para_interactuar(j.vista, p.punto, p.cara);
}

// A guard's gift goes into his backpack, which is never shown; a full one
// refuses.
bool al_vigilante(J quien, A id) {
  mochila& m = *mochilas::map_mochilas.at(quien);
  if (m.llena()) {
    mensajes::muestro_rechazo(M::msj_mochila_llena);
    return false;
  }
  // meto_en_hueco checks nothing, so the room and the duplicate are tested here first. The current
  // size as the slot means the end of the list.
  if (!m.contiene(id)) m.meto_en_hueco(id, m.get_items().size());
  mensajes::elimino_mensaje_flotante();
  articulo& a = *articulo_de(id);
  a.set_es_visible(false);
  a.arrastrando = false;
  LOGROS_SIN_GUARDAR = true;
  audio::reproduzco_efecto(audio::sound_logro);
  return true;
}

// The world runs on its own for a while, the toilet guard heard meanwhile.
void miro_el_vater(float segundos) {
  audio::actualizo_vater(true);
  float pasado = 0.f;
  // Restarting the clock here keeps the time spent before the loop, such as the wipe, out of the
  // first frame's step.
  RELOJ.restart();
  while (pasado < segundos && sigue_el_juego()) {
    sf::Event e;
    // The queue is drained on each frame but only a close request is acted on, so keys and clicks
    // made meanwhile are dropped. That request also ends the loop early.
    while (leo_evento_ventana(e))
      if (e.type == sf::Event::Closed) solicita_salida();
    DELTA_TIME = RELOJ.restart().asSeconds();
    pasado += DELTA_TIME;
    ESCENA.run();
    audio::actualizo_vater(true);
    ESCENA.dibuja();
  }
  audio::actualizo_vater(false);
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure rules

bool camino_de_entrega(sf::Vector2f desde, sf::Vector2f hasta) {
  // The line is sampled at both ends and at steps of at most one unit along its longer axis. From
  // (0, 0) to (3.2, 1) that is four steps of 0.8 across, five points in all. The minimum of one
  // step keeps two equal points from dividing by zero.
  const sf::Vector2f d = hasta - desde;
  const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(d.x), std::abs(d.y)))));
  for (int i = 0; i <= n; ++i) {
    sf::Vector2f p = desde + d * (static_cast<float>(i) / static_cast<float>(n));
    if (!en_camino(p)) return false;
  }
  return true;
}

namespace mochilas {

// A character exactly on the grille's x is sent to the right side.
puesto puesto_en_la_reja(float x) {
  return x < X_REJA_INTERCAMBIO ? EN_LA_REJA_IZQUIERDA : EN_LA_REJA_DERECHA;
}

// With a at (100, 50) and b at (140, 50) the half-distance 20 is clamped to 16, so the first try
// is 104 and 136 around the midpoint 120, and the next is 108 and 132. The pair therefore ends up
// 24 to 32 apart, each on the side he came from. With equal x the giver faces right.
std::optional<sitios_entrega> busco_sitios_de_entrega(sf::Vector2f a, sf::Vector2f b,
                                                      camino_libre const& camino) {
  const bool a_la_derecha = b.x >= a.x;
  const float signo = a_la_derecha ? 1.f : -1.f;
  const float s0 = std::clamp(std::abs(a.x - b.x) / 2.f, 12.f, 16.f);
  const sf::Vector2f centros[] = {(a + b) / 2.f, a, b};
  for (const sf::Vector2f& c : centros)
    for (float s : {s0, 12.f}) {
      const sf::Vector2f da(c.x - signo * s, c.y);
      const sf::Vector2f recibe(c.x + signo * s, c.y);
      if (camino(a, da) && camino(b, recibe)) return sitios_entrega{da, recibe, a_la_derecha};
    }
  return std::nullopt;
}

// Acceptance is limited to two pairs, the DVD for soldado_pc and the doctored water for
// soldado_water. check_doy_articulo depends on this when it picks the follow-up, so a third
// accepted gift needs its own branch there.
regalo regalo_a(id_jugador quien, id_articulo id, tag_articulo tag) {
  const regalo no{respuesta_regalo::rechaza, M::msj_eso_no_funciona};
  const auto rechazo = [](M m) { return regalo{respuesta_regalo::rechaza, m}; };
  switch (quien) {
    case J::soldado_pc:
      return id == A::dvd ? regalo{respuesta_regalo::acepta} : no;
    case J::soldado_tv:
      return id == A::mando_tv ? rechazo(M::msj_mando_al_vigilante) : no;
    case J::soldado_taquilla:
      return tag == tag_articulo::moneda ? rechazo(M::msj_moneda_al_vigilante) : no;
    case J::soldado_water:
      switch (id) {
        case A::laxante:
          return rechazo(M::msj_laxante_al_vigilante);
        case A::agua_laxante:
          return {respuesta_regalo::acepta};
        case A::agua:
          return rechazo(M::msj_agua_sin_laxante);
        default:
          return no;
      }
    case J::gato:
      if (id == A::lata_sardinas) return {respuesta_regalo::comenta, M::msj_gato_lata_cerrada};
      if (id == A::lata_sardinas_abierta)
        return {respuesta_regalo::comenta, M::msj_gato_lata_abierta};
      return no;
    default:
      return no;
  }
}

}  // namespace mochilas

// ---------------------------------------------------------------------------
// Handing over

bool mochila::check_doy_articulo() {
  articulo& d = *articulo_de(objeto_en_uso);
  jugador* a = jugadores::jugador_activo();
  if (a == nullptr) return false;
  jugador* b = nullptr;
  // When the item touches several figures, the first in key order gets it. The active character is
  // skipped, so nobody gives an item to himself.
  for (const auto& [id, j] : jugadores::map_jugadores)
    if (j != nullptr && id != a->id && d.sprite->choca(j->sprite)) {
      b = j;
      break;
    }
  if (b == nullptr) return false;
  if (es_personaje(b->id)) return entrego_a_companero(*a, *b);

  const mochilas::regalo r = mochilas::regalo_a(b->id, d.id, d.tag);
  switch (r.respuesta) {
    case mochilas::respuesta_regalo::rechaza:
      mensajes::muestro_rechazo(r.mensaje);
      return false;
    // The cat's remarks are shown as plain messages and not as refusals, but the item is not taken
    // either.
    case mochilas::respuesta_regalo::comenta:
      mensajes::muestro(r.mensaje);
      return false;
    case mochilas::respuesta_regalo::acepta:
      break;
  }
  if (!acerco_y_entrego_al_vigilante(d, *b)) return false;
  // Whoever accepts and is not soldado_pc can only be the toilet guard, as regalo_a stands.
  return b->id == J::soldado_pc ? doy_dvd_a_boss() : doy_agua_laxante_a_soldado_water();
}

bool mochila::entrego_a_companero(jugador& a, jugador& b) {
  articulo& d = *articulo_de(objeto_en_uso);
  const mochila& p = *mochilas::map_mochilas.at(b.id);
  const bool directo = intercambio_directo(a, b);
  const bool en_la_reja = a.vista == id_vista::intercambio && b.vista == id_vista::intercambio;
  // When the two are neither face to face nor both in the exchange room, the item changes
  // backpacks without any walk or scene.
  if (!directo && !en_la_reja) return traspaso(a, b);
  if (en_la_reja && !directo && !pueden_intercambiar_por_la_reja(a, b)) return false;
  // traspaso makes this check again; doing it here as well spares the two a walk and a scene that
  // would end in a refusal.
  if (p.llena()) {
    mensajes::muestro_rechazo(M::msj_mochila_llena);
    return false;
  }
  oculto_objeto_en_uso();
  p.anticipo_primeros_planos(objeto_en_uso);
  bool hecho = false;
  if (directo) {
    const auto sitios = mochilas::busco_sitios_de_entrega(
        a.sprite->get_posicion(), b.sprite->get_posicion(), camino_de_entrega);
    if (sitios) {
      const vista_sprite cara_a =
          sitios->da_mira_derecha ? vista_sprite::derecha : vista_sprite::izquierda;
      const vista_sprite cara_b =
          sitios->da_mira_derecha ? vista_sprite::izquierda : vista_sprite::derecha;
      // The giver walks first, then the receiver, and the scene needs both in place. If no pair of
      // spots was found, the handover counts as not done.
      hecho = acerco(a, {sitios->da, cara_a}) && acerco(b, {sitios->recibe, cara_b}) &&
              animacion::entrego_objeto(a, b, d, false);
    }
  } else {
    hecho = acerco(a, mochilas::puesto_en_la_reja(a.sprite->get_x())) &&
            acerco(b, mochilas::puesto_en_la_reja(b.sprite->get_x())) &&
            animacion::entrego_objeto(a, b, d, true);
  }
  // The visibility is put back even on success, because traspaso then hides the item itself.
  restauro_objeto_en_uso();
  return hecho && traspaso(a, b);
}

bool mochila::traspaso(jugador& a, jugador& b) {
  mochila& p = *mochilas::map_mochilas.at(b.id);
  if (p.llena()) {
    mensajes::muestro_rechazo(M::msj_mochila_llena);
    return false;
  }
  // A duplicate is refused without a message, since meto_en_hueco would add it a second time.
  if (p.contiene(objeto_en_uso)) return false;
  p.meto_en_hueco(objeto_en_uso, p.get_items().size());
  mensajes::elimino_mensaje_flotante();
  articulo& d = *articulo_de(objeto_en_uso);
  // The receiver's backpack is not the one on show, so the item disappears from the interface.
  d.set_es_visible(false);
  d.arrastrando = false;
  LOGROS_SIN_GUARDAR = true;
  audio::reproduzco_efecto(audio::sound_coger);
  // Whoever holds the lit torch in a dark room is the one seen there.
  if (objeto_en_uso == A::linterna_on && a.vista == b.vista && !vistas::map_vistas.at(a.vista).luz)
    jugadores::cambio_jugador(b.id);
  return true;
}

// ---------------------------------------------------------------------------
// The guards

bool mochila::acerco_y_entrego_al_vigilante(articulo& d, jugador& vigilante) {
  oculto_objeto_en_uso();
  jugador& a = *jugadores::jugador_activo();
  // The giver stands 24 to the guard's right, facing left: for a guard at (1000, 500) that is
  // (1024, 500). The guard's scene plays only if that spot is reached.
  const bool hecho =
      a.acerco_para_interactuar(vigilante.vista,
                                vigilante.sprite->get_posicion() + sf::Vector2f(24.f, 0.f),
                                vista_sprite::izquierda) &&
      animacion::soldado_recibe_objeto(vigilante, d.id);
  restauro_objeto_en_uso();
  return hecho;
}

bool mochila::doy_dvd_a_boss() {
  // The gift is stored before anything else happens, so a refusal leaves the boss at his post and
  // the ladder closed.
  if (!al_vigilante(J::soldado_pc, A::dvd)) return false;
  vigilante_se_va(J::soldado_pc, mochilas::BOSS_AL_ORDENADOR);
  muestro_sentado(jugadores::boss_sentado);
  escalera_utilizable(id_escalera::escalera_frente_pc);
  return true;
}

bool mochila::doy_agua_laxante_a_soldado_water() {
  if (!al_vigilante(J::soldado_water, A::agua_laxante)) return false;
  // His speed is set before he is sent off, so it applies to the run itself.
  jugadores::map_jugadores.at(J::soldado_water)->sprite->velocidad = 50.f;
  vigilante_se_va(J::soldado_water, mochilas::SOLDADO_AL_VATER);
  // Behind the wipe, a look at the toilet he has run to.
  cortina::cierro(true);
  // The seated figure and the change of view are both set while the wipe is closed, so the player
  // does not see them appear.
  muestro_sentado(jugadores::soldado_water);
  vistas::cambio_vista(id_vista::wc);
  cortina::abro(true);
  miro_el_vater(SEGUNDOS_EN_EL_VATER);
  cortina::cierro(true);
  vistas::cambio_vista(id_vista::visitas);
  cortina::abro(true);
  // The door stops being watched only after the look at the toilet is over and the view is back on
  // the visiting room.
  puertas::map_puertas.at(id_puerta::pta_izda_cod)->vigilada = false;
  return true;
}
