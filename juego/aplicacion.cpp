/*
 * Drives the game from loading to closing: the constructor runs a table of loading steps, and
 * run() plays the start sequence and then repeats frames until the window closes. A frame has two
 * halves, input and then game step with drawing, and an exit check in each settles any pending
 * request. Keyboard shortcuts become actions in one switch, some of them test set-ups that move
 * items between backpacks. RELOJ and DELTA_TIME are shared, so they are reset after blocking
 * screens; LOGROS_SIN_GUARDAR decides whether quitting asks to save.
 */
#include "juego/aplicacion.h"

#include <iostream>
#include <system_error>
#include <vector>

#include "animaciones/animacion.h"
#include "guardado/archivo.h"
#include "guardado/preguntas.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "juego/enganches.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/teclas.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/comentarios.h"
#include "mundo/contenedores.h"
#include "mundo/decorado.h"
#include "mundo/escaleras.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/moscas.h"
#include "mundo/murcielagos.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"

namespace fs = std::filesystem;

namespace {

// Yes/no question: 0 yes, 1 no, 2 no answer.
int pregunta(id_mensaje id) {
  return mensajes::respuesta_si_no(id);
}

void rechazo(id_mensaje id) {
  mensajes::muestro_rechazo(id);
}

bool guardo_partida() {
  return archivo{}.guardo_partida();
}

}  // namespace

// Works on its arguments alone. Unsaved progress in a game still going asks first; the same
// progress in a finished game closes without asking.
paso_salida decido_salida(bool solicitada, bool ventana_abierta, bool sin_guardar, bool terminada) {
  if (!solicitada || !ventana_abierta) return paso_salida::nada;
  if (!sin_guardar || terminada) return paso_salida::cierra;
  return paso_salida::pregunta;
}

// Saving is attempted only on 0. No answer (2) and a failed save both return false, but only the
// failure shows the refusal.
bool cierro_tras_respuesta(int respuesta, std::function<bool()> const& guarda,
                           std::function<void()> const& rechazo_guardado) {
  if (respuesta == 1) return true;
  if (respuesta != 0) return false;
  if (guarda()) return true;
  rechazo_guardado();
  return false;
}

namespace {

void pongo_el_camino_y_el_fondo() {
  INICIALIZA_CAMINO();
  ESCENA.set_fondo(FONDO);
}

void creo_lo_que_hay_en_el() {
  vistas::creo();
  crono_juego::creo();
  murcielagos::creo();
  contenedores::creo();
  decorado::creo();
  mensajes::creo();
  articulos::creo();
  pulsadores::creo();
  puertas::creo();
  jugadores::creo();
  comentarios::creo();
  armarios::creo();
  mochilas::creo();
  boton_menu_juego::creo();
  boton_mision_juego::creo();
  botones_players::creo();
  escaleras::creo();
  ratas::creo();
  cortinas::creo();
  gotas::creo();
  moscas::creo();
  // Stays after every creo() above, so that the state recorded is that of the finished world.
  articulos::guardo_estado_inicial();
}

// The order matters: the pack is released last, because the world is built while it is open. The
// lambda fits the plain function pointer because it captures nothing.
const paso_de_carga PASOS_DE_CARGA[] = {
    {"los enganches del juego", engancho_el_juego},
    {"los sombreadores", shaders::cargo},
    {"la ventana", video::configuro},
    {"el cursor", raton::creo},
    {"el catálogo de texturas", texturas::cargo},
    {"los sonidos", audio::cargo},
    {"el camino y el fondo", pongo_el_camino_y_el_fondo},
    {"el mundo", creo_lo_que_hay_en_el},
    {"la partida inicial", [] { archivo{}.preparo_partida_inicial(); }},
    {"el paquete, soltado", recursos::libera},
};

}  // namespace

std::span<const paso_de_carga> pasos_de_carga() {
  return PASOS_DE_CARGA;
}

// Uses the same two helpers as the loading table, so the world comes out in the same order, but
// without the step that prepares the initial saved game.
void creo_el_mundo() {
  pongo_el_camino_y_el_fondo();
  creo_lo_que_hay_en_el();
}

// An exception in a step skips the remaining ones and leaves the constructor; arranca() reports it
// as a loading failure.
aplicacion::aplicacion() {
  for (const paso_de_carga& p : PASOS_DE_CARGA) p.hace();
}

// Clicks are handled before the scene's step, which therefore works with what they changed. Moving
// these calls changes which handler sees a pending click first.
void aplicacion::proceso() {
  articulos::check_clic_articulos();
  jugadores::check_clic();
  comentarios::check_clic();
  jugadores::check_libres();
  ESCENA.run();
  audio::actualizo();
}

void aplicacion::output() {
  ESCENA.dibuja();
}

void aplicacion::run() {
  // Keeps the loading time out of the first DELTA_TIME.
  RELOJ.restart();
  if (!entrada_del_cuadro() || !secuencia_inicial()) return;
  // The start sequence sits between the two halves of the first frame, so the loop begins with the
  // second half and then takes the next frame's input.
  while (resto_del_cuadro() && entrada_del_cuadro()) {
  }
}

bool aplicacion::cuadro() {
  return entrada_del_cuadro() && resto_del_cuadro();
}

bool aplicacion::entrada_del_cuadro() {
  DELTA_TIME = RELOJ.restart().asSeconds();
  input();
  compruebo_salida();
  return WINDOW.isOpen();
}

bool aplicacion::resto_del_cuadro() {
  proceso();
  // Settles a request raised during the step, such as a window closed while the keypad was up,
  // before anything more is drawn.
  compruebo_salida();
  if (!WINDOW.isOpen()) return false;
  output();
  return WINDOW.isOpen();
}

bool aplicacion::secuencia_inicial() {
  animacion::advertencia();
  if (!WINDOW.isOpen()) return false;
  animacion::critica();
  if (!WINDOW.isOpen()) return false;
  // The game clock stands still during the question; it goes on after a successful load, or starts
  // again from a reset once the opening animation ends.
  crono_juego::crono->pauso();

  bool cargada = false;
  const fs::path ruta = RUTA_PARTIDAS / ARCHIVO_PARTIDA;
  switch (decido_inicio(ruta)) {
    case inicio_partida::nueva_tras_rechazo:
      rechazo(id_mensaje::msj_error_carga_partida);
      break;
    case inicio_partida::nueva:
      break;
    case inicio_partida::pregunta: {
      const int respuesta = pregunta(id_mensaje::msj_continuar_partida);
      // No answer ends run() without starting a game, unlike the question on quitting, where it
      // means staying.
      if (respuesta == 2) return false;
      if (respuesta == 0) {
        estado_partida registro{};
        cargada = archivo{}.cargo_partida(registro, ruta);
        // The record is applied only when reading succeeded. Otherwise `cargada` stays false and,
        // after the refusal, the new game below starts just as it does after a "no".
        if (cargada) {
          ESCENA.muestra_elementos();
          archivo{}.aplico_partida_cargada(registro, true);
          vistas::centra_vista();
          audio::actualizo();
        } else {
          rechazo(id_mensaje::msj_error_carga_partida);
        }
        if (!WINDOW.isOpen()) return false;
        if (cargada) crono_juego::crono->continuo();
      }
      break;
    }
  }
  if (!cargada) {
    if (!WINDOW.isOpen()) return false;
    crono_juego::crono->reset();
    animacion::inicio();
    if (!WINDOW.isOpen()) return false;
    crono_juego::crono->inicio();
  }
  RELOJ.restart();
  // The second half of the first frame runs next without measuring time again, so it would
  // otherwise use the value taken before the sequence.
  DELTA_TIME = 0.f;
  return true;
}

void aplicacion::compruebo_salida() {
  switch (
      decido_salida(SALIDA_SOLICITADA, WINDOW.isOpen(), LOGROS_SIN_GUARDAR, PARTIDA_TERMINADA)) {
    case paso_salida::nada:
      return;
    case paso_salida::cierra:
      SALIDA_SOLICITADA = false;
      WINDOW.close();
      return;
    case paso_salida::pregunta:
      break;
  }
  SALIDA_SOLICITADA = false;
  // Read before pausing, so that a game already paused stays paused if the player decides to stay.
  const bool estaba_pausado = crono_juego::crono->pausado;
  crono_juego::crono->pauso();
  const int respuesta = pregunta(id_mensaje::msj_guardar_al_salir);
  // Drops a close requested while the question was up; the answer already given decides. It is
  // cleared once more below because saving or the refusal may take time too.
  SALIDA_SOLICITADA = false;
  if (cierro_tras_respuesta(respuesta, guardo_partida,
                            [] { rechazo(id_mensaje::msj_error_guarda_partida); })) {
    WINDOW.close();
    return;
  }
  SALIDA_SOLICITADA = false;
  if (!WINDOW.isOpen()) return;
  if (estaba_pausado)
    crono_juego::crono->pauso();
  else
    crono_juego::crono->continuo();
  // The time spent on the question must not reach the game as one long frame.
  RELOJ.restart();
  DELTA_TIME = 0.f;
}

void aplicacion::input() {
  sf::Event e;
  // Empties the queue in one frame, and each event passes through all three handlers.
  while (leo_evento_ventana(e)) {
    eventos_raton(e);
    eventos_ventana(e);
    eventos_teclado(e);
  }
}

void aplicacion::eventos_raton(sf::Event const& e) {
  raton::anoto_evento(e);
}

void aplicacion::eventos_ventana(sf::Event const& e) {
  if (e.type == sf::Event::Closed) solicita_salida();
}

namespace {
// The light shortcut fired and L has not been released yet.
bool luz_pulsada = false;
}  // namespace

void aplicacion::eventos_teclado(sf::Event const& e) {
  // Losing the focus counts as releasing L: the real release may go to another window, and the
  // shortcut would then stay blocked.
  if (e.type == sf::Event::LostFocus ||
      (e.type == sf::Event::KeyReleased && e.key.code == sf::Keyboard::L)) {
    luz_pulsada = false;
    return;
  }
  if (e.type != sf::Event::KeyPressed) return;
  // atajo_de() receives the cheat and dragging flags along with the key; the cases act on its
  // answer and do not look at the key again.
  switch (atajo_de(e.key, TRUCOS_CTRL_ACTIVOS, ARRASTRANDO_SPRITE)) {
    case atajo::ninguno:
      break;
    case atajo::escala_1:
      video::cambia_escala(1);
      break;
    case atajo::escala_2:
      video::cambia_escala(2);
      break;
    case atajo::escala_3:
      video::cambia_escala(3);
      break;
    case atajo::disfraz:
      jugadores::map_jugadores.at(id_jugador::bastolfo)->pongo_disfraz();
      break;
    case atajo::modo_dios:
      // Only switches the mode on; a second press does not undo it.
      MODO_DIOS = true;
      break;
    case atajo::teletransporte_intercambio:
      jugadores::jugador_activo()->tele_transporte_intercambio();
      break;
    case atajo::luz:
      conmuto_luz();
      break;
    case atajo::prueba_matamoscas:
      preparo_prueba_matamoscas();
      break;
    case atajo::prueba_tunel:
      preparo_prueba_tunel();
      break;
    case atajo::prueba_laxante:
      preparo_prueba_laxante();
      break;
    case atajo::prueba_wilson:
      preparo_prueba_wilson();
      break;
    case atajo::teletransporte_salida:
      jugadores::jugador_activo()->tele_transporte_salida();
      break;
    case atajo::teletransporte_wc:
      jugadores::jugador_activo()->tele_transporte_wc();
      break;
    case atajo::prueba_llave_agua:
      preparo_prueba_llave_agua();
      break;
    case atajo::menu_salida:
      menu_salida::run();
      break;
    case atajo::musica:
      audio::musica_on_off();
      break;
    case atajo::pausa:
      crono_juego::pausa();
      break;
  }
}

void aplicacion::conmuto_luz() {
  // A held key sends repeated presses, which would switch the light back and forth until the
  // release.
  if (luz_pulsada) return;
  luz_pulsada = true;
  vistas::conmuto_luz();
}

// The test set-ups put the items a puzzle needs into a backpack, taken from
// wherever they are.
namespace {

using A = id_articulo;

// The character must have an entry in the map: at() throws otherwise. The reference is to the real
// backpack, not a copy.
mochila& mochila_de(id_jugador id) {
  return *mochilas::map_mochilas.at(id);
}

articulo& articulo_de(id_articulo id) {
  return *articulos::map_articulos.at(id);
}

// The item can be picked up again and shows.
void a_mano(id_articulo id) {
  articulo_de(id).recogible = true;
  articulo_de(id).set_es_visible(true);
}

// Brings the missing items into the owner's backpack; each one moved shows
// only while its owner is the active character.
bool traigo_para(id_jugador propietario, std::vector<id_articulo> const& faltan) {
  // When the move is refused no visibility changes, and the callers return without marking unsaved
  // progress.
  if (!mochilas::traigo_a_mochila(mochila_de(propietario), faltan)) return false;
  for (id_articulo id : faltan) articulo_de(id).set_es_visible(jugadores::activo == propietario);
  return true;
}

}  // namespace

void aplicacion::preparo_prueba_matamoscas() {
  // With the item already in the active backpack nothing changes, so quitting is not made to ask
  // about saving.
  if (ARRASTRANDO_SPRITE || mochila_de(jugadores::activo).contiene(A::matamoscas)) return;
  if (!mochilas::traigo_a_mochila(mochila_de(jugadores::activo), {A::matamoscas})) return;
  a_mano(A::matamoscas);
  LOGROS_SIN_GUARDAR = true;
}

void aplicacion::preparo_prueba_tunel() {
  if (ARRASTRANDO_SPRITE) return;
  const std::vector<id_articulo> lista = {A::queso_envenenado, A::pala, A::matamoscas};
  if (!mochilas::traigo_a_mochila(mochila_de(jugadores::activo), lista)) return;
  for (id_articulo id : lista) a_mano(id);
  // Comes after the move of the items, so a refused move leaves the character where he was.
  jugadores::jugador_activo()->tele_transporte_tunel();
  LOGROS_SIN_GUARDAR = true;
}

void aplicacion::preparo_prueba_laxante() {
  if (ARRASTRANDO_SPRITE) return;
  if (mochila_de(id_jugador::soldado_water).contiene(A::agua_laxante)) {
    std::cout << "Prueba: el vigilante ya ha recibido el laxante." << std::endl;
    return;
  }
  mochila& destino = mochila_de(id_jugador::bastolfo);
  if (!destino.contiene(A::agua_laxante)) {
    // Checked before the item is taken from the other backpacks, or a full destination would leave
    // it with no owner.
    if (destino.llena()) {
      mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
      return;
    }
    // Taken from the others first so that it is never in two backpacks; the destination is
    // recognised by its address.
    for (auto& [id, m] : mochilas::map_mochilas)
      if (m != &destino) m->saco(A::agua_laxante);
    if (!destino.meto(A::agua_laxante)) return;
  }
  // State and picture are separate: `gotea`, `disponible` and `usado` hold the state, while the
  // scene and the frames hold what is seen. Both must change together for the repaired look to
  // match.
  for (auto& [tubo, g] : gotas::map_gotas) {
    g->gotea = false;
    ESCENA.elimina(g);
  }
  for (id_articulo roto : {A::tubo_1_roto, A::tubo_2_roto, A::tubo_3_roto}) {
    articulo_de(roto).sprite->set_frame_inicial(1);
    articulo_de(roto).disponible = false;
  }
  articulo_de(A::llave_tuberia).usado = false;
  articulo_de(A::llave_tuberia).sprite->set_frame_inicial(0);
  gotas::abro_tuberia();
  audio::detengo_goteo();
  std::cout << "Prueba lista: WC reparado, agua abierta y agua con laxante en Bastolfo."
            << std::endl;
  LOGROS_SIN_GUARDAR = true;
}

void aplicacion::preparo_prueba_wilson() {
  mochila& destino = mochila_de(id_jugador::pistacho);
  // A used tin means there is nothing left to prepare. Otherwise only the missing items move: with
  // the opener already carried, just the tin is brought.
  if (ARRASTRANDO_SPRITE || articulo_de(A::lata_sardinas).usado) return;
  const std::vector<id_articulo> faltan =
      mochilas::faltan(destino, {A::lata_sardinas, A::abrelatas});
  if (faltan.empty()) return;
  if (!traigo_para(id_jugador::pistacho, faltan)) return;
  LOGROS_SIN_GUARDAR = true;
}

void aplicacion::preparo_prueba_llave_agua() {
  if (ARRASTRANDO_SPRITE) return;
  std::vector<id_articulo> faltan;
  // The wrench is tested first and so is not looked up among the drips. With nothing carried and
  // the first pipe's drip stopped, the list becomes the wrench, tubo_2 and tubo_3.
  for (id_articulo id : mochilas::faltan(mochila_de(id_jugador::bastolfo),
                                         {A::llave_inglesa, A::tubo_1, A::tubo_2, A::tubo_3})) {
    // A pipe section only while its drip still leaks.
    if (id != A::llave_inglesa && !gotas::map_gotas.at(id)->gotea) continue;
    faltan.push_back(id);
  }
  if (faltan.empty()) return;
  if (!traigo_para(id_jugador::bastolfo, faltan)) return;
  LOGROS_SIN_GUARDAR = true;
}
