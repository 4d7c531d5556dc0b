// The figures of the world: where a click walks the active character, the
// arrow keys, the footsteps, the camera, the blocking approach with its
// arrival, refusals and a closing window, and the world build.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_raton.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using namespace prueba_sprite;

// A figure like the game's: standing views of one frame, walking and
// climbing strips of four 25 x 54 frames.
std::unique_ptr<struct_textura> figura() {
  auto r = registro(25, 54, 4);
  for (ranura s : {ranura_textura::frente, ranura_textura::espalda, ranura_textura::vista_dcha,
                   ranura_textura::vista_izda})
    carga(r.get()->*s, imagen(25, 54));
  return r;
}

// View 1 (the kitchen, 320 x 200 at the world's origin) with the floor
// [40, 280) x [120, 170) walkable.
sf::Image cocina() {
  sf::Image i = imagen(320, 200, sf::Color(0, 0, 0, 0));
  for (unsigned y = 120; y < 170; ++y)
    for (unsigned x = 40; x < 280; ++x) i.setPixel(x, y, sf::Color::White);
  return i;
}

void suelta_entradas() {
  TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
  CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
}

class jugadores_prueba : public ::testing::Test {
 protected:
  camino_de_prueba camino{cocina()};
  std::unique_ptr<struct_textura> r = figura();
  jugador j{id_jugador::bastolfo, *r};

  void SetUp() override {
    vistas::creo();
    vistas::cambio_vista(id_vista::cocina);
    jugadores::activo = id_jugador::bastolfo;
    j.vista = id_vista::cocina;
    j.sprite->set_posicion(100.f, 150.f);
    suelta_entradas();
    j.sprite->velocidad = 160.f;
    DELTA_TIME = 0.0625f;  // 10 px a step
    RELOJ.restart();
  }
  void TearDown() override {
    suelta_entradas();
    DELTA_TIME = 0.f;
    ESCENA.elimina(&j);
    jugadores::activo = id_jugador::bastolfo;
    pon_fuente_eventos(nullptr);
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = false;
    if (WINDOW.isOpen()) WINDOW.close();
  }

  // A window at scale 1 whose camera shows view 1, so a window pixel is a
  // world pixel. False when the display cannot place the pointer.
  bool ventana_con_raton(sf::Vector2i raton) {
    WINDOW.create(sf::VideoMode(320, 200), "prueba");
    VISTA_JUEGO = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
    VISTA_INTERFAZ = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
    return pon_raton(raton);
  }
  static bool pon_raton(sf::Vector2i raton) { return prueba::pongo_raton(raton) == raton; }

  // Runs frames until the figure's walk ends (or a bound).
  void hasta_parar() {
    for (int n = 0; n < 1000 && j.sprite->yendo_a_destino; ++n) j.run();
  }
};

TEST(destino_de_clic, banda_de_interfaz_y_pozo) {
  struct caso {
    sf::Vector2f interfaz, mundo;
    bool pozo;
    std::optional<sf::Vector2f> destino;
  };
  const caso casos[] = {
      {{100, 176}, {700, 576}, false, sf::Vector2f(700, 576)},   // the last row of the game area
      {{100, 176.5f}, {700, 576.5f}, false, std::nullopt},       // the interface band
      {{300, 10}, {1250, 500}, true, sf::Vector2f(1120, 500)},   // the ladder line
      {{300, 10}, {1000, 40}, true, sf::Vector2f(1120, 90)},     // no higher than its top
      {{300, 170}, {1000, 990}, true, sf::Vector2f(1120, 966)},  // nor lower than its bottom
      {{300, 190}, {1000, 990}, true, std::nullopt},
  };
  for (const caso& c : casos) {
    EXPECT_EQ(destino_de_clic(c.interfaz, c.mundo, c.pozo), c.destino)
        << c.interfaz.x << "," << c.interfaz.y;
  }
}

TEST_F(jugadores_prueba, flechas_un_paso_por_tecla_dentro_del_suelo) {
  TECLA_DERECHA = true;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(110.f, 150.f));
  EXPECT_EQ(j.capa, 150);
  EXPECT_TRUE(j.cambio_de_capa_pendiente);

  // Two keys: one step for each, diagonally.
  TECLA_ARRIBA = true;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(120.f, 140.f));
  EXPECT_EQ(j.capa, 140);

  // The floor ends at y 120 and x 40: steps off it are refused.
  TECLA_DERECHA = false;
  TECLA_IZQUIERDA = true;
  for (int n = 0; n < 30; ++n) j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(40.f, 120.f));

  // Only the active character answers the keys.
  jugadores::activo = id_jugador::melonia;
  TECLA_IZQUIERDA = false;
  TECLA_ABAJO = true;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(40.f, 120.f));
}

TEST_F(jugadores_prueba, en_el_pozo_solo_arriba_y_abajo) {
  j.vista = id_vista::pozo;
  j.sprite->usa_camino = false;
  j.sprite->set_posicion(1120.f, 500.f);
  ASSERT_TRUE(j.esta_en_pozo_zona_10());
  TECLA_IZQUIERDA = TECLA_DERECHA = true;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(1120.f, 500.f));
  TECLA_ABAJO = true;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(1120.f, 510.f));
  // On the ladder line the climbing picture shows.
  EXPECT_EQ(j.sprite->sprite.getTexture(), &r->textura_trepar);
  // A step out of line while standing is put back on it.
  j.sprite->set_posicion(1121.f, 500.f);
  TECLA_ABAJO = TECLA_IZQUIERDA = TECLA_DERECHA = false;
  j.run();
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(1120.f, 500.f));
  // The bottom of the well is off the ladder.
  j.sprite->set_posicion(1120.f, 966.f);
  EXPECT_FALSE(j.esta_en_pozo_zona_10());
}

TEST_F(jugadores_prueba, pisadas_al_llegar_al_primer_cuadro_y_cada_cuarto_de_segundo) {
  // The strip turns every other game frame: frame 0 again at game frame 8.
  j.sprite->tiempo_frame = 0.05f;
  DELTA_TIME = 0.03f;
  TECLA_DERECHA = true;
  std::vector<int> suenan;
  bool alterna = j.pisada_alterna;
  for (int n = 1; n <= 16; ++n) {
    j.run();
    if (j.pisada_alterna != alterna) suenan.push_back(n);
    alterna = j.pisada_alterna;
  }
  // The first step at once; frame 0 comes back at game frame 8 only 0.21 s
  // later, so the next step waits for its next round, at game frame 16.
  EXPECT_EQ(suenan, (std::vector<int>{1, 16}));
  EXPECT_TRUE(j.andaba);

  TECLA_DERECHA = false;
  j.run();
  EXPECT_FALSE(j.andaba);
  EXPECT_FLOAT_EQ(j.tiempo_pisada, 0.25f);

  // Out of the view on screen he walks silently.
  j.vista = id_vista::tunel;
  TECLA_DERECHA = true;
  for (int n = 0; n < 9; ++n) j.run();
  EXPECT_EQ(j.pisada_alterna, alterna);
}

TEST_F(jugadores_prueba, un_clic_lo_lleva_por_el_suelo) {
  ESCENA.inserta(&j);
  if (!ventana_con_raton({200, 140})) FAIL() << "the display does not move the pointer";
  // The pointer is the display's: another program on it may move it meanwhile.
  const auto clic = [&](sf::Vector2i donde) {
    if (!pon_raton(donde)) return false;
    CLIC_IZDO = true;
    j.run();
    return sf::Mouse::getPosition(WINDOW) == donde;
  };

  // A click over another character is not his: it stays for walking.
  jugador otro{id_jugador::melonia, *r};
  otro.vista = id_vista::cocina;
  otro.sprite->set_posicion(210.f, 160.f);
  std::map<id_jugador, jugador*> solo_el_otro{{id_jugador::melonia, &otro}};
  jugadores::map_jugadores.swap(solo_el_otro);
  CLIC_IZDO = true;
  jugadores::check_clic();
  EXPECT_TRUE(CLIC_IZDO);
  jugadores::map_jugadores.swap(solo_el_otro);

  if (!clic({200, 140})) FAIL() << "the pointer did not stay where the test put it";
  EXPECT_FALSE(CLIC_IZDO);
  hasta_parar();
  EXPECT_NEAR(j.sprite->get_x(), 200.f, 0.01f);
  EXPECT_NEAR(j.sprite->get_y(), 140.f, 0.01f);

  // Above the floor: he goes as far as the floor lets him.
  if (!clic({60, 40})) FAIL() << "the pointer did not stay where the test put it";
  hasta_parar();
  EXPECT_NEAR(j.sprite->get_x(), 60.f, 0.01f);
  EXPECT_GE(j.sprite->get_y(), 120.f);
  EXPECT_LT(j.sprite->get_y(), 130.f);

  // The interface band does not walk him; the click stays set.
  const sf::Vector2f antes = j.sprite->get_posicion();
  if (!clic({150, 180})) FAIL() << "the pointer did not stay where the test put it";
  EXPECT_TRUE(CLIC_IZDO);
  EXPECT_FALSE(j.sprite->yendo_a_destino);
  EXPECT_EQ(j.sprite->get_posicion(), antes);
}

TEST_F(jugadores_prueba, la_camara_sigue_al_activo_dentro_de_la_vista) {
  struct caso {
    id_vista vista;
    sf::Vector2f pie, centro;
  };
  const caso casos[] = {
      {id_vista::visitas, {10, 550}, {160, 500}},  // the left edge plus half the screen
      {id_vista::visitas, {400, 550}, {400, 500}}, {id_vista::visitas, {630, 550}, {480, 500}},
      {id_vista::pozo, {1120, 50}, {1120, 100}},   {id_vista::pozo, {1120, 600}, {1120, 600}},
      {id_vista::pozo, {1120, 990}, {1120, 900}},  {id_vista::salida, {606, 1172}, {480, 1100}},
  };
  VISTA_JUEGO = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
  j.sprite->usa_camino = false;
  for (const caso& c : casos) {
    vistas::cambio_vista(c.vista);
    j.vista = c.vista;
    j.sprite->set_posicion(c.pie);
    j.run();
    EXPECT_EQ(VISTA_JUEGO.getCenter(), c.centro) << static_cast<int>(c.vista);
  }
  // Only the active character moves the camera.
  jugadores::activo = id_jugador::melonia;
  j.sprite->set_posicion(1120.f, 600.f);
  j.run();
  EXPECT_EQ(VISTA_JUEGO.getCenter(), sf::Vector2f(480, 1100));
  // Centring on a view shows its middle.
  vistas::cambio_vista(id_vista::pozo);
  vistas::centra_vista();
  EXPECT_EQ(VISTA_JUEGO.getCenter(), sf::Vector2f(1120, 500));
}

class acercamiento : public jugadores_prueba {
 protected:
  void SetUp() override {
    jugadores_prueba::SetUp();
    ESCENA.inserta(&j);
    WINDOW.create(sf::VideoMode(320, 200), "prueba");
    VISTA_JUEGO = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
    j.sprite->velocidad = 2000.f;  // short walks
    // Each frame shown is 16 ms of driven time, however loaded the machine.
    tiempo::pon_fuente(&reloj_prueba);
  }
  void TearDown() override {
    tiempo::pon_fuente(nullptr);
    jugadores_prueba::TearDown();
  }
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};
};

TEST_F(acercamiento, llega_y_se_vuelve) {
  struct caso {
    vista_sprite cara;
    int pose;
  };
  const caso casos[] = {
      {vista_sprite::izquierda, pose_sprite::vista_izda},
      {vista_sprite::derecha, pose_sprite::vista_dcha},
      {vista_sprite::espalda, pose_sprite::espalda},
      {static_cast<vista_sprite>(7), pose_sprite::vista_dcha},
  };
  float x = 200.f;
  for (const caso& c : casos) {
    CLIC_IZDO = true;
    EXPECT_TRUE(j.acerco_para_interactuar(id_vista::cocina, {x, 130.f}, c.cara));
    EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(x, 130.f));
    EXPECT_EQ(j.sprite->pose, c.pose);
    EXPECT_EQ(j.sprite->direccion, direccion_movimiento::parado);
    EXPECT_FALSE(j.sprite->yendo_a_destino);
    EXPECT_TRUE(j.sprite->usa_camino);
    EXPECT_FALSE(CLIC_IZDO);
    x -= 40.f;
  }
  // The walk itself does not use the floor: a point off it is reached too.
  EXPECT_TRUE(j.acerco_para_interactuar(id_vista::cocina, {60.f, 60.f}, vista_sprite::derecha));
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(60.f, 60.f));
}

TEST_F(acercamiento, rechazado_sin_moverse) {
  // Another view than the one on screen, or than his own.
  EXPECT_FALSE(j.acerco_para_interactuar(id_vista::visitas, {200.f, 130.f}, vista_sprite::derecha));
  j.vista = id_vista::visitas;
  EXPECT_FALSE(j.acerco_para_interactuar(id_vista::cocina, {200.f, 130.f}, vista_sprite::derecha));
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(100.f, 150.f));
}

TEST_F(acercamiento, punto_inalcanzable) {
  // An obstacle across his way: the walk and both detours give up.
  j.sprite->velocidad = 100.f;
  auto pared = registro(50, 100, 1);
  sprite_plus obstaculo(*pared);
  obstaculo.set_origen_0();
  obstaculo.set_posicion(140.f, 60.f);
  j.sprite->inserta_obstaculo(&obstaculo);
  EXPECT_FALSE(j.acerco_para_interactuar(id_vista::cocina, {220.f, 150.f}, vista_sprite::derecha));
  EXPECT_LT(j.sprite->get_x(), 140.f);
  EXPECT_FALSE(j.sprite->yendo_a_destino);
  EXPECT_TRUE(j.sprite->usa_camino);
  // Already there: true at once.
  EXPECT_TRUE(j.ir_a(j.sprite->get_posicion() + sf::Vector2f(4.f, -4.f), 5.f));
}

TEST_F(acercamiento, la_ventana_se_cierra_o_se_pide_salir) {
  j.sprite->velocidad = 20.f;  // he would need seconds
  // The close arrives with the first poll of the walk.
  int llamadas = 0;
  pon_fuente_eventos([&](sf::Event& e) {
    if (++llamadas != 1) return false;
    e.type = sf::Event::Closed;
    return true;
  });
  EXPECT_FALSE(j.acerco_para_interactuar(id_vista::cocina, {200.f, 130.f}, vista_sprite::derecha));
  EXPECT_FALSE(WINDOW.isOpen());
  EXPECT_NE(j.sprite->get_posicion(), sf::Vector2f(200.f, 130.f));
  EXPECT_TRUE(j.sprite->usa_camino);

  // With progress unsaved the window stays open: he arrives, but the action
  // is abandoned.
  SALIDA_SOLICITADA = false;
  LOGROS_SIN_GUARDAR = true;
  WINDOW.create(sf::VideoMode(320, 200), "prueba");
  j.sprite->velocidad = 2000.f;
  llamadas = 0;
  EXPECT_FALSE(j.acerco_para_interactuar(id_vista::cocina, {200.f, 130.f}, vista_sprite::derecha));
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_TRUE(WINDOW.isOpen());
  EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(200.f, 130.f));
}

TEST(jugadores_creo, cada_figura_en_su_sitio) {
  vistas::creo();
  vistas::cambio_vista(id_vista::cocina);
  jugadores::activo = id_jugador::bastolfo;
  jugadores::creo();
  ASSERT_EQ(jugadores::map_jugadores.size(), std::size(jugadores::FIGURAS));
  for (const auto& f : jugadores::FIGURAS) {
    jugador* j = jugadores::map_jugadores.at(f.id);
    EXPECT_EQ(j->id, f.id);
    EXPECT_EQ(j->vista, f.vista);
    EXPECT_EQ(j->sprite->get_posicion(), f.posicion.vector());
    EXPECT_EQ(j->sprite->velocidad, f.velocidad);
    EXPECT_TRUE(ESCENA.contiene(j));
    EXPECT_TRUE(j->visible);
  }
  EXPECT_EQ(jugadores::jugador_activo()->id, id_jugador::bastolfo);
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_EQ(jugadores::map_jugadores.at(id_jugador::gato)->sprite->sprite.getOrigin(),
            sf::Vector2f(0, 0));
  EXPECT_EQ(jugadores::map_jugadores.at(id_jugador::gato)->sprite->modo_animacion,
            tipo_animacion::continua);
  const sprite_plus* banco = jugadores::map_jugadores.at(id_jugador::soldado_taquilla)->sprite;
  EXPECT_EQ(banco->texturas, &texturas::soldado_banco_taquillas);
  EXPECT_EQ(banco->modo_animacion, tipo_animacion::continua);
  EXPECT_GE(banco->tiempo_frame, 2.4f);
  EXPECT_LE(banco->tiempo_frame, 5.2f);
  for (sprite_plus* s : {jugadores::boss_sentado, jugadores::soldado_en_tv,
                         jugadores::soldado_arcade, jugadores::soldado_water}) {
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->visible);
    EXPECT_FALSE(ESCENA.contiene(s));
  }
  // Only the first character can wear the disguise.
  EXPECT_FALSE(jugadores::map_jugadores.at(id_jugador::melonia)->pongo_disfraz());
  EXPECT_FALSE(jugadores::esta_protegido());
  EXPECT_TRUE(jugadores::map_jugadores.at(id_jugador::bastolfo)->pongo_disfraz());
  EXPECT_TRUE(jugadores::esta_protegido());

  jugadores::map_jugadores.vacio();
  for (sprite_plus** s : {&jugadores::boss_sentado, &jugadores::soldado_en_tv,
                          &jugadores::soldado_arcade, &jugadores::soldado_water}) {
    delete *s;
    *s = nullptr;
  }
}

}  // namespace
