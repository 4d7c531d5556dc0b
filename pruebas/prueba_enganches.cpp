// The hooks through which the floors below ask the game: an unset one says so
// and answers nothing, and the game, built as start-up builds it, sets every
// one of them itself (the test process sets none).
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <string>

#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "interfaz/peticiones.h"
#include "motor/enganche.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"

namespace {

TEST(enganche, sin_poner_lo_dice_una_vez_y_no_responde_nada) {
  enganche<int(int)> h{"prueba::sin_poner"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(h(7), 0);
  EXPECT_EQ(h(7), 0);
  const std::string dicho = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dicho, "Falta enganchar prueba::sin_poner: nadie lo ha puesto al arrancar.\n");

  h = [](int n) { return n + 1; };
  EXPECT_EQ(h(7), 8);
  h.quita();
  EXPECT_FALSE(h);
}

TEST(enganche, la_lista_tiene_los_vivos) {
  const auto esta = [](const enganche_base* h) {
    for (const enganche_base* e : enganches())
      if (e == h) return true;
    return false;
  };
  const enganche_base* ido = nullptr;
  {
    enganche<void()> h{"prueba::de_paso"};
    EXPECT_TRUE(esta(&h));
    ido = &h;
  }
  EXPECT_FALSE(esta(ido));
  EXPECT_TRUE(esta(&ESCENA.luz_de_la_vista));
  EXPECT_TRUE(esta(&audio::oigo_el_mundo));
}

// The game built with every hook cleared first.
class el_juego_se_engancha : public prueba::con_aplicacion {
 protected:
  static void SetUpTestSuite() {
    for (enganche_base* h : enganches()) h->quita();
    con_aplicacion::SetUpTestSuite();
  }
};

TEST_F(el_juego_se_engancha, cada_enganche_queda_puesto_y_responde) {
  for (const enganche_base* h : enganches()) EXPECT_TRUE(h->puesto()) << h->nombre();

  // The dark room with nobody in it: unlit, and its air is heard.
  jugadores::activo = id_jugador::bastolfo;
  vistas::cambio_vista(static_cast<id_vista>(2));
  EXPECT_EQ(ESCENA.luz_de_la_vista(), luz_vista::a_oscuras);
  EXPECT_TRUE(audio::oigo_el_mundo().aire);
  vistas::cambio_vista(id_vista::salida);
  EXPECT_EQ(ESCENA.luz_de_la_vista(), luz_vista::normal);

  // Where a character stands the floor is walkable; off the map it is not.
  sprite_plus& s = *jugadores::jugador_activo()->sprite;
  EXPECT_TRUE(sprite_plus::transitable(s.pie()));
  EXPECT_FALSE(sprite_plus::transitable({-5.f, -5.f}));

  // A modal message puts the active character in his standing pose, facing
  // the way he was going.
  s.direccion = direccion_movimiento::derecha;
  s.pose = pose_sprite::frente;
  peticiones::detiene_jugador_activo();
  EXPECT_EQ(s.pose, pose_sprite::vista_dcha);

  // A floating hint nobody shows again in a pass goes with the pass.
  mensajes::muestro_mensaje_flotante(id_mensaje::msj_abrir);
  ASSERT_TRUE(mensajes::mensaje_flotando);
  MUESTRA_MENSAJE_FLOTANTE = false;
  ESCENA.tras_run();
  EXPECT_FALSE(mensajes::mensaje_flotando);
}

}  // namespace
