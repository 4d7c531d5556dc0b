// Moving the characters between rooms: switching the active character,
// crossing doors, stepping aside on arrival, the teleports of the test
// shortcuts, gathering at the exit, and the end of the game.
#include <algorithm>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/ratas.h"

namespace {

// The order matters to reuno_en_salida, which pairs entry k here with REUNION[k].
constexpr id_jugador PERSONAJES[] = {id_jugador::bastolfo, id_jugador::melonia,
                                     id_jugador::pistacho};
// Layer of the black backdrop behind the refusal of a switch into the dark.
constexpr int CAPA_FONDO_NEGRO = 20099;

// Asked again after curtains, messages and the rat's check, since the window may have closed or an
// exit been requested meanwhile; the callers then leave without touching the world further.
bool interrumpido() {
  return !WINDOW.isOpen() || SALIDA_SOLICITADA;
}

// The entry is dereferenced unchecked, so the id must already be registered with a figure.
jugador& figura(id_jugador id) {
  return *jugadores::map_jugadores.at(id);
}

// The figure arrives at a point of a room: the room on screen, standing
// there facing the player, out of any climb. Arriving is no click on the
// door he arrives at: no crossing is left pending.
void coloco(jugador& j, id_vista v, sf::Vector2f p, bool mira_oscuridad) {
  puertas::olvido_cruces();
  vistas::cambio_vista(v);
  j.vista = v;
  // Called for its effect on ACTIVO_SHADER_LINTERNA, not for its answer. It reads j.vista, so the
  // new room must be set first.
  if (mira_oscuridad) j.a_oscuras();
  j.sprite->set_posicion(p);
  j.sprite->set_trepando(false);
  j.actualiza_textura_trepar_zona_10();
  j.sprite->set_vista_frente();
}

// ---------------------------------------------------------------------------
// Stepping aside

struct mejor_sitio {
  float cercania;
  sf::Vector2f desplazamiento;
  float coste;
};

// Finds the smallest shift that separates a newcomer from the figures at about his height. With
// feet at x 100, another at 103 and free floor in an ordinary room, the closeness is 3, under the
// threshold of 5. Going right reaches the full 26 at 129, cost 29; going left reaches it at 77,
// cost 23, so the answer is -23.
class buscador_de_sitio {
 public:
  // The search starts from standing still at cost 0, so a tie in closeness never moves him. The
  // argument is kept by reference and must outlive the search.
  explicit buscador_de_sitio(const jugadores::hueco_llegada& h)
      : h_(h),
        separacion_(h.en_torre ? 22.f : 26.f),
        tolerancia_y_(h.en_torre ? 20.f : 5.f),
        mejor_{cercania(h.pie), {0.f, 0.f}, 0.f} {}

  sf::Vector2f busca() {
    // In the tower anything short of the full 22 makes him move. Elsewhere only a near overlap
    // does: a neighbour 6 away is left alone, yet once he moves he aims for the full 26.
    const float umbral = h_.en_torre ? separacion_ : 5.f;
    if (!(mejor_.cercania < umbral)) return {0.f, 0.f};
    const float centro = (h_.minimo_x + h_.maximo_x) / 2.f;
    // The side towards the room's centre goes first, and it wins when both sides offer equal
    // closeness at equal cost.
    primero_ = centro > h_.pie.x ? 1.f : -1.f;
    recorre_horizontal(h_.pie);
    if (h_.en_torre && mejor_.cercania < separacion_) {
      for (float dy : {1.f, -1.f}) {
        for (int k = 1; k <= PASOS_VERTICALES && mejor_.cercania < separacion_; ++k) {
          const sf::Vector2f p(h_.pie.x, h_.pie.y + dy * k);
          // A blocked row ends this direction, so he is never sent across ground he could not
          // walk.
          if (!utilizable(p)) break;
          recorre_horizontal(p);
        }
        if (!(mejor_.cercania < separacion_)) break;
      }
    }
    return mejor_.desplazamiento;
  }

 private:
  static constexpr int PASOS_VERTICALES = 18;

  // The result is capped at separacion_: with nobody at this height, or everybody far enough, all
  // places count the same and only the cost decides.
  float cercania(sf::Vector2f p) const {
    float m = separacion_;
    for (const sf::Vector2f& o : h_.otros)
      if (std::fabs(o.y - p.y) < tolerancia_y_) m = std::min(m, std::fabs(o.x - p.x));
    return m;
  }

  // The box moves with the foot. The whole box must fit the room's limits and miss the obstacles,
  // but only the foot's point is tested against the walkable area.
  bool utilizable(sf::Vector2f c) const {
    sf::FloatRect caja = h_.caja;
    caja.left += c.x - h_.pie.x;
    caja.top += c.y - h_.pie.y;
    if (caja.left < h_.minimo_x || caja.left + caja.width > h_.maximo_x) return false;
    if (!h_.transitable(c)) return false;
    for (const sf::FloatRect& o : h_.obstaculos)
      if (caja.intersects(o)) return false;
    return true;
  }

  bool con_vecinos(sf::Vector2f c) const {
    return utilizable({c.x + 1, c.y}) && utilizable({c.x - 1, c.y}) && utilizable({c.x, c.y + 1}) &&
           utilizable({c.x, c.y - 1});
  }

  void recorre_horizontal(sf::Vector2f s) {
    const int pasos = static_cast<int>(2 * separacion_);
    for (float d : {primero_, -primero_}) {
      for (int i = 1; i <= pasos; ++i) {
        const sf::Vector2f c(s.x + d * i, s.y);
        if (!utilizable(c)) break;
        // A tower spot lacking a free pixel on each side is passed over as a resting place, but
        // the search may still go through it.
        if (h_.en_torre && !con_vecinos(c)) continue;
        const float m = cercania(c);
        const float t = std::fabs(s.y - h_.pie.y) + i;
        // More distance wins first; at equal distance, the fewer pixels moved, vertical and
        // horizontal added together.
        if (m > mejor_.cercania || (m == mejor_.cercania && t < mejor_.coste))
          mejor_ = {m, c - h_.pie, t};
        // Closeness is at its cap, so going further this way would only cost more.
        if (!(m < separacion_)) break;
      }
    }
  }

  const jugadores::hueco_llegada& h_;
  float separacion_;
  float tolerancia_y_;
  float primero_ = 1.f;
  mejor_sitio mejor_;
};

// ---------------------------------------------------------------------------
// The teleports

struct teletransporte {
  const jugadores::destino_fijo* destino;
  // The click, release and drag flags are cleared first.
  bool suelta_entradas;
  // The world keeps moving while the wipe runs.
  bool escena_activa;
  bool mira_oscuridad;
  // Whether aplico_regla_liberado runs on arrival; without it liberado stays as it was.
  bool libera;
};

const teletransporte TELE_SALIDA{&jugadores::TELE_SALIDA, false, true, false, false};
const teletransporte TELE_TUNEL{&jugadores::TELE_TUNEL, false, false, true, true};
const teletransporte TELE_WC{&jugadores::TELE_WC, true, true, true, true};
const teletransporte TELE_INTERCAMBIO{&jugadores::TELE_INTERCAMBIO, true, true, true, true};

// The tunnel starts again: the rat alive and the earth not dug.
void repongo_tunel() {
  if (ratas::rata_pasadizo != nullptr)
    ratas::rata_pasadizo->restauro_estado(ratas::PUNTO_A.vector(), false);
  articulo& tierra = *articulos::map_articulos.at(id_articulo::tierra);
  tierra.usado = false;
  tierra.set_es_visible(true);
}

void teletransporta(jugador& j, const teletransporte& t) {
  j.sprite->yendo_a_destino = false;
  if (t.suelta_entradas) CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  cortina::cierro(t.escena_activa);
  // The tunnel is recognised by the address of its constant, so a copy of TELE_TUNEL would not
  // reset the rat and the earth.
  if (&t == &TELE_TUNEL) {
    if (interrumpido()) return;
    repongo_tunel();
  }
  coloco(j, t.destino->vista, t.destino->punto.vector(), t.mira_oscuridad);
  j.dejo_sitio_al_entrar(false);
  j.sprite->set_vista();
  if (t.libera) j.aplico_regla_liberado();
  ESCENA.dibuja();
  cortina::abro(t.escena_activa);
}

}  // namespace

// ---------------------------------------------------------------------------
// The figure

bool jugador::a_oscuras() {
  // More than a query: it switches the lantern effect off in a lit room and on in a dark one when
  // he carries the lit lantern. When it returns true, the effect is left as it was, for the caller
  // to deal with.
  if (vistas::map_vistas.at(vista).luz) {
    ACTIVO_SHADER_LINTERNA = false;
    return false;
  }
  if (mochilas::map_mochilas.at(id)->contiene(id_articulo::linterna_on)) {
    ACTIVO_SHADER_LINTERNA = true;
    return false;
  }
  return true;
}

void jugador::aplico_regla_liberado() {
  // The flag follows the room both ways: entering the exit sets it and leaving clears it.
  // Bastolfo's is not touched.
  if (id == id_jugador::melonia || id == id_jugador::pistacho) liberado = vista == id_vista::salida;
}

void jugador::cruzo_puerta(id_puerta destino) {
  if (destino == id_puerta{0}) return;
  const puerta& p = *puertas::map_puertas.at(destino);
  sprite->yendo_a_destino = false;
  // A door within the same room moves him at once, with no fade and no stepping aside.
  if (p.vista == vista) {
    coloco(*this, p.vista, p.punto_paso, true);
    sprite->set_vista();
  } else {
    // The well holds one figure at a time. The test comes before the fade, so a refusal leaves him
    // and the screen where they were.
    if (p.vista == id_vista::pozo)
      for (id_jugador otro : PERSONAJES)
        if (figura(otro).vista == id_vista::pozo) {
          mensajes::muestro_rechazo(id_mensaje::msj_pozo_ocupado);
          return;
        }
    // Nothing has moved yet, so a fade that fails can simply be abandoned.
    if (!transicion_tv::apaga()) return;
    coloco(*this, p.vista, p.punto_paso, true);
    dejo_sitio_al_entrar(false);
    sprite->set_vista();
    transicion_tv::enciende();
  }
  aplico_regla_liberado();
}

void jugador::dejo_sitio_al_entrar(bool andando) {
  // The shift is measured from where he stands now, so he must already have been placed in the
  // room.
  const sf::Vector2f d = desvio_al_entrar(jugadores::sitio_de(*this), jugadores::sitio_de);
  const sf::Vector2f destino = sprite->get_posicion() + d;
  if (!andando) {
    sprite->set_posicion(destino);
    return;
  }
  // The vertical leg goes first because the search changes row and then runs along it. If it
  // fails, the horizontal leg would start on a row that was not checked.
  if (d.y != 0.f && !ir_a({sprite->get_x(), sprite->get_y() + d.y}, 0.01f)) return;
  if (SALIDA_SOLICITADA) return;
  if (d.x != 0.f) ir_a(destino, 0.01f);
}

// Works out the shift for an arrival that need not have happened yet: nobody is moved, and
// sitio_de tells where each other figure is taken to be.
sf::Vector2f jugador::desvio_al_entrar(
    sitio_personaje llegada, const std::function<sitio_personaje(const jugador&)>& sitio_de) const {
  // A figure's foot and bounds move with its position.
  const auto pie_en = [](const jugador& j, sf::Vector2f posicion) {
    return j.sprite->pie() + (posicion - j.sprite->get_posicion());
  };
  // Offset from his present position to the arrival. If he is at x 300 and arrives at 500, his box
  // is tested 200 further right.
  const sf::Vector2f m = llegada.posicion - sprite->get_posicion();
  const ::vista& v = vistas::map_vistas.at(llegada.vista);
  jugadores::hueco_llegada h;
  h.pie = pie_en(*this, llegada.posicion);
  h.caja = sprite->sprite.getGlobalBounds();
  h.caja.left += m.x;
  h.caja.top += m.y;
  h.en_torre = llegada.vista == id_vista::rellano;
  h.minimo_x = v.minimo_x;
  h.maximo_x = v.max_x;
  for (const auto& [otro_id, otro] : jugadores::map_jugadores) {
    // Figures that cannot be seen take up no room.
    if (otro == nullptr || otro == this || !otro->visible || !otro->sprite->visible) continue;
    const sitio_personaje s = sitio_de(*otro);
    if (s.vista == llegada.vista) h.otros.push_back(pie_en(*otro, s.posicion));
  }
  for (const sprite_plus* o : sprite->obstaculos)
    if (o != nullptr && o->visible) h.obstaculos.push_back(o->sprite.getGlobalBounds());
  h.transitable = [](sf::Vector2f p) { return en_camino(p); };
  return jugadores::desplazamiento_al_entrar(h);
}

void jugador::tele_transporte_salida() {
  teletransporta(*this, TELE_SALIDA);
}

void jugador::tele_transporte_tunel() {
  teletransporta(*this, TELE_TUNEL);
}

void jugador::tele_transporte_wc() {
  teletransporta(*this, TELE_WC);
}

void jugador::tele_transporte_intercambio() {
  teletransporta(*this, TELE_INTERCAMBIO);
}

// ---------------------------------------------------------------------------
// The registry

namespace jugadores {

sf::Vector2f desplazamiento_al_entrar(const hueco_llegada& h) {
  return buscador_de_sitio(h).busca();
}

sitio_personaje sitio_de(const jugador& j) {
  return {j.sprite->get_posicion(), j.vista};
}

bool partida_ganada(bool libre_melonia, bool libre_pistacho, id_vista vista_bastolfo) {
  return libre_melonia && libre_pistacho && vista_bastolfo == id_vista::salida;
}

void cambio_jugador(id_jugador destino) {
  // Cleared even when no switch follows, so the click is spent either way.
  CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  if (destino == activo || interrumpido()) return;
  if (ratas::rata_pasadizo != nullptr) {
    // A collision due now is settled before the switch, and may itself end the run, hence the
    // second check.
    ratas::rata_pasadizo->check_choca_jugador();
    if (interrumpido()) return;
  }
  jugador& nuevo = figura(destino);
  // a_oscuras writes the lantern effect while answering for the new character. His value is kept
  // aside and the old one put back, so the old room keeps its own lighting until the curtain has
  // closed.
  const bool linterna_antes = ACTIVO_SHADER_LINTERNA;
  const bool oscuro = nuevo.a_oscuras();
  const bool linterna_nuevo = ACTIVO_SHADER_LINTERNA;
  ACTIVO_SHADER_LINTERNA = linterna_antes;

  // A refused switch: the backdrop hides the room while the message shows, and activo does not
  // change.
  if (oscuro) {
    audio::reproduzco_efecto(audio::sound_cortina_cierre);
    cortina::cierro(false);
    if (interrumpido()) return;
    auto* fondo = new cortina_ventana(sf::Color(0, 0, 0, 255));
    ESCENA.inserta(fondo, CAPA_FONDO_NEGRO);
    mensajes::muestro_rechazo(id_mensaje::msj_sin_luz_ni_linterna);
    ESCENA.kill(fondo);
    audio::reproduzco_efecto(audio::sound_cortina_apertura);
    cortina::abro(false);
    return;
  }

  telon_jugadores telon;
  if (!telon.cierra()) return;
  ACTIVO_SHADER_LINTERNA = linterna_nuevo;
  mensajes::elimino_mensaje_flotante();
  jugador& viejo = figura(activo);
  sprite_plus& s = *viejo.sprite;
  // The old character is halted in a standing pose, so he does not go on walking once he is left.
  if (s.yendo_a_destino || !s.get_esta_parado()) {
    s.yendo_a_destino = false;
    s.parar(true);
    s.actualizo_a_parado();
  }
  mochila* antes = mochilas::map_mochilas.at(activo);
  antes->cierro();
  ESCENA.elimina(antes);
  mochila* ahora = mochilas::map_mochilas.at(destino);
  ahora->abro();
  ESCENA.inserta(ahora, mochila::CAPA);
  botones_players::desactivo_boton(destino);
  botones_players::activo_boton(activo);
  // Changed only now, because the lines above use activo to find the old character, his backpack
  // and his button.
  activo = destino;
  // The old character's click on a door was his.
  puertas::olvido_cruces();
  vistas::cambio_vista(nuevo.vista);
  nuevo.sprite->set_vista();
  telon.abre(destino);
}

void reuno_en_salida() {
  if (!transicion_tv::apaga()) return;
  vistas::cambio_vista(id_vista::salida);
  for (std::size_t k = 0; k < std::size(PERSONAJES); ++k) {
    jugador& j = figura(PERSONAJES[k]);
    sprite_plus& s = *j.sprite;
    j.liberado = j.id != id_jugador::bastolfo;
    j.vista = REUNION[k].vista;
    s.yendo_a_destino = false;
    s.set_trepando(false);
    j.actualiza_textura_trepar_zona_10();
    s.set_posicion(REUNION[k].punto.vector());
    s.parar(true);
    s.set_vista_frente();
    // The layer is the foot's y cut to a whole number, so the position must be set before this.
    ESCENA.cambia_de_capa(&j, static_cast<int>(s.pie_y()));
  }
  jugador& j = figura(activo);
  j.a_oscuras();
  j.sprite->set_vista();
  transicion_tv::enciende();
}

void check_libres() {
  // The captives are judged by their flags, Bastolfo by the room he is in.
  if (!partida_ganada(figura(id_jugador::melonia).liberado, figura(id_jugador::pistacho).liberado,
                      figura(id_jugador::bastolfo).vista))
    return;
  PARTIDA_TERMINADA = true;
  audio::musica_1->stop();
  LOGROS_SIN_GUARDAR = false;
  crono_juego::crono->paro();
  crono_juego::crono->calculo();
  // Returns at once if Bastolfo is already the active one.
  cambio_jugador(id_jugador::bastolfo);
  if (interrumpido()) return;
  if (!animacion::aviso_embarque()) {
    audio::detengo_grillos();
    return;
  }
  // The crickets are stopped on each way out from here on, whether the final animation runs or
  // not.
  if (!interrumpido()) animacion::final();
  audio::detengo_grillos();
  if (interrumpido()) return;
  mensajes::muestro(id_mensaje::informe_fin_mision);
  mensajes::muestro(id_mensaje::final_vida_cotidiana);
  if (interrumpido()) return;
  menu_salida::run();
}

}  // namespace jugadores
