// The end of the mission: making room and the celebration's zoom as plain
// rules, the mission report's press and release over event sequences, the
// landing's fly-by; and, with the pack's pictures, the boarding notice, the
// saucer's pick-up, the report and the fly-by run whole and stopped at each
// of their keyframes.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/escena.h"
#include "motor/recursos.h"
#include "motor/shaders.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_animacion_comun.h"

namespace {

using animacion::boton_informe;
using animacion::evento_informe;
using animacion::pagina_mision;

// A figure 25 x 54 with its feet at (x, 1141).
sf::FloatRect figura_en(float x) {
  return {x - 12.5f, 1087.f, 25.f, 54.f};
}

TEST(embarque, hacer_sitio) {
  struct caso {
    const char* que;
    std::vector<float> x;
    float lo, hi;
    std::vector<float> sitio;
  } casos[] = {
      {"apart: nobody moves", {323, 355, 387}, 0, 320, {0, 0, 0}},
      {"the second on the first: the left wins the tie", {300, 300, 387}, 0, 320, {0, -27, 0}},
      {"the third on both: the nearest free side", {300, 300, 300}, 0, 640, {0, -27, 27}},
      {"the third on both, the right side out of the room", {300, 300, 300}, 0, 320, {0, -27, -54}},
      {"overlapping by a little: the smaller shift", {300, 310, 400}, 0, 640, {0, 17, 0}},
      {"no room on the left", {20, 20, 200}, 0, 320, {0, 27, 0}},
      {"no room on either side", {20, 20, 200}, 0, 50, {0, 0, 0}},
      {"the first stays even outside", {-5, 200, 200}, 0, 320, {0, 0, -27}},
  };
  for (const caso& c : casos) {
    std::vector<sf::FloatRect> cajas;
    for (float x : c.x) cajas.push_back(figura_en(x));
    EXPECT_EQ(animacion::hago_sitio(cajas, c.lo, c.hi), c.sitio) << c.que;
  }
}

TEST(embarque, el_zoom_sube_se_queda_y_baja_con_la_melodia) {
  struct caso {
    float p, z;
  } casos[] = {{0.f, 0.f}, {3.8f, 0.f},   {5.f, 0.5f},  {6.2f, 1.f}, {8.f, 1.f},
               {9.f, 1.f}, {10.2f, 0.5f}, {11.4f, 0.f}, {12.5f, 0.f}};
  for (const caso& c : casos) EXPECT_NEAR(animacion::zoom_celebracion(c.p), c.z, 1e-5f) << c.p;
}

TEST(embarque, el_zoom_nunca_muestra_nada_fuera_de_la_vista) {
  // The exit room, and a narrow room the camera fills.
  struct sala {
    sf::Vector2f minimo, maximo;
  } salas[] = {{{0.f, 960.f}, {640.f, 1200.f}}, {{320.f, 960.f}, {640.f, 1160.f}}};
  for (const sala& s : salas)
    for (float cx = s.minimo.x + 160.f; cx <= s.maximo.x - 160.f; cx += 40.f) {
      const sf::View guardada({cx, (s.minimo.y + s.maximo.y) / 2.f}, {320.f, 200.f});
      for (float p = 0.f; p <= 12.5f; p += 0.05f) {
        const float z = animacion::zoom_celebracion(p);
        const sf::View v = animacion::vista_con_zoom(guardada, z, s.minimo, s.maximo);
        const sf::Vector2f a = v.getCenter() - v.getSize() / 2.f;
        const sf::Vector2f b = v.getCenter() + v.getSize() / 2.f;
        ASSERT_GE(a.x, s.minimo.x) << cx << " " << p;
        ASSERT_GE(a.y, s.minimo.y) << cx << " " << p;
        ASSERT_LE(b.x, s.maximo.x) << cx << " " << p;
        ASSERT_LE(b.y, s.maximo.y) << cx << " " << p;
        EXPECT_NEAR(v.getSize().x, 320.f * (1.f - 0.4f * z), 1e-3f);
        if (z == 0.f) {
          EXPECT_EQ(v.getCenter(), guardada.getCenter());
        }
      }
    }
  // Zoomed in whole from the room's left, it heads for (630, 1144) and stops
  // at the room's right edge.
  const sf::View v = animacion::vista_con_zoom(sf::View({160.f, 1100.f}, {320.f, 200.f}), 1.f,
                                               {0.f, 960.f}, {640.f, 1200.f});
  EXPECT_NEAR(v.getSize().x, 192.f, 1e-3f);
  EXPECT_NEAR(v.getSize().y, 120.f, 1e-3f);
  EXPECT_EQ(v.getCenter(), sf::Vector2f(544.f, 1140.f));
}

TEST(informe, paginas_y_botones) {
  using V = std::vector<boton_informe>;
  EXPECT_EQ(animacion::botones_de_pagina(pagina_mision::informe),
            (V{boton_informe::ficha_melonia, boton_informe::ficha_pistacho,
               boton_informe::ficha_rescatador, boton_informe::volver_juego}));
  for (pagina_mision p : {pagina_mision::melonia, pagina_mision::pistacho, pagina_mision::bastolfo})
    EXPECT_EQ(animacion::botones_de_pagina(p), V{boton_informe::volver});
  EXPECT_EQ(animacion::destino_de_boton(boton_informe::ficha_melonia), pagina_mision::melonia);
  EXPECT_EQ(animacion::destino_de_boton(boton_informe::ficha_pistacho), pagina_mision::pistacho);
  EXPECT_EQ(animacion::destino_de_boton(boton_informe::ficha_rescatador), pagina_mision::bastolfo);
  EXPECT_EQ(animacion::destino_de_boton(boton_informe::volver_juego), pagina_mision::salir);
  EXPECT_EQ(animacion::destino_de_boton(boton_informe::volver), pagina_mision::informe);
}

TEST(informe, pulsar_y_soltar_sobre_el_mismo_boton) {
  struct paso {
    evento_informe e;
    boton_informe bajo;
  };
  const auto P = [](boton_informe b) { return paso{evento_informe::pulsa, b}; };
  const auto S = [](boton_informe b) { return paso{evento_informe::suelta, b}; };
  const paso foco{evento_informe::pierde_foco, boton_informe::ninguno};
  constexpr auto M = boton_informe::ficha_melonia, J = boton_informe::volver_juego,
                 V = boton_informe::volver, N = boton_informe::ninguno;
  struct caso {
    const char* que;
    std::vector<paso> pasos;
    pagina_mision pagina;
    int cambios;
  } casos[] = {
      {"press and release on a file", {P(M), S(M)}, pagina_mision::melonia, 1},
      {"press on one, release on another", {P(J), S(M)}, pagina_mision::informe, 0},
      {"release outside", {P(M), S(N)}, pagina_mision::informe, 0},
      {"release with no press", {S(M)}, pagina_mision::informe, 0},
      {"lost focus in between", {P(M), foco, S(M)}, pagina_mision::informe, 0},
      {"a press on nothing forgets the earlier one", {P(M), P(N), S(M)}, pagina_mision::informe, 0},
      {"a page and back", {P(M), S(M), P(V), S(V)}, pagina_mision::informe, 2},
      {"back to the game", {P(J), S(J)}, pagina_mision::salir, 1},
  };
  for (const caso& c : casos) {
    animacion::informe_mision m;
    int cambios = 0;
    for (const paso& p : c.pasos) cambios += m.procesa(p.e, p.bajo);
    EXPECT_EQ(m.pagina, c.pagina) << c.que;
    EXPECT_EQ(m.pulsado, boton_informe::ninguno) << c.que;
    EXPECT_EQ(cambios, c.cambios) << c.que;
  }
}

TEST(rellano, el_platillo_cruza_la_ventana_sin_bajar_de_863) {
  const float a = 2080.f, w = 320.f, f = 46.f;
  EXPECT_EQ(animacion::ovni_rellano_en(0.f, a, w, f), sf::Vector2f(2263.f, 888.f));
  EXPECT_EQ(animacion::ovni_rellano_en(1.f, a, w, f), sf::Vector2f(1897.f, 863.f));
  float x = 1e9f;
  for (float d = 0.f; d <= 1.f; d += 0.01f) {
    const sf::Vector2f p = animacion::ovni_rellano_en(d, a, w, f);
    EXPECT_GE(p.y, 863.f) << d;
    EXPECT_LE(p.y, 888.f) << d;
    EXPECT_LE(p.x, x) << d;
    x = p.x;
  }
}

// ---------------------------------------------------------------------------
// The scenes, with the pack's pictures and the world's figures built afresh.

class final_en_escena : public prueba_animacion::escena_bloqueante {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    shaders::cargo();
    recursos::libera();
  }

  std::multimap<int, dibujable*> escena_antes = ESCENA.elementos;
  std::map<id_jugador, jugador*> jugadores_antes = jugadores::map_jugadores;
  std::map<id_vista, vista> vistas_antes = vistas::map_vistas;
  id_vista actual_antes = vistas::actual;
  std::array<float, 4> limites_antes = {LIMITE_MINIMO_X, LIMITE_MINIMO_Y, LIMITE_MAX_X,
                                        LIMITE_MAX_Y};
  sf::View juego_antes = VISTA_JUEGO;
  cronometro* crono_antes = crono_juego::crono;
  std::size_t en_escena_al_empezar = 0;

  void SetUp() override {
    escena_bloqueante::SetUp();
    ESCENA.elementos.clear();
    vistas::creo();
    // The figures there before stay aside (creo would destroy what it replaces).
    jugadores::map_jugadores.clear();
    jugadores::creo();
    en_escena_al_empezar = ESCENA.elementos.size();
  }

  void TearDown() override {
    pon_fuente_eventos(nullptr);
    jugadores::map_jugadores.vacio();  // the test's figures are destroyed
    ESCENA.elementos = escena_antes;
    jugadores::map_jugadores = jugadores_antes;
    vistas::map_vistas = vistas_antes;
    vistas::actual = actual_antes;
    LIMITE_MINIMO_X = limites_antes[0];
    LIMITE_MINIMO_Y = limites_antes[1];
    LIMITE_MAX_X = limites_antes[2];
    LIMITE_MAX_Y = limites_antes[3];
    VISTA_JUEGO = juego_antes;
    crono_juego::crono = crono_antes;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    escena_bloqueante::TearDown();
  }

  static jugador& figura(int id) {
    return *jugadores::map_jugadores.at(static_cast<id_jugador>(id));
  }

  // The three in the exit room with their feet at x (y 1141), visible,
  // standing front, the camera on the first.
  void reunidos(std::array<float, 3> x, float y = 1141.f) {
    vistas::cambio_vista(id_vista::salida);
    VISTA_JUEGO = video::pantalla();
    for (int k = 0; k < 3; ++k) {
      jugador& j = figura(k + 1);
      j.vista = id_vista::salida;
      j.set_es_visible(true);
      j.sprite->yendo_a_destino = false;
      j.sprite->usa_camino = true;
      j.sprite->set_posicion(x[static_cast<std::size_t>(k)], y);
      j.sprite->set_vista_frente();
    }
    figura(1).sprite->set_vista();
  }

  std::size_t en_escena() const { return ESCENA.elementos.size(); }
};

TEST_F(final_en_escena, embarque_hacen_sitio_y_van_a_la_fila) {
  // All three on one spot: during the celebration two of them step aside.
  reunidos({300.f, 300.f, 300.f});
  std::array<float, 3> al_embarcar{};
  animacion::al_empezar_keyframe = [&](int k) {
    if (k == 1)
      for (int i = 0; i < 3; ++i)
        al_embarcar[static_cast<std::size_t>(i)] = figura(i + 1).sprite->get_x();
  };
  EXPECT_TRUE(animacion::aviso_embarque());
  EXPECT_EQ(al_embarcar, (std::array<float, 3>{300.f, 273.f, 327.f}));
  for (const animacion::fila_embarque& f : animacion::FILA_EMBARQUE) {
    jugador& j = figura(f.id_personaje);
    EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(f.x, f.y)) << f.id_personaje;
    EXPECT_TRUE(j.sprite->usa_camino) << f.id_personaje;
    EXPECT_EQ(j.sprite->pose, pose_sprite::frente) << f.id_personaje;
    EXPECT_EQ(j.capa, 1172) << f.id_personaje;
  }
  EXPECT_EQ(VISTA_JUEGO.getSize(), sf::Vector2f(320.f, 200.f));
  EXPECT_EQ(en_escena(), en_escena_al_empezar);
}

TEST_F(final_en_escena, embarque_cortado_en_cada_keyframe) {
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        reunidos({300.f, 300.f, 387.f});
      },
      [] { return animacion::aviso_embarque(); },
      [&](int k) {
        // The camera as it was saved, the walkers with the mask back on.
        EXPECT_EQ(VISTA_JUEGO.getSize(), sf::Vector2f(320.f, 200.f)) << k;
        for (int id = 1; id <= 3; ++id) EXPECT_TRUE(figura(id).sprite->usa_camino) << k;
        EXPECT_EQ(en_escena(), en_escena_al_empezar) << k;
      });
  // The celebration, the boarding, each of the three setting off.
  EXPECT_EQ(n, 5);
}

TEST_F(final_en_escena, el_platillo_baja_los_mira_se_los_lleva_y_se_va) {
  reunidos({619.f, 598.f, 577.f}, 1172.f);
  const sf::Time antes = tiempo::ahora();
  animacion::final();
  // Down 156 px at 100 px/s, the beam, back up, a second's hold.
  EXPECT_GE(tiempo::ahora() - antes, sf::seconds(1.5f + animacion::DURACION_HAZ + 1.5f + 1.f));
  for (int id = 1; id <= 3; ++id) {
    EXPECT_FALSE(figura(id).visible) << id;
    EXPECT_EQ(figura(id).sprite->sprite.getTexture(), &texturas::mirada_ovni.textura_frente) << id;
  }
  // Right of the saucer (x 599) the first looks up to his left: a mirrored cell.
  EXPECT_LT(figura(1).sprite->sprite.getTextureRect().width, 0);
  EXPECT_GT(figura(3).sprite->sprite.getTextureRect().width, 0);
  EXPECT_EQ(figura(3).sprite->sprite.getTextureRect().top, 108);
  EXPECT_EQ(en_escena(), en_escena_al_empezar);
  EXPECT_FALSE(audio::sound_ovni.getLoop());
}

TEST_F(final_en_escena, el_final_cortado_en_cada_keyframe) {
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        reunidos({619.f, 598.f, 577.f}, 1172.f);
      },
      [] {
        animacion::final();
        return WINDOW.isOpen() && !SALIDA_SOLICITADA;
      },
      [&](int k) {
        EXPECT_EQ(en_escena(), en_escena_al_empezar) << k;
        EXPECT_FALSE(audio::sound_ovni.getLoop()) << k;
        // The beam takes them at its second keyframe (the fourth of the ending).
        for (int id = 1; id <= 3; ++id) EXPECT_EQ(figura(id).visible, k <= 2) << k;
      });
  // Descent, the beam's start and its pick-up, the ascent, the hold.
  EXPECT_EQ(n, 5);
}

TEST_F(final_en_escena, el_informe_pausa_el_crono_y_sale_con_volver_al_juego) {
  cronometro crono;
  crono_juego::crono = &crono;
  // Window pixels (scale 1) on the buttons.
  const sf::Vector2i melonia{88, 134}, volver_juego{232, 166}, volver{262, 181};
  struct evento {
    sf::Event::EventType tipo;
    sf::Vector2i donde;
  };
  std::deque<evento> guion = {
      // Pressed on one, released on another: nothing.
      {sf::Event::MouseButtonPressed, volver_juego},
      {sf::Event::MouseButtonReleased, melonia},
      // Melonia's page, where "back to the game" is not shown.
      {sf::Event::MouseButtonPressed, melonia},
      {sf::Event::MouseButtonReleased, melonia},
      {sf::Event::MouseButtonPressed, volver_juego},
      {sf::Event::MouseButtonReleased, volver_juego},
      // Back to the report, then back to the game.
      {sf::Event::MouseButtonPressed, volver},
      {sf::Event::MouseButtonReleased, volver},
      {sf::Event::MouseButtonPressed, volver_juego},
      {sf::Event::MouseButtonReleased, volver_juego},
  };
  // One event every other poll, so that draining the pending events takes none.
  int sondeos = 0;
  int de_mas = 0;
  pon_fuente_eventos([&](sf::Event& e) {
    e = {};
    if (sondeos++ % 2 == 0) return false;
    if (guion.empty()) {
      // Should the report not end, the window's close ends it.
      if (++de_mas < 50) return false;
      e.type = sf::Event::Closed;
      return true;
    }
    e.type = guion.front().tipo;
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = guion.front().donde.x;
    e.mouseButton.y = guion.front().donde.y;
    guion.pop_front();
    return true;
  });

  for (const bool pausado_antes : {false, true}) {
    SCOPED_TRACE(pausado_antes);
    crono.reset();
    if (pausado_antes) crono.pauso();
    const sf::Time marcado = crono.tiempo_transcurrido();
    CLIC_IZDO = SUELTO_BOTON_IZDO = TECLA_IZQUIERDA = true;
    animacion::muestra_informe_mision();
    EXPECT_TRUE(guion.empty());
    EXPECT_FALSE(SALIDA_SOLICITADA);
    EXPECT_FALSE(CLIC_IZDO || SUELTO_BOTON_IZDO || TECLA_IZQUIERDA);
    EXPECT_EQ(crono.pausado, pausado_antes);
    if (pausado_antes) {
      // The report's own time did not count.
      EXPECT_EQ(crono.tiempo_transcurrido(), marcado);
    }
    EXPECT_EQ(DELTA_TIME, 0.f);
    // While it was up, the flashlight's shaders were made ready.
    EXPECT_NE(SHADER_BLANCO_NEGRO.getNativeHandle(), 0u);
    EXPECT_NE(SHADER_LINTERNA.getNativeHandle(), 0u);
    // Once more, paused this time.
    guion = {{sf::Event::MouseButtonPressed, volver_juego},
             {sf::Event::MouseButtonReleased, volver_juego}};
  }
}

TEST_F(final_en_escena, el_platillo_pasa_por_la_ventana_del_rellano_en_dos_segundos) {
  vistas::cambio_vista(id_vista::rellano);
  const sf::Time antes = tiempo::ahora();
  animacion::ovni_rellano();
  const sf::Time dura = tiempo::ahora() - antes;
  EXPECT_GE(dura, sf::seconds(2.f));
  EXPECT_LT(dura, sf::seconds(2.1f));
  EXPECT_EQ(en_escena(), en_escena_al_empezar);
  EXPECT_FALSE(audio::sound_ovni.getLoop());

  EXPECT_EQ(interrumpo_en_cada_keyframe(
                [] {},
                [] {
                  animacion::ovni_rellano();
                  return WINDOW.isOpen() && !SALIDA_SOLICITADA;
                },
                [&](int k) { EXPECT_EQ(en_escena(), en_escena_al_empezar) << k; }),
            1);
}

}  // namespace
