// The title projection's pure parts: how the picture is cut into pieces, the
// ray's order and times, the pieces lighting up, and the shimmer.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "animaciones/animacion.h"

namespace {

using animacion::pieza_titulo;

// Calls opaco once for each pixel, so a test states its picture as a rule on x and y. Opaque
// pixels are one yellow, distinct from the white and cyan that the lighting test also allows; the
// rest keep alpha 0.
sf::Image imagen(unsigned w, unsigned h, std::function<bool(unsigned, unsigned)> const& opaco) {
  sf::Image i;
  i.create(w, h, sf::Color::Transparent);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      if (opaco(x, y)) i.setPixel(x, y, sf::Color(255, 255, 85));
  return i;
}

// The right and bottom edges are exclusive, so neighbouring pieces can share an edge without
// sharing a pixel: a piece at x 0 of width 20 holds columns 0-19, and column 20 belongs to the
// next.
bool dentro(const pieza_titulo& p, unsigned x, unsigned y) {
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  return ix >= p.x && ix < p.x + p.ancho && iy >= p.y && iy < p.y + p.alto;
}

bool iguales(const sf::Image& a, const sf::Image& b) {
  // Sizes go first: the loops below use a's size to index b too.
  if (a.getSize() != b.getSize()) return false;
  for (unsigned y = 0; y < a.getSize().y; ++y)
    for (unsigned x = 0; x < a.getSize().x; ++x)
      if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
  // Alpha is compared along with the colour, so two invisible pixels with different RGB count as
  // different.
  return true;
}

struct caso_imagen {
  std::string nombre;
  sf::Image img;
  // 0 switches the count check off, for a picture whose count is not worked out by hand.
  std::size_t piezas;  // expected count
};

// Cells are 20 wide and odd bands start with a half cell. At width 50 an even band is cut 20+20+10
// and an odd one 10+20+20, so each of the three bands that "bajo" reaches gives 3 pieces.
std::vector<caso_imagen> casos() {
  // A full picture of 300 x 140: 12 bands, even bands 15 cells, odd 16 (a
  // half cell at each end).
  return {
      {"lleno", imagen(300, 140, [](unsigned, unsigned) { return true; }), 6 * 15 + 6 * 16},
      {"vacio", imagen(300, 140, [](unsigned, unsigned) { return false; }), 0},
      {"un pixel", imagen(300, 140, [](unsigned x, unsigned y) { return x == 37 && y == 130; }), 1},
      // Shorter than the bands: those below its foot are empty, the one it
      // cuts is clipped (rows 36-39).
      {"bajo", imagen(50, 40, [](unsigned, unsigned) { return true; }), 3 + 3 + 3},
      {"salpicado",
       imagen(157, 131, [](unsigned x, unsigned y) { return (x * 7 + y * 13) % 11 == 0; }), 0},
  };
}

TEST(titulo, las_piezas_reparten_la_imagen) {
  for (const caso_imagen& c : casos()) {
    const std::vector<pieza_titulo> piezas = animacion::piezas_titulo(c.img);
    // The empty picture skips the count too, but a piece cut from it would still fail below, where
    // the anchor must fall on an opaque pixel.
    if (c.piezas > 0) {
      EXPECT_EQ(piezas.size(), c.piezas) << c.nombre;
    }
    const sf::Vector2u t = c.img.getSize();
    for (const pieza_titulo& p : piezas) {
      EXPECT_GE(p.x, 0) << c.nombre;
      EXPECT_GE(p.y, 0) << c.nombre;
      EXPECT_LE(p.x + p.ancho, static_cast<int>(t.x)) << c.nombre;
      EXPECT_LE(p.y + p.alto, static_cast<int>(t.y)) << c.nombre;
      // The anchor is the centre of an opaque pixel of its own cell.
      const unsigned ax = static_cast<unsigned>(std::floor(p.ancla_x));
      const unsigned ay = static_cast<unsigned>(std::floor(p.ancla_y));
      EXPECT_FLOAT_EQ(p.ancla_x - static_cast<float>(ax), 0.5f) << c.nombre;
      EXPECT_TRUE(dentro(p, ax, ay)) << c.nombre;
      EXPECT_GT(c.img.getPixel(ax, ay).a, 0) << c.nombre;
    }
    // Every pixel lies in at most one piece, and every opaque one in exactly one.
    for (unsigned y = 0; y < t.y; ++y)
      for (unsigned x = 0; x < t.x; ++x) {
        const auto n = std::count_if(piezas.begin(), piezas.end(),
                                     [&](const pieza_titulo& p) { return dentro(p, x, y); });
        // A transparent pixel may be in a piece, as pieces are rectangles, or in none, as a cell
        // with nothing opaque gives no piece.
        EXPECT_LE(n, 1) << c.nombre << " " << x << "," << y;
        if (c.img.getPixel(x, y).a > 0) {
          EXPECT_EQ(n, 1) << c.nombre << " " << x << "," << y;
        }
      }
  }
}

TEST(titulo, el_ancla_es_el_pixel_opaco_mas_cercano_al_centro_de_su_celda) {
  // Band 0 (rows 0-26), cell 0 (columns 0-19): centre (10, 13.5).
  struct caso {
    std::vector<sf::Vector2u> opacos;
    sf::Vector2f ancla;
  } casos[] = {
      {{{0, 0}, {9, 13}, {19, 26}}, {9.5f, 13.5f}},
      {{{2, 2}, {15, 20}}, {15.5f, 20.5f}},
      // Two at the same distance: the first found, row by row, wins.
      {{{12, 13}, {7, 13}}, {7.5f, 13.5f}},
      {{{10, 10}, {10, 16}}, {10.5f, 10.5f}},
  };
  // Distances run from pixel centres. In the second case (2, 2) is 7.5 and 11 away from the cell's
  // centre, 177.25 squared, and (15, 20) is 5.5 and 7 away, 79.25 squared, so the latter wins. In
  // the third both are 2.5 away, and column 7 is met before column 12.
  for (const auto& c : casos) {
    const sf::Image img = imagen(20, 27, [&](unsigned x, unsigned y) {
      return std::find(c.opacos.begin(), c.opacos.end(), sf::Vector2u(x, y)) != c.opacos.end();
    });
    const auto piezas = animacion::piezas_titulo(img);
    // Stops the test here on a wrong count, since piezas[0] is read next.
    ASSERT_EQ(piezas.size(), 1u);
    EXPECT_EQ(sf::Vector2f(piezas[0].ancla_x, piezas[0].ancla_y), c.ancla);
  }
}

TEST(titulo, el_orden_empieza_por_la_pieza_mas_cercana_y_dura_lo_que_la_proyeccion) {
  const sf::Image img =
      imagen(300, 140, [](unsigned x, unsigned y) { return (x + 3 * y) % 17 < 5; });
  const std::vector<pieza_titulo> cortadas = animacion::piezas_titulo(img);
  ASSERT_GT(cortadas.size(), 10u);
  // The ray sets out from (29, 122), near the lower left of the picture; the piece whose anchor is
  // nearest to that point must come first.
  const auto distancia = [](const pieza_titulo& p) {
    return std::hypot(p.ancla_x - 29.f, p.ancla_y - 122.f);
  };
  const auto mas_cercana = *std::min_element(
      cortadas.begin(), cortadas.end(),
      [&](const pieza_titulo& a, const pieza_titulo& b) { return distancia(a) < distancia(b); });
  // Pieces do not overlap, so the top left corner is enough to identify one.
  const auto clave = [](const pieza_titulo& p) { return std::make_pair(p.y, p.x); };
  std::vector<std::pair<int, int>> antes;
  for (const auto& p : cortadas) antes.push_back(clave(p));
  std::sort(antes.begin(), antes.end());

  // The order depends on the generator, so what must hold for any order is checked over 20 seeds:
  // the same set of pieces, the same first one, and starts that never decrease from 0 to 0.62.
  for (unsigned semilla = 0; semilla < 20; ++semilla) {
    std::vector<pieza_titulo> piezas = cortadas;
    std::mt19937 azar(semilla);
    animacion::ordeno_piezas_titulo(piezas, azar);
    std::vector<std::pair<int, int>> despues;
    for (const auto& p : piezas) despues.push_back(clave(p));
    std::sort(despues.begin(), despues.end());
    EXPECT_EQ(despues, antes) << semilla;  // the same pieces, reordered
    EXPECT_EQ(clave(piezas.front()), clave(mas_cercana)) << semilla;
    EXPECT_EQ(piezas.front().inicio, 0.f);
    for (std::size_t j = 1; j < piezas.size(); ++j)
      EXPECT_LE(piezas[j - 1].inicio, piezas[j].inicio) << semilla;
    EXPECT_NEAR(piezas.back().inicio, 0.62f, 1e-5f) << semilla;
  }
}

// With a single piece the first is also the last: its start is 0, not 0.62, and the ray has no
// stretch to travel. Head and tail stay on the anchor before, at and after that start.
TEST(titulo, una_sola_pieza_deja_el_rayo_en_su_ancla) {
  const sf::Image img =
      imagen(300, 140, [](unsigned x, unsigned y) { return x == 100 && y == 50; });
  std::vector<pieza_titulo> piezas = animacion::piezas_titulo(img);
  std::mt19937 azar(1);
  animacion::ordeno_piezas_titulo(piezas, azar);
  ASSERT_EQ(piezas.size(), 1u);
  EXPECT_EQ(piezas[0].inicio, 0.f);
  for (float e : {-0.2f, 0.f, 0.3f, 0.7f}) {
    const animacion::rayo r = animacion::rayo_titulo(piezas, e);
    EXPECT_EQ(r.cabeza, sf::Vector2f(100.5f, 50.5f)) << e;
    EXPECT_EQ(r.cola, r.cabeza) << e;
  }
}

// The head moves linearly between anchors by their starts: at 0.21 it is 0.01 / 0.2 = 5 % along
// the 4 pixels to the third anchor, so y is 0.5 + 0.2 = 0.7. The tail trails by up to 8 pixels but
// does not reach back past the last anchor left behind, so it never cuts a corner.
TEST(titulo, el_rayo_va_de_ancla_en_ancla_con_la_cola_corta) {
  std::vector<pieza_titulo> piezas = {{0, 0, 20, 27, 0.5f, 0.5f, 0.f},
                                      {20, 0, 20, 27, 30.5f, 0.5f, 0.2f},
                                      {40, 0, 20, 27, 30.5f, 4.5f, 0.4f}};
  struct caso {
    float e;
    sf::Vector2f cabeza, cola;
  } casos[] = {
      {-0.1f, {0.5f, 0.5f}, {0.5f, 0.5f}},    // not started: on the first anchor
      {0.1f, {15.5f, 0.5f}, {7.5f, 0.5f}},    // halfway, the tail 8 behind
      {0.21f, {30.5f, 0.7f}, {30.5f, 0.5f}},  // just past the second: a short tail
      {0.5f, {30.5f, 4.5f}, {30.5f, 4.5f}},   // after the last
  };
  for (const auto& c : casos) {
    const animacion::rayo r = animacion::rayo_titulo(piezas, c.e);
    EXPECT_NEAR(r.cabeza.x, c.cabeza.x, 1e-4f) << c.e;
    EXPECT_NEAR(r.cabeza.y, c.cabeza.y, 1e-4f) << c.e;
    EXPECT_NEAR(r.cola.x, c.cola.x, 1e-4f) << c.e;
    EXPECT_NEAR(r.cola.y, c.cola.y, 1e-4f) << c.e;
  }
}

// One working image is painted again and again with e rising, as in an animation, so each step
// starts from what the previous one left.
TEST(titulo, las_piezas_se_encienden_hasta_quedar_como_el_original) {
  const sf::Image fuente =
      imagen(120, 60, [](unsigned x, unsigned y) { return (x / 3 + y) % 4 != 0; });
  std::vector<pieza_titulo> piezas = animacion::piezas_titulo(fuente);
  std::mt19937 azar(7);
  animacion::ordeno_piezas_titulo(piezas, azar);
  sf::Image trabajo;
  trabajo.create(120, 60, sf::Color::Transparent);

  // Before the first start nothing shows.
  animacion::pinto_piezas_titulo(trabajo, fuente, piezas, -0.01f);
  EXPECT_TRUE(iguales(trabajo, imagen(120, 60, [](unsigned, unsigned) { return false; })));
  // Lighting: only the palette of the scene and the piece's own colours, and
  // nothing outside the opaque pixels.
  for (float e : {0.02f, 0.04f, 0.3f, 0.6f}) {
    animacion::pinto_piezas_titulo(trabajo, fuente, piezas, e);
    for (unsigned y = 0; y < 60; ++y)
      for (unsigned x = 0; x < 120; ++x) {
        const sf::Color c = trabajo.getPixel(x, y);
        // Pieces cover transparent pixels too, and lighting a piece must not fill them in.
        if (fuente.getPixel(x, y).a == 0) {
          EXPECT_EQ(c.a, 0) << e;
          continue;
        }
        EXPECT_TRUE(c.a == 0 || c == fuente.getPixel(x, y) || c == sf::Color(255, 255, 255) ||
                    c == sf::Color(85, 255, 255))
            << e << " " << x << "," << y;
      }
  }
  // The last piece starts at 0.62, so by 0.75 it must have finished as well, with no white or cyan
  // left over.
  animacion::pinto_piezas_titulo(trabajo, fuente, piezas, 0.75f);
  EXPECT_TRUE(iguales(trabajo, fuente));
}

TEST(titulo, el_brillo_cruza_el_titulo_y_descansa_fuera) {
  const int W = 300, H = 140;
  // The resting place to the right: 300 + 49 + 20 = 369, which makes the whole path from -20 389
  // long.
  const int fuera = static_cast<int>(std::lround(W + 0.35f * H + 20.f));
  struct caso {
    float s;
    int franja;
  } casos[] = {
      {0.f, -20},     {0.108f, 58},  // a fifth of the way: -20 + 0.2 * 389
      {0.54f, fuera}, {1.f, fuera}, {1.44f + 0.108f, 58},
  };
  // The crossing takes 0.54 s and repeats every 1.44 s. At 0.108 s the stripe is at -20 + 77.8 =
  // 57.8, rounded to 58, and at 1.44 + 0.108 s it is there again.
  for (const auto& c : casos) EXPECT_EQ(animacion::franja_brillo(c.s, W, H), c.franja) << c.s;
}

TEST(titulo, el_brillo_solo_toca_lo_que_tiene_verde) {
  sf::Image fuente;
  fuente.create(60, 10, sf::Color::Transparent);
  for (unsigned x = 0; x < 60; ++x) {
    fuente.setPixel(x, 0, sf::Color(255, 255, 85));   // shimmers
    fuente.setPixel(x, 1, sf::Color(170, 0, 85));     // no green: stays
    fuente.setPixel(x, 2, sf::Color(255, 255, 255));  // white stays white
  }
  sf::Image trabajo;
  trabajo.create(60, 10, sf::Color::Transparent);
  // The working image starts transparent, so the rows expected unchanged also show that pixels the
  // shimmer leaves alone are copied from the source.
  animacion::pinto_brillo_titulo(trabajo, fuente, 30);
  for (unsigned x = 0; x < 60; ++x) {
    // The cast comes before the subtraction because x is unsigned and would wrap below 30. With
    // the stripe at 30, columns 25-35 turn white, 13-24 and 36-47 cyan, and the others keep their
    // yellow.
    const int d0 = std::abs(static_cast<int>(x) - 30);
    const sf::Color esperado = d0 <= 5    ? sf::Color(255, 255, 255)
                               : d0 <= 17 ? sf::Color(85, 255, 255)
                                          : sf::Color(255, 255, 85);
    EXPECT_EQ(trabajo.getPixel(x, 0), esperado) << x;
    EXPECT_EQ(trabajo.getPixel(x, 1), sf::Color(170, 0, 85)) << x;
    // Having green is not enough to turn cyan: white keeps its colour in the stripe's outer part
    // too.
    EXPECT_EQ(trabajo.getPixel(x, 2), sf::Color(255, 255, 255)) << x;
    // Row 5 was never drawn in the source, so the stripe must leave it transparent.
    EXPECT_EQ(trabajo.getPixel(x, 5).a, 0) << x;
  }
}

}  // namespace
