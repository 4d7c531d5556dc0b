// The animated sprite: texture choice, frame stepping in each mode, pose
// tables, blinking, screen anchors, the camera and the pixel hit tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_raton.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using namespace prueba_sprite;

constexpr unsigned MENOS_UNO = 0xFFFFFFFFu;

TEST(sprite_plus_construccion, marco_limites_y_postura_inicial) {
  auto r = registro(33, 20, 3);
  const sf::Vector2f mapa = sprite_plus::tamano_mapa;
  sprite_plus::tamano_mapa = {300.f, 200.f};
  sprite_plus s(*r);
  sprite_plus::tamano_mapa = mapa;
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_frente);
  EXPECT_EQ(s.sprite.getTextureRect(), sf::IntRect(0, 0, 33, 20));
  EXPECT_EQ(s.sprite.getOrigin(), sf::Vector2f(16.5f, 10.f));
  EXPECT_FLOAT_EQ(s.limite_minimo_x, 16.5f);
  EXPECT_FLOAT_EQ(s.limite_minimo_y, 10.f);
  EXPECT_FLOAT_EQ(s.limite_max_x, 300.f - 16.5f);
  EXPECT_FLOAT_EQ(s.limite_max_y, 190.f);
  EXPECT_EQ(s.direccion, direccion_movimiento::parado);
  EXPECT_EQ(s.pose, pose_sprite::frente);
  EXPECT_TRUE(s.visible);
  EXPECT_TRUE(s.afectado_por_linterna);
  EXPECT_FLOAT_EQ(s.velocidad, 200.f);
  EXPECT_TRUE(s.usa_camino);
  EXPECT_FLOAT_EQ(s.periodo_parpadeo, 0.1f);
  // The values owners write and compare as plain ints.
  s.modo_animacion = tipo_animacion::continua;
  EXPECT_EQ(s.modo_animacion, 3);
  EXPECT_EQ(tipo_animacion::al_reves, 6);
  EXPECT_EQ(direccion_movimiento::parado, 4);
  EXPECT_EQ(pose_sprite::vista_izda, 3);
}

TEST(sprite_plus_texturas, eleccion_por_direccion_postura_y_trepar) {
  auto r = registro(8, 8, 4);
  sprite_plus s(*r);
  struct caso {
    int direccion, pose;
    ranura esperada;
  };
  const caso casos[] = {
      {direccion_movimiento::izquierda, pose_sprite::frente, ranura_textura::izda},
      {direccion_movimiento::derecha, pose_sprite::frente, ranura_textura::dcha},
      {direccion_movimiento::arriba, pose_sprite::frente, ranura_textura::arriba},
      {direccion_movimiento::abajo, pose_sprite::frente, ranura_textura::abajo},
      {direccion_movimiento::parado, pose_sprite::frente, ranura_textura::frente},
      {direccion_movimiento::parado, pose_sprite::espalda, ranura_textura::espalda},
      {direccion_movimiento::parado, pose_sprite::vista_dcha, ranura_textura::vista_dcha},
      {direccion_movimiento::parado, pose_sprite::vista_izda, ranura_textura::vista_izda},
  };
  for (const caso& c : casos) {
    s.direccion = c.direccion;
    s.pose = c.pose;
    s.set_frame_inicial(2);
    s.actualiza_textura();
    EXPECT_EQ(s.sprite.getTexture(), &(r.get()->*c.esperada)) << c.direccion << "/" << c.pose;
    EXPECT_EQ(s.get_frame_actual(), 0u);
  }

  // Climbing shows the climbing strip and keeps its frame when already shown.
  s.set_trepando(true);
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_trepar);
  s.set_frame_inicial(2);
  EXPECT_TRUE(s.actualiza_textura(r->textura_dcha));
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_trepar);
  EXPECT_EQ(s.get_frame_actual(), 2u);
  s.set_trepando(false);
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_vista_izda);

  // Without a climbing strip the back view stands in for it.
  auto sin_trepar = registro(8, 8, 4, {ranura_textura::trepar});
  sprite_plus t(*sin_trepar);
  t.set_textura_trepar_zona_10(true);
  EXPECT_EQ(t.sprite.getTexture(), &sin_trepar->textura_espalda);
}

TEST(sprite_plus_texturas, ranura_vacia_conserva_la_imagen) {
  auto r = registro(8, 8, 4, {ranura_textura::izda});
  sprite_plus s(*r);
  s.set_frame_inicial(3);
  EXPECT_FALSE(s.actualiza_textura(r->textura_izda));
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_frente);
  EXPECT_EQ(s.get_frame_actual(), 3u);

  // A frame wider than the texture is cut to it.
  auto estrecho = registro(8, 8, 1);
  sprite_plus e(*estrecho);
  e.tamano_frame = sf::Vector2f(12.f, 8.f);
  EXPECT_TRUE(e.actualiza_textura(estrecho->textura_dcha));
  EXPECT_EQ(e.sprite.getTextureRect(), sf::IntRect(0, 0, 8, 8));

  // Swapping the record and going back to the initial one.
  auto disfraz = registro(8, 8, 2);
  s.set_texturas(*disfraz);
  EXPECT_EQ(s.sprite.getTexture(), &disfraz->textura_frente);
  s.reset_texturas();
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_frente);
}

// One mode stepped with a list of frame times: the frame and the end flag
// after each step.
struct caso_modo {
  std::string nombre;
  int modo;
  unsigned frames;
  float tiempo_frame;
  unsigned frame_inicial;
  std::vector<float> pasos;
  std::vector<unsigned> frames_esperados;
  std::vector<bool> terminada;
};

TEST(sprite_plus_animacion, cada_modo_en_su_umbral) {
  const float q = 0.125f;  // exact in binary, so the threshold is hit exactly
  const caso_modo casos[] = {
      {"ninguna", tipo_animacion::ninguna, 4, 0.f, 1, {q, q}, {1, 1}, {false, false}},
      // Loops once the gathered time reaches the frame time.
      {"continua en el umbral",
       tipo_animacion::continua,
       4,
       2 * q,
       2,
       {q, q, q, q, q, q},
       {2, 3, 3, 0, 0, 1},
       {false, false, false, false, false, false}},
      // Once and hold: only when the gathered time exceeds the frame time.
      {"una_vez sobre el umbral",
       tipo_animacion::una_vez,
       4,
       2 * q,
       0,
       {q, q, q, 3 * q, 3 * q, 3 * q, 3 * q},
       {0, 0, 1, 2, 3, 3, 3},
       {false, false, false, false, false, true, true}},
      {"al_reves sobre el umbral",
       tipo_animacion::al_reves,
       4,
       2 * q,
       3,
       {q, q, q, 3 * q, 3 * q, 3 * q},
       {3, 3, 2, 1, 0, 0},
       {false, false, false, false, false, true}},
      // A zero frame time advances at every frame of the game.
      {"continua sin tiempo",
       tipo_animacion::continua,
       3,
       0.f,
       0,
       {q, q, q},
       {1, 2, 0},
       {false, false, false}},
      {"una_vez sin tiempo",
       tipo_animacion::una_vez,
       3,
       0.f,
       0,
       {q, q, q},
       {1, 2, 2},
       {false, false, true}},
      // A single frame never moves and never ends.
      {"una_vez de un cuadro",
       tipo_animacion::una_vez,
       1,
       0.f,
       0,
       {q, q},
       {MENOS_UNO, MENOS_UNO},
       {false, false}},
      {"continua de un cuadro", tipo_animacion::continua, 1, 0.f, 0, {q}, {MENOS_UNO}, {false}},
      {"al_reves de un cuadro", tipo_animacion::al_reves, 1, 0.f, 0, {q}, {MENOS_UNO}, {false}},
  };
  for (const caso_modo& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto r = registro(6, 5, c.frames);
    sprite_plus s(*r);
    s.set_frame_inicial(c.frame_inicial);
    s.tiempo_frame = c.tiempo_frame;
    s.modo_animacion = c.modo;
    for (std::size_t i = 0; i < c.pasos.size(); ++i) {
      DELTA_TIME = c.pasos[i];
      s.run();
      EXPECT_EQ(s.get_frame_actual(), c.frames_esperados[i]) << "paso " << i;
      EXPECT_EQ(s.animacion_terminada, c.terminada[i]) << "paso " << i;
    }
    if (c.frames == 1) {
      EXPECT_EQ(s.sprite.getTextureRect(), sf::IntRect(0, 0, 6, 5));
    }
  }
  DELTA_TIME = 0.f;
}

TEST(sprite_plus_animacion, una_vez_de_cuatro_cuadros_a_una_decima) {
  auto r = registro(4, 4, 4);
  sprite_plus s(*r);
  s.tiempo_frame = 0.1f;
  s.modo_animacion = tipo_animacion::una_vez;
  s.reinicia_animacion();
  DELTA_TIME = 1.f / 128.f;
  std::vector<float> cambios;
  float t = 0.f;
  unsigned frame = 0;
  int pasos_tras_el_ultimo = -1;
  for (int i = 0; i < 100 && !s.animacion_terminada; ++i) {
    s.run();
    t += DELTA_TIME;
    if (pasos_tras_el_ultimo >= 0) ++pasos_tras_el_ultimo;
    if (s.get_frame_actual() != frame) {
      frame = s.get_frame_actual();
      cambios.push_back(t);
      if (frame == 3) pasos_tras_el_ultimo = 0;
    }
  }
  ASSERT_EQ(cambios.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(cambios[k], 0.1f * (k + 1), 0.01f);
  EXPECT_TRUE(s.animacion_terminada);
  EXPECT_EQ(s.get_frame_actual(), 3u);
  // The flag rises one frame time after the last frame shows.
  EXPECT_EQ(pasos_tras_el_ultimo, 13);
  s.reinicia_animacion();
  EXPECT_FALSE(s.animacion_terminada);
  EXPECT_EQ(s.get_frame_actual(), 0u);
  DELTA_TIME = 0.f;
}

TEST(sprite_plus_animacion, tabla_de_poses_en_su_orden) {
  static const int poses[] = {0, 2, 3, 3, 3, 2};
  auto r = registro(5, 5, 4);
  r->poses = poses;
  r->num_poses = 6;
  sprite_plus s(*r);
  s.modo_animacion = tipo_animacion::continua;
  DELTA_TIME = 0.01f;
  for (int i = 0; i < 3; ++i) s.run();
  // Restarting shows frame 0 and steps on from the table's second entry.
  s.reinicia_animacion();
  EXPECT_EQ(s.get_frame_actual(), 0u);
  std::vector<unsigned> vistos;
  for (int i = 0; i < 12; ++i) {
    s.run();
    vistos.push_back(s.get_frame_actual());
  }
  EXPECT_EQ(vistos, (std::vector<unsigned>{2, 3, 3, 3, 2, 0, 2, 3, 3, 3, 2, 0}));
  DELTA_TIME = 0.f;
}

TEST(sprite_plus_animacion, un_obstaculo_detiene_el_cuadro) {
  auto r = registro(8, 8, 3);
  sprite_plus s(*r), o(*r);
  s.set_posicion(20.f, 20.f);
  o.set_posicion(24.f, 24.f);
  s.inserta_obstaculo(&o);
  EXPECT_FALSE(s.calcula_frame(true));
  EXPECT_EQ(s.get_frame_actual(), 0u);
  o.visible = false;
  EXPECT_FALSE(s.calcula_frame(true));
  EXPECT_EQ(s.get_frame_actual(), 1u);

  // Through a pose table too: the frame and the table position stay.
  static const int poses[] = {0, 2, 1};
  auto p = registro(8, 8, 3);
  p->poses = poses;
  p->num_poses = 3;
  sprite_plus t(*p);
  t.set_posicion(20.f, 20.f);
  t.inserta_obstaculo(&o);
  o.visible = true;
  DELTA_TIME = 0.01f;
  t.anima_continuo();
  EXPECT_EQ(t.get_frame_actual(), 0u);
  EXPECT_EQ(t.indice_pose, 0u);
  EXPECT_FLOAT_EQ(t.acumulador_frame, 0.f);
  o.visible = false;
  t.anima_continuo();
  EXPECT_EQ(t.get_frame_actual(), 2u);
  EXPECT_EQ(t.indice_pose, 1u);
  DELTA_TIME = 0.f;
}

TEST(sprite_plus_cuadros, operaciones_de_cuadro_comprobadas) {
  auto r = registro(10, 4, 5);
  sprite_plus s(*r);
  s.set_frame_final();
  EXPECT_EQ(s.get_frame_actual(), 4u);
  EXPECT_TRUE(s.calcula_frame(false));  // the last frame holds
  EXPECT_EQ(s.get_frame_actual(), 4u);
  s.set_frame_inicial(1);
  EXPECT_FALSE(s.calcula_frame_reversa());
  EXPECT_TRUE(s.calcula_frame_reversa());
  EXPECT_EQ(s.get_frame_actual(), 0u);

  std::srand(7);
  std::vector<bool> visto(5, false);
  for (int i = 0; i < 200; ++i) {
    s.set_frame_inicial_aleatorio();
    const unsigned f = s.get_frame_actual();
    ASSERT_LT(f, 5u);
    visto[f] = true;
  }
  EXPECT_EQ(visto, std::vector<bool>(5, true));

  // A frame size the texture cannot hold changes nothing.
  s.set_frame_inicial(2);
  s.tamano_frame = sf::Vector2f(60.f, 4.f);
  s.set_frame_final();
  s.set_frame_inicial_aleatorio();
  EXPECT_FALSE(s.calcula_frame(true));
  EXPECT_EQ(s.get_frame_actual(), MENOS_UNO);
  EXPECT_EQ(s.sprite.getTextureRect().left, 20);
  s.tamano_frame = sf::Vector2f(0.5f, 4.f);
  EXPECT_EQ(s.get_frame_actual(), MENOS_UNO);
}

TEST(sprite_plus_parpadeo, medio_periodo_visible_y_medio_oculto) {
  auto r = registro(4, 4, 1);
  sprite_plus s(*r);
  s.parpadeo = true;
  s.periodo_parpadeo = 0.5f;
  DELTA_TIME = 0.25f;
  std::vector<bool> visto;
  for (int i = 0; i < 8; ++i) visto.push_back(s.avanza_parpadeo());
  // 0.25 s, 0.5 s, ... 2 s
  EXPECT_EQ(visto, (std::vector<bool>{true, false, false, true, true, false, false, true}));
  DELTA_TIME = 0.f;
}

// Under the flashlight the scene draws interface drawables twice a frame;
// the blink must still advance once.
TEST(sprite_plus_parpadeo, la_linterna_no_acelera_el_parpadeo) {
  WINDOW.create(sf::VideoMode(320, 200), "prueba");
  ASSERT_TRUE(RENDER_TEXTURE.create(320, 200));
  auto r = registro(4, 4, 1);
  sprite_plus s(*r);
  s.en_vista_interfaz = true;
  s.afectado_por_linterna = false;
  s.parpadeo = true;
  s.periodo_parpadeo = 0.5f;
  ESCENA.inserta(&s, 5);
  ACTIVO_SHADER_LINTERNA = true;
  DELTA_TIME = 0.25f;
  ESCENA.compone(std::nullopt);
  EXPECT_FLOAT_EQ(s.acumulador_parpadeo, 0.25f);
  EXPECT_FALSE(ESCENA.redibujando_sobre_linterna);
  ACTIVO_SHADER_LINTERNA = false;
  ESCENA.compone(std::nullopt);
  EXPECT_FLOAT_EQ(s.acumulador_parpadeo, 0.5f);
  ESCENA.elimina(&s);
  DELTA_TIME = 0.f;
  WINDOW.close();
}

TEST(sprite_plus_posicion, anclas_de_pantalla) {
  const sf::Vector2f tam(40.f, 20.f);
  struct caso {
    posicion_ventana p;
    sf::Vector2f esperada;
  };
  const caso casos[] = {
      {posicion_ventana::centro, {160, 100}},
      {posicion_ventana::centro_derecha, {300, 100}},
      {posicion_ventana::centro_izquierda, {20, 100}},
      {posicion_ventana::centro_abajo, {160, 190}},
      {posicion_ventana::derecha_abajo, {300, 190}},
      {posicion_ventana::izquierda_abajo, {20, 190}},
      {posicion_ventana::centro_arriba, {160, 10}},
      {posicion_ventana::derecha_arriba, {300, 10}},
      {posicion_ventana::izquierda_arriba, {20, 10}},
  };
  for (const caso& c : casos) {
    const auto p = posicion_en_pantalla(c.p, tam);
    ASSERT_TRUE(p.has_value()) << static_cast<int>(c.p);
    EXPECT_EQ(*p, c.esperada) << static_cast<int>(c.p);
  }
  EXPECT_FALSE(posicion_en_pantalla(static_cast<posicion_ventana>(9), tam).has_value());

  // On a sprite: half its global bounds, scale included; other values do nothing.
  auto r = registro(20, 10, 1);
  sprite_plus s(*r);
  s.set_escala(2.f);
  s.set_posicion(posicion_ventana::derecha_abajo);
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(300.f, 190.f));
  s.set_posicion(static_cast<posicion_ventana>(-1));
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(300.f, 190.f));
}

TEST(sprite_plus_posicion, origenes_pie_y_centrado_sobre_otro) {
  auto r = registro(20, 10, 2);
  sprite_plus s(*r);
  s.set_origen_pie();
  s.set_posicion(100.f, 50.f);
  EXPECT_EQ(s.pie(), sf::Vector2f(100.f, 50.f));
  EXPECT_FLOAT_EQ(s.pie_y(), 50.f);
  s.set_origen_0();
  EXPECT_EQ(s.pie(), sf::Vector2f(110.f, 60.f));
  s.set_origen_centro();
  EXPECT_EQ(s.sprite.getOrigin(), sf::Vector2f(10.f, 5.f));

  auto pequeno = registro(6, 4, 1);
  sprite_plus p(*pequeno);
  // s's bounds: (90, 45, 20, 10); p is 6 x 4.
  EXPECT_EQ(p.get_posicion_centro_de(&s), sf::Vector2f(100.f - 3.f, 50.f - 2.f - 4.f));
}

TEST(sprite_plus_camara, sigue_al_sprite_sin_salir_de_la_vista) {
  const sf::Vector2f mitad(160.f, 100.f);
  struct caso {
    sf::Vector2f minimo, maximo, p, centro;
  };
  const caso casos[] = {
      // A view two screens wide (0-640 x 400-600).
      {{0, 400}, {640, 600}, {0, 500}, {160, 500}},
      {{0, 400}, {640, 600}, {600, 450}, {480, 500}},
      {{0, 400}, {640, 600}, {300, 590}, {300, 500}},
      // One screen: always its centre.
      {{640, 0}, {960, 200}, {700, 20}, {800, 100}},
      // Tall and wide: follows on both axes.
      {{0, 600}, {960, 800}, {500, 700}, {500, 700}},
      {{1280, 0}, {1600, 400}, {1500, 380}, {1440, 300}},
  };
  for (const caso& c : casos) {
    const sf::Vector2f centro = centro_camara(c.p, mitad, c.minimo, c.maximo);
    EXPECT_EQ(centro, c.centro) << c.p.x << "," << c.p.y;
  }

  // The sprite moves the game camera of the current view.
  vistas::creo();
  vistas::cambio_vista(id_vista::visitas);
  VISTA_JUEGO = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
  auto r = registro(8, 8, 1);
  sprite_plus s(*r);
  s.set_posicion(0.f, 450.f);
  s.set_vista();
  EXPECT_EQ(VISTA_JUEGO.getCenter(), sf::Vector2f(160.f, 500.f));
  s.set_posicion(600.f, 450.f);
  s.set_vista();
  EXPECT_EQ(VISTA_JUEGO.getCenter(), sf::Vector2f(480.f, 500.f));
}

// A 4x4 picture whose pixel (1, 1) is transparent and (2, 2) half-transparent.
sf::Image con_hueco() {
  sf::Image i = imagen(4, 4, sf::Color::Red);
  i.setPixel(1, 1, sf::Color(0, 0, 0, 0));
  i.setPixel(2, 2, sf::Color(255, 0, 0, 1));
  return i;
}

TEST(sprite_plus_impacto, pixel_transparente_no_esta_bajo_el_puntero) {
  struct_textura r;
  r.tamano_frame = sf::Vector2f(4.f, 4.f);
  carga(r.textura_frente, con_hueco());
  sprite_plus s(r);
  s.set_origen_0();
  s.set_posicion(10.f, 10.f);
  struct caso {
    sf::Vector2f punto;
    bool encima;
  };
  const caso casos[] = {
      {{11.5f, 11.5f}, false},                           // the transparent pixel
      {{12.5f, 12.5f}, true},                            // alpha 1 is solid
      {{13.5f, 10.5f}, true},  {{14.5f, 10.5f}, false},  // outside the picture
      {{10.f, 10.f}, false},                             // the very corner never hits
  };
  for (const caso& c : casos) EXPECT_EQ(s.punto_encima(c.punto), c.encima) << c.punto.x;

  // Drawn fully transparent still hits; not visible never does.
  s.set_invisible();
  EXPECT_TRUE(s.punto_encima({12.5f, 12.5f}));
  s.visible = false;
  EXPECT_FALSE(s.punto_encima({12.5f, 12.5f}));
}

TEST(sprite_plus_impacto, raton_en_la_ventana) {
  // At scale 2 a window pixel falls on the middle of a world pixel.
  WINDOW.create(sf::VideoMode(640, 400), "prueba");
  VISTA_JUEGO = sf::View(sf::FloatRect(100.f, 50.f, 320.f, 200.f));
  VISTA_INTERFAZ = sf::View(sf::FloatRect(0.f, 0.f, 320.f, 200.f));
  struct_textura r;
  r.tamano_frame = sf::Vector2f(4.f, 4.f);
  carga(r.textura_frente, con_hueco());
  sprite_plus s(r);
  s.set_origen_0();
  s.set_posicion(110.f, 60.f);  // window pixel (20, 20) through the game camera
  if (prueba::pongo_raton({25, 25}) != sf::Vector2i(25, 25))
    FAIL() << "the display does not move the pointer";
  EXPECT_TRUE(s.raton_encima());
  CLIC_IZDO = false;
  EXPECT_FALSE(s.clic_izdo());
  CLIC_IZDO = true;
  EXPECT_TRUE(s.clic_izdo());
  EXPECT_TRUE(CLIC_IZDO);  // the click is not consumed
  CLIC_IZDO = false;
  prueba::pongo_raton({23, 23});
  EXPECT_FALSE(s.raton_encima());
  // In the interface view the same sprite sits at window pixel (220, 120).
  s.en_vista_interfaz = true;
  prueba::pongo_raton({225, 125});
  EXPECT_TRUE(s.raton_encima());
  EXPECT_EQ(WINDOW.getView().getCenter(), VISTA_INTERFAZ.getCenter());
  WINDOW.close();
}

TEST(sprite_plus_impacto, choca_pixel_a_pixel) {
  struct_textura r;
  r.tamano_frame = sf::Vector2f(4.f, 4.f);
  carga(r.textura_frente, con_hueco());
  auto lleno = registro(1, 1, 1);
  sprite_plus s(r), punto(*lleno);
  s.set_origen_0();
  punto.set_origen_0();
  s.set_posicion(10.f, 10.f);
  punto.set_posicion(11.f, 11.f);  // over the transparent pixel
  EXPECT_FALSE(s.choca(&punto));
  punto.set_posicion(12.f, 12.f);
  EXPECT_TRUE(s.choca(&punto));
  punto.visible = false;
  EXPECT_FALSE(s.choca(&punto));
  EXPECT_FALSE(s.choca(nullptr));
}

}  // namespace
