/*
 * Runs a modal numeric keypad as a nested frame loop that reads the window's events itself until
 * the input ends. Each pass drains the events into the shared mouse flags, lets run() turn a
 * pending click into pulso() or a cancel, asks decido() whether to go on, call or leave, and draws
 * the scene. The typed state lives in one static keypad, so reset() must come before each showing.
 * CLIC_IZDO and SUELTO_BOTON_IZDO are shared with the game, and are cleared on entry and on
 * leaving.
 */
#include "interfaz/teclado.h"

#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"

// ---------------------------------------------------------------------------
// The input.

void entrada_teclado::reset() {
  valor = 0;
  texto.clear();
  terminado = false;
  cancelado = false;
}

// Shifts the running number one decimal place per character: "0427" goes 0, 4, 42, 427. The
// characters are not checked, so the text must hold digits only; an empty one gives 0.
int entrada_teclado::valor_de(std::string const& digitos) {
  int v = 0;
  for (char c : digitos) v = v * 10 + (c - '0');
  return v;
}

void entrada_teclado::pulso(char tecla) {
  if (tecla >= '0' && tecla <= '9') {
    if (texto.size() >= MAX_DIGITOS) return;
    texto.push_back(tecla);
    valor = valor_de(texto);
    if (texto.size() == MAX_DIGITOS) terminado = true;
  } else if (tecla == '#') {
    // Computed again because a delete leaves `valor` behind: after 1, 2 and delete it is still 12
    // while the text is "1", and enter must give 1.
    valor = valor_de(texto);
    terminado = true;
  } else if (tecla == '*') {
    if (!texto.empty()) texto.pop_back();
  }
}

// The call depends on the text's length, not on its value: 0012 calls, while 12 and enter leaves
// without calling.
teclado::paso teclado::decido(entrada_teclado const& e, modo m) {
  if (e.cancelado) return paso::sale;
  if (!e.terminado) return paso::sigue;
  if (m == modo::telefono && e.texto.size() == MAX_DIGITOS) return paso::llama;
  return paso::sale;
}

// ---------------------------------------------------------------------------
// The keypad on screen.

namespace {

struct_textura const& textura_de_tecla(char tono) {
  switch (tono) {
    case '#':
      return texturas::boton_intro;
    case '*':
      return texturas::boton_borrar;
    default: {
      static struct_textura const* const DIGITOS[] = {
          &texturas::boton_0, &texturas::boton_1, &texturas::boton_2, &texturas::boton_3,
          &texturas::boton_4, &texturas::boton_5, &texturas::boton_6, &texturas::boton_7,
          &texturas::boton_8, &texturas::boton_9};
      // The character is the index, so `tono` must be a digit here.
      return *DIGITOS[tono - '0'];
    }
  }
}

// The order a click is tested in.
constexpr char ORDEN_DE_PRUEBA[] = "0123456789#*";

// While it lives the keypad and its backdrop are in the scene.
class teclado_en_escena {
 public:
  explicit teclado_en_escena(teclado& t) : t_(t), fondo_(new cortina_ventana()) {
    ESCENA.inserta(&t_, teclado::CAPA);
    ESCENA.inserta(fondo_, teclado::CAPA_FONDO);
  }
  // The keypad is static and merely leaves the scene; the backdrop, made anew for each showing,
  // goes to kill(). Clearing the flags keeps the closing click from reaching the game behind.
  ~teclado_en_escena() {
    ESCENA.elimina(&t_);
    ESCENA.kill(fondo_);
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  }
  teclado_en_escena(const teclado_en_escena&) = delete;
  teclado_en_escena& operator=(const teclado_en_escena&) = delete;

 private:
  teclado& t_;
  cortina_ventana* fondo_;
};

// The keypad reads its own events: a close asks for the exit, the mouse sets
// the input flags, and a press during the call is ignored.
void leo_eventos(bool llamando) {
  sf::Event e;
  while (leo_evento_ventana(e)) {
    if (e.type == sf::Event::Closed)
      solicita_salida();
    else
      raton::anoto_evento(e, !llamando);
  }
}

// An exit request ends the keypad but is not cleared, so the application's own exit check still
// finds it.
bool sigue_abierto() {
  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
}

}  // namespace

teclado::teclado() {
  visible = true;
  en_vista_interfaz = true;
  fondo = new sprite_plus(texturas::teclado);
  fondo->en_vista_interfaz = true;
  fondo->set_origen_centro();
  fondo->set_posicion(160.f, 100.f);
  cursor = new sprite_plus(texturas::cursor);
  cursor->en_vista_interfaz = true;
  cursor->set_origen_0();
  for (std::size_t i = 0; i < TECLAS.size(); ++i) {
    auto* b = new boton(textura_de_tecla(TECLAS[i].tono));
    b->prueba_rectangular = true;
    b->set_origen_0();
    b->set_posicion(TECLAS[i].x, TECLAS[i].y);
    botones[i] = b;
  }
  // Must follow the order of TECLAS, or a name would point to another key. These are aliases: the
  // destructor deletes through `botones` alone.
  boton** nombradas[] = {&tecla_1, &tecla_2, &tecla_3, &tecla_4, &tecla_5,     &tecla_6,
                         &tecla_7, &tecla_8, &tecla_9, &tecla_0, &tecla_intro, &tecla_borrar};
  for (std::size_t i = 0; i < botones.size(); ++i) *nombradas[i] = botones[i];
}

teclado::~teclado() {
  for (boton* b : botones) delete b;
  delete cursor;
  delete fondo;
}

int teclado::mostrar(modo m) {
  static teclado teclas;
  mensajes::elimino_mensaje_flotante();
  teclado_en_escena en_escena(teclas);
  teclas.reset();
  // The click that opened the keypad may still be pending; left set, it could press a key or
  // cancel at once.
  CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  reloj reloj_llamada;
  sf::Time duracion_llamada = sf::Time::Zero;
  bool llamando = false;
  while (sigue_abierto()) {
    leo_eventos(llamando);
    // Restarting the shared clock on each pass also keeps the time spent here out of the game's
    // next frame.
    DELTA_TIME = RELOJ.restart().asSeconds();
    if (!sigue_abierto()) break;
    if (!llamando) {
      teclas.run();
      const paso p = decido(teclas, m);
      if (p == paso::sale) break;
      if (p == paso::llama) {
        duracion_llamada = audio::reproduzco_llamada_telefono();
        reloj_llamada.restart();
        llamando = true;
      }
    }
    // During the call the keys no longer run, but the scene is still drawn until the sound's
    // length has passed.
    if (llamando && reloj_llamada.getElapsedTime() >= duracion_llamada) break;
    ESCENA.dibuja();
  }
  if (llamando) audio::detengo_llamada_telefono();
  // Enter with nothing typed gives 0, a result distinct from -1.
  return sigue_abierto() && !teclas.cancelado ? teclas.valor : -1;
}

char teclado::tecla_pulsada() {
  for (char tono : ORDEN_DE_PRUEBA) {
    // The loop over the array also visits the literal's closing null, which is no key.
    if (tono == '\0') break;
    for (std::size_t i = 0; i < TECLAS.size(); ++i)
      if (TECLAS[i].tono == tono && botones[i]->clic_izdo()) return tono;
  }
  return '\0';
}

void teclado::check_clic_tecla() {
  if (!CLIC_IZDO) return;
  if (const char t = tecla_pulsada(); t != '\0') {
    audio::reproduzco_tecla(t);
    pulso(t);
    // Consumes the press, so that one click types one digit instead of one per frame.
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    return;
  }
  // Between keys the press stays pending: sliding onto a key presses it.
  const sf::Vector2f p = pixel_en_interfaz(raton::pixel_clic());
  if (!fondo->sprite.getGlobalBounds().contains(p)) {
    cancelado = true;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  }
}

void teclado::escribe() {
  for (std::size_t i = 0; i < texto.size(); ++i) {
    sf::Sprite d(texturas::array_numeros[texto[i] - '0'].textura_frente);
    d.setPosition(X_DIGITOS + PASO_DIGITOS * static_cast<float>(i), Y_DIGITOS);
    WINDOW.draw(d);
  }
  // With four digits there is no next place, so no cursor is drawn.
  if (texto.size() >= MAX_DIGITOS) return;
  cursor->set_posicion(X_DIGITOS + PASO_DIGITOS * static_cast<float>(texto.size()), Y_DIGITOS);
  cursor->dibuja();
}

void teclado::dibuja() {
  fondo->dibuja();
  for (boton* b : botones) b->dibuja();
  escribe();
}

void teclado::run() {
  for (boton* b : botones) b->run();
  check_clic_tecla();
}
