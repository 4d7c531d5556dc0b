// The options menu and the end menu: full-screen rows of image entries over a
// backdrop, each menu in its own loop where only its entries run.
#include <filesystem>
#include <system_error>

#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "interfaz/peticiones.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/run.h"
#include "motor/video.h"

namespace fs = std::filesystem;

namespace {

// Both values sit above a modal message (20100) and below a yes/no question's backdrop (20301), so
// a question asked while a menu is in the scene would cover its entries.
constexpr int CAPA_FONDO = 20200;
constexpr int CAPA_ENTRADAS = 20300;
// The layer the stopwatch goes back to when the end menu gives it up.
constexpr int CAPA_CRONOMETRO = 10000;

// The options menu's rows, top to bottom, 12 pixels apart around the screen's centre.
enum fila_opciones : int { continuar, cargar, guardar, nueva, musica, creditos, salir, FILAS };
// Row i lies at -36 + 12 * i from the centre: continuar at -36, nueva at 0, salir at 36. The block
// is centred only for seven rows, so adding one means moving this start.
constexpr float PRIMERA_FILA_DY = -36.f;
constexpr float ENTRE_FILAS = 12.f;

// The end menu's layout.
const sf::Vector2f TIEMPO_TOTAL{160.f, 87.f};
const sf::Vector2f ETIQUETA_TIEMPO{160.f, 75.5f};
const sf::Vector2f NUEVA_PARTIDA{160.f, 110.f};
const sf::Vector2f SALIR{160.f, 122.f};

// An entry ready to be laid out: tested by its rectangle, at rest, origin at
// its centre.
void dispongo(boton& b) {
  b.prueba_rectangular = true;
  b.reinicia_animacion();
  b.set_origen_centro();
}

// Reads the window's events until a left press or a close; nothing for
// neither. A close requests the exit. A press chooses where it was made.
enum class suceso { nada, pulsacion, cierre };
struct lectura_menu {
  suceso que = suceso::nada;
  sf::Vector2i donde;
};
// Returns at the first event that matters, leaving later ones for the next call, so a frame
// handles at most one press. Other events are read and dropped.
lectura_menu leo_pulsacion() {
  sf::Event e;
  while (leo_evento_ventana(e)) {
    if (e.type == sf::Event::Closed) {
      solicita_salida();
      return {suceso::cierre, {}};
    }
    if (e.type == sf::Event::MouseButtonPressed && e.mouseButton.button == sf::Mouse::Left)
      return {suceso::pulsacion, raton::pixel_de(e)};
  }
  return {};
}

// Runs once the menu is out of the scene. Both continuar and -1, the value when nothing was
// chosen, fall to the default and do nothing.
void hago(int eleccion) {
  switch (eleccion) {
    case cargar:
      peticiones::carga_partida();
      break;
    case guardar:
      peticiones::guarda_partida();
      break;
    case nueva:
      peticiones::nueva_partida();
      break;
    case musica:
      audio::musica_on_off();
      break;
    case creditos:
      peticiones::creditos();
      break;
    case salir:
      solicita_salida();
      break;
    default:
      break;
  }
}

}  // namespace

namespace menu_opciones {

void run() {
  if (ARRASTRANDO_SPRITE) return;
  // Built on the first opening and reused afterwards, so each opening must lay them out again.
  // Both music buttons exist, but only one enters filas.
  static boton continuar_(texturas::opc_continuar);
  static boton cargar_(texturas::opc_cargar);
  static boton guardar_(texturas::opc_guardar);
  static boton nueva_(texturas::opc_nueva);
  static boton musica_on(texturas::opc_musica_on);
  static boton musica_off(texturas::opc_musica_off);
  static boton creditos_(texturas::opc_creditos);
  static boton salir_(texturas::opc_salir);
  std::error_code ec;
  // Checked on every opening, since a save may have appeared meanwhile. With the error code a
  // failed lookup throws nothing and just leaves the row disabled.
  cargar_.activo = fs::is_regular_file(RUTA_PARTIDAS / ARCHIVO_PARTIDA, ec);
  // The music row shows what choosing it will do.
  boton* filas[FILAS] = {
      &continuar_, &cargar_, &guardar_, &nueva_, audio::MUSICA_ON ? &musica_off : &musica_on,
      &creditos_,  &salir_};

  crono_juego::crono->pauso();
  cortina_ventana fondo;
  ESCENA.inserta(&fondo, CAPA_FONDO);
  for (int i = 0; i < FILAS; ++i) {
    boton& b = *filas[i];
    dispongo(b);
    b.set_posicion(posicion_ventana::centro);
    b.suma_posicion(0.f, PRIMERA_FILA_DY + ENTRE_FILAS * static_cast<float>(i));
    ESCENA.inserta(&b, CAPA_ENTRADAS);
  }

  // Keeps the set-up time out of the first frame's DELTA_TIME.
  RELOJ.restart();
  // Outlives the frame, so the last row pointed at stays highlighted when the pointer leaves the
  // rows.
  int resaltada = continuar;
  int eleccion = -1;
  while (WINDOW.isOpen() && !SALIDA_SOLICITADA) {
    DELTA_TIME = RELOJ.restart().asSeconds();
    const lectura_menu l = leo_pulsacion();
    if (l.que == suceso::cierre) break;
    if (l.que == suceso::pulsacion) {
      const sf::Vector2i p = l.donde;
      // A press on the greyed load row is no choice.
      if (!cargar_.activo && cargar_.contiene_pixel(p)) continue;
      // A press outside every active row counts as continuar and closes the menu.
      eleccion = continuar;
      for (int i = 0; i < FILAS; ++i)
        if (filas[i]->activo && filas[i]->contiene_pixel(p)) {
          eleccion = i;
          break;
        }
      break;
    }
    for (int i = 0; i < FILAS; ++i)
      if (filas[i]->activo && filas[i]->raton_encima()) resaltada = i;
    for (int i = 0; i < FILAS; ++i) filas[i]->run(i == resaltada);
    ESCENA.dibuja();
  }

  // The scene holds plain pointers and fondo is a local, so everything must come out before any
  // return.
  for (boton* b : filas) ESCENA.elimina(b);
  ESCENA.elimina(&fondo);
  // Clears the click flags so that the press that closed the menu is not also taken as a click in
  // the game.
  CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  if (!WINDOW.isOpen()) return;
  // With an exit requested the choice is dropped, yet the stopwatch still resumes while the window
  // is open.
  if (!SALIDA_SOLICITADA) hago(eleccion);
  if (!WINDOW.isOpen()) return;
  crono_juego::crono->continuo();
  // The time spent in the menu must not reach the game as one huge frame.
  RELOJ.restart();
  DELTA_TIME = 0.f;
}

}  // namespace menu_opciones

namespace menu_salida {

void run() {
  cronometro& crono = *crono_juego::crono;
  crono.calculo();
  // The menu borrows the game's own stopwatch to show the total time, so its placement and flags
  // are kept here and put back on leaving.
  const sf::Vector2f posicion = crono.posicion;
  const bool centrado = crono.centrado;
  const bool parpadeo = crono.parpadeo;
  crono.centrado = crono.parpadeo = true;
  crono.posicion = TIEMPO_TOTAL;
  ESCENA.elimina(&crono);

  // Full alpha hides the world completely.
  cortina_ventana fondo(sf::Color(0, 0, 0, 255));
  static boton nueva_partida(texturas::opc_nueva);
  static boton salir_(texturas::opc_salir);
  dispongo(nueva_partida);
  dispongo(salir_);
  nueva_partida.set_posicion(NUEVA_PARTIDA.x, NUEVA_PARTIDA.y);
  salir_.set_posicion(SALIR.x, SALIR.y);
  sprite_plus etiqueta(texturas::msj_tiempo_total);
  etiqueta.en_vista_interfaz = true;
  etiqueta.set_origen_centro();
  etiqueta.set_posicion(ETIQUETA_TIEMPO);
  for (dibujable* d : std::initializer_list<dibujable*>{&etiqueta, &crono, &nueva_partida, &salir_})
    ESCENA.inserta(d, CAPA_ENTRADAS);
  ESCENA.inserta(&fondo, CAPA_FONDO);

  RELOJ.restart();
  boton* resaltado = &nueva_partida;
  boton* eleccion = nullptr;
  while (WINDOW.isOpen() && !SALIDA_SOLICITADA) {
    DELTA_TIME = RELOJ.restart().asSeconds();
    const lectura_menu l = leo_pulsacion();
    if (l.que == suceso::cierre) break;
    if (l.que == suceso::pulsacion) {
      // Unlike in the options menu, a press outside both entries leaves the menu open.
      if (nueva_partida.encima_de(l.donde))
        eleccion = &nueva_partida;
      else if (salir_.encima_de(l.donde))
        eleccion = &salir_;
      if (eleccion != nullptr) break;
    }
    if (nueva_partida.raton_encima())
      resaltado = &nueva_partida;
    else if (salir_.raton_encima())
      resaltado = &salir_;
    nueva_partida.run(resaltado == &nueva_partida);
    salir_.run(resaltado == &salir_);
    ESCENA.dibuja();
  }

  ESCENA.elimina(&etiqueta);
  ESCENA.elimina(&crono);
  // Restored before the stopwatch returns to its usual layer, on every way out of the loop.
  crono.posicion = posicion;
  crono.centrado = centrado;
  crono.parpadeo = parpadeo;
  ESCENA.inserta(&crono, CAPA_CRONOMETRO);
  ESCENA.elimina(&nueva_partida);
  ESCENA.elimina(&salir_);
  ESCENA.elimina(&fondo);
  CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  // A null choice means the loop ended by a close or an exit request, so there is nothing to carry
  // out.
  if (!WINDOW.isOpen() || SALIDA_SOLICITADA || eleccion == nullptr) return;
  if (eleccion == &nueva_partida)
    peticiones::nueva_partida();
  else
    solicita_salida();
}

}  // namespace menu_salida
