// The message table and the rules behind showing messages: where a floating
// hint goes, how a yes/no question is laid out, the outline of a hint and the
// frames of the two animated messages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "interfaz/mensajes.h"
#include "motor/texturas.h"

namespace {

// From 1 to 264 there are 264 numbers; without 23 and 31 they are 262.
TEST(tabla_mensajes, tiene_262_ids_de_1_a_264_sin_23_ni_31) {
  EXPECT_EQ(mensajes::NUM_MENSAJES, 262u);
  std::set<int> ids;
  for (const auto& f : mensajes::TABLA) ids.insert(static_cast<int>(f.id));
  // Repeated ids would merge in the set. With 262 different values between 1 and 264 exactly two
  // are missing, and the checks below name them.
  EXPECT_EQ(ids.size(), 262u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 264);
  EXPECT_FALSE(ids.count(23));
  EXPECT_FALSE(ids.count(31));
  EXPECT_FALSE(ids.count(0));
}

TEST(tabla_mensajes, cada_nombre_es_unico_y_es_la_clave_de_una_textura) {
  std::set<std::string> catalogo;
  for (const auto& e : texturas::CATALOGO) catalogo.insert(e.clave);
  std::set<std::string> nombres;
  for (const auto& f : mensajes::TABLA) {
    // insert gives false in second when the name was already there, so one pass finds duplicates
    // and also looks each name up in the catalogue.
    EXPECT_TRUE(nombres.insert(f.nombre).second) << f.nombre;
    EXPECT_TRUE(catalogo.count(f.nombre)) << f.nombre;
  }
  // Id 21 lies below both gaps, 93 and 255 above them. An enumerator added or removed in between
  // would shift the later ones, and these fixed values would show it.
  EXPECT_EQ(static_cast<int>(id_mensaje::msj_mochila_llena), 21);
  EXPECT_EQ(static_cast<int>(id_mensaje::msj_guardar_al_salir), 93);
  EXPECT_EQ(static_cast<int>(id_mensaje::msj_comentario_agujero_desarrollador), 255);
}

// View of 320x200 centred on (480, 300): left 320, top 200, right 640, bottom 400.
TEST(mensaje_flotante, se_coloca_junto_al_puntero_y_no_sale_de_la_vista) {
  // With a margin of 2 the hint must fit between 322 and 638 across and between 202 and 398 down.
  const sf::Vector2f centro(480.f, 300.f), vista(320.f, 200.f);
  struct caso {
    sf::Vector2f raton, tam, esperado;
  } casos[] = {
      {{400.f, 250.f}, {40.f, 11.f}, {407.f, 258.f}},  // 7 right and 8 down
      {{630.f, 250.f}, {40.f, 11.f}, {598.f, 258.f}},  // right edge: 2 inside
      {{600.f, 250.f}, {40.f, 11.f}, {598.f, 258.f}},
      {{591.f, 250.f}, {40.f, 11.f}, {598.f, 258.f}},  // exactly touching the margin
      {{590.f, 250.f}, {40.f, 11.f}, {597.f, 258.f}},
      {{400.f, 395.f}, {40.f, 11.f}, {407.f, 387.f}},   // bottom edge
      {{300.f, 150.f}, {40.f, 11.f}, {322.f, 202.f}},   // pointer outside, left and above
      {{500.f, 250.f}, {330.f, 11.f}, {322.f, 258.f}},  // wider than the view: left margin
      {{500.f, 250.f}, {40.f, 210.f}, {507.f, 202.f}},  // taller: top margin
  };
  // The right and bottom limits give way to the left and top ones. A hint 330 wide would start at
  // 638 - 330 = 308 to fit on the right, but it is moved to 322, so its beginning is what stays in
  // view.
  for (const auto& c : casos) {
    const sf::Vector2f p = mensajes::posicion_flotante(c.raton, c.tam, centro, vista);
    EXPECT_EQ(p, c.esperado) << c.raton.x << "," << c.raton.y << " " << c.tam.x << "x" << c.tam.y;
  }
}

TEST(pregunta_si_no, el_bloque_se_centra_con_los_botones_bajo_el_mensaje) {
  struct caso {
    sf::Vector2f tam_mensaje, si, no;
    // In the first case the buttons and the gap between them take 13 + 16 + 15 = 44 px, so they
    // start at 160 - 22 = 138 and the second one at 138 + 13 + 16 = 167.
    mensajes::disposicion_si_no esperado;
  } casos[] = {
      // 240x40 question: block 240 x (40 + 8 + 12) = 60 high from y 70.
      {{240.f, 40.f}, {13.f, 12.f}, {15.f, 12.f}, {{40.f, 70.f}, {138.f, 118.f}, {167.f, 118.f}}},
      // Odd sizes round down; the shorter button is centred on the taller.
      {{101.f, 31.f}, {13.f, 12.f}, {15.f, 17.f}, {{109.f, 72.f}, {138.f, 113.f}, {167.f, 111.f}}},
  };
  // In the second case the block is 31 + 8 + 17 = 56 high and starts at y 72, and x 109.5 becomes
  // 109. The button row is at 72 + 31 + 8 = 111, where the 12 px button drops by 2.5, rounded to
  // 2, to 113.
  for (const auto& c : casos) {
    const auto d = mensajes::dispongo_si_no({160.f, 100.f}, c.tam_mensaje, c.si, c.no);
    EXPECT_EQ(d.mensaje, c.esperado.mensaje);
    EXPECT_EQ(d.si, c.esperado.si);
    EXPECT_EQ(d.no, c.esperado.no);
  }
}

sf::Image lienzo(unsigned w, unsigned h) {
  sf::Image i;
  // The colour is given because sf::Image::create fills with opaque black by default, and black
  // pixels are part of what these tests draw.
  i.create(w, h, sf::Color::Transparent);
  return i;
}

TEST(mensaje_flotante, el_contorno_rodea_lo_que_tiene_color_y_no_lo_negro) {
  sf::Image fuente = lienzo(6, 4);
  fuente.setPixel(4, 2, sf::Color(255, 255, 85));  // outside the rectangle below
  fuente.setPixel(1, 1, sf::Color(255, 255, 85));
  fuente.setPixel(3, 2, sf::Color(0, 0, 0));
  const sf::Image r = mensajes::imagen_con_contorno(fuente, sf::IntRect(0, 0, 4, 4));
  // The result has one more pixel on each side, room for the outline of a pixel on the edge: 4x4
  // becomes 6x6.
  ASSERT_EQ(r.getSize(), sf::Vector2u(6, 6));
  const sf::Color negro(0, 0, 0, 255);
  for (unsigned y = 0; y < 6; ++y) {
    for (unsigned x = 0; x < 6; ++x) {
      const sf::Color c = r.getPixel(x, y);
      // This case has to come before the ring's, whose range of 1 to 3 also takes in (2, 2). The
      // outline covers the eight neighbours, diagonals included.
      if (x == 2 && y == 2)
        EXPECT_EQ(c, sf::Color(255, 255, 85));  // the pixel itself, moved by (1, 1)
      else if (x == 4 && y == 3)
        EXPECT_EQ(c, negro);  // the black pixel is copied but casts nothing
      else if (x >= 1 && x <= 3 && y >= 1 && y <= 3)
        EXPECT_EQ(c, negro) << x << "," << y;
      else
        EXPECT_EQ(c.a, 0) << x << "," << y;
    }
  }
}

TEST(mensaje_flotante, un_dibujo_solo_negro_no_tiene_borde) {
  sf::Image fuente = lienzo(3, 2);
  fuente.setPixel(0, 0, sf::Color::Black);
  fuente.setPixel(2, 1, sf::Color::Black);
  const sf::Image r = mensajes::imagen_con_contorno(fuente, sf::IntRect(0, 0, 3, 2));
  int opacos = 0;
  // The 3x2 picture grows to 5x4. Counting whatever is not transparent finds the two copied pixels
  // and would also find any outline around them.
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 5; ++x) opacos += r.getPixel(x, y).a != 0;
  EXPECT_EQ(opacos, 2);
}

TEST(mensajes_animados, el_epilogo_avanza_cada_tira_a_su_paso) {
  // The strips lie side by side in cells 320 wide, the first taking 213 px and the second the
  // other 107, and each has its own pace: 75 and 100.
  const auto& a = mensajes::TIRAS_EPILOGO[0];
  const auto& b = mensajes::TIRAS_EPILOGO[1];
  EXPECT_EQ(mensajes::cuadro_epilogo(b, 0), sf::IntRect(213, 0, 107, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(b, 99), sf::IntRect(213, 0, 107, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(b, 100), sf::IntRect(533, 0, 107, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(a, 74), sf::IntRect(0, 0, 213, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(a, 75), sf::IntRect(320, 0, 213, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(a, 75 * 6), sf::IntRect(0, 136, 213, 136));
  // Frame 79 is the last: 79 % 6 = 1 gives x 320 and 79 / 6 = 13 gives the row. At frame 80 the
  // strip starts again.
  EXPECT_EQ(mensajes::cuadro_epilogo(a, 75 * 79), sf::IntRect(320, 13 * 136, 213, 136));
  EXPECT_EQ(mensajes::cuadro_epilogo(a, 75 * 80), sf::IntRect(0, 0, 213, 136));
}

TEST(mensajes_animados, el_tecleo_sigue_su_ciclo_de_diez_segundos) {
  // The first frame lasts 700 ms and the next ones 100 ms each, in rows of seven cells of 75x41.
  // At 4500 it is frame 39: column 4, row 5, so (300, 205). From 5000 frame 40 is held until 5700,
  // then frame 41 until the cycle ends at 10000.
  struct caso {
    long long ms;
    sf::Vector2i esquina;
  } casos[] = {
      {0, {0, 0}},        {699, {0, 0}},      {700, {75, 0}},     {1200, {450, 0}},
      {1300, {0, 41}},    {4500, {300, 205}}, {4599, {300, 205}}, {4600, {375, 205}},
      {4700, {450, 205}}, {5000, {375, 205}}, {5699, {375, 205}}, {5700, {450, 205}},
      {9999, {450, 205}}, {10000, {0, 0}},    {10700, {75, 0}},
  };
  // The table is in milliseconds and the function takes microseconds, hence the factor of 1000.
  for (const auto& c : casos) EXPECT_EQ(mensajes::cuadro_tecleo(c.ms * 1000), c.esquina) << c.ms;
}

}  // namespace
