#include "motor/aplicacion.h"

#include <system_error>

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/teclas.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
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

// A new game hands the first character over at the exit: standing, facing
// the player, with the camera on him.
void empiezo_en_la_salida() {
  TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return;
  j->sprite->yendo_a_destino = false;
  j->sprite->parar(true);
  j->sprite->set_vista_frente();
  vistas::cambio_vista(id_vista::salida);
  j->sprite->set_vista();
}

bool guardo_partida() {
  // PENDIENTE(archivo): return archivo::guardo_partida();
  return false;
}

}  // namespace

paso_salida decido_salida(bool solicitada, bool ventana_abierta, bool sin_guardar, bool terminada) {
  if (!solicitada || !ventana_abierta) return paso_salida::nada;
  if (!sin_guardar || terminada) return paso_salida::cierra;
  return paso_salida::pregunta;
}

bool cierro_tras_respuesta(int respuesta, std::function<bool()> const& guarda,
                           std::function<void()> const& rechazo_guardado) {
  if (respuesta == 1) return true;
  if (respuesta != 0) return false;
  if (guarda()) return true;
  rechazo_guardado();
  return false;
}

inicio_partida decido_inicio(fs::path const& ruta) {
  std::error_code ec;
  const fs::file_status st = fs::status(ruta, ec);
  // A missing file also sets the error code: the type decides first.
  if (st.type() == fs::file_type::not_found) return inicio_partida::nueva;
  if (st.type() == fs::file_type::none || ec)
    return ec ? inicio_partida::nueva_tras_rechazo : inicio_partida::nueva;
  return inicio_partida::pregunta;
}

aplicacion::aplicacion() {
  shaders::cargo();
  video::configuro();
  raton::creo();
  texturas::cargo();
  audio::cargo();
  creo_graficos();
  // PENDIENTE(archivo): archivo::preparo_partida_inicial();
  recursos::libera();
}

void aplicacion::creo_graficos() {
  INICIALIZA_CAMINO();
  ESCENA.set_fondo("fondo.png");
  vistas::creo();
  crono_juego::creo();
  // PENDIENTE(murcielagos): murcielagos::creo();
  // PENDIENTE(contenedores): contenedores::creo();
  // PENDIENTE(decorado): decorado::creo();
  mensajes::creo();
  // PENDIENTE(articulos): articulos::creo();
  // PENDIENTE(pulsadores): pulsadores::creo();
  // PENDIENTE(puertas): puertas::creo();
  jugadores::creo();
  // PENDIENTE(comentarios): comentarios::creo();
  // PENDIENTE(armarios): armarios::creo();
  // PENDIENTE(mochilas): mochilas::creo();
  // PENDIENTE(botones): boton_menu_juego::creo(); boton_mision_juego::creo();
  // botones_players::creo(); PENDIENTE(escaleras): escaleras::creo(); PENDIENTE(ratas):
  // ratas::creo(); PENDIENTE(cortinas): cortinas::creo(); PENDIENTE(gotas): gotas::creo();
  // PENDIENTE(moscas): moscas::creo();
  // PENDIENTE(articulos): articulos::guardo_estado_inicial();
  vistas::centra_vista();
}

void aplicacion::proceso() {
  // PENDIENTE(articulos): articulos::check_clic_articulos();
  jugadores::check_clic();
  // PENDIENTE(comentarios): comentarios::check_clic();
  // PENDIENTE(jugadores): jugadores::check_libres();
  ESCENA.run();
  audio::actualizo();
}

void aplicacion::output() {
  ESCENA.dibuja();
}

void aplicacion::run() {
  RELOJ.restart();
  bool primera_pasada = true;
  for (;;) {
    DELTA_TIME = RELOJ.restart().asSeconds();
    input();
    compruebo_salida();
    if (!WINDOW.isOpen()) return;
    if (primera_pasada && !secuencia_inicial()) return;
    proceso();
    compruebo_salida();
    if (!WINDOW.isOpen()) return;
    output();
    if (!WINDOW.isOpen()) return;
    primera_pasada = false;
  }
}

bool aplicacion::secuencia_inicial() {
  // PENDIENTE(animacion): animacion::advertencia();
  if (!WINDOW.isOpen()) return false;
  // PENDIENTE(animacion): animacion::critica();
  if (!WINDOW.isOpen()) return false;
  crono_juego::crono->pauso();

  bool cargada = false;
  switch (decido_inicio(RUTA_PARTIDAS / ARCHIVO_PARTIDA)) {
    case inicio_partida::nueva_tras_rechazo:
      rechazo(id_mensaje::msj_error_carga_partida);
      break;
    case inicio_partida::nueva:
      break;
    case inicio_partida::pregunta: {
      const int respuesta = pregunta(id_mensaje::msj_continuar_partida);
      if (respuesta == 2) return false;
      if (respuesta == 0) {
        // PENDIENTE(archivo): estado_partida registro{}; cargada = archivo::cargo_partida(registro,
        // ruta); on success: ESCENA.muestra_elementos(); archivo::aplico_partida_cargada(registro,
        // true); vistas::centra_vista(); audio::actualizo();
        if (!cargada) rechazo(id_mensaje::msj_error_carga_partida);
        if (!WINDOW.isOpen()) return false;
        if (cargada) crono_juego::crono->continuo();
      }
      break;
    }
  }
  if (!cargada) {
    if (!WINDOW.isOpen()) return false;
    crono_juego::crono->reset();
    // PENDIENTE(animacion): animacion::inicio(); it ends leaving character 1 at the exit,
    // where until then the game starts at once.
    empiezo_en_la_salida();
    if (!WINDOW.isOpen()) return false;
    crono_juego::crono->inicio();
  }
  RELOJ.restart();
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
  const bool estaba_pausado = crono_juego::crono->pausado;
  crono_juego::crono->pauso();
  const int respuesta = pregunta(id_mensaje::msj_guardar_al_salir);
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
  RELOJ.restart();
  DELTA_TIME = 0.f;
}

void aplicacion::input() {
  sf::Event e;
  while (leo_evento_ventana(e)) {
    eventos_raton(e);
    eventos_ventana(e);
    eventos_teclado(e);
  }
}

void aplicacion::eventos_raton(sf::Event const& e) {
  switch (e.type) {
    case sf::Event::MouseButtonReleased:
      if (e.mouseButton.button == sf::Mouse::Left) {
        SUELTO_BOTON_IZDO = true;
        CLIC_IZDO = false;
        if (CURSOR_RATON) WINDOW.setMouseCursor(*CURSOR_RATON);
      } else {
        SUELTO_BOTON_IZDO = false;
      }
      break;
    case sf::Event::MouseMoved:
      MUEVO_RATON = true;
      break;
    case sf::Event::MouseButtonPressed:
      if (e.mouseButton.button == sf::Mouse::Left) CLIC_IZDO = true;
      break;
    default:
      break;
  }
}

void aplicacion::eventos_ventana(sf::Event const& e) {
  if (e.type == sf::Event::Closed) solicita_salida();
}

namespace {
// The light shortcut fired and L has not been released yet.
bool luz_pulsada = false;
}  // namespace

void aplicacion::eventos_teclado(sf::Event const& e) {
  if (e.type == sf::Event::LostFocus ||
      (e.type == sf::Event::KeyReleased && e.key.code == sf::Keyboard::L)) {
    luz_pulsada = false;
    return;
  }
  if (e.type != sf::Event::KeyPressed) return;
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
      MODO_DIOS = true;
      break;
    case atajo::teletransporte_intercambio:
      // PENDIENTE(jugadores): jugadores::jugador_activo()->tele_transporte_intercambio();
      break;
    case atajo::luz:
      luz_de_la_vista();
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
      // PENDIENTE(jugadores): jugadores::jugador_activo()->tele_transporte_salida();
      break;
    case atajo::teletransporte_wc:
      // PENDIENTE(jugadores): jugadores::jugador_activo()->tele_transporte_wc();
      break;
    case atajo::prueba_llave_agua:
      preparo_prueba_llave_agua();
      break;
    case atajo::menu_salida:
      // PENDIENTE(menu_salida): menu_salida::run();
      break;
    case atajo::musica:
      audio::musica_on_off();
      break;
    case atajo::pausa:
      crono_juego::pausa();
      break;
  }
}

void aplicacion::luz_de_la_vista() {
  if (luz_pulsada) return;
  luz_pulsada = true;
  const jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return;
  const id_vista v = j->vista;
  if (vistas::es_zona_oscura(v)) return;
  vista& la_vista = vistas::map_vistas.at(v);
  la_vista.luz = !la_vista.luz;
  // PENDIENTE(mochilas): with the light off, the flashlight comes on when the active
  // character's backpack holds id_articulo::linterna_on.
  if (la_vista.luz) ACTIVO_SHADER_LINTERNA = false;
}

// The test set-ups move items between backpacks; they come with the backpacks.
void aplicacion::preparo_prueba_matamoscas() {
  // PENDIENTE(mochilas): item 19 into the active character's backpack.
}
void aplicacion::preparo_prueba_tunel() {
  // PENDIENTE(mochilas): items 13, 9, 19 into the active backpack, then the tunnel teleport.
}
void aplicacion::preparo_prueba_laxante() {
  // PENDIENTE(mochilas): item 49 into backpack 1, the pipes repaired and the water open.
}
void aplicacion::preparo_prueba_wilson() {
  // PENDIENTE(mochilas): items 23, 22 into backpack 3.
}
void aplicacion::preparo_prueba_llave_agua() {
  // PENDIENTE(mochilas): items 18, 40, 41, 42 into backpack 1.
}
