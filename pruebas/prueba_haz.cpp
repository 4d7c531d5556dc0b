// The saucer's beam: its picture at every frame as plain pixels (palette only,
// nothing outside it, the saucer at and below the ground), the far-away
// figure's walk, and the scene stopped at each of its events or skipped when
// its picture cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "animaciones/animacion.h"
#include "motor/escena.h"
#include "motor/sprite_plus.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using animacion::geometria_haz;
using animacion::lienzo_haz;
using animacion::uso_haz;

// Frames of the beam's 2.32 s at 20 a second.
constexpr int CUADROS_HAZ = 47;

// A pixel passes in two ways: wholly transparent with its colour zeroed too, so leftover colour
// under alpha 0 fails, or fully opaque with each channel a multiple of 85. Half-transparent pixels
// fail whatever their colour.
bool de_la_paleta(sf::Color c) {
  const auto nivel = [](sf::Uint8 v) { return v == 0 || v == 85 || v == 170 || v == 255; };
  if (c.a == 0) return c == sf::Color::Transparent;
  return c.a == 255 && nivel(c.r) && nivel(c.g) && nivel(c.b);
}

int pixeles_encendidos(const lienzo_haz& l) {
  int n = 0;
  for (int y = 0; y < l.alto; ++y)
    for (int x = 0; x < l.ancho; ++x) n += l.en(x, y).a != 0;
  return n;
}

// The canvas is 2 * mitad + 1 wide and largo + 17 high, and starts mitad to the left of the saucer
// and 8 above it. For the intro, largo is 160 - 48 = 112, the size 79 x 129 and the corner (1673 -
// 39, 48 - 8) = (1634, 40). Positions are rounded first (1050.6 counts as 1051, so 121 is left to
// the ground), and largo stays at 1 once the saucer reaches the ground or passes it.
TEST(haz, geometria_segun_el_uso_y_la_altura_del_platillo) {
  struct caso {
    const char* que;
    sf::Vector2f ovni;
    uso_haz uso;
    float suelo;
    int mitad, largo;
    sf::Vector2u tamano;
    sf::Vector2f posicion;
  } casos[] = {
      {"intro", {1673.f, 48.f}, uso_haz::inicio, 160.f, 39, 112, {79, 129}, {1634.f, 40.f}},
      {"ending", {599.f, 1050.f}, uso_haz::final, 1172.f, 50, 122, {101, 139}, {549.f, 1042.f}},
      {"rounded position",
       {599.4f, 1050.6f},
       uso_haz::final,
       1172.f,
       50,
       121,
       {101, 138},
       {549.f, 1043.f}},
      {"saucer on the ground",
       {599.f, 1172.f},
       uso_haz::final,
       1172.f,
       50,
       1,
       {101, 18},
       {549.f, 1164.f}},
      {"saucer below the ground",
       {599.f, 1190.f},
       uso_haz::final,
       1172.f,
       50,
       1,
       {101, 18},
       {549.f, 1182.f}},
  };
  for (const caso& c : casos) {
    const geometria_haz g = animacion::geometria_del_haz(c.ovni, c.uso, c.suelo);
    EXPECT_EQ(g.mitad, c.mitad) << c.que;
    EXPECT_EQ(g.base_elipse, c.mitad - 8) << c.que;
    EXPECT_EQ(g.largo, c.largo) << c.que;
    EXPECT_EQ(g.tamano, c.tamano) << c.que;
    EXPECT_EQ(g.posicion, c.posicion) << c.que;
  }
  EXPECT_EQ(animacion::suelo_del_haz(uso_haz::final), 1172.f);
}

TEST(haz, el_lienzo_no_escribe_fuera_de_si) {
  lienzo_haz l(5, 4);
  const std::size_t tamano = l.pixeles.size();
  // One point just past each side, then two further out. Without a bounds check (5, 0) would land
  // on (0, 1), inside the buffer, so the size alone proves nothing and the bytes are checked as
  // well.
  for (const sf::Vector2i p : {sf::Vector2i{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {-7, 2}, {9, 9}})
    l.pon(p.x, p.y, sf::Color::White);
  EXPECT_EQ(l.pixeles.size(), tamano);
  EXPECT_TRUE(std::all_of(l.pixeles.begin(), l.pixeles.end(), [](auto b) { return b == 0; }));
  l.pon(4, 3, sf::Color::Yellow);
  EXPECT_EQ(l.en(4, 3), sf::Color::Yellow);
  // Pixels are stored row by row, four bytes each with alpha last: (3 * 5 + 4) * 4 + 3 = 79, the
  // last of the 80 bytes.
  EXPECT_EQ(l.pixeles[(3 * 5 + 4) * 4 + 3], 255);
}

TEST(haz, cada_cuadro_usa_solo_la_paleta_y_su_propio_lienzo) {
  struct caso {
    const char* que;
    sf::Vector2f ovni;
    uso_haz uso;
    float suelo;
  } casos[] = {
      {"intro", {1673.f, 48.f}, uso_haz::inicio, 160.f},
      {"ending", {599.f, 1050.f}, uso_haz::final, 1172.f},
      {"short beam", {599.f, 1160.f}, uso_haz::final, 1172.f},
      {"saucer on the ground", {599.f, 1172.f}, uso_haz::final, 1172.f},
      {"saucer below the ground", {599.f, 1400.f}, uso_haz::inicio, 160.f},
  };
  for (const caso& c : casos) {
    const geometria_haz g = animacion::geometria_del_haz(c.ovni, c.uso, c.suelo);
    // One canvas serves the 47 frames in order and nothing here wipes it between them, so what a
    // frame leaves behind counts in the checks of the next.
    lienzo_haz l(g.tamano.x, g.tamano.y);
    const std::size_t tamano = l.pixeles.size();
    int mas_encendidos = 0;
    for (int f = 0; f < CUADROS_HAZ; ++f) {
      animacion::pinto_haz(l, g, f);
      ASSERT_EQ(l.pixeles.size(), tamano) << c.que << " frame " << f;
      // ASSERT leaves the whole test at the first wrong pixel, instead of printing a failure for
      // each of thousands.
      for (int y = 0; y < l.alto; ++y)
        for (int x = 0; x < l.ancho; ++x)
          ASSERT_TRUE(de_la_paleta(l.en(x, y)))
              << c.que << " frame " << f << " at " << x << "," << y;
      const int n = pixeles_encendidos(l);
      // Nothing before 0.24 s; then the star alone under the saucer until the
      // beam sets off at 0.55 s.
      if (f < 5) {
        EXPECT_EQ(n, 0) << c.que << " frame " << f;
      } else if (f < 11) {
        EXPECT_GT(n, 0) << c.que << " frame " << f;
        for (int y = 0; y < l.alto; ++y)
          for (int x = 0; x < l.ancho; ++x)
            if (l.en(x, y).a != 0) {
              // The star must fit in an 11 x 11 box centred on the saucer's own place in the
              // canvas: column mitad, row 8.
              EXPECT_LE(std::abs(x - g.mitad), 5) << c.que << " frame " << f;
              EXPECT_LE(std::abs(y - 8), 5) << c.que << " frame " << f;
            }
      } else if (f < 43) {
        // From frame 43 (2.15 s) on, the number of lit pixels is left open: the glow may already
        // have faded out.
        EXPECT_GT(n, 0) << c.que << " frame " << f;
      }
      mas_encendidos = std::max(mas_encendidos, n);
    }
    // Asked of the busiest frame only. It holds even for the beams of length 1, whose canvas is
    // just 18 rows high.
    EXPECT_GT(mas_encendidos, 100) << c.que;
  }
}

TEST(haz, la_parte_final_solo_deja_el_resplandor_del_suelo) {
  const geometria_haz g = animacion::geometria_del_haz({599.f, 1050.f}, uso_haz::final, 1172.f);
  lienzo_haz l(g.tamano.x, g.tamano.y);
  // 2.2 s: no body and no star, only the fading ellipse near the ground.
  animacion::pinto_haz(l, g, 44);
  for (int y = 0; y < l.alto; ++y)
    for (int x = 0; x < l.ancho; ++x)
      if (l.en(x, y).a != 0) {
        // With largo 122 the ground is row 130 of the canvas (1042 + 130 = 1172), so light is
        // accepted from row 123 down, at most 7 rows above the ground.
        EXPECT_GT(y, g.largo) << x << "," << y;
      }
  // At the flash the ground's centre is white.
  animacion::pinto_haz(l, g, 24);
  // Frame 24 is 1.2 s. It is painted over frame 44 on the same canvas, so frames need not be
  // painted in order.
  EXPECT_EQ(l.en(g.mitad, g.largo + 8), sf::Color::White);
}

TEST(haz, umbral_de_bayer) {
  EXPECT_EQ(animacion::umbral_bayer(0, 0), 0.f);
  EXPECT_EQ(animacion::umbral_bayer(1, 0), 8.f / 16.f);
  EXPECT_EQ(animacion::umbral_bayer(0, 3), 15.f / 16.f);
  // The pattern repeats every 4 pixels: (7, 6) falls on (3, 2). Sixteenths are exact in a float,
  // so plain equality is enough.
  EXPECT_EQ(animacion::umbral_bayer(7, 6), 9.f / 16.f);
  std::set<float> todos;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) todos.insert(animacion::umbral_bayer(x, y));
  // Sixteen different thresholds in a 4 x 4 cell: no two of its pixels switch on at the same
  // level.
  EXPECT_EQ(todos.size(), 16u);
}

TEST(haz, paseo_de_la_figura_lejana) {
  // Still for 1.67 s at its spot, then 72 steps at 20 a second.
  const auto quieto = animacion::paseo_en(1.6f);
  EXPECT_EQ(quieto.paso, 0);
  EXPECT_EQ(quieto.cuerpo, sf::Vector2f(1666.f, 150.f));
  EXPECT_EQ(quieto.pisada, -1);

  // Times are taken half a step in, so that float rounding cannot push them into the neighbouring
  // step. At one pixel a step, step 71 is at x = 1666 - 71 = 1595.
  const auto ultimo = animacion::paseo_en(1.67f + 71.5f / 20.f);
  EXPECT_EQ(ultimo.paso, 71);
  EXPECT_EQ(ultimo.cuerpo, sf::Vector2f(1595.f, 178.f));
  EXPECT_GT(animacion::paseo_en(1.67f + 72.5f / 20.f).paso, animacion::PASOS_PASEO);

  // Footsteps start at steps 3, 11, 19...: one index per eight steps.
  struct caso {
    int paso;
    int pisada;
  } casos[] = {{1, -1}, {2, -1}, {3, 0}, {10, 0}, {11, 1}, {19, 2}, {71, 8}};
  for (const caso& c : casos) {
    const auto p = animacion::paseo_en(1.67f + (static_cast<float>(c.paso) + 0.5f) / 20.f);
    // Checks that the chosen time really falls in the wanted step before judging the footstep by
    // it.
    ASSERT_EQ(p.paso, c.paso);
    EXPECT_EQ(p.pisada, c.pisada) << c.paso;
    // The legs hang under the body, a pixel or so apart.
    for (const sf::Vector2f pierna : p.piernas) {
      EXPECT_GE(pierna.x, p.cuerpo.x) << c.paso;
      EXPECT_LE(pierna.x, p.cuerpo.x + 3.f) << c.paso;
      EXPECT_GE(pierna.y, p.cuerpo.y + 6.f) << c.paso;
      EXPECT_LE(pierna.y, p.cuerpo.y + 7.f) << c.paso;
    }
  }
  // It only ever goes left and down.
  sf::Vector2f antes = quieto.cuerpo;
  // Each step is exactly one pixel to the left, while the height may stay the same: it drops only
  // 28 pixels, from 150 to 178, over the 71 steps.
  for (int b = 1; b <= 71; ++b) {
    const auto p = animacion::paseo_en(1.67f + (static_cast<float>(b) + 0.5f) / 20.f);
    EXPECT_EQ(p.cuerpo.x, antes.x - 1.f) << b;
    EXPECT_GE(p.cuerpo.y, antes.y) << b;
    antes = p.cuerpo;
  }
}

// ---------------------------------------------------------------------------
// The scene.

class haz_en_escena : public prueba_animacion::escena_bloqueante {
 protected:
  // The textures are declared before the players and the saucer built from them, so they are
  // destroyed after them.
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  std::unique_ptr<struct_textura> platillo = prueba_sprite::registro(46, 29, 4);
  // These copies of the global state are taken as the fixture is built, before SetUp() empties the
  // originals.
  std::map<id_jugador, jugador*> jugadores_antes = jugadores::map_jugadores;
  std::multimap<int, dibujable*> escena_antes = ESCENA.elementos;
  std::unique_ptr<jugador> tres[3];
  std::unique_ptr<sprite_plus> ovni;
  id_vista actual_antes = vistas::actual;

  // Leaves exactly four elements in the scene, three players and the saucer; the tests count from
  // that 4. The scene and the player map get raw pointers, while the fixture keeps ownership.
  void SetUp() override {
    escena_bloqueante::SetUp();
    // A lit room: the scene draws the world (and so the walking figure).
    vistas::actual = id_vista::inicio;
    ESCENA.elementos.clear();
    jugadores::map_jugadores.clear();
    for (int k = 0; k < 3; ++k) {
      tres[k] = std::make_unique<jugador>(static_cast<id_jugador>(k + 1), *figura);
      jugadores::map_jugadores[tres[k]->id] = tres[k].get();
      ESCENA.inserta(tres[k].get(), 1172);
    }
    ovni = std::make_unique<sprite_plus>(*platillo);
    ovni->set_origen_pie();
    ovni->modo_animacion = tipo_animacion::continua;
    ovni->tiempo_frame = 0.075f;
    ESCENA.inserta(ovni.get(), 20100);
  }

  // The figure goes first, while the scene that holds it is still in place. The globals must be
  // restored here, before the fixture's members are destroyed, or they would keep pointers to dead
  // players and a dead saucer.
  void TearDown() override {
    quita_figura();
    ESCENA.elementos = escena_antes;
    jugadores::map_jugadores = jugadores_antes;
    vistas::actual = actual_antes;
    escena_bloqueante::TearDown();
  }

  // Clearing the pointer after the kill lets this be called again at any time, with or without a
  // figure.
  static void quita_figura() {
    if (animacion::bastolfo_inicio != nullptr) ESCENA.kill(animacion::bastolfo_inicio);
    animacion::bastolfo_inicio = nullptr;
  }

  // Puts back what a run changes, so that each run, interrupted or not, starts with three visible
  // players and no figure.
  void preparo(sf::Vector2f donde) {
    quita_figura();
    for (auto& j : tres) j->set_es_visible(true);
    ovni->set_posicion(donde);
  }

  int visibles() const {
    int n = 0;
    for (const auto& j : tres) n += j->visible;
    return n;
  }
};

TEST_F(haz_en_escena, el_final_se_los_lleva_al_segundo_1_2_y_no_deja_nada_en_escena) {
  preparo({599.f, 1050.f});
  const sf::Time antes = tiempo::ahora();
  EXPECT_TRUE(animacion::emite_haz_de_luz(*ovni, uso_haz::final));
  // The call blocks: by the time it returns, the game clock has moved on by at least the beam's
  // whole duration.
  EXPECT_GE(tiempo::ahora() - antes, sf::seconds(animacion::DURACION_HAZ));
  EXPECT_EQ(visibles(), 0);
  EXPECT_EQ(ESCENA.elementos.size(), 4u);
  EXPECT_EQ(animacion::bastolfo_inicio, nullptr);

  // Keyframe 0 is the beam's start, 1 the moment it takes them.
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        preparo({599.f, 1050.f});
      },
      [&] { return animacion::emite_haz_de_luz(*ovni, uso_haz::final); },
      [&](int k) {
        EXPECT_EQ(ESCENA.elementos.size(), 4u) << k;
        // All three are still visible even when stopped at keyframe 1, so the stop comes before
        // the taking has any effect.
        EXPECT_EQ(visibles(), 3) << k;
      });
  EXPECT_EQ(n, 2);
}

TEST_F(haz_en_escena, la_intro_deja_la_figura_que_se_va_sola) {
  preparo({1673.f, 48.f});
  EXPECT_TRUE(animacion::emite_haz_de_luz(*ovni, uso_haz::inicio));
  // ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(animacion::bastolfo_inicio, nullptr);
  EXPECT_TRUE(ESCENA.contiene(animacion::bastolfo_inicio));
  EXPECT_EQ(animacion::bastolfo_inicio->capa, 1172);
  EXPECT_EQ(visibles(), 3);
  // The figure ends its walk and hides itself, with the scene drawn only.
  for (int i = 0; i < 400 && animacion::bastolfo_inicio->visible; ++i) ESCENA.dibuja();
  EXPECT_FALSE(animacion::bastolfo_inicio->visible);
  // The four of the fixture plus the figure: at the end of its walk it is hidden, not taken out of
  // the scene.
  EXPECT_EQ(ESCENA.elementos.size(), 5u);

  // Keyframes: the start, the explosion, the figure; stopped before the
  // figure's, none is left.
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        // Also removes the figure left by the full run above, which would otherwise spoil the null
        // check after the stop.
        preparo({1673.f, 48.f});
      },
      [&] { return animacion::emite_haz_de_luz(*ovni, uso_haz::inicio); },
      [&](int k) {
        EXPECT_EQ(animacion::bastolfo_inicio, nullptr) << k;
        EXPECT_EQ(ESCENA.elementos.size(), 4u) << k;
      });
  EXPECT_EQ(n, 3);
}

TEST_F(haz_en_escena, sin_textura_posible_el_haz_se_salta_con_una_linea_y_sigue) {
  // A saucer so high that no texture is that tall.
  preparo({599.f, -1.0e6f});
  testing::internal::CaptureStderr();
  const sf::Time antes = tiempo::ahora();
  // True, as for a beam played to its end: a missing picture does not count as an interruption.
  EXPECT_TRUE(animacion::emite_haz_de_luz(*ovni, uso_haz::final));
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "No se pudo crear la textura del haz del OVNI\n");
  // With no picture the wait is skipped as well, so the clock does not move at all.
  EXPECT_EQ(tiempo::ahora(), antes);
  // What the beam does still happens; nothing of it stays in the scene.
  EXPECT_EQ(visibles(), 0);
  EXPECT_EQ(ESCENA.elementos.size(), 4u);

  preparo({1673.f, -1.0e6f});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(animacion::emite_haz_de_luz(*ovni, uso_haz::inicio));
  // The text is dropped, since the message was checked above; the capture keeps it out of the
  // test's output.
  testing::internal::GetCapturedStderr();
  EXPECT_NE(animacion::bastolfo_inicio, nullptr);
}

}  // namespace
