// The sprite's walking: single steps refused at a limit, off the walkable
// mask or against an obstacle, and moves to a point with their detours.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using namespace prueba_sprite;

// 200 x 200 world corner whose square [20, 180) x [20, 180) is walkable.
sf::Image mascara() {
  sf::Image i = imagen(200, 200, sf::Color(0, 0, 0, 0));
  for (unsigned y = 20; y < 180; ++y)
    for (unsigned x = 20; x < 180; ++x) i.setPixel(x, y, sf::Color::White);
  return i;
}

class sprite_camino : public ::testing::Test {
 protected:
  camino_de_prueba camino{mascara()};
  std::unique_ptr<struct_textura> r = registro(8, 8, 4);
  void TearDown() override { DELTA_TIME = 0.f; }

  // Stops a move once it is over, or after a bound; the number of calls.
  static int hasta_parar(sprite_plus& s) {
    int llamadas = 0;
    while (s.yendo_a_destino && llamadas < 10000) {
      s.muevo_a_xy();
      ++llamadas;
    }
    return llamadas;
  }
};

struct caso_paso {
  std::string nombre;
  bool (sprite_plus::*paso)();
  std::function<void(sprite_plus& s, sprite_plus& o)> prepara;
  bool anda;
  sf::Vector2f llegada;
};

TEST_F(sprite_camino, un_paso_rechazado_no_deja_huella) {
  using S = sprite_plus;
  const auto nada = [](S&, S&) {};
  const caso_paso casos[] = {
      {"izquierda libre", &S::izquierda, nada, true, {40, 50}},
      {"derecha libre", &S::derecha, nada, true, {60, 50}},
      {"arriba libre", &S::arriba, nada, true, {50, 40}},
      {"abajo libre", &S::abajo, nada, true, {50, 60}},
      // Limits: a coordinate exactly on the limit is allowed.
      {"limite izquierdo", &S::izquierda, [](S& s, S&) { s.limite_minimo_x = 40.5f; }, false, {}},
      {"sobre el limite izquierdo",
       &S::izquierda,
       [](S& s, S&) { s.limite_minimo_x = 40.f; },
       true,
       {40, 50}},
      {"limite derecho", &S::derecha, [](S& s, S&) { s.limite_max_x = 59.f; }, false, {}},
      {"limite superior", &S::arriba, [](S& s, S&) { s.limite_minimo_y = 41.f; }, false, {}},
      {"limite inferior", &S::abajo, [](S& s, S&) { s.limite_max_y = 59.9f; }, false, {}},
      // The foot leaves the walkable square.
      {"fuera del camino", &S::izquierda, [](S& s, S&) { s.set_posicion(25.f, 50.f); }, false, {}},
      {"sin camino",
       &S::izquierda,
       [](S& s, S&) {
         s.set_posicion(25.f, 50.f);
         s.usa_camino = false;
       },
       true,
       {15, 50}},
      {"pie fuera por arriba", &S::arriba, [](S& s, S&) { s.set_posicion(50.f, 25.f); }, false, {}},
      {"pie fuera por abajo", &S::abajo, [](S& s, S&) { s.set_posicion(50.f, 170.f); }, false, {}},
      // Obstacles: bounding boxes, touching edges do not count.
      {"contra un obstaculo",
       &S::izquierda,
       [](S&, S& o) { o.set_posicion(35.f, 50.f); },
       false,
       {}},
      {"obstaculo invisible",
       &S::izquierda,
       [](S&, S& o) {
         o.set_posicion(35.f, 50.f);
         o.visible = false;
       },
       true,
       {40, 50}},
      {"obstaculo tocando",
       &S::izquierda,
       [](S&, S& o) { o.set_posicion(32.f, 50.f); },
       true,
       {40, 50}},
  };
  DELTA_TIME = 0.1f;
  for (const caso_paso& c : casos) {
    SCOPED_TRACE(c.nombre);
    sprite_plus s(*r), o(*r);
    s.velocidad = 100.f;
    s.set_posicion(50.f, 50.f);
    s.set_frame_inicial(2);
    s.acumulador_frame = 0.03f;  // a step would advance the walking frame
    o.set_posicion(500.f, 500.f);
    s.inserta_obstaculo(&o);
    c.prepara(s, o);
    const huella antes(s);
    EXPECT_EQ((s.*c.paso)(), c.anda);
    if (c.anda) {
      EXPECT_EQ(s.get_posicion(), c.llegada);
    } else {
      EXPECT_TRUE(huella(s) == antes);
    }
  }
}

TEST_F(sprite_camino, un_paso_muestra_su_tira_y_anima) {
  DELTA_TIME = 0.1f;
  struct caso {
    bool (sprite_plus::*paso)();
    ranura tira;
    int direccion, pose;
  };
  const caso casos[] = {
      {&sprite_plus::izquierda, ranura_textura::izda, direccion_movimiento::izquierda,
       pose_sprite::vista_izda},
      {&sprite_plus::derecha, ranura_textura::dcha, direccion_movimiento::derecha,
       pose_sprite::vista_dcha},
      {&sprite_plus::arriba, ranura_textura::arriba, direccion_movimiento::arriba,
       pose_sprite::espalda},
      {&sprite_plus::abajo, ranura_textura::abajo, direccion_movimiento::abajo,
       pose_sprite::frente},
  };
  for (const caso& c : casos) {
    sprite_plus s(*r);
    s.set_posicion(100.f, 100.f);
    s.pose = pose_sprite::vista_izda;
    ASSERT_TRUE((s.*c.paso)());
    EXPECT_EQ(s.sprite.getTexture(), &(r.get()->*c.tira));
    EXPECT_EQ(s.direccion, c.direccion);
    EXPECT_EQ(s.pose, c.pose);
    EXPECT_EQ(s.get_frame_actual(), 1u);  // shown at frame 0, then one walking frame
    ASSERT_TRUE((s.*c.paso)());
    EXPECT_EQ(s.get_frame_actual(), 2u);  // same direction: the strip goes on
  }

  // Without a walking-down strip the picture and pose stay and do not animate;
  // the other steps still animate the picture they keep.
  auto sin_tiras = registro(8, 8, 4, {ranura_textura::abajo, ranura_textura::izda});
  sprite_plus s(*sin_tiras);
  s.set_posicion(100.f, 100.f);
  s.set_frame_inicial(2);
  ASSERT_TRUE(s.abajo());
  EXPECT_EQ(s.sprite.getTexture(), &sin_tiras->textura_frente);
  EXPECT_EQ(s.get_frame_actual(), 2u);
  EXPECT_EQ(s.direccion, direccion_movimiento::abajo);
  EXPECT_EQ(s.pose, pose_sprite::frente);
  ASSERT_TRUE(s.izquierda());
  EXPECT_EQ(s.get_frame_actual(), 3u);
  EXPECT_EQ(s.pose, pose_sprite::frente);
}

TEST_F(sprite_camino, obstaculos_mutuos) {
  sprite_plus a(*r), b(*r);
  a.inserta_obstaculo(&b);
  a.inserta_obstaculo(&b);
  b.inserta_obstaculo(&a);
  EXPECT_EQ(a.obstaculos.size(), 1u);
  a.set_posicion(50.f, 50.f);
  b.set_posicion(60.f, 50.f);
  a.velocidad = b.velocidad = 100.f;
  DELTA_TIME = 0.01f;  // one pixel a step
  EXPECT_TRUE(a.derecha());
  EXPECT_TRUE(a.derecha());  // the boxes touch
  EXPECT_FALSE(a.derecha());
  EXPECT_FALSE(b.izquierda());
  EXPECT_FLOAT_EQ(a.get_x(), 52.f);
  EXPECT_FLOAT_EQ(b.get_x(), 60.f);

  // Already overlapping: no step at all until the overlap ends.
  b.set_posicion(55.f, 50.f);
  for (auto paso :
       {&sprite_plus::izquierda, &sprite_plus::derecha, &sprite_plus::arriba, &sprite_plus::abajo})
    EXPECT_FALSE((a.*paso)());
  a.direccion = direccion_movimiento::derecha;
  a.trepando = true;
  a.actualizo_a_parado();
  EXPECT_EQ(a.direccion, direccion_movimiento::derecha);
  EXPECT_FALSE(a.trepando);
  DELTA_TIME = 0.1f;
  EXPECT_TRUE(a.izquierda());
  a.actualizo_a_parado();
  EXPECT_EQ(a.direccion, direccion_movimiento::parado);
  EXPECT_EQ(a.pose, pose_sprite::vista_izda);
  EXPECT_EQ(a.sprite.getTexture(), &r->textura_vista_izda);
}

TEST_F(sprite_camino, rodeo_horizontal_que_termina_fuera_del_destino) {
  sprite_plus s(*r), a(*r);
  s.usa_camino = false;
  s.set_posicion(20.f, 20.f);
  a.set_posicion(40.f, 44.f);  // box [36, 44] x [40, 48]
  s.inserta_obstaculo(&a);
  s.velocidad = std::hypot(40.f, 40.f);
  DELTA_TIME = 1.f / 32.f;  // 1.25 px along each axis per frame on the straight leg
  s.muevo({60.f, 60.f});
  s.muevo_a_xy();
  // A diagonal leg faces sideways.
  EXPECT_EQ(s.direccion, direccion_movimiento::derecha);
  EXPECT_EQ(s.sprite.getTexture(), &r->textura_dcha);
  for (int k = 2; k <= 12; ++k) s.muevo_a_xy();
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(35.f, 35.f));
  EXPECT_FALSE(s.rodeo_horizontal);
  s.muevo_a_xy();  // first blocked here: stays and slides along x
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(35.f, 35.f));
  EXPECT_TRUE(s.rodeo_horizontal);
  EXPECT_EQ(s.destino, sf::Vector2f(60.f, 35.f));
  EXPECT_EQ(s.posicion_inicial, sf::Vector2f(35.f, 35.f));
  EXPECT_FLOAT_EQ(s.progreso, 0.f);
  hasta_parar(s);
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(60.f, 35.f));
  EXPECT_EQ(s.destino_final, sf::Vector2f(60.f, 60.f));
  EXPECT_FALSE(s.en_movimiento);
  EXPECT_EQ(s.direccion, direccion_movimiento::parado);
  EXPECT_EQ(s.pose, pose_sprite::vista_dcha);
}

TEST_F(sprite_camino, rodeo_vertical_bloqueado_se_rinde) {
  auto grande = registro(20, 30, 1);
  auto muro = registro(8, 10, 1);
  sprite_plus s(*r), a(*grande), b(*muro);
  s.usa_camino = false;
  s.set_posicion(20.f, 20.f);
  a.set_posicion(46.f, 55.f);  // box [36, 56] x [40, 70]
  b.set_posicion(54.f, 35.f);  // box [50, 58] x [30, 40]: blocks the slide along x
  s.inserta_obstaculo(&a);
  s.inserta_obstaculo(&b);
  s.velocidad = std::hypot(40.f, 40.f);
  DELTA_TIME = 1.f / 32.f;
  s.muevo({60.f, 60.f});
  hasta_parar(s);
  // Blocked at (35, 35); slid along x until b; the slide down hit a at once.
  EXPECT_FLOAT_EQ(s.get_y(), 35.f);
  EXPECT_GT(s.get_x(), 44.f);
  EXPECT_LE(s.get_x() + 4.f, 50.f);
  EXPECT_FALSE(s.yendo_a_destino);
  EXPECT_FALSE(s.en_movimiento);
  EXPECT_FALSE(s.rodeo_horizontal);
  EXPECT_FALSE(s.rodeo_vertical);
  EXPECT_FLOAT_EQ(s.progreso, 0.f);
  EXPECT_EQ(s.direccion, direccion_movimiento::parado);
  EXPECT_EQ(s.pose, pose_sprite::vista_dcha);
  EXPECT_FALSE(s.colisiona_con(&a));
  EXPECT_FALSE(s.colisiona_con(&b));
}

TEST_F(sprite_camino, destino_tras_un_obstaculo_en_la_misma_altura) {
  sprite_plus s(*r), o(*r);
  s.usa_camino = false;
  s.set_posicion(20.f, 20.f);
  o.set_posicion(40.f, 20.f);  // box [36, 44]
  s.inserta_obstaculo(&o);
  s.velocidad = 40.f;
  DELTA_TIME = 1.f / 32.f;  // 1.25 px per frame
  s.muevo({60.f, 20.f});
  // Nine free frames, blocked on the tenth, the slide along x blocked at
  // once, and the slide along y has no length: it ends there.
  EXPECT_EQ(hasta_parar(s), 12);
  EXPECT_EQ(s.get_posicion(), sf::Vector2f(31.25f, 20.f));
  EXPECT_EQ(s.pose, pose_sprite::vista_dcha);
}

TEST_F(sprite_camino, movimientos_cortos_y_hacia_arriba) {
  DELTA_TIME = 1.f / 60.f;
  {
    sprite_plus s(*r);
    s.set_posicion(100.f, 100.f);
    s.muevo({100.05f, 100.f});
    s.muevo_a_xy();
    EXPECT_FALSE(s.yendo_a_destino);
    EXPECT_EQ(s.get_posicion(), sf::Vector2f(100.05f, 100.f));
    EXPECT_EQ(s.direccion, direccion_movimiento::parado);
    EXPECT_EQ(s.pose, pose_sprite::frente);
  }
  {
    sprite_plus s(*r);
    s.set_posicion(100.f, 100.f);
    s.muevo({105.f, 60.f});
    s.muevo_a_xy();
    EXPECT_EQ(s.sprite.getTexture(), &r->textura_arriba);
    EXPECT_EQ(s.direccion, direccion_movimiento::arriba);
    EXPECT_EQ(s.pose, pose_sprite::espalda);
    EXPECT_TRUE(s.en_movimiento);
    hasta_parar(s);
    EXPECT_EQ(s.get_posicion(), sf::Vector2f(105.f, 60.f));
    EXPECT_EQ(s.sprite.getTexture(), &r->textura_espalda);
    EXPECT_EQ(s.pose, pose_sprite::espalda);
    EXPECT_EQ(s.direccion, direccion_movimiento::parado);
  }
  {
    // Cancelled from outside: frozen where it is, pose not updated.
    sprite_plus s(*r);
    s.set_posicion(100.f, 100.f);
    s.muevo({150.f, 100.f});
    for (int i = 0; i < 3; ++i) s.muevo_a_xy();
    s.yendo_a_destino = false;
    const huella antes(s);
    s.muevo_a_xy();
    EXPECT_TRUE(huella(s) == antes);
    EXPECT_EQ(s.direccion, direccion_movimiento::derecha);
  }
}

TEST_F(sprite_camino, un_movimiento_se_detiene_en_el_borde_del_camino) {
  sprite_plus s(*r);
  s.set_posicion(30.f, 100.f);
  s.velocidad = 20.f;
  DELTA_TIME = 1.f / 16.f;  // 1.25 px per frame
  s.muevo({10.f, 100.f});
  hasta_parar(s);
  EXPECT_GE(s.get_x(), 20.f);
  EXPECT_LT(s.get_x(), 21.25f);
  EXPECT_FALSE(s.fuera_de_camino());
  s.set_posicion(10.f, 100.f);
  EXPECT_TRUE(s.fuera_de_camino());
  s.usa_camino = false;
  EXPECT_FALSE(s.fuera_de_camino());
}

}  // namespace
