// Clicks on the items of the world: a portable item is walked to and, if the
// player says so, picked up into the active character's backpack; a prop runs
// its own action (the fridge, the cabinet and the locker open, the jar loses
// its lid, the stone moves, the mirror breaks, the cage opens, a shoe gives its
// lace, the window, the broken pipes, the arcade and the television answer).
// Also the water valve, turned only with the wrench.
#include <algorithm>
#include <array>
#include <cmath>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"

namespace articulos {

namespace {

using A = id_articulo;
using M = id_mensaje;

// The door of a piece of furniture turns through four frames; these are the
// edges, from the door's x, between which its contents show in each.
using pasos_puerta = std::array<sf::Vector2i, 4>;
// Each pair holds left and right offsets from the door's x. The fridge keeps its left edge at 0
// while the right one moves out, so the strip of contents on show widens from 9 to 17, 26 and 35
// pixels.
const pasos_puerta PASOS_NEVERA{{{0, 9}, {0, 17}, {0, 26}, {0, 35}}};
// Here the right edge stays at 22 and the left one retreats from 18 to 9, so the strip widens
// leftwards through 4, 7, 10 and 13 pixels. The locker uses these steps too, since
// giro_puerta_articulo singles out only the fridge.
const pasos_puerta PASOS_ARMARIOS{{{18, 22}, {15, 22}, {12, 22}, {9, 22}}};

articulo& art(id_articulo id) {
  return *map_articulos.at(id);
}

jugador* activo() {
  return jugadores::jugador_activo();
}

// Returns false both without an active character and when the walk fails. A true result therefore
// lets the callers below dereference activo() without testing it again.
bool acerco(acercamiento const& a) {
  jugador* j = activo();
  return j != nullptr && j->acerco_para_interactuar(a.vista, a.punto.vector(), a.cara);
}

// A click on the world cancels the walk in progress before a message.
void paro_al_activo() {
  if (jugador* j = activo()) j->sprite->yendo_a_destino = false;
}

void muestro(id_mensaje id) {
  paro_al_activo();
  mensajes::muestro(id);
}

void rechazo(id_mensaje id) {
  paro_al_activo();
  mensajes::muestro_rechazo(id);
}

void revelo(articulo& a) {
  a.set_es_visible(true);
}

// Tells whether an item still lies where the scene put it, so that furniture neither draws nor
// reveals something already used, carried, dragged or stored in a cupboard.
bool en_su_sitio(articulo const& a) {
  return !a.usado && !a.en_mochila && !a.arrastrando && !a.esta_en_armario() &&
         ESCENA.contiene(const_cast<articulo*>(&a));
}

// ---------------------------------------------------------------------------
// The prop scenes.

// The door of the fridge, the cabinet or the locker turning open.
bool giro_puerta_articulo(articulo& mueble) {
  // Only items still in place are collected, so the list may be empty; the door turns all the
  // same.
  std::vector<sprite_plus*> contenido;
  for (articulo* a : contenido_del_mueble(mueble.id)) contenido.push_back(a->sprite);
  const pasos_puerta& pasos = mueble.id == A::nevera ? PASOS_NEVERA : PASOS_ARMARIOS;
  return animacion::giro_puerta_mueble(*mueble.sprite, mueble.capa, contenido, pasos, true);
}

// ---------------------------------------------------------------------------
// The actions of a click.

void clic_en_piedra() {
  // Unlike the furniture handlers, the stone, the mirror and the cage do not call abro here,
  // although abro has a case for each of them. Their handlers only start the animation once the
  // walk has succeeded.
  if (acerco(A_LA_PIEDRA)) animacion::muevo_piedra(*activo(), art(A::piedra));
}

// The fridge and the cabinet: the door turns, then it stays open.
void clic_en_mueble(articulo& mueble) {
  // The order matters: walk, turn the door, then abro, which marks the furniture used and reveals
  // its contents. A failed walk or an unfinished turn returns early and leaves it unopened, so a
  // later click can try again.
  if (!acerco(mueble.id == A::nevera ? A_LA_NEVERA : AL_BOTIQUIN)) return;
  if (!giro_puerta_articulo(mueble)) return;
  if (abro(mueble.id)) LOGROS_SIN_GUARDAR = true;
}

void clic_en_ventana() {
  // Without the screwdriver nothing happens, not even a walk, yet check_clic_articulos has already
  // consumed the click.
  if (!ventana_tiene_destornillador()) return;
  if (acerco(A_LA_VENTANA)) muestro(M::msj_necesito_espejo);
}

void clic_en_zapatilla(articulo& zapatilla) {
  if (!acerco(acercamiento_a_zapatilla(zapatilla.id, zapatilla.sprite->sprite.getGlobalBounds())))
    return;
  // The lace is found by arithmetic on the enum: its value is the shoe's minus 8, so a shoe
  // numbered 20 would give lace 12. Reordering id_articulo without keeping that distance would
  // hand over the wrong item.
  const auto cordon = static_cast<id_articulo>(static_cast<int>(zapatilla.id) - 8);
  // The shoe is marked only after recojo has put the lace in the backpack. If the player declines
  // or there is no room, activo stays unset and the shoe can be clicked again; once set,
  // decido_clic ignores the shoe.
  if (!recojo(cordon, &zapatilla)) return;
  zapatilla.activo = true;
  zapatilla.mensaje_flotante = M::ninguno;
  LOGROS_SIN_GUARDAR = true;
}

void clic_en_bote(articulo& bote) {
  if (!acerco(AL_BOTE)) return;
  if (!animacion::quito_tapa_bote(bote)) return;
  if (abro(A::bote_cumpleanos)) LOGROS_SIN_GUARDAR = true;
}

void clic_en_taquilla(articulo& taquilla) {
  if (!acerco(A_LA_TAQUILLA)) return;
  // A locker that is not yet activo skips the door animation and goes straight to abro, which
  // shows the refusal.
  if (taquilla.activo && !giro_puerta_articulo(taquilla)) return;
  abro(A::taquilla);
  // The test is on usado and not on abro's result, because abro also returns true when it merely
  // refuses the locker. Only a real opening counts as progress to save.
  if (taquilla.usado) LOGROS_SIN_GUARDAR = true;
}

void clic_en_espejo() {
  if (acerco(AL_ESPEJO)) animacion::rompo_espejo(*activo());
}

void clic_en_jaula() {
  if (acerco(A_LA_JAULA)) animacion::abro_jaula(*activo());
}

void ejecuto(clic_articulo const& c, articulo& a) {
  switch (c.accion) {
    case accion_clic::ninguna:
      return;
    case accion_clic::mensaje:
      return muestro(c.mensaje);
    case accion_clic::rechazo:
      return rechazo(c.mensaje);
    case accion_clic::muevo_piedra:
      return clic_en_piedra();
    case accion_clic::abro_mueble:
      return clic_en_mueble(a);
    case accion_clic::llave_tuberia:
      // A plain click on the valve only walks there and shows a message; the turning itself is
      // done by muevo_llave_tuberia.
      uso_llave_tuberia();
      return;
    case accion_clic::ventana:
      return clic_en_ventana();
    case accion_clic::zapatilla:
      return clic_en_zapatilla(a);
    case accion_clic::bote:
      return clic_en_bote(a);
    case accion_clic::taquilla:
      return clic_en_taquilla(a);
    case accion_clic::espejo:
      return clic_en_espejo();
    case accion_clic::jaula:
      return clic_en_jaula();
    case accion_clic::recojo:
      // A null shoe makes recojo play the ordinary pick-up animation instead of the lace one.
      recojo(a.id, nullptr);
      return;
  }
}

// ---------------------------------------------------------------------------
// The valve.

// The character turning the valve with the wrench, drawn in his place at the
// frame the valve shows.
class giro_con_llave_inglesa : public dibujable {
 public:
  static constexpr int ANCHO = 45;
  static constexpr int ALTO = 54;

  // Keeps a plain pointer to the valve's sprite without owning it, so the sprite must outlive this
  // object. The corner is fixed at construction because the character does not move during the
  // turn.
  giro_con_llave_inglesa(sprite_plus* valvula, sf::Vector2f esquina)
      : llave(valvula), pose(texturas::bastolfo_gira_llave) {
    visible = true;
    en_vista_interfaz = false;
    afectado_por_linterna = true;
    capa = 0;
    pose.setPosition(esquina);
  }
  void dibuja() override {
    const unsigned f = llave->get_frame_actual();
    // The value 0xFFFFFFFF means that the valve has no current frame, and the first pose is drawn
    // then. Otherwise the poses lie side by side in the texture: frame 2 starts at x = 45 * 2 =
    // 90.
    const int n = f == 0xFFFFFFFFu ? 0 : static_cast<int>(f);
    pose.setTextureRect({ANCHO * n, 0, ANCHO, ALTO});
    WINDOW.draw(pose);
  }
  // Empty because the pose follows the valve's frame, which giro_la_llave advances itself.
  void run() override {}

  sprite_plus* llave;
  sf::Sprite pose;
};

bool valvula_girando(const sprite_plus& s) {
  // A picture without frames has nothing to turn through.
  return !s.animacion_terminada && s.get_frame_actual() != 0xFFFFFFFFu;
}

// Turns the valve's strip (backwards when it is shut) with the character
// drawn turning it; false when the window closed or an exit was requested.
bool giro_la_llave(jugador& j, articulo& valvula, bool cerrada) {
  sprite_plus& s = *valvula.sprite;
  s.reinicia_animacion();
  // A shut valve starts at its last frame and plays backwards to open; an open one plays forwards
  // once to shut.
  if (cerrada) {
    s.set_frame_final();
    s.modo_animacion = tipo_animacion::al_reves;
  } else {
    s.modo_animacion = tipo_animacion::una_vez;
  }
  const sf::FloatRect caja = j.sprite->sprite.getGlobalBounds();
  giro_con_llave_inglesa giro(&s, {std::round(caja.left), std::round(caja.top)});
  // The character's own sprite is hidden so that he is not drawn twice. Its earlier visibility is
  // kept and put back, rather than assumed to be true.
  const bool estaba_visible = j.sprite->visible;
  j.sprite->visible = false;
  // The scene receives the address of a local object, so every way out of the loop must reach the
  // elimina call below. That is why the interrupted case uses break and not return.
  ESCENA.inserta(&giro, j.capa);
  audio::reproduzco_efecto(audio::sound_llave_paso);
  // Restarting the clock keeps the time spent before the loop out of the first DELTA_TIME, which
  // would otherwise make the valve jump ahead.
  RELOJ.restart();
  bool completa = true;
  while (valvula_girando(s)) {
    if (!WINDOW.isOpen() || SALIDA_SOLICITADA) {
      completa = false;
      break;
    }
    sf::Event e;
    // Events are drained on every pass so that the window keeps responding, but only a close
    // request is acted on; the other events read here are dropped.
    while (leo_evento_ventana(e))
      if (e.type == sf::Event::Closed) solicita_salida();
    DELTA_TIME = RELOJ.restart().asSeconds();
    s.run();
    ESCENA.dibuja();
    // The pause of 8 milliseconds keeps the loop to at most about 125 passes a second.
    tiempo::espera(sf::milliseconds(8));
  }
  ESCENA.elimina(&giro);
  j.sprite->visible = estaba_visible;
  s.modo_animacion = tipo_animacion::ninguna;
  return completa;
}

}  // namespace

// ---------------------------------------------------------------------------
// Deciding and taking a click.

clic_articulo decido_clic(articulo const& a, id_jugador activo, bool disfrazado, bool arrastrando) {
  using ac = accion_clic;
  // The decision depends only on the arguments: it walks nobody, shows nothing and changes no
  // state. The effects belong to ejecuto.
  const auto mensaje = [](id_mensaje m) { return clic_articulo{ac::mensaje, m}; };
  const auto rechazo = [](id_mensaje m) { return clic_articulo{ac::rechazo, m}; };
  const clic_articulo nada{};
  switch (a.id) {
    case A::tierra:
      return mensaje(M::msj_retiro_tierra);
    case A::piedra:
      return arrastrando || a.usado ? nada : clic_articulo{ac::muevo_piedra};
    case A::nevera:
    case A::botiquin:
      return arrastrando || a.usado ? nada : clic_articulo{ac::abro_mueble};
    case A::llave_tuberia:
      return arrastrando ? nada : clic_articulo{ac::llave_tuberia};
    case A::ventana_izda:
      return arrastrando ? nada : clic_articulo{ac::ventana};
    case A::zapatilla_1:
    case A::zapatilla_2:
    case A::zapatilla_3:
    case A::zapatilla_4:
      // For a shoe, activo means that its lace has been taken; clic_en_zapatilla sets it.
      return arrastrando || a.activo ? nada : clic_articulo{ac::zapatilla};
    case A::tubo_1_roto:
    case A::tubo_2_roto:
    case A::tubo_3_roto: {
      if (arrastrando || !a.disponible) return nada;
      // The array is indexed by the distance from tubo_1_roto, so the three pipes must stay
      // consecutive in the enum and in this order: tubo_3_roto gives index 2, the last entry.
      static constexpr id_mensaje comentarios[] = {M::msj_tubo_1_roto_comentario,
                                                   M::msj_tubo_2_roto_comentario,
                                                   M::msj_tubo_3_roto_comentario};
      return mensaje(comentarios[static_cast<int>(a.id) - static_cast<int>(A::tubo_1_roto)]);
    }
    case A::arcade:
      return a.activo || !a.disponible || arrastrando ? nada : mensaje(M::msj_insert_coin);
    case A::tv:
      return a.activo || arrastrando ? nada : mensaje(M::msj_tv_apagada);
    case A::bote_cumpleanos:
      return arrastrando || a.usado ? nada : clic_articulo{ac::bote};
    case A::taquilla:
      return arrastrando || a.usado ? nada : clic_articulo{ac::taquilla};
    case A::espejo_lavabo:
      if (arrastrando || a.usado) return nada;
      if (activo != id_jugador::melonia && activo != id_jugador::pistacho)
        return rechazo(M::msj_eso_no_funciona);
      return {ac::espejo};
    case A::jaula_mando:
      // Both conditions are needed: bastolfo without the disguise is refused just like any other
      // character.
      if (activo != id_jugador::bastolfo || !disfrazado) return rechazo(M::msj_acceso_restringido);
      return {ac::jaula};
    default:
      return a.en_mochila || !a.recogible ? nada : clic_articulo{ac::recojo};
  }
}

void check_clic_articulos() {
  if (!CLIC_IZDO) return;
  const jugador* j = activo();
  if (j == nullptr) return;
  const sf::Vector2i donde = raton::pixel_clic();
  // Items are tried in map order and the first one that accepts the click takes it, so at most one
  // item acts per click.
  for (auto& [id, a] : map_articulos) {
    if (!a->encima_de(donde)) continue;
    const clic_articulo c = decido_clic(*a, j->id, j->disfrazado, ARRASTRANDO_SPRITE);
    // An item with nothing to do leaves the click to the next item under the same pixel. A refusal
    // is an action, so it does use the click up.
    if (c.accion == accion_clic::ninguna) continue;
    // The input flags are cleared before ejecuto, since a handler may run a whole walk, dialogue
    // or animation, and the same click must not be taken again meanwhile or afterwards.
    CLIC_IZDO = false;
    ARRASTRANDO_SPRITE = false;
    SUELTO_BOTON_IZDO = false;
    puertas::olvido_cruces();
    ejecuto(c, *a);
    return;
  }
}

// An empty result means that the item has no fixed approach point, and recojo then goes on without
// a walk.
std::optional<acercamiento> acercamiento_para_recoger(id_articulo id) {
  for (const recogida& r : RECOGIDAS)
    if (r.id == id) return r.donde;
  return std::nullopt;
}

acercamiento acercamiento_a_zapatilla(id_articulo zapatilla, sf::FloatRect caja) {
  // The character stands 5 pixels below the shoe, but never above y = 944. A box with top 900 and
  // height 24 gives 929, raised to 944; with top 930 it gives 959.
  const float y = std::max(944.f, caja.top + caja.height + 5.f);
  // Shoes 1 and 2 are approached from their right, facing left, and the other two from their left,
  // facing right. For a box at x = 1000 that is 28 wide, the points are 1041 and 986.
  if (zapatilla == A::zapatilla_1 || zapatilla == A::zapatilla_2)
    return {id_vista::zapatillas, {caja.left + caja.width + 13.f, y}, vista_sprite::izquierda};
  return {id_vista::zapatillas, {caja.left - 14.f, y}, vista_sprite::derecha};
}

// ---------------------------------------------------------------------------
// Picking up.

bool recojo(id_articulo id, articulo const* zapatilla) {
  // Works in a strict order: reach the item, ask, animate, store. Each stage may give up with
  // false, and nothing is stored until the last, so true means that the item really went into the
  // backpack.
  articulo& a = art(id);
  jugador* j = activo();
  if (j == nullptr) return false;
  if (a.esta_en_armario()) {
    armario* ar = a.armario_origen();
    // For an item in a cupboard the walk goes to the cupboard, which must be open. The fixed
    // approach points are consulted only for items lying elsewhere.
    if (ar->cerrado || !ar->acerco_para_usarlo()) return false;
  } else if (const auto donde = acercamiento_para_recoger(id); donde && !acerco(*donde))
    return false;

  const id_mensaje descripcion =
      id == A::mando_tv && a.activo ? M::msj_mando_funciona : a.mensaje_recogida;
  paro_al_activo();
  mochila& m = *mochilas::map_mochilas.at(jugadores::activo);
  // An item that completes a close-up's pair has the close-up's sheet decoded
  // while the player answers and the character bends for it.
  if (!m.llena()) m.anticipo_primeros_planos(id);
  const int respuesta = mensajes::confirmo_sobre_comentario(descripcion, M::msj_confirmar_recogida);
  // Answer 0 is the yes. The exit flags are tested as well because the window may be closed while
  // the question is up.
  if (respuesta != 0 || SALIDA_SOLICITADA || !WINDOW.isOpen()) return false;

  // With a full backpack the animation is skipped, so the character does not act out a pick-up
  // that cannot be completed; meto still runs and its false ends the attempt.
  if (!m.llena()) {
    const bool hecho = zapatilla != nullptr ? animacion::saco_cordon(*j, *zapatilla)
                                            : animacion::recojo_objeto(*j, a);
    if (!hecho) return false;
  }
  if (!m.meto(id)) return false;
  LOGROS_SIN_GUARDAR = true;
  audio::reproduzco_efecto(audio::sound_coger);
  return true;
}

// ---------------------------------------------------------------------------
// Opening a prop.

std::vector<articulo*> contenido_del_mueble(id_articulo id) {
  // An id that is not one of these three pieces of furniture yields an empty list. Both the
  // turning door and abro use this function, so what shows during the turn is what gets revealed.
  std::vector<id_articulo> ids;
  switch (id) {
    case A::nevera:
      ids = {A::queso, A::biberon, A::lata_sardinas};
      break;
    case A::botiquin:
      ids = {A::laxante};
      break;
    case A::taquilla:
      ids = {A::pilas_AAA};
      break;
    default:
      break;
  }
  std::vector<articulo*> v;
  for (id_articulo c : ids)
    if (en_su_sitio(art(c))) v.push_back(&art(c));
  return v;
}

bool abro(id_articulo id) {
  articulo& a = art(id);
  // A false here tells the callers that nothing changed. True means that the request was dealt
  // with, which includes the refusal of the locker just below.
  if (a.usado) return false;
  if (id == A::taquilla && !a.activo) {
    rechazo(M::msj_taquilla_vigilada);
    return true;
  }
  a.sprite->set_frame_inicial(1);
  a.mensaje_flotante = M::ninguno;
  mensajes::elimino_mensaje_flotante();
  a.usado = true;
  switch (id) {
    case A::piedra:
      revelo(art(A::llave));
      break;
    case A::espejo_lavabo:
      revelo(art(A::espejo));
      break;
    case A::nevera:
    case A::botiquin:
    case A::taquilla:
      for (articulo* c : contenido_del_mueble(id)) revelo(*c);
      break;
    case A::bote_cumpleanos:
      for (A moneda : {A::moneda_1, A::moneda_2}) {
        articulo& c = art(moneda);
        // The coins go one layer above the jar, so a jar at layer 3 puts them at 4. When
        // cambia_de_capa reports failure the coin is inserted at that layer instead.
        if (!ESCENA.cambia_de_capa(&c, a.capa + 1)) ESCENA.inserta(&c, a.capa + 1);
        revelo(c);
      }
      break;
    case A::jaula_mando: {
      articulo& mando = art(A::mando_tv);
      // The remote is left alone if it has already been carried off or stored, so opening the cage
      // cannot make it appear again.
      if (!mando.en_mochila && !mando.esta_en_armario() && ESCENA.contiene(&mando)) revelo(mando);
      break;
    }
    default:
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The valve.

bool uso_llave_tuberia() {
  // Returns true on every path, even when the walk fails or the character is refused, so the
  // result says nothing about the water.
  if (!acerco(A_LA_LLAVE_DE_PASO)) return true;
  const jugador& j = *activo();
  if (j.id != id_jugador::bastolfo)
    rechazo(M::msj_solo_bastolfo_llave_agua);
  else if (j.disfrazado)
    rechazo(M::msj_girar_llave);
  else
    rechazo(M::msj_acceso_restringido);
  return true;
}

bool muevo_llave_tuberia() {
  jugador* j = activo();
  if (j == nullptr) return false;
  // Who he is and the disguise are checked before walking, so a refused character stays where he
  // is, whereas uso_llave_tuberia walks first.
  if (j->id != id_jugador::bastolfo) {
    rechazo(M::msj_solo_bastolfo_llave_agua);
    return false;
  }
  if (!j->disfrazado) {
    rechazo(M::msj_acceso_restringido);
    return false;
  }
  if (!acerco(A_LA_LLAVE_DE_PASO)) return false;
  articulo& valvula = art(A::llave_tuberia);
  // For the valve, usado means that the water is shut off. The value is saved because it picks the
  // direction of the turn, the frame to restore and the new state.
  const bool cerrada = valvula.usado;
  if (!giro_la_llave(*j, valvula, cerrada)) {
    // An interrupted turn puts the picture back to match the unchanged state: the last frame for a
    // shut valve, the first for an open one.
    valvula.sprite->reinicia_animacion();
    if (cerrada) valvula.sprite->set_frame_final();
    return false;
  }
  // The state flips only after a complete turn, and the drips follow it: a valve that was shut now
  // opens the pipe, and one that was open closes it.
  valvula.usado = !cerrada;
  if (cerrada) {
    gotas::abro_tuberia();
    mensajes::muestro(M::msj_agua_abierta);
  } else {
    gotas::cierro_tuberia();
    mensajes::muestro(M::msj_agua_cortada);
  }
  LOGROS_SIN_GUARDAR = true;
  return true;
}

// These wrappers give other code the walk to a prop without exposing the helper above; false means
// that the character did not get there.
bool acerco_a_la_ventana() {
  return acerco(A_LA_VENTANA);
}
bool acerco_a_la_recreativa() {
  return acerco(A_LA_RECREATIVA);
}
bool acerco_a_la_tele() {
  return acerco(A_LA_TELE);
}
bool acerco_a_la_maquina_de_agua() {
  return acerco(A_LA_MAQUINA_DE_AGUA);
}

}  // namespace articulos
