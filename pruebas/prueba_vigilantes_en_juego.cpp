// Stairs, guards, the cat and the push-button in the running game, built from
// the game's pack and played by clicks on its frames: the flights of the stair
// tower climbed up and down, a ladder to the door at its top, the grilles
// opened by standing on the button and closed by stepping off, a guard saying
// his line and the cat asking for food. Time is
// driven by the test; every message is answered as soon as it shows.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <vector>

#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_figuras_comun.h"

namespace {

using M = id_mensaje;

class en_juego : public prueba::con_aplicacion, protected prueba_figuras::contestador {
 protected:
  tiempo::reloj_manual reloj{sf::milliseconds(16)};

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    tiempo::pon_fuente(&reloj);
    instala();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    // Everybody back where the game starts them.
    for (const auto& f : jugadores::FIGURAS) {
      if (f.id == id_jugador::gato) continue;
      jugador& j = *jugadores::map_jugadores.at(f.id);
      j.vista = f.vista;
      j.sprite->yendo_a_destino = false;
      j.sprite->set_posicion(f.posicion.vector());
    }
    jugadores::activo = id_jugador::bastolfo;
    vistas::cambio_vista(id_vista::salida);
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    mensajes::elimino_mensaje_flotante();
  }

  // A frame of the game as it stands (everybody takes the layer of his feet),
  // then one with a left click on the world point p.
  void clic_en(sf::Vector2f p) {
    app->proceso();
    app->output();
    raton_en(p);
    CLIC_IZDO = true;
    app->proceso();
    app->output();
  }

  // One frame of the game as its loop runs it, time included.
  void frame() {
    DELTA_TIME = RELOJ.restart().asSeconds();
    app->proceso();
    app->output();
  }

  // A click on the floor, then the game's frames while he walks there.
  void anda_hasta(jugador& j, sf::Vector2f p) {
    clic_en(p);
    for (int n = 0; n < 600 && j.sprite->yendo_a_destino; ++n) frame();
    frame();
  }
};

TEST_F(en_juego, se_suben_y_se_bajan_los_tramos_de_la_torre) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::rellano, {2200.f, 969.f});
  // Inside flight 3 (x 2002-2172, y 864-975) and flight 4 (y 752-863).
  const sf::Vector2f tramo_3(2060.f, 900.f), tramo_4(2060.f, 800.f);
  clic_en(tramo_3);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1989.f, 860.f));
  clic_en(tramo_4);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(2168.f, 748.f));
  clic_en(tramo_4);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1989.f, 860.f));
  clic_en(tramo_3);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(2165.f, 970.f));
  EXPECT_FALSE(b.en_escalera);
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(en_juego, una_escalera_de_mano_lleva_a_la_puerta_de_arriba) {
  // Ladder 12 of the flies' room climbs to door 26, which leads to door 31 in
  // the sneakers' room.
  jugador& b = pongo(id_jugador::bastolfo, id_vista::moscas, {1400.f, 750.f});
  clic_en({1441.f, 735.f});
  EXPECT_EQ(b.vista, id_vista::zapatillas);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1441.f, 943.f));
  EXPECT_FALSE(b.sprite->trepando);
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(en_juego, pisar_el_boton_abre_las_rejas_y_bajarse_las_cierra) {
  const id_puerta rejas[] = {id_puerta::pta_izda_reja_pulsador, id_puerta::pta_dcha_reja_pulsador,
                             id_puerta::pta_dcha_reja_moscas, id_puerta::pta_izda_reja_intercambio};
  const auto cerradas = [&] {
    int n = 0;
    for (id_puerta r : rejas) n += puertas::map_puertas.at(r)->cerrada;
    return n;
  };
  jugador& p = pongo(id_jugador::pistacho, id_vista::pulsador, {1740.f, 742.f});
  anda_hasta(p, {1767.f, 750.f});
  EXPECT_NEAR(p.sprite->get_x(), 1767.f, 1.5f);
  EXPECT_NEAR(p.sprite->get_y(), 750.f, 1.5f);
  EXPECT_TRUE(pulsadores::map_pulsadores.at(id_pulsador::rejas)->pulsado);
  EXPECT_EQ(cerradas(), 0);
  anda_hasta(p, {1700.f, 760.f});
  EXPECT_EQ(cerradas(), 4);
}

TEST_F(en_juego, un_vigilante_dice_su_frase_y_el_gato_maulla) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::tv, {1650.f, 549.f});
  clic_en({1712.f, 520.f});  // the television guard's chest
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_tv_no_va});
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1688.f, 549.f));

  mostrados.clear();
  pongo(id_jugador::pistacho, id_vista::pulsador, {1700.f, 742.f});
  clic_en({1623.f, 767.f});  // the cat behind the grille
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_gato_hambriento});
}

}  // namespace
