// The on-screen keypad: its input as a machine over key sequences in both
// modes, and the keypad on a window with scripted clicks (between keys,
// outside, sliding onto a key, the telephone call's wait, closing).
#include <optional>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "interfaz/teclado.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

using namespace prueba_mensajes;
using modo = teclado::modo;

// ---------------------------------------------------------------------------
// The input machine.

// Feeds keys as the keypad's loop would until it leaves or calls; 'x' is a
// click outside the keypad.
struct desenlace {
  teclado::paso paso;
  int devuelve;  // what mostrar returns once it leaves (after the call, if any)
  std::string texto;
  int valor;
};

desenlace tecleo(std::string const& teclas, modo m) {
  entrada_teclado e;
  e.reset();
  teclado::paso p = teclado::paso::sigue;
  for (char c : teclas) {
    if (c == 'x')
      e.cancelado = true;
    else
      e.pulso(c);
    p = teclado::decido(e, m);
    if (p != teclado::paso::sigue) break;
  }
  return {p, e.cancelado ? -1 : e.valor, e.texto, e.valor};
}

TEST(entrada_teclado, secuencias_de_teclas_en_los_dos_modos) {
  using P = teclado::paso;
  struct caso {
    const char* teclas;
    modo m;
    P paso;
    int devuelve;
    const char* texto;
  } casos[] = {
      // The door ends on the fourth digit or on enter.
      {"1234", modo::codigo_puerta, P::sale, 1234, "1234"},
      {"12345", modo::codigo_puerta, P::sale, 1234, "1234"},
      {"12#", modo::codigo_puerta, P::sale, 12, "12"},
      {"#", modo::codigo_puerta, P::sale, 0, ""},
      // Leading zeros do not count; zeros only are 0.
      {"0042#", modo::codigo_puerta, P::sale, 42, "0042"},
      {"0000", modo::codigo_puerta, P::sale, 0, "0000"},
      // Delete drops the last digit; on an empty text it does nothing.
      {"12*3#", modo::codigo_puerta, P::sale, 13, "13"},
      {"*5#", modo::codigo_puerta, P::sale, 5, "5"},
      {"1234*", modo::codigo_puerta, P::sale, 1234, "1234"},  // ended before the delete
      // A click outside cancels whatever was typed.
      {"12x", modo::codigo_puerta, P::sale, -1, "12"},
      {"x", modo::telefono, P::sale, -1, ""},
      // The telephone calls on the fourth digit; enter before it ends without a call.
      {"2468", modo::telefono, P::llama, 2468, "2468"},
      {"0123", modo::telefono, P::llama, 123, "0123"},
      {"135#", modo::telefono, P::sale, 135, "135"},
      {"#", modo::telefono, P::sale, 0, ""},
      // Not finished yet.
      {"123", modo::telefono, P::sigue, 123, "123"},
  };
  for (const caso& c : casos) {
    const desenlace d = tecleo(c.teclas, c.m);
    EXPECT_EQ(d.paso, c.paso) << c.teclas;
    EXPECT_EQ(d.devuelve, c.devuelve) << c.teclas;
    EXPECT_EQ(d.texto, c.texto) << c.teclas;
  }
}

TEST(entrada_teclado, borrar_deja_el_valor_hasta_el_siguiente_digito) {
  const desenlace d = tecleo("12*", modo::codigo_puerta);
  EXPECT_EQ(d.texto, "1");
  EXPECT_EQ(d.valor, 12);
  EXPECT_EQ(tecleo("12*7", modo::codigo_puerta).valor, 17);
}

// ---------------------------------------------------------------------------
// The keypad on a window.

class teclado_en_ventana : public ventana {
 protected:
  static void SetUpTestSuite() {
    ventana::SetUpTestSuite();
    carga(texturas::teclado, 96, 112);
    carga(texturas::cursor, 8, 11);
    for (struct_textura* t :
         {&texturas::boton_0, &texturas::boton_1, &texturas::boton_2, &texturas::boton_3,
          &texturas::boton_4, &texturas::boton_5, &texturas::boton_6, &texturas::boton_7,
          &texturas::boton_8, &texturas::boton_9, &texturas::boton_intro, &texturas::boton_borrar})
      carga(*t, 16, 12);
  }

  // The centre of a key on the screen.
  static sf::Vector2i tecla(char tono) {
    for (const auto& f : teclado::TECLAS)
      if (f.tono == tono) return {static_cast<int>(f.x) + 8, static_cast<int>(f.y) + 6};
    ADD_FAILURE() << tono;
    return {};
  }

  // A click: press, a frame, release, a frame.
  static std::vector<paso> clic(sf::Vector2i en) {
    return {pulsa(en), cuadro(), suelta(), cuadro()};
  }
  void teclea(std::string const& teclas) {
    for (char c : teclas)
      for (paso& p : clic(tecla(c))) fuente.pasos.push_back(p);
  }
  void anade(std::vector<paso> const& pasos) {
    fuente.pasos.insert(fuente.pasos.end(), pasos.begin(), pasos.end());
  }
};

// Between the keys but on the picture, and outside it on the backdrop.
const sf::Vector2i ENTRE_TECLAS{148, 76};
const sf::Vector2i FUERA{20, 20};

TEST_F(teclado_en_ventana, clics_entre_teclas_fuera_y_deslizando_hasta_una_tecla) {
  const std::size_t antes = ESCENA.elementos.size();
  // A click between keys does nothing; the door code ends on its fourth digit.
  anade(clic(ENTRE_TECLAS));
  teclea("0073");
  EXPECT_EQ(teclado::mostrar(modo::codigo_puerta), 73);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_EQ(ESCENA.elementos.size(), antes);
  EXPECT_FALSE(CLIC_IZDO);

  // Pressed between keys and slid onto 7 with the button held: 7 is typed.
  fuente.pasos.clear();
  anade({pulsa(ENTRE_TECLAS),
         cuadro(),
         {tecla('7'), evento(sf::Event::MouseMoved)},
         cuadro(),
         suelta(),
         cuadro()});
  teclea("#");
  EXPECT_EQ(teclado::mostrar(modo::codigo_puerta), 7);

  // A key pressed and let go in one frame, the pointer already on the next
  // key when the keypad reads it: the pressed key is typed.
  fuente.pasos.clear();
  anade({y_luego(pulsa(tecla('5')), tecla('6')), suelta(), cuadro()});
  teclea("#");
  EXPECT_EQ(teclado::mostrar(modo::codigo_puerta), 5);

  // Outside the picture: cancelled.
  fuente.pasos.clear();
  teclea("12");
  anade(clic(FUERA));
  EXPECT_EQ(teclado::mostrar(modo::codigo_puerta), -1);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_EQ(ESCENA.elementos.size(), antes);
}

// The time source steps 100 ms on every frame shown.
class teclado_con_llamada : public teclado_en_ventana {
 protected:
  tiempo::reloj_manual reloj{sf::milliseconds(100)};
  void SetUp() override {
    teclado_en_ventana::SetUp();
    tiempo::pon_fuente(&reloj);
  }
  void TearDown() override {
    tiempo::pon_fuente(nullptr);
    teclado_en_ventana::TearDown();
  }
  // How long the call sounds: its sound's length, or a fixed time without it.
  static sf::Time llamada() {
    const sf::Time t = audio::reproduzco_llamada_telefono();
    audio::detengo_llamada_telefono();
    return t;
  }
  static int frames(sf::Time t) { return static_cast<int>(t.asMilliseconds() / 100) + 1; }
};

TEST_F(teclado_con_llamada, el_cuarto_digito_llama_y_cierra_cuando_acaba_la_llamada) {
  const sf::Time t = llamada();
  const int n = frames(t);
  teclea("2468");
  // A click outside during the call is ignored.
  anade(clic(FUERA));
  for (int i = 0; i < n + 20; ++i) anade({cuadro()});
  const sf::Time inicio = tiempo::ahora();
  EXPECT_EQ(teclado::mostrar(modo::telefono), 2468);
  EXPECT_FALSE(fuente.agotado);
  const sf::Time duracion = tiempo::ahora() - inicio;
  EXPECT_GE(duracion, t);
  EXPECT_LT(duracion, t + sf::milliseconds(100 * 20));  // the typing and a frame or two
}

TEST_F(teclado_con_llamada, cerrar_la_ventana_durante_la_llamada_devuelve_menos_uno) {
  teclea("1357");
  anade({cuadro(), cuadro(), de_tipo(sf::Event::Closed), cuadro()});
  for (int i = 0; i < frames(llamada()) + 20; ++i) anade({cuadro()});
  EXPECT_EQ(teclado::mostrar(modo::telefono), -1);
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_FALSE(fuente.agotado);
}

}  // namespace
