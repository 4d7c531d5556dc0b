// The rules of the release chain that combine two carried items into a new
// one or use a carried item on something in the world: batteries into the
// torch and the remote, the lens on the bottle, the opener on the sardines,
// the rope on the magnet, the laxative in the water, the poison on the
// cheese, four laces into a rope, the shovel on the heap, the key and the
// screwdriver on their doors, the wrench on the valve, the remote on the
// television, the mirror and the magnet at the window, the spare pipes, the
// coins in the arcade and the drinks machine, and the open tin on the
// push-button. Each plays its scene first and changes the world only when
// the scene ran to the end.
#include <algorithm>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/imagen_diferida.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/mochilas_comun.h"
#include "mundo/puertas.h"

namespace {

using namespace mochilas::detalle;
using A = id_articulo;
using M = id_mensaje;

articulo& art(A id) {
  return *articulo_de(id);
}

// The pointer is dereferenced without a test, so the rules that call this need an active character
// to exist.
jugador& activo() {
  return *jugadores::jugador_activo();
}

// The dragged item's sprite overlaps x's on solid pixels (never a hidden x).
bool sobre(const articulo& d, const sprite_plus* x) {
  return d.sprite->choca(x);
}
bool sobre(const articulo& d, A x) {
  return sobre(d, art(x).sprite);
}

void logro() {
  audio::reproduzco_efecto(audio::sound_logro);
}

// ---------------------------------------------------------------------------
// The scenes the uses play, from the blocking scenes' families.
using animacion::cae_botella_del_dispensador;
using animacion::cavo_tierra;
using animacion::examino_biberon;
using animacion::pago_agua;
using animacion::preparo_queso;
using animacion::reparo_tuberia;
using animacion::uso_aparato;
using animacion::ver_vista_espejo;
using animacion::ver_vista_iman_cuerda;

using jugadores::coloco_sardinas_para_wilson;

// ---------------------------------------------------------------------------
// Guards leaving their posts.

// The remote turned the television on: its guard sits down to watch it and
// the ladder he kept people off is free.
void soldado_tv_se_sienta() {
  vigilante_se_va(id_jugador::soldado_tv, mochilas::SOLDADO_A_LA_TELE);
  muestro_sentado(jugadores::soldado_en_tv);
  escalera_utilizable(id_escalera::escalera_frente_tv);
}

// The arcade plays: the locker guard gets up from his bench and goes to play,
// leaving the locker free.
void soldado_taquilla_va_a_jugar(const articulo& arcade) {
  jugador& v = *jugadores::map_jugadores.at(id_jugador::soldado_taquilla);
  sprite_plus& s = *v.sprite;
  // The animation is stopped before frame 1 is set, so that frame holds through the 0.16 s pause.
  // The textures and the 0.09 s frame time are set again before he walks off.
  s.modo_animacion = tipo_animacion::ninguna;
  s.set_frame_inicial(1);
  ESCENA.pausa(0.16f);
  s.reset_texturas();
  s.tiempo_frame = 0.09f;
  vigilante_se_va(id_jugador::soldado_taquilla, mochilas::SOLDADO_A_LA_RECREATIVA);
  // The player is layered one above the arcade rather than by the height of his feet, which is
  // what the one-argument muestro_sentado would use.
  muestro_sentado(jugadores::soldado_arcade, arcade.capa + 1);
  art(A::taquilla).activo = true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pure geometry

namespace mochilas {

// The stand point comes from the picture's box for some doors and from the passage point for
// others. With a box at left 100, top 200, 40 wide and 60 high, the default spot is x 155 at the
// passage point's height. Door 14 takes the same x but 6 lower, and door 21 takes (120, 261), just
// under the middle of the picture. Door 16 uses the passage point as it is.
puesto puesto_en_puerta(id_puerta p, sf::FloatRect caja, sf::Vector2f punto_paso) {
  const float derecha = caja.left + caja.width + 15.f;
  switch (static_cast<int>(p)) {
    case 14:
      return {{derecha, punto_paso.y + 6.f}, vista_sprite::izquierda};
    case 21:
      return {{caja.left + caja.width / 2.f, caja.top + caja.height + 1.f}, vista_sprite::espalda};
    case 16:
      return {punto_paso, vista_sprite::derecha};
    default:
      return {{derecha, punto_paso.y}, vista_sprite::izquierda};
  }
}

// The comparison is strict, so a digger exactly at the middle goes to the right. For a heap at
// left 100 and 50 wide the middle is 125: from x 110 he stands at 79, from 125 or beyond at 163.
lado_del_monton junto_al_monton(sf::FloatRect monton, float x_personaje) {
  constexpr float Y = 736.f;
  if (monton.left + 0.5f * monton.width > x_personaje) return {{monton.left - 21.f, Y}, true};
  return {{monton.left + monton.width + 13.f, Y}, false};
}

}  // namespace mochilas

// ---------------------------------------------------------------------------
// Combinations

namespace {

// A row works in one direction, the first item dragged onto the second. Each first item appears in
// a single row, which the lookup relies on because it stops at the first match. A null scene means
// the action runs at once. A row that leaves out the sheet gets null and is skipped when sheets
// are decoded ahead, as with the cheese, which has a scene but no sheet.
const combinacion COMBINACIONES[] = {
    {A::pila, A::linterna_off, &mochila::pongo_pila_linterna, M::msj_poner_pila,
     M::msj_linterna_ya_funciona, [] { return animacion::coloco_pilas(A::linterna_off); },
     &texturas::coloco_pilas},
    {A::pilas_AAA, A::mando_tv, &mochila::pongo_pilas_mando, M::msj_poner_pilas,
     M::msj_mando_funciona, [] { return animacion::coloco_pilas(A::mando_tv); },
     &texturas::coloco_pilas},
    {A::lupa, A::biberon, &mochila::leo_numero_biberon, M::msj_examinar_biberon,
     M::msj_numero_biberon, nullptr},
    {A::abrelatas, A::lata_sardinas, &mochila::abro_lata, M::msj_abrir_lata,
     M::msj_lata_sardinas_abierta, [] { return animacion::abro_lata_sardinas(); },
     &texturas::apertura_sardinas},
    {A::cuerda, A::iman, &mochila::ato_cuerda_al_iman, M::msj_atar_cuerda_iman, M::msj_iman_cuerda,
     [] { return animacion::hago_nudo(A::iman_cuerda); }, &texturas::nudos_cuerda},
    {A::laxante, A::agua, &mochila::mezclo_agua_y_laxante, M::msj_anadir_laxante,
     M::msj_agua_y_laxante, nullptr},
    {A::veneno, A::queso, &mochila::mezclo_queso_y_veneno, M::msj_envenenar_queso,
     M::msj_queso_envenenado, [] { return preparo_queso(); }},
};

// The four laces, which tie into the rope.
constexpr A CORDONES[] = {A::cordones_1, A::cordones_2, A::cordones_3, A::cordones_4};

void adelanto_la_hoja(const sf::Texture& hoja) {
  // A sheet that is no longer waiting gives null here and needs no work, so asking for the same
  // sheet again, as the two battery rows can, is allowed.
  if (imagen_diferida* d = texturas::en_espera(hoja)) d->anticipo();
}

}  // namespace

const combinacion* mochila::combinacion_del_objeto_en_uso() const {
  for (const combinacion& c : COMBINACIONES)
    if (c.en_uso == objeto_en_uso) return &c;
  return nullptr;
}

// Both items must be here or arriving. If the battery is being handed over to a backpack that
// holds the unlit torch, the battery matches as the arriving item and the torch as a carried one,
// so the battery sheet is requested before the drop can happen. The laces need all four counted
// this way, since none of them is being dragged yet.
void mochila::anticipo_primeros_planos(id_articulo llega) const {
  const auto tengo = [this, llega](A id) { return id == llega || contiene(id); };
  for (const combinacion& c : COMBINACIONES)
    if (c.hoja_primer_plano != nullptr && tengo(c.en_uso) && tengo(c.en_mochila))
      adelanto_la_hoja(*c.hoja_primer_plano);
  // A lace dropped on another, the other three in the backpack, ties the
  // rope (check_uso_cordones).
  if (std::all_of(std::begin(CORDONES), std::end(CORDONES), tengo))
    adelanto_la_hoja(texturas::nudos_cuerda);
}

// True means that the drop is dealt with, not that the combination was made. A scene that was cut
// short puts the dragged item back in the backpack and still ends the chain, with both ingredients
// intact.
bool mochila::check_combinacion() {
  const combinacion* c = combinacion_del_objeto_en_uso();
  if (c == nullptr) return false;
  if (!contiene(c->en_mochila) || !uso_obj_con_obj_de_mochila(objeto_en_uso, c->en_mochila))
    return false;
  mensajes::elimino_mensaje_flotante();
  if (c->animacion_previa != nullptr && !c->animacion_previa()) {
    meto(objeto_en_uso);
    return true;
  }
  (this->*c->accion)();
  // The bottle is told apart by its result message. Its action has already put the lens back, and
  // the examination view then replaces the chime and the message that the other rows get.
  if (c->mensaje_resultado == M::msj_numero_biberon) {
    examino_biberon();
  } else {
    logro();
    mensajes::muestro(c->mensaje_resultado);
  }
  return true;
}

void mochila::consumo_articulo_combinado(id_articulo id) {
  if (id != objeto_en_uso) saco(id);
  retiro_del_juego(art(id));
}

// Callers consume the ingredients first, so their slots are free by now. With four items carried,
// dragging the battery leaves three, consuming the torch leaves two, and the lit torch makes three
// again. Turning that order round could make a full backpack refuse the result.
void mochila::guardo_resultado_combinado(id_articulo id) {
  a_la_capa(&art(id), articulos::CAPA_INTERFAZ);
  meto(id);
  LOGROS_SIN_GUARDAR = true;
}

void mochila::pongo_pila_linterna() {
  consumo_articulo_combinado(A::linterna_off);
  consumo_articulo_combinado(A::pila);
  guardo_resultado_combinado(A::linterna_on);
}

// Only the batteries are used up. The remote stays in its slot, and its active flag is what
// check_uso_mando_tv later demands. No new item is stored, so the unsaved-progress flag has to be
// set here instead of by guardo_resultado_combinado.
void mochila::pongo_pilas_mando() {
  art(A::mando_tv).activo = true;
  consumo_articulo_combinado(A::pilas_AAA);
  LOGROS_SIN_GUARDAR = true;
}

// Nothing is consumed: the lens goes back beside the bottle, so the number can be read again.
void mochila::leo_numero_biberon() {
  meto(objeto_en_uso);
}

void mochila::abro_lata() {
  // The used mark outlives the removal, because retiro_del_juego clears the dragging, backpack,
  // interface and visibility states but leaves this one alone.
  art(A::lata_sardinas).usado = true;
  consumo_articulo_combinado(A::lata_sardinas);
  consumo_articulo_combinado(A::abrelatas);
  guardo_resultado_combinado(A::lata_sardinas_abierta);
}

void mochila::ato_cuerda_al_iman() {
  consumo_articulo_combinado(A::iman);
  consumo_articulo_combinado(A::cuerda);
  guardo_resultado_combinado(A::iman_cuerda);
}

void mochila::mezclo_agua_y_laxante() {
  articulo& agua = art(A::agua);
  agua.usado = true;
  // The water is also marked as not collectable, a state that retiro_del_juego does not touch.
  agua.recogible = false;
  consumo_articulo_combinado(A::agua);
  consumo_articulo_combinado(A::laxante);
  guardo_resultado_combinado(A::agua_laxante);
}

void mochila::mezclo_queso_y_veneno() {
  art(A::queso).usado = true;
  consumo_articulo_combinado(A::queso);
  consumo_articulo_combinado(A::veneno);
  guardo_resultado_combinado(A::queso_envenenado);
}

// ---------------------------------------------------------------------------
// The laces

bool mochila::tengo_cordones_para_hacer_cuerda() const {
  return std::count_if(std::begin(CORDONES), std::end(CORDONES),
                       [this](A c) { return contiene(c); }) == 3;
}

// The lace under the pointer is recognised by its tag, so any of the others will do as the target.
// The count comes after the overlap test, so the message about missing laces appears only when one
// lace is really dropped on another.
bool mochila::check_uso_cordones() {
  if (art(objeto_en_uso).tag != tag_articulo::cordon) return false;
  const bool sobre_otro = std::any_of(items.begin(), items.end(), [this](A otro) {
    return art(otro).tag == tag_articulo::cordon && uso_obj_con_obj_de_mochila(objeto_en_uso, otro);
  });
  if (!sobre_otro) return false;
  mensajes::elimino_mensaje_flotante();
  if (!tengo_cordones_para_hacer_cuerda()) {
    mensajes::muestro_rechazo(M::msj_faltan_cordones);
    // Too few laces leaves the drop to the later rules, whereas a knot scene cut short puts the
    // lace back and ends the chain.
    return false;
  }
  if (!animacion::hago_nudo(A::cuerda)) {
    meto(objeto_en_uso);
    return true;
  }
  // The loop covers the dragged lace as well as the three in the list; consumo_articulo_combinado
  // takes only those three out of the list before retiring them.
  for (A c : CORDONES) consumo_articulo_combinado(c);
  guardo_resultado_combinado(A::cuerda);
  logro();
  mensajes::muestro(M::msj_cuerda_lista);
  return true;
}

// ---------------------------------------------------------------------------
// Uses on the world

bool mochila::check_uso_pala() {
  // Only the two captives dig. In the rescuer's backpack the shovel is left to the later rules.
  if (objeto_en_uso != A::pala || !es_cautivo(propietario)) return false;
  articulo& pala = art(A::pala);
  articulo& tierra = art(A::tierra);
  if (!sobre(pala, A::tierra)) return false;
  puertas::olvido_cruces();
  oculto_objeto_en_uso();
  jugador& j = activo();
  const mochilas::lado_del_monton lado =
      mochilas::junto_al_monton(tierra.sprite->sprite.getGlobalBounds(), j.sprite->get_x());
  // The digging starts only if the walk got there. Either failure shows the shovel again and
  // leaves the heap untouched.
  if (!j.ir_a(lado.punto.x, lado.punto.y) || !cavo_tierra(j, tierra, lado.por_la_izquierda)) {
    restauro_objeto_en_uso();
    return false;
  }
  // The shovel is used up and does not go back into the backpack. The heap is hidden and marked as
  // used, but it is not taken out of the scene here.
  retiro_del_juego(pala);
  tierra.set_es_visible(false);
  tierra.usado = true;
  LOGROS_SIN_GUARDAR = true;
  logro();
  return true;
}

// One rule serves both tools, because each door names the one that opens it. A door that is
// already open, or that wants the other tool, is passed over even when the sprite lies on it, and
// the first match in key order wins.
bool mochila::check_uso_llave() {
  if (objeto_en_uso != A::llave && objeto_en_uso != A::destornillador) return false;
  const articulo& d = art(objeto_en_uso);
  puerta* p = nullptr;
  for (const auto& [id, q] : puertas::map_puertas)
    if (q->cerrada && q->llave == objeto_en_uso && sobre(d, q->sprite)) {
      p = q;
      break;
    }
  if (p == nullptr) return false;
  const mochilas::puesto donde =
      mochilas::puesto_en_puerta(p->id, p->sprite->sprite.getGlobalBounds(), p->punto_paso);
  oculto_objeto_en_uso();
  jugador& j = activo();
  if (!j.acerco_para_interactuar(p->vista, donde.punto, donde.cara) ||
      !animacion::uso_herramienta_en_acceso(j, p->id)) {
    restauro_objeto_en_uso();
    return false;
  }
  // Unlike the shovel, the tool is kept, so its visibility is restored on success too, before meto
  // returns it to the backpack.
  restauro_objeto_en_uso();
  p->abre(objeto_en_uso == A::llave);
  // A door that leads to another opens together with it, so the passage is not left shut from the
  // far side. Only the door that was worked on is told whether the key was used.
  if (p->tiene_salida()) puertas::map_puertas.at(p->salida)->abre(false);
  LOGROS_SIN_GUARDAR = true;
  logro();
  mensajes::elimino_mensaje_flotante();
  meto(objeto_en_uso);
  return true;
}

bool mochila::check_uso_llave_inglesa() {
  if (objeto_en_uso != A::llave_inglesa || !sobre(art(objeto_en_uso), A::llave_tuberia))
    return false;
  mensajes::elimino_mensaje_flotante();
  // The wrench is back in the backpack before the valve is moved, so it is kept whatever the valve
  // does, and the rule takes the drop in either case.
  meto(objeto_en_uso);
  articulos::muevo_llave_tuberia();
  return true;
}

bool mochila::check_uso_mando_tv() {
  if (objeto_en_uso != A::mando_tv) return false;
  articulo& mando = art(A::mando_tv);
  articulo& tv = art(A::tv);
  // The television stops being available once it has been turned on, which keeps this rule from
  // running twice.
  if (!tv.disponible || !sobre(mando, A::tv)) return false;
  oculto_objeto_en_uso();
  if (!articulos::acerco_a_la_tele()) {
    restauro_objeto_en_uso();
    return false;
  }
  // The batteries are checked after the walk, so the character crosses to the television before
  // the remote proves dead. The flag is the one set by pongo_pilas_mando.
  if (!mando.activo) {
    mensajes::muestro_rechazo(M::msj_mando_muerto);
    restauro_objeto_en_uso();
    return false;
  }
  if (!uso_aparato(activo(), A::tv)) {
    restauro_objeto_en_uso();
    return false;
  }
  mensajes::elimino_mensaje_flotante();
  retiro_del_juego(mando);
  tv.sprite->modo_animacion = tipo_animacion::continua;
  tv.activo = true;
  tv.disponible = false;
  LOGROS_SIN_GUARDAR = true;
  logro();
  // The sound is brought up to date after the television has been marked as on, and the guard
  // leaves his post last.
  audio::actualizo();
  soldado_tv_se_sienta();
  return true;
}

bool mochila::check_uso_espejo() {
  if (objeto_en_uso != A::espejo || !articulos::ventana_tiene_destornillador() ||
      !sobre(art(objeto_en_uso), A::ventana_izda))
    return false;
  // The refusal comes before the mouse flags are cleared and before any walking, so the rescuer
  // stays where he is.
  if (!es_cautivo(activo().id)) {
    mensajes::muestro_rechazo(M::msj_eso_no_funciona);
    return false;
  }
  // The drag is ended in the mouse flags before the walk and the view start. Left set, they could
  // be taken for a drag still under way.
  SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = CLIC_IZDO = false;
  mensajes::elimino_mensaje_flotante(M::msj_mirar);
  oculto_objeto_en_uso();
  if (!articulos::acerco_a_la_ventana()) {
    restauro_objeto_en_uso();
    return false;
  }
  ver_vista_espejo(activo());
  restauro_objeto_en_uso();
  // The mirror returns to the backpack after the view, and nothing in the world changes, so the
  // unsaved-progress flag is left alone.
  meto(objeto_en_uso);
  return true;
}

bool mochila::check_uso_iman_cuerda() {
  if (objeto_en_uso != A::iman_cuerda || !articulos::ventana_tiene_destornillador() ||
      !sobre(art(objeto_en_uso), A::ventana_izda))
    return false;
  SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = CLIC_IZDO = false;
  mensajes::elimino_mensaje_flotante();
  oculto_objeto_en_uso();
  if (!articulos::acerco_a_la_ventana()) {
    restauro_objeto_en_uso();
    return false;
  }
  // Once the window is reached the catch is settled: nothing is read back from the view, and the
  // screwdriver is handed over after it.
  LOGROS_SIN_GUARDAR = true;
  logro();
  ver_vista_iman_cuerda();
  // Retiring the dragged item instead of putting it back keeps its slot free. Out of four carried
  // items three remain in the list, and the screwdriver makes four.
  retiro_del_juego(art(A::iman_cuerda));
  // Fished up, it comes into the backpack on show.
  art(A::destornillador).set_es_visible(true);
  meto(A::destornillador);
  return true;
}

bool mochila::check_uso_tubo() {
  // Each spare fits just its own break: tubo_2 dropped on tubo_1_roto finds no match, because the
  // row is chosen by the dragged pipe.
  const auto t = std::find_if(std::begin(mochilas::TRAMOS), std::end(mochilas::TRAMOS),
                              [this](const mochilas::tramo& x) { return x.tubo == objeto_en_uso; });
  if (t == std::end(mochilas::TRAMOS)) return false;
  articulo& tubo = art(t->tubo);
  articulo& roto = art(t->tubo_roto);
  if (!roto.disponible || !sobre(tubo, t->tubo_roto)) return false;
  jugador& j = activo();
  // The three conditions are checked in turn, who he is, his disguise, then the water, and only
  // the first one that fails is told. All of them come before the item is hidden or anyone moves.
  if (j.id != id_jugador::bastolfo) {
    mensajes::muestro_rechazo(M::msj_solo_bastolfo_llave_agua);
    return false;
  }
  if (!j.disfrazado) {
    mensajes::muestro_rechazo(M::msj_falta_disfraz_llave_agua);
    return false;
  }
  if (!art(A::llave_tuberia).usado) {
    mensajes::muestro_rechazo(M::msj_agua_no_cortado);
    return false;
  }
  mensajes::elimino_mensaje_flotante();
  oculto_objeto_en_uso();
  if (!reparo_tuberia(j, roto, tubo, t->x_escalera)) {
    // The whistle is stopped on both ways out of the repair, so that a scene cut short does not
    // leave it sounding.
    audio::sound_silbido_reparacion.stop();
    restauro_objeto_en_uso();
    return false;
  }
  retiro_del_juego(tubo);
  roto.disponible = false;
  // Drips are keyed by the spare pipe, not by the broken one, and a section without a drip is
  // simply passed over.
  if (const auto g = gotas::map_gotas.find(t->tubo); g != gotas::map_gotas.end())
    g->second->gotea = false;
  LOGROS_SIN_GUARDAR = true;
  // The repair already counts at this point. If the walk away fails or the game is being left,
  // only the closing message is lost. Whether all pipes are mended is asked after this section's
  // drip has been stopped, so the last repair gets the final message.
  if (j.ir_a(mochilas::TRAS_LA_REPARACION.x, mochilas::TRAS_LA_REPARACION.y) &&
      !SALIDA_SOLICITADA) {
    j.sprite->set_vista_frente();
    ESCENA.dibuja();
    mensajes::muestro(gotas::tuberias_reparadas() ? M::msj_tuberias_reparadas
                                                  : M::msj_tramo_reparado);
  }
  audio::sound_silbido_reparacion.stop();
  return true;
}

namespace {

// A coin dropped on a machine that still takes one (the machine looked up
// only for a coin).
bool moneda_sobre(const articulo& moneda, A maquina) {
  return moneda.tag == tag_articulo::moneda && art(maquina).disponible && sobre(moneda, maquina);
}

// The coin is in the machine for good.
void gasto_moneda(articulo& moneda) {
  mensajes::elimino_mensaje_flotante();
  moneda.usado = true;
  moneda.recogible = false;
  retiro_del_juego(moneda);
}

}  // namespace

bool mochila::check_insert_coin() {
  articulo& moneda = art(objeto_en_uso);
  if (!moneda_sobre(moneda, A::arcade)) return false;
  articulo& arcade = art(A::arcade);
  oculto_objeto_en_uso();
  // The coin is spent only after both the walk and the scene succeed; until then it is merely
  // hidden.
  if (!articulos::acerco_a_la_recreativa() || !uso_aparato(activo(), A::arcade)) {
    restauro_objeto_en_uso();
    return false;
  }
  gasto_moneda(moneda);
  arcade.sprite->modo_animacion = tipo_animacion::continua;
  arcade.activo = true;
  arcade.disponible = false;
  LOGROS_SIN_GUARDAR = true;
  audio::actualizo();
  soldado_taquilla_va_a_jugar(arcade);
  return true;
}

bool mochila::check_saco_agua() {
  articulo& moneda = art(objeto_en_uso);
  if (!moneda_sobre(moneda, A::pepsi)) return false;
  articulo& maquina = art(A::pepsi);
  oculto_objeto_en_uso();
  if (!articulos::acerco_a_la_maquina_de_agua() || !pago_agua(activo(), maquina)) {
    restauro_objeto_en_uso();
    // An ordinary failure leaves the coin to the rest of the chain. When the game is being left,
    // the coin goes back into the backpack at once and the chain ends here.
    if (!SALIDA_SOLICITADA) return false;
    meto(objeto_en_uso);
    return true;
  }
  gasto_moneda(moneda);
  articulo& agua = art(A::agua);
  // The bottle is placed, halved in size, shown and layered one above the machine before its fall
  // is played, so that the scene has it ready in front of the machine.
  agua.sprite->set_posicion(mochilas::BOTELLA_EN_DISPENSADOR.vector());
  agua.sprite->set_escala(0.5f);
  agua.sprite->set_frame_inicial(0);
  agua.set_es_visible(true);
  a_la_capa(&agua, maquina.capa + 1);
  maquina.disponible = false;
  LOGROS_SIN_GUARDAR = true;
  cae_botella_del_dispensador(agua);
  // The purchase stands even if the window closes during the fall; only the chime is dropped.
  if (WINDOW.isOpen() && !SALIDA_SOLICITADA) logro();
  return true;
}

bool mochila::check_uso_lata_sardinas() {
  if (objeto_en_uso != A::lata_sardinas_abierta || !sobre_el_pulsador(art(objeto_en_uso)))
    return false;
  // A failed placing returns false before any progress is marked, and the tin is left to the later
  // rules.
  if (!coloco_sardinas_para_wilson()) return false;
  LOGROS_SIN_GUARDAR = true;
  logro();
  return true;
}
