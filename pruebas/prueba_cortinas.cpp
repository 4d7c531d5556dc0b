// The curtains and transitions: the black wipe, the old television and the
// theatre curtain with its caption, as functions of time and as the blocking
// loops the game runs, on a clock the test drives.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdint>
#include <map>

#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "pruebas/prueba_texturas_hechas.h"

namespace {

using etapa = transicion_tv::etapa;
using tipo = transicion_tv::etapa::tipo;

TEST(cortinas, la_cortina_negra_crece_desde_la_izquierda_y_se_retira_hacia_la_derecha) {
  const sf::Vector2f ventana(960.f, 600.f);
  EXPECT_EQ(rectangulo_cortina_negra(true, 0.f, ventana), sf::FloatRect(0, 0, 0, 600));
  EXPECT_EQ(rectangulo_cortina_negra(true, 0.5f, ventana), sf::FloatRect(0, 0, 480, 600));
  EXPECT_EQ(rectangulo_cortina_negra(false, 0.25f, ventana), sf::FloatRect(240, 0, 720, 600));
  // At scale 3 the 320-unit screen is covered a third of the way in.
  EXPECT_GE(rectangulo_cortina_negra(true, 1.f / 3.f, ventana).width, 320.f);
}

TEST(cortinas, las_bandas_negras) {
  const cortina_superior arriba;
  EXPECT_EQ(arriba.vertices[0].color.a, 255);
  EXPECT_EQ(arriba.vertices[2].position.y, 10.f);
  EXPECT_EQ(arriba.vertices[2].color.a, 0);
  EXPECT_EQ(arriba.vertices[3].color.a, 0);
  const cortina_inferior abajo;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(abajo.vertices[k].color, sf::Color::Black);
  EXPECT_EQ(abajo.vertices[0].position.y, 175.f);
  EXPECT_EQ(abajo.vertices[2].position.y, 200.f);
}

TEST(transicion_tv, linea_de_tiempo_del_encendido_y_del_apagado) {
  struct caso {
    bool enciende;
    float t;
    tipo que;
    sf::Color color;
    int ancho, alto;
    bool rayas;
  };
  const sf::Color gris(85, 85, 85), claro(170, 170, 170), cian(85, 255, 255);
  const caso casos[] = {
      // Switch-on: black, then the click and a dot brightening to cyan.
      {true, 0.f, tipo::negro, sf::Color::Black, 0, 0, false},
      {true, 0.024f, tipo::negro, sf::Color::Black, 0, 0, false},
      {true, 0.03f, tipo::punto, gris, 0, 0, false},
      {true, 0.04f, tipo::punto, claro, 0, 0, false},
      {true, 0.05f, tipo::punto, cian, 0, 0, false},
      // The line opening to the whole width.
      {true, 0.055f, tipo::linea, cian, 1, 0, false},
      {true, 0.065f, tipo::linea, cian, 92, 0, false},
      {true, 0.09f, tipo::linea, cian, 320, 0, false},
      // The picture opening, scanlines halfway.
      {true, 0.1175f, tipo::imagen, cian, 0, 51, true},
      {true, 0.145f, tipo::imagen, cian, 0, 200, false},
      // Switch-off: the picture shrinks, the line, the dot held, the fade.
      {false, 0.f, tipo::imagen, cian, 0, 200, false},
      {false, 0.0275f, tipo::imagen, cian, 0, 51, false},
      {false, 0.09f, tipo::linea, cian, 1, 0, false},
      {false, 0.12f, tipo::linea, cian, 1, 0, false},
      {false, 0.14f, tipo::punto, cian, 0, 0, false},
      {false, 0.158f, tipo::punto, gris, 0, 0, false},
      {false, 0.165f, tipo::negro, sf::Color::Black, 0, 0, false},
  };
  for (const caso& c : casos) {
    const etapa e = transicion_tv::etapa_de(transicion_tv::valor(c.enciende, c.t), c.enciende);
    SCOPED_TRACE(testing::Message() << (c.enciende ? "on " : "off ") << c.t);
    EXPECT_EQ(e.que, c.que);
    if (c.que != tipo::negro && c.que != tipo::imagen) {
      EXPECT_EQ(e.color, c.color);
    }
    if (c.que == tipo::linea) {
      EXPECT_EQ(e.ancho, c.ancho);
    }
    if (c.que == tipo::imagen) {
      EXPECT_EQ(e.alto, c.alto);
    }
    EXPECT_EQ(e.rayas, c.rayas);
  }
}

TEST(telon, apertura_cierre_y_rotulo_segun_el_tiempo) {
  using telon::ancho_en;
  EXPECT_EQ(ancho_en(false, 0.f), 0);
  EXPECT_EQ(ancho_en(false, 0.3f), 80);
  EXPECT_EQ(ancho_en(false, 0.6f), 160);
  EXPECT_EQ(ancho_en(false, 0.9f), 160);
  EXPECT_EQ(ancho_en(true, 0.f), 160);
  EXPECT_EQ(ancho_en(true, 0.15f), 164);  // the bounce: 8 px of overlap at the centre
  EXPECT_EQ(ancho_en(true, 0.3f), 160);
  EXPECT_EQ(ancho_en(true, 0.65f), 80);
  EXPECT_EQ(ancho_en(true, 1.f), 0);
  EXPECT_EQ(ancho_en(true, 1.2f), 0);

  // The ripple: none once closed, fading below 28 px of width.
  EXPECT_EQ(telon::desvio_fila(160, 0.157f, 0), 0);
  EXPECT_EQ(telon::desvio_fila(80, 0.157f, 0), 2);  // sin(1.57) ~ 1
  EXPECT_EQ(telon::desvio_fila(7, 0.157f, 0), 0);

  // The name stays 1.75 s and dissolves in 16 steps, gone at about 2.05 s.
  EXPECT_EQ(telon::nivel_rotulo(0.f), -1);
  EXPECT_EQ(telon::nivel_rotulo(1.74f), -1);
  EXPECT_EQ(telon::nivel_rotulo(1.75f), 16);
  EXPECT_GT(telon::nivel_rotulo(2.f), 0);
  EXPECT_EQ(telon::nivel_rotulo(2.07f), 0);
  EXPECT_EQ(telon::nivel_rotulo(2.2f), 0);

  // The texture: the black seam, the gold trim broken every fourth row, the
  // dotted black hem.
  EXPECT_EQ(telon::color_textura(0, 10, 0), sf::Color::Black);
  EXPECT_EQ(telon::color_textura(1, 0, 2), sf::Color(170, 85, 0));
  EXPECT_NE(telon::color_textura(1, 3, 2), sf::Color(170, 85, 0));
  EXPECT_EQ(telon::color_textura(0, 196, 4 * 10), sf::Color::Black);
}

// A real window at scale 1, a clock the test drives, no events, and a scene
// of its own (what other tests left there is put back afterwards).
class cortinas_en_ventana : public ::testing::Test {
 protected:
  tiempo::reloj_manual manual{sf::milliseconds(40)};
  std::multimap<int, dibujable*> escena;

  void SetUp() override {
    escena.swap(ESCENA.elementos);
    WINDOW.create(sf::VideoMode(320, 200), "pruebas de cortinas");
    VISTA_INTERFAZ = VISTA_JUEGO = video::pantalla();
    tiempo::pon_fuente(&manual);
    pon_fuente_eventos([](sf::Event&) { return false; });
    SALIDA_SOLICITADA = false;
  }
  void TearDown() override {
    audio::al_pedir_efecto = nullptr;
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    SALIDA_SOLICITADA = false;
    DELTA_TIME = 0.f;
    WINDOW.close();
    escena.swap(ESCENA.elementos);
  }
  sf::Time ahora() { return manual.ahora(); }
};

TEST_F(cortinas_en_ventana, la_cortina_negra_con_y_sin_el_mundo_en_marcha) {
  const std::size_t antes = ESCENA.elementos.size();
  // The world stands still: DELTA_TIME stays 0 and the frame clock restarts.
  DELTA_TIME = 0.5f;
  sf::Time t0 = ahora();
  cortina::cierro(false);
  EXPECT_EQ(DELTA_TIME, 0.f);
  EXPECT_EQ(RELOJ.getElapsedTime(), sf::Time::Zero);
  EXPECT_GE(ahora() - t0, sf::seconds(1));
  EXPECT_LE(ahora() - t0, sf::seconds(1) + sf::milliseconds(80));
  EXPECT_EQ(ESCENA.elementos.size(), antes);

  // The world running: each frame's time goes to DELTA_TIME, and the clock
  // is not restarted at the end.
  t0 = ahora();
  cortina::abro(true);
  EXPECT_EQ(DELTA_TIME, 0.04f);
  EXPECT_EQ(RELOJ.getElapsedTime(), sf::milliseconds(40));
  EXPECT_GE(ahora() - t0, sf::seconds(1));
  EXPECT_EQ(ESCENA.elementos.size(), antes);
}

TEST_F(cortinas_en_ventana, la_television_dura_lo_suyo_y_no_corre_con_una_salida_pedida) {
  sf::Time t0 = ahora();
  EXPECT_TRUE(transicion_tv::enciende());
  // Frames of 40 ms plus the 8 ms between them: the last one is the first at
  // or after 0.145 s.
  EXPECT_EQ(ahora() - t0, sf::milliseconds(4 * 48 + 40));
  t0 = ahora();
  EXPECT_TRUE(transicion_tv::apaga());
  EXPECT_EQ(ahora() - t0, sf::milliseconds(4 * 48 + 40));
  EXPECT_EQ(RELOJ.getElapsedTime(), sf::Time::Zero);

  SALIDA_SOLICITADA = true;
  t0 = ahora();
  EXPECT_FALSE(transicion_tv::apaga());
  EXPECT_FALSE(transicion_tv::enciende());
  EXPECT_EQ(ahora(), t0);
}

// The switch-on clicks once, whatever the frames last (none but the pauses
// between them, or one longer than the whole effect); the switch-off is silent.
TEST_F(cortinas_en_ventana, la_television_hace_clic_una_vez_al_encenderse) {
  int clics = 0;
  audio::al_pedir_efecto = [&](audio::efecto e) { clics += e == audio::efecto::clic_tv; };
  for (const sf::Time paso :
       {sf::Time::Zero, sf::milliseconds(1), sf::milliseconds(40), sf::seconds(1)}) {
    manual.paso_por_frame = paso;
    clics = 0;
    EXPECT_TRUE(transicion_tv::enciende());
    EXPECT_EQ(clics, 1) << "cuadros de " << paso.asMilliseconds() << " ms";
    clics = 0;
    EXPECT_TRUE(transicion_tv::apaga());
    EXPECT_EQ(clics, 0) << "cuadros de " << paso.asMilliseconds() << " ms";
  }
}

// A scene of two halves, each of its colour, over the whole screen.
class dos_mitades : public dibujable {
 public:
  dos_mitades(sf::Color izquierda, sf::Color derecha) : colores_{izquierda, derecha} {
    en_vista_interfaz = true;
  }
  void dibuja() override {
    for (int k = 0; k < 2; ++k) {
      sf::RectangleShape r({160.f, 200.f});
      r.setPosition(160.f * float(k), 0.f);
      r.setFillColor(colores_[k]);
      WINDOW.draw(r);
    }
  }
  void run() override {}

 private:
  sf::Color colores_[2];
};

// The window's pixel at a share of its width and height, as the frame shown
// last left it.
sf::Color en_la_ventana(float x, float y) {
  if (!WINDOW.setActive(true)) return sf::Color::Transparent;
  const sf::Vector2u t = WINDOW.getSize();
  std::uint8_t p[4] = {};
  glReadPixels(static_cast<GLint>(x * float(t.x)), static_cast<GLint>((1.f - y) * float(t.y)), 1, 1,
               GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

// A crossing captures the frame into the texture the effect keeps: with it
// made at the window's size (at a still screen, or by the crossing before),
// crossings make no texture, and the switch-on ends on the whole frame. At
// another scale it is made again, once, at the window's new size, and the
// frame still fills the window.
TEST_F(cortinas_en_ventana, la_television_captura_en_la_textura_que_guarda) {
  struct caso {
    unsigned escala;
    sf::Color izquierda, derecha;
  };
  const caso casos[] = {{1, sf::Color::Red, sf::Color::Green},
                        {2, sf::Color::Blue, sf::Color::Yellow},
                        {2, sf::Color::Magenta, sf::Color::Cyan}};
  transicion_tv::preparo();
  sf::Vector2u tam = WINDOW.getSize();
  for (const caso& c : casos) {
    SCOPED_TRACE(c.escala);
    video::cambia_escala(c.escala);
    const bool otra_medida = WINDOW.getSize() != tam;
    tam = WINDOW.getSize();
    dos_mitades escena(c.izquierda, c.derecha);
    ESCENA.inserta(&escena);
    const prueba::texturas_hechas antes = prueba::hechas_hasta_ahora();
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(transicion_tv::apaga());
      EXPECT_TRUE(transicion_tv::enciende());
    }
    const prueba::texturas_hechas despues = prueba::hechas_hasta_ahora();
    EXPECT_EQ(despues.cuantas - antes.cuantas, otra_medida ? 1 : 0);
    EXPECT_EQ(despues.bytes - antes.bytes, otra_medida ? 4ll * tam.x * tam.y : 0);
    for (const float y : {0.02f, 0.5f, 0.98f}) {
      EXPECT_EQ(en_la_ventana(0.02f, y), c.izquierda) << y;
      EXPECT_EQ(en_la_ventana(0.48f, y), c.izquierda) << y;
      EXPECT_EQ(en_la_ventana(0.52f, y), c.derecha) << y;
      EXPECT_EQ(en_la_ventana(0.98f, y), c.derecha) << y;
    }
    ESCENA.elimina(&escena);
  }
}

TEST_F(cortinas_en_ventana, el_telon_se_cierra_en_el_centro_y_se_abre_con_el_nombre) {
  auto* t = new telon_jugadores();
  EXPECT_TRUE(t->cierra());
  EXPECT_EQ(t->ancho, 160);
  EXPECT_TRUE(ESCENA.contiene(t));
  EXPECT_EQ(t->capa, cortina::CAPA);

  auto rotulo = [] {
    for (const auto& [capa, d] : ESCENA.elementos)
      if (capa == telon_jugadores::CAPA_NOMBRE) return d;
    return static_cast<dibujable*>(nullptr);
  };
  t->abre(id_jugador::melonia);
  EXPECT_EQ(t->ancho, 0);
  EXPECT_TRUE(t->mostrar_nombre);
  dibujable* nombre = rotulo();
  ASSERT_NE(nombre, nullptr);
  EXPECT_TRUE(nombre->visible);
  delete t;
  EXPECT_FALSE(ESCENA.contiene(t));

  // The next closing takes the caption away; a guard gets no name.
  telon_jugadores otro;
  EXPECT_TRUE(otro.cierra());
  EXPECT_EQ(rotulo(), nullptr);
  otro.abre(id_jugador::soldado_pc);
  EXPECT_FALSE(otro.mostrar_nombre);
  EXPECT_EQ(rotulo(), nullptr);

  // An exit requested meanwhile stops the curtain where it is.
  SALIDA_SOLICITADA = true;
  telon_jugadores interrumpido;
  EXPECT_FALSE(interrumpido.cierra());
  EXPECT_EQ(interrumpido.ancho, 0);
}

}  // namespace
