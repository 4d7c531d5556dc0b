// The hazards and the deaths: the flies' hover and the swatted fly's fall,
// the bats' flight, the rat's patrol, the drips, the pieces of the death
// scenes, and what the world is like after each of them, also when the player
// leaves in the middle.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/collision.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/moscas.h"
#include "mundo/murcielagos.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using prueba_animacion::foto_sprite;
constexpr float PI = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------
// Pure pieces.

TEST(moscas, fase_inicial_vuelo_y_bamboleo) {
  const float fases[] = {0.5078325f, 0.5614567f, 3.2782712f, 4.314613f, 1.2682614f};
  for (std::size_t i = 0; i < std::size(moscas::POSICIONES); ++i)
    EXPECT_NEAR(moscas::fase_inicial(moscas::POSICIONES[i].vector()), fases[i], 1e-3) << i;

  struct caso {
    float fase, dt, despues;
  } vuelos[] = {
      {0.f, 0.35f, PI / 2.f},  // a quarter of the 1.4 s turn
      {0.f, 0.7f, PI},
      {PI, 1.4f, PI},                // a whole turn comes back
      {1.5f * PI, 0.7f, 0.5f * PI},  // kept in [0, 2 pi)
      {0.2f, 0.f, 0.2f},
  };
  for (const caso& c : vuelos)
    EXPECT_NEAR(moscas::avanza_fase(c.fase, c.dt), c.despues, 1e-4) << c.fase << " " << c.dt;

  struct bamboleo {
    float fase, dy;
  } bamboleos[] = {{0.f, 0.f}, {PI / 2.f, 2.f}, {PI / 6.f, 1.f}, {1.5f * PI, -2.f}, {PI, 0.f}};
  for (const bamboleo& b : bamboleos) EXPECT_EQ(moscas::bamboleo(b.fase), b.dy) << b.fase;
}

TEST(moscas, la_aplastada_cae_gira_y_se_desvanece) {
  const sf::Vector2f punto(1300.f, 700.f);
  struct caso {
    float t;
    sf::Vector2f posicion;
    float rotacion;
    sf::Vector2f escala;
    int alfa;
  } casos[] = {
      {0.f, {1300, 700}, 0, {1, 0.58f}, 255},     // flattened by the blow
      {0.11f, {1300, 700}, 0, {1, 0.58f}, 255},   // the fall starts
      {0.28f, {1303, 713}, 90, {1, 1}, 255},      // halfway: turning over
      {0.5f, {1305, 750}, 180, {1, 0.42f}, 255},  // on its back on the floor line
      {1.45f, {1305, 750}, 180, {1, 0.42f}, 255},
      {1.95f, {1305, 750}, 180, {1, 0.42f}, 128},  // fading
      {2.45f, {1305, 750}, 180, {1, 0.42f}, 0},
  };
  for (const caso& c : casos) {
    const moscas::paso_caida p = moscas::caida_en(c.t, punto);
    EXPECT_EQ(p.posicion, c.posicion) << c.t;
    EXPECT_FLOAT_EQ(p.rotacion, c.rotacion) << c.t;
    EXPECT_EQ(p.escala, c.escala) << c.t;
    EXPECT_EQ(p.alfa, c.alfa) << c.t;
  }
  // Hit near the floor, it still falls 24 pixels.
  EXPECT_EQ(moscas::caida_en(1.f, {1300.f, 745.f}).posicion, sf::Vector2f(1305.f, 769.f));

  // The swatter's swing after a kill.
  EXPECT_FLOAT_EQ(moscas::giro_matamoscas(0.f), 0.f);
  EXPECT_NEAR(moscas::giro_matamoscas(0.095f), 38.f, 1e-3);
  EXPECT_FLOAT_EQ(moscas::giro_matamoscas(0.19f), 0.f);
  EXPECT_FLOAT_EQ(moscas::giro_matamoscas(-0.01f), 0.f);
}

TEST(gotas, suena_una_vez_por_ciclo_en_su_sala_con_el_agua_abierta) {
  gotas::oido_gota base;
  base.vista_en_pantalla = base.gotea = base.tuberia_abierta = base.visible = true;
  base.cuadro_antes = 3;
  base.cuadro = gotas::CUADRO_GOTEO;
  EXPECT_TRUE(gotas::suena_gota(base));
  struct caso {
    const char* que;
    void (*cambia)(gotas::oido_gota&);
  } casos[] = {
      {"otra sala", [](gotas::oido_gota& o) { o.vista_en_pantalla = false; }},
      {"reparada", [](gotas::oido_gota& o) { o.gotea = false; }},
      {"agua cerrada", [](gotas::oido_gota& o) { o.tuberia_abierta = false; }},
      {"crono en pausa", [](gotas::oido_gota& o) { o.crono_pausado = true; }},
      {"salida pedida", [](gotas::oido_gota& o) { o.salida_solicitada = true; }},
      {"fuera de escena", [](gotas::oido_gota& o) { o.visible = false; }},
      {"sigue en el cuadro", [](gotas::oido_gota& o) { o.cuadro_antes = gotas::CUADRO_GOTEO; }},
      {"otro cuadro", [](gotas::oido_gota& o) { o.cuadro = 2; }},
  };
  for (const caso& c : casos) {
    gotas::oido_gota o = base;
    c.cambia(o);
    EXPECT_FALSE(gotas::suena_gota(o)) << c.que;
  }
}

TEST(ratas, reanudar_la_patrulla_la_deja_en_su_linea) {
  struct caso {
    float x;
    bool hacia_b;
    float queda;
    int rumbo;
  } casos[] = {
      {100.f, false, 200.f, rata::HACIA_B},  // before the left end: there, heading right
      {200.f, false, 200.f, rata::HACIA_B},  // at the left end it always heads right
      {300.f, false, 300.f, rata::HACIA_A}, {300.f, true, 300.f, rata::HACIA_B},
      {486.f, true, 486.f, rata::HACIA_A},  // at the right end it can only go back
      {600.f, true, 486.f, rata::HACIA_A},
  };
  for (const caso& c : casos) {
    const auto r = ratas::reanudo(c.x, c.hacia_b, ratas::PUNTO_A.x, ratas::PUNTO_B.x);
    EXPECT_EQ(r.x, c.queda) << c.x << " " << c.hacia_b;
    EXPECT_EQ(r.rumbo, c.rumbo) << c.x << " " << c.hacia_b;
  }
}

TEST(ratas, come_el_queso_en_tres_mordiscos_y_muere) {
  struct caso {
    float t;
    int mordiscos;
    float queso;
    bool mordiendo, muriendo;
    float progreso;
  } casos[] = {
      {0.1f, 0, 1.f, false, false, 0.f},    {0.13f, 1, 0.67f, true, false, 0.f},
      {0.3f, 1, 0.67f, false, false, 0.f},  {0.376f, 2, 0.33f, true, false, 0.f},
      {0.55f, 2, 0.33f, false, false, 0.f}, {0.626f, 3, 0.f, true, false, 0.f},
      {0.75f, 3, 0.f, false, true, 0.f},    {1.32f, 3, 0.f, false, true, 1.f},
      {2.f, 3, 0.f, false, true, 1.f},
  };
  for (const caso& c : casos) {
    const auto p = ratas::muerte_rata_en(c.t);
    EXPECT_EQ(p.mordiscos, c.mordiscos) << c.t;
    EXPECT_FLOAT_EQ(p.escala_queso, c.queso) << c.t;
    EXPECT_EQ(p.mordiendo, c.mordiendo) << c.t;
    EXPECT_EQ(p.muriendo, c.muriendo) << c.t;
    EXPECT_NEAR(p.progreso, c.progreso, 1e-5) << c.t;
  }
}

TEST(estallido, celda_de_cada_paso_por_personaje) {
  // The burst comes at the start of step 8.
  int ms = 0;
  for (int k = 0; k < 8; ++k) ms += animacion::MS_ESTALLIDO[k];
  EXPECT_EQ(ms, 1080);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(animacion::celda_estallido(k, 3), k);
    EXPECT_EQ(animacion::celda_estallido(k, 2), k + 8);
    EXPECT_EQ(animacion::celda_estallido(k, 1), k + 8);
  }
  for (int k = 8; k <= 12; ++k)
    for (int id : {1, 2, 3}) EXPECT_EQ(animacion::celda_estallido(k, id), k + 8);
  for (int id : {2, 3}) EXPECT_EQ(animacion::celda_estallido(13, id), -1);  // gone
  EXPECT_EQ(animacion::rectangulo_estallido(0), sf::IntRect(0, 0, 96, 76));
  EXPECT_EQ(animacion::rectangulo_estallido(9), sf::IntRect(192, 76, 96, 76));
  EXPECT_EQ(animacion::rectangulo_estallido(20), sf::IntRect(576, 152, 96, 76));
}

TEST(estallido, camino_de_las_salpicaduras) {
  const sf::Vector2f punto(160.f, 100.f);
  struct caso {
    int i;
    float tiempo;
    bool hay;
    sf::Vector2f posicion;
    int celda;
  } casos[] = {
      {0, -0.01f, false, {}, 0},       // not yet burst
      {0, 0.f, true, {160, 100}, 0},   // leaves the burst point
      {0, 0.08f, true, {132, 85}, 1},  // a quarter of the way (p = 0.25)
      {0, 0.16f, true, {49, 39}, 3},   // lands: the splat's first frame
      {0, 0.16f + 0.065f, true, {49, 39}, 4},
      {0, 5.f, true, {49, 39}, 24},                // holds its last frame
      {1, 0.03f, false, {}, 0},                    // splat 1 waits 0.04 s
      {1, 0.04f + 0.2f, true, {250, 53}, 3 + 22},  // its own variant
      {5, 5.f, true, {23, 164}, 24 + 44},
      {3, 5.f, true, {285, 155}, 24},
  };
  for (const caso& c : casos) {
    const auto g = animacion::salpicadura_en(c.i, c.tiempo, punto);
    ASSERT_EQ(g.has_value(), c.hay) << c.i << " " << c.tiempo;
    if (!g) continue;
    EXPECT_EQ(g->posicion, c.posicion) << c.i << " " << c.tiempo;
    EXPECT_EQ(g->celda, c.celda) << c.i << " " << c.tiempo;
  }
  EXPECT_FLOAT_EQ(animacion::salpicadura_en(3, 1.f, punto)->escala, 1.5f);
}

TEST(estallido, la_mosca_ronda_la_cabeza_y_se_aparta) {
  const sf::Vector2f inicio(500.f, 300.f);
  struct caso {
    float t, u;
    sf::Vector2f objetivo;
  } casos[] = {
      {0.f, 1.f, {488.f, 260.f}},   // above the head, a little to the left
      {0.f, -1.f, {512.f, 260.f}},  // mirrored
      {1.2f, 1.f, {500.f + (-12.f - 12.f + 8.f * std::sin(15.6f)), 246.f + 5.f * std::cos(20.4f)}},
      {2.f, 1.f, {500.f + 8.f * std::sin(26.f) - 36.f, 237.f + 5.f * std::cos(34.f)}},
  };
  for (const caso& c : casos) {
    const sf::Vector2f o = animacion::objetivo_mosca(c.t, inicio, c.u);
    EXPECT_NEAR(o.x, c.objetivo.x, 1e-3) << c.t << " " << c.u;
    EXPECT_NEAR(o.y, c.objetivo.y, 1e-3) << c.t << " " << c.u;
  }
}

TEST(estallido, la_rata_muerde_retrocede_y_salta_atras) {
  const sf::Vector2f inicio(400.f, 737.f);
  const float objetivo = 440.f;
  struct caso {
    float t;
    sf::Vector2f posicion;
    float rotacion;
    sf::Vector2f escala;
    bool retirada;
    int cuadro;
  } casos[] = {
      {0.f, {400, 737}, 0, {1, 1}, false, 0},
      {0.102f, {440, 737}, 0, {1.18f, 0.74f}, false, 1},  // the bite, squashed
      {0.36f, {430, 737}, 0, {1, 1}, false, 0},           // recoiled 10
      {1.08f, {430, 737}, 0, {1, 1}, true, 0},            // the burst: it turns away
      {1.235f, {394, 718}, 24, {1, 1}, true, 2},          // mid hop: back 35.9, up 19
      {1.5f, {389, 737}, 0, {1, 1}, true, 0},             // landed 41 further back
  };
  for (const caso& c : casos) {
    const auto p = animacion::rata_mordiendo(c.t, inicio, objetivo, 1.f);
    EXPECT_EQ(p.posicion, c.posicion) << c.t;
    EXPECT_NEAR(p.rotacion, c.rotacion, 1e-3) << c.t;
    EXPECT_NEAR(p.escala.x, c.escala.x, 1e-3) << c.t;
    EXPECT_NEAR(p.escala.y, c.escala.y, 1e-3) << c.t;
    EXPECT_EQ(p.retirada, c.retirada) << c.t;
    EXPECT_EQ(p.cuadro, c.cuadro) << c.t;
  }
  // Facing the other way, it backs off to the right.
  EXPECT_EQ(animacion::rata_mordiendo(1.5f, {500.f, 737.f}, 460.f, -1.f).posicion,
            sf::Vector2f(511.f, 737.f));
}

TEST(pozo, tiempo_de_caida_y_aterrizaje) {
  struct caso {
    float y0, m, alto, aterrizaje;
  } caidas[] = {
      {971.f - 325.f, 1.f, 325.f, 2.02f},  // sqrt(2 * 325 / 650) = 1 s
      {971.f - 81.25f, 0.5f, 81.25f, 1.52f},
      {971.f, 0.f, 0.f, 1.02f},  // at the landing height: lands after the startle
      {990.f, 0.f, 0.f, 1.02f},  // below it too
  };
  for (const caso& c : caidas) {
    const auto k = animacion::calculo_caida(c.y0);
    EXPECT_NEAR(k.m, c.m, 1e-5) << c.y0;
    EXPECT_NEAR(k.alto, c.alto, 1e-3) << c.y0;
    EXPECT_NEAR(k.aterrizaje, c.aterrizaje, 1e-5) << c.y0;
  }

  const sf::Vector2f inicio(1110.f, 646.f);
  const auto k = animacion::calculo_caida(inicio.y);
  struct posicion {
    float P;
    sf::Vector2f donde;
  } posiciones[] = {
      {0.5f, inicio},                                        // startled where it stood
      {1.52f, {1110.f + 5.f + 4.f, 646.f + 0.25f * 325.f}},  // halfway down, swaying
      {2.02f, animacion::ATERRIZAJE_POZO},
      {3.f, animacion::ATERRIZAJE_POZO},
  };
  for (const posicion& p : posiciones) {
    const sf::Vector2f d = animacion::posicion_caida(p.P, inicio, 1.f, k);
    EXPECT_NEAR(d.x, p.donde.x, 1e-3) << p.P;
    EXPECT_NEAR(d.y, p.donde.y, 1e-3) << p.P;
  }
  // Standing at the bottom already, the fall is a jump to the landing point.
  EXPECT_EQ(
      animacion::posicion_caida(1.02f, {1100.f, 975.f}, -1.f, animacion::calculo_caida(975.f)),
      animacion::ATERRIZAJE_POZO);

  struct columna {
    float P;
    int c;
  } columnas[] = {
      {0.f, 0},  {0.099f, 0}, {0.1f, 1},  {0.23f, 2}, {0.31f, 3}, {0.54f, 2},
      {0.9f, 1}, {2.f, 1},    {2.02f, 6}, {2.08f, 7}, {2.5f, 10}, {2.6f, 11},
  };
  for (const columna& c : columnas) EXPECT_EQ(animacion::columna_caida(c.P, 2.02f), c.c) << c.P;

  EXPECT_EQ(animacion::fila_caida(1, false), 0);
  EXPECT_EQ(animacion::fila_caida(1, true), 1);
  EXPECT_EQ(animacion::fila_caida(2, false), 2);
  EXPECT_EQ(animacion::fila_caida(3, true), 3);
}

TEST(broma, el_cartel_cae_desde_arriba_a_la_derecha) {
  struct caso {
    float E;
    std::optional<sf::Vector2f> donde;
  } casos[] = {
      {0.f, std::nullopt},
      {2.11f, std::nullopt},
      {2.12f, sf::Vector2f(270.f, -18.f)},  // above the screen's top edge
      {2.225f, sf::Vector2f(265.f, 58.f)},
      {2.33f, sf::Vector2f(248.f, 160.f)},  // lands
      {2.4f, sf::Vector2f(248.f, 159.f)},   // the bounce
      {2.43f, sf::Vector2f(248.f, 160.f)},
      {3.9f, sf::Vector2f(248.f, 160.f)},
  };
  for (const caso& c : casos) EXPECT_EQ(animacion::cartel_broma_en(c.E), c.donde) << c.E;
}

// ---------------------------------------------------------------------------
// In the world: the pack's pictures, the world's families built afresh, time
// driven by the test.

class peligros : public prueba_animacion::escena_bloqueante {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    recursos::libera();
  }

  std::multimap<int, dibujable*> escena_antes;
  id_jugador activo_antes = jugadores::activo;

  void SetUp() override {
    escena_bloqueante::SetUp();
    escena_antes = ESCENA.elementos;
    ESCENA.elementos.clear();
    BROMA_GAME_OVER_MOSTRADA = false;
    MODO_DIOS = false;
    vistas::creo();
    articulos::creo();
    jugadores::creo();
    mochilas::creo();
    jugadores::activo = id_jugador::bastolfo;
  }

  void TearDown() override {
    audio::al_pedir_efecto = nullptr;
    pon_fuente_eventos(nullptr);
    ESCENA.elementos = escena_antes;
    BROMA_GAME_OVER_MOSTRADA = false;
    MODO_DIOS = false;
    ARRASTRANDO_SPRITE = SUELTO_BOTON_IZDO = CLIC_IZDO = false;
    jugadores::activo = activo_antes;
    escena_bloqueante::TearDown();
  }

  static jugador& personaje(id_jugador id) { return *jugadores::map_jugadores.at(id); }

  // The character, active, standing with his feet at p in view v.
  static jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
    jugadores::activo = id;
    jugador& j = personaje(id);
    j.vista = v;
    vistas::cambio_vista(v);
    j.sprite->set_posicion(p);
    j.sprite->set_vista();
    return j;
  }

  // The screens that wait for a key or click get one, once the test's clock
  // has passed `desde` (the scene's own events before that are frames).
  void clic_desde(sf::Time desde) {
    int enviados = 0;
    pon_fuente_eventos([this, desde, enviados](sf::Event& e) mutable {
      if (tiempo::ahora() < desde || enviados >= 2) return false;
      e = {};
      e.type = enviados++ == 0 ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
      e.mouseButton.button = sf::Mouse::Left;
      return true;
    });
  }

  // Drawables in the scene.
  static std::size_t en_escena() { return ESCENA.elementos.size(); }
};

TEST_F(peligros, la_calavera_se_acaba_sola_y_tambien_al_pedir_la_salida) {
  // The skull plays to its last frame and the scene ends with no key.
  const sf::Time antes = tiempo::ahora();
  const std::size_t n = en_escena();
  EXPECT_TRUE(animacion::muerte());
  EXPECT_GE(tiempo::ahora() - antes, sf::seconds(0.5f));
  EXPECT_EQ(en_escena(), n);

  // A skull of one frame never ends by itself: asking to leave ends it, with
  // the progress unsaved and so the window still open.
  const sf::Texture antes_calavera = texturas::calavera.textura_frente;
  sf::Image una;
  una.create(48, 48, sf::Color::White);
  ASSERT_TRUE(texturas::calavera.textura_frente.loadFromImage(una));
  int consultas = 0;
  pon_fuente_eventos([&consultas](sf::Event& e) {
    if (++consultas == 50) {
      e = {};
      e.type = sf::Event::Closed;
      return true;
    }
    if (consultas > 5000) WINDOW.close();  // what the player would have to do
    return false;
  });
  EXPECT_FALSE(animacion::muerte());
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_TRUE(WINDOW.isOpen());
  EXPECT_LT(consultas, 100);
  texturas::calavera.textura_frente = antes_calavera;
  EXPECT_EQ(en_escena(), n);
}

TEST_F(peligros, cada_muerte_cortada_en_cada_keyframe_lo_deja_todo_como_estaba) {
  moscas::creo();
  ratas::creo();
  jugador& j = pongo(id_jugador::melonia, id_vista::tunel, {420.f, 737.f});
  sprite_plus& mosca = *moscas::array_moscas[0]->sprite;
  rata& r = *ratas::rata_pasadizo;
  const foto_sprite figura(j.sprite->sprite), de_mosca(mosca.sprite), de_rata(r.sprite->sprite);
  const std::size_t n = en_escena();
  const auto comprueba = [&](int k) {
    EXPECT_EQ(foto_sprite(j.sprite->sprite), figura) << k;
    EXPECT_EQ(foto_sprite(mosca.sprite), de_mosca) << k;
    EXPECT_EQ(en_escena(), n) << k;
    EXPECT_FALSE(BROMA_GAME_OVER_MOSTRADA) << k;
  };
  const auto sin_preparar = [] {};
  const auto prepara_click = [this] { clic_desde(tiempo::ahora() + sf::seconds(3.8f)); };

  EXPECT_EQ(interrumpo_en_cada_keyframe(
                sin_preparar, [] { return animacion::muerte(); }, comprueba),
            1);
  EXPECT_EQ(interrumpo_en_cada_keyframe(
                prepara_click, [&] { return animacion::muerte_por_mosca(j, mosca); }, comprueba),
            14);
  EXPECT_EQ(interrumpo_en_cada_keyframe(
                [&] {
                  prepara_click();
                  r.reanuda_patrulla(300.f, true);
                },
                [&] { return animacion::muerte_por_rata(j, r); },
                [&](int k) {
                  comprueba(k);
                  const foto_sprite ahora(r.sprite->sprite);
                  EXPECT_EQ(ahora.textura, de_rata.textura) << k;
                  EXPECT_EQ(ahora.origen, de_rata.origen) << k;
                  EXPECT_EQ(ahora.escala, de_rata.escala) << k;
                }),
            14);
  EXPECT_EQ(interrumpo_en_cada_keyframe([] { BROMA_GAME_OVER_MOSTRADA = false; },
                                        [] { return animacion::broma_game_over(); }, comprueba),
            4);
}

// The rat's dash bites once, whatever the frames last: a few milliseconds
// each, or one longer than the dash.
TEST_F(peligros, la_rata_muerde_una_sola_vez) {
  ratas::creo();
  jugador& j = pongo(id_jugador::melonia, id_vista::tunel, {420.f, 737.f});
  rata& r = *ratas::rata_pasadizo;
  int mordiscos = 0;
  audio::al_pedir_efecto = [&](audio::efecto e) { mordiscos += e == audio::efecto::mordisco_rata; };
  for (const sf::Time paso : {sf::milliseconds(2), sf::milliseconds(16), sf::milliseconds(500)}) {
    reloj_prueba.paso_por_frame = paso;
    mordiscos = 0;
    r.reanuda_patrulla(300.f, true);
    clic_desde(tiempo::ahora() + sf::seconds(3.8f));
    EXPECT_TRUE(animacion::muerte_por_rata(j, r));
    EXPECT_EQ(mordiscos, 1) << "cuadros de " << paso.asMilliseconds() << " ms";
  }
}

TEST_F(peligros, la_caida_cortada_devuelve_al_personaje_a_donde_estaba) {
  murcielago bat({1070.f, 648.f}, direccion_sprite::derecha, {1140.f, 648.f}, {1070.f, 648.f});
  const sf::Vector2f en_escalera(1120.f, 660.f);
  jugador& j = pongo(id_jugador::bastolfo, id_vista::pozo, en_escalera);
  const std::size_t n = en_escena();
  // The startle, the fall and the landing, then the joke's four.
  EXPECT_EQ(
      interrumpo_en_cada_keyframe(
          [&] {
            BROMA_GAME_OVER_MOSTRADA = false;
            j.sprite->set_posicion(en_escalera);
          },
          [&] { return animacion::cae(bat); },
          [&](int k) {
            // Cut before landing he is back on the ladder; after it, at
            // the bottom, and the joke does not count as shown.
            EXPECT_EQ(j.sprite->get_posicion(), k <= 2 ? en_escalera : animacion::ATERRIZAJE_POZO)
                << k;
            EXPECT_FALSE(BROMA_GAME_OVER_MOSTRADA) << k;
            EXPECT_EQ(en_escena(), n) << k;
          }),
      7);
}

TEST_F(peligros, tocar_una_mosca_mata_y_devuelve_al_pie_de_la_escalera) {
  moscas::creo();
  mosca& m = *moscas::array_moscas[0];
  const sf::Vector2f sobre_la_mosca(1308.f, 745.f);
  jugador& j = pongo(id_jugador::bastolfo, id_vista::moscas, sobre_la_mosca);
  ASSERT_TRUE(j.sprite->choca(m.sprite));
  DELTA_TIME = 0.f;

  // In god mode flies do nothing.
  MODO_DIOS = true;
  ESCENA.run();
  EXPECT_EQ(j.sprite->get_posicion(), sobre_la_mosca);
  MODO_DIOS = false;

  // The rescuer dies under the skull, the joke follows, he is back at the ladder.
  LOGROS_SIN_GUARDAR = false;
  sf::Time antes = tiempo::ahora();
  ESCENA.run();
  EXPECT_EQ(j.sprite->get_posicion(), moscas::REINICIO.vector());
  EXPECT_TRUE(BROMA_GAME_OVER_MOSTRADA);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  EXPECT_GE(tiempo::ahora() - antes, sf::seconds(0.5f + 3.93f));
  EXPECT_TRUE(m.visible);  // the fly lives on

  // A captive bursts and waits for a click; no joke the second time.
  jugador& melonia = pongo(id_jugador::melonia, id_vista::moscas, sobre_la_mosca);
  const foto_sprite figura(melonia.sprite->sprite);
  ASSERT_TRUE(melonia.sprite->choca(m.sprite));
  antes = tiempo::ahora();
  clic_desde(antes + sf::seconds(4.f));
  ESCENA.run();
  const sf::Time duracion = tiempo::ahora() - antes;
  EXPECT_GE(duracion, sf::seconds(4.f));
  EXPECT_LT(duracion, sf::seconds(4.f + 1.f));
  EXPECT_EQ(melonia.sprite->get_posicion(), moscas::REINICIO.vector());
  foto_sprite despues(melonia.sprite->sprite);
  despues.posicion = figura.posicion;
  EXPECT_EQ(despues, figura);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

TEST_F(peligros, el_matamoscas_aplasta_la_mosca_solo_en_su_sala) {
  moscas::creo();
  mosca& m = *moscas::array_moscas[1];
  pongo(id_jugador::bastolfo, id_vista::moscas, moscas::REINICIO.vector());
  articulo& mm = *articulos::map_articulos.at(id_articulo::matamoscas);
  mm.sprite->set_escala(1.f);
  // The swatter's mesh over the fly's body.
  const sf::Vector2f raton = m.posicion + sf::Vector2f(-8.f, -1.f);
  prueba::pongo_raton(WINDOW.mapCoordsToPixel(raton, VISTA_JUEGO));
  ASSERT_TRUE(
      Collision::pixelPerfectTest(moscas::pose_matamoscas(mm.sprite->sprite), m.sprite->sprite, 0));
  DELTA_TIME = 0.f;
  LOGROS_SIN_GUARDAR = false;

  m.run();  // lying in a backpack it kills nothing
  EXPECT_TRUE(m.visible);
  mm.arrastrando = true;
  vistas::cambio_vista(id_vista::tunel);
  m.run();  // nor outside the room
  EXPECT_TRUE(m.visible);

  EXPECT_FALSE(LOGROS_SIN_GUARDAR);

  vistas::cambio_vista(id_vista::moscas);
  MODO_DIOS = true;  // swatting works in god mode too
  m.run();
  mm.arrastrando = false;
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);  // the flies alive are saved with the game
  EXPECT_FALSE(m.visible);
  EXPECT_FALSE(m.sprite->visible);
  ASSERT_TRUE(ESCENA.contiene(&m.caida));
  EXPECT_EQ(m.caida.capa, moscas::CAPA_CAIDA);
  // The swatter swings.
  reloj_prueba.avanza(sf::milliseconds(95));
  EXPECT_NEAR(moscas::pose_matamoscas(mm.sprite->sprite).getRotation(), 38.f, 0.5f);

  // It falls to the floor line; leaving the room takes it away at once.
  for (int i = 0; i < 30; ++i) {
    DELTA_TIME = 0.02f;
    m.caida.run();
  }
  EXPECT_EQ(m.caida.sprite.getPosition().y, moscas::Y_SUELO);
  vistas::cambio_vista(id_vista::tunel);
  m.caida.run();
  EXPECT_FALSE(ESCENA.contiene(&m.caida));
  // A saved game brings it back to life.
  m.set_es_visible(true);
  EXPECT_TRUE(m.visible && m.sprite->visible);
}

TEST_F(peligros, la_rata_mata_y_sigue_su_ronda_donde_la_dejo) {
  ratas::creo();
  rata& r = *ratas::rata_pasadizo;
  DELTA_TIME = 0.5f;
  r.run();  // 50 pixels towards A
  const sf::Vector2f donde = r.sprite->get_posicion();
  EXPECT_EQ(donde, sf::Vector2f(436.f, 725.f));
  jugador& j = pongo(id_jugador::bastolfo, id_vista::tunel, donde + sf::Vector2f(30.f, 12.f));
  ASSERT_TRUE(j.sprite->choca(r.sprite));

  MODO_DIOS = true;
  DELTA_TIME = 0.f;
  r.run();
  EXPECT_EQ(j.sprite->get_posicion(), donde + sf::Vector2f(30.f, 12.f));
  MODO_DIOS = false;

  r.run();
  EXPECT_EQ(j.sprite->get_posicion(), ratas::REINICIO.vector());
  EXPECT_TRUE(BROMA_GAME_OVER_MOSTRADA);
  EXPECT_TRUE(r.sprite->yendo_a_destino);
  EXPECT_EQ(r.sprite->get_posicion(), donde);
  DELTA_TIME = 0.5f;
  r.run();  // on with the same leg
  EXPECT_EQ(r.sprite->get_posicion(), sf::Vector2f(386.f, 725.f));
}

TEST_F(peligros, el_queso_envenenado_mata_a_la_rata_y_suelta_el_arrastre) {
  ratas::creo();
  rata& r = *ratas::rata_pasadizo;
  pongo(id_jugador::bastolfo, id_vista::tunel, ratas::REINICIO.vector());
  mochila& mo = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  articulo& queso = *articulos::map_articulos.at(id_articulo::queso_envenenado);
  ASSERT_TRUE(mo.meto(id_articulo::queso_envenenado));
  mo.empiezo_arrastre(0);
  ASSERT_TRUE(ARRASTRANDO_SPRITE && queso.arrastrando);
  queso.set_interfaz(false);
  queso.sprite->set_posicion(r.sprite->get_posicion());
  ASSERT_TRUE(queso.sprite->choca(r.sprite));
  const sf::Vector2f donde = r.sprite->get_posicion();

  LOGROS_SIN_GUARDAR = false;
  MODO_DIOS = true;  // the cheese kills it in god mode too
  DELTA_TIME = 0.f;
  r.run();
  EXPECT_EQ(r.rumbo, rata::MUERTA);
  EXPECT_FALSE(r.sprite->visible);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  // The cheese is gone and the drag is over.
  EXPECT_FALSE(queso.visible || queso.arrastrando || ESCENA.contiene(&queso));
  EXPECT_FALSE(ARRASTRANDO_SPRITE);
  EXPECT_FALSE(mo.arrastrando);
  EXPECT_FALSE(mo.contiene(id_articulo::queso_envenenado));
  // The dead rat lies where it died, 6 pixels lower.
  articulo& muerta = *articulos::map_articulos.at(id_articulo::rata_muerta);
  EXPECT_TRUE(muerta.visible && ESCENA.contiene(&muerta));
  EXPECT_EQ(muerta.sprite->get_posicion(), donde + sf::Vector2f(0.f, 6.f));
  EXPECT_EQ(muerta.capa, static_cast<int>(muerta.sprite->pie_y()));
  // Dead, it neither moves nor kills.
  DELTA_TIME = 0.5f;
  r.run();
  EXPECT_EQ(r.sprite->get_posicion(), donde);

  // A saved game with the rat alive brings it back and takes the dead one away.
  r.restauro_estado(ratas::INICIO.vector(), false);
  EXPECT_TRUE(r.sprite->visible);
  EXPECT_EQ(r.rumbo, rata::HACIA_A);
  EXPECT_FALSE(muerta.visible || ESCENA.contiene(&muerta));
}

TEST_F(peligros, un_murcielago_tira_al_personaje_al_fondo_del_pozo) {
  murcielagos::creo();
  std::vector<murcielago*> bats;
  for (const auto& [capa, d] : ESCENA.elementos)
    if (auto* b = dynamic_cast<murcielago*>(d)) bats.push_back(b);
  ASSERT_EQ(bats.size(), std::size(murcielagos::INICIOS));
  murcielago& bat = *bats[1];  // at 648, heading right from 1130
  EXPECT_EQ(bat.capa, murcielagos::CAPA);

  // It flies to 1140, turns, crosses to 1070 and back: 5 pixels a step.
  DELTA_TIME = 0.1f;
  MODO_DIOS = true;  // nobody in the well meanwhile anyway
  std::vector<float> vueltas;
  direccion_sprite d = bat.direccion;
  for (int i = 0; i < 60; ++i) {
    bat.run();
    EXPECT_EQ(bat.sprite->get_y(), 648.f);
    EXPECT_GE(bat.sprite->get_x(), 1070.f);
    EXPECT_LE(bat.sprite->get_x(), 1140.f);
    if (bat.direccion != d) vueltas.push_back(bat.sprite->get_x());
    d = bat.direccion;
  }
  EXPECT_EQ(vueltas, (std::vector<float>{1140.f, 1070.f, 1140.f, 1070.f}));

  // Touching the active character on the ladder drops him to the bottom.
  jugador& j = pongo(id_jugador::bastolfo, id_vista::pozo, {1120.f, 660.f});
  bat.sprite->set_posicion(1113.f, 648.f);
  bat.sprite->muevo({1140.f, 648.f});
  ASSERT_TRUE(bat.sprite->choca(j.sprite));
  DELTA_TIME = 0.f;
  bat.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(1120.f, 660.f));  // god mode
  MODO_DIOS = false;
  bat.run();
  EXPECT_EQ(j.sprite->get_posicion(), animacion::ATERRIZAJE_POZO);
  EXPECT_TRUE(BROMA_GAME_OVER_MOSTRADA);
  EXPECT_NE(bat.sprite->get_x(), 1113.f);  // it kept flying
}

TEST_F(peligros, el_agua_cerrada_para_las_gotas_y_las_reparadas_no_vuelven) {
  gotas::creo();
  // Drops in the scene, each counted as often as it is there.
  auto en_escena_gotas = [] {
    int n = 0;
    for (const auto& [capa, d] : ESCENA.elementos)
      for (const auto& [tubo, g] : gotas::map_gotas) n += d == g;
    return n;
  };
  ASSERT_EQ(gotas::map_gotas.size(), 3u);
  EXPECT_TRUE(gotas::tuberia_abierta);
  EXPECT_EQ(en_escena_gotas(), 3);
  EXPECT_TRUE(ESCENA.contiene(gotas::escalera_reparacion));
  EXPECT_FALSE(gotas::tuberias_reparadas());

  gotas::cierro_tuberia();
  EXPECT_FALSE(gotas::tuberia_abierta);
  EXPECT_EQ(en_escena_gotas(), 0);

  gotas::map_gotas.at(id_articulo::tubo_2)->gotea = false;  // mended meanwhile
  gotas::abro_tuberia();
  gotas::abro_tuberia();  // twice: still once in the scene
  EXPECT_TRUE(gotas::tuberia_abierta);
  EXPECT_EQ(en_escena_gotas(), 2);
  EXPECT_FALSE(ESCENA.contiene(gotas::map_gotas.at(id_articulo::tubo_2)));

  for (auto& [tubo, g] : gotas::map_gotas) g->gotea = false;
  EXPECT_TRUE(gotas::tuberias_reparadas());
  gotas::cierro_tuberia();
  EXPECT_TRUE(gotas::tuberias_reparadas());
  gotas::abro_tuberia();
  EXPECT_EQ(en_escena_gotas(), 0);

  for (auto& [tubo, g] : gotas::map_gotas) delete g;
  gotas::map_gotas.clear();
  gotas::tuberia_abierta = true;
}

}  // namespace
