// Stairs: which way a click takes the character, the rectangle and the game
// area the pointer must be in, climbing the flights of the stair tower up and
// down, a ladder climbed in the climbing pose (into the well's shaft too), a
// blocked ladder, and a walk cut short.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <cmath>
#include <vector>

#include "mundo/mapa.h"
#include "pruebas/prueba_figuras_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using prueba_figuras::mundo;

TEST(escaleras_reglas, de_arriba_baja_y_si_no_sube) {
  // Flight 3: bottom (2165, 970), top (1989, 860); within 20 px below the top
  // (or above it) counts as at the top.
  const sf::Vector2f abajo(2165.f, 970.f), arriba(1989.f, 860.f);
  struct caso {
    float y;
    bool baja;
  };
  const caso casos[] = {
      {969.f, false}, {881.f, false}, {880.f, true}, {860.f, true}, {700.f, true}};
  for (const caso& c : casos) {
    const escaleras::recorrido r = escaleras::recorrido_desde(c.y, abajo, arriba);
    EXPECT_EQ(r.desde, c.baja ? arriba : abajo) << c.y;
    EXPECT_EQ(r.hasta, c.baja ? abajo : arriba) << c.y;
  }
}

TEST(escaleras_reglas, rectangulo_y_zona_de_juego_semiabiertos) {
  const sf::FloatRect r(10.f, 20.f, 5.f, 4.f);
  struct caso {
    sf::Vector2f p;
    bool dentro;
  };
  const caso en_rectangulo[] = {
      {{10.f, 20.f}, true},  {{14.9f, 23.9f}, true}, {{15.f, 21.f}, false},
      {{12.f, 24.f}, false}, {{9.9f, 21.f}, false},  {{12.f, 19.9f}, false},
  };
  for (const caso& c : en_rectangulo) EXPECT_EQ(escaleras::dentro(r, c.p), c.dentro) << c.p.x;
  const caso en_juego[] = {
      {{0.f, 0.f}, true},      {{319.9f, 174.9f}, true}, {{320.f, 100.f}, false},
      {{100.f, 175.f}, false}, {{-0.1f, 100.f}, false},  {{100.f, -0.1f}, false},
  };
  for (const caso& c : en_juego) EXPECT_EQ(escaleras::en_zona_de_juego(c.p), c.dentro) << c.p.y;
}

class escaleras_mundo : public mundo {
 protected:
  jugador* yo = nullptr;
  // What was seen during the walks: on the stairs, in the climbing pose.
  bool vio_en_escalera = false;
  bool vio_trepando = false;

  void SetUp() override {
    mundo::SetUp();
    con_mensajes({id_mensaje::msj_escalera_bloqueada});
    escaleras::creo();
    antes_de_cada_evento = [this](sf::Event&) {
      if (yo != nullptr) {
        vio_en_escalera = vio_en_escalera || yo->en_escalera;
        vio_trepando = vio_trepando || yo->sprite->trepando;
      }
      return false;
    };
  }

  // Character 1, active, at a point of a view on screen; the other two where
  // the game starts them.
  void en(id_vista v, sf::Vector2f pie) {
    for (id_jugador otro : {id_jugador::melonia, id_jugador::pistacho}) {
      const auto& f = jugadores::fila_de(otro);
      figura(otro, f.vista, f.posicion.vector());
    }
    yo = figura(id_jugador::bastolfo, v, pie);
    yo->sprite->velocidad = 400.f;
    en_pantalla(v);
  }

  static escalera* de(int id) { return escaleras::map_escaleras.at(id_escalera{id}); }

  // Takes the stairs; where he ends, off them.
  sf::Vector2f subo(int id) {
    vio_en_escalera = vio_trepando = false;
    de(id)->subo_escalera();
    EXPECT_FALSE(yo->en_escalera);
    EXPECT_FALSE(yo->sprite->trepando);
    return yo->sprite->get_posicion();
  }
};

TEST_F(escaleras_mundo, los_tramos_de_la_torre_arriba_y_abajo) {
  // Not seen, but still there to be clicked.
  for (int id = 3; id <= 10; ++id) {
    EXPECT_TRUE(de(id)->sprite->visible);
    EXPECT_EQ(de(id)->sprite->sprite.getColor().a, 0);
    EXPECT_EQ(de(id)->capa, 1);
  }
  en(id_vista::rellano, {2200.f, 969.f});
  EXPECT_EQ(subo(3), sf::Vector2f(1989.f, 860.f));
  EXPECT_TRUE(vio_en_escalera);
  EXPECT_FALSE(vio_trepando);  // a flight is walked
  EXPECT_EQ(subo(4), sf::Vector2f(2168.f, 748.f));
  // From the top of a flight a click takes him down.
  EXPECT_EQ(subo(4), sf::Vector2f(1989.f, 860.f));
  EXPECT_EQ(subo(3), sf::Vector2f(2165.f, 970.f));
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(escaleras_mundo, al_final_de_un_tramo_se_aparta_de_quien_esta_alli) {
  INICIALIZA_CAMINO();  // the landings where he may step
  en(id_vista::rellano, {2200.f, 969.f});
  jugador* otra = jugadores::map_jugadores.at(id_jugador::melonia);
  otra->vista = id_vista::rellano;
  otra->sprite->set_posicion(1989.f, 860.f);  // at the top of flight 3
  const sf::Vector2f llegada = subo(3);
  // Walked aside on the landing: 22 px clear of her, within 20 px of height.
  EXPECT_GE(std::abs(llegada.x - 1989.f), 22.f);
  EXPECT_LT(std::abs(llegada.y - 860.f), 20.f);
  EXPECT_EQ(otra->sprite->get_posicion(), sf::Vector2f(1989.f, 860.f));
}

TEST_F(escaleras_mundo, el_puntero_sobre_un_tramo_invisible_y_el_clic) {
  en(id_vista::rellano, {2200.f, 969.f});
  // The camera shows x 1920-2240, y 770-970 of the tower, so the bottom of
  // flight 3 (x 2002-2172, y 864-975) reaches into the interface band.
  VISTA_JUEGO.setCenter(2080.f, 870.f);
  const auto pon_raton = [](sf::Vector2i p) { return prueba::pongo_raton(p) == p; };
  escalera* tramo = de(3);
  struct caso {
    sf::Vector2i pixel;
    bool encima;
  };
  // Its exact edges are the rectangle test's (above); the pointer, mapped in
  // floating point, is tried a pixel or two away from them.
  const caso casos[] = {
      {{83, 95}, true},     // near its top-left corner (2002, 864)
      {{250, 150}, true},   // near its right edge, x 2172
      {{254, 150}, false},  // past it
      {{79, 120}, false},   // left of it
      {{100, 91}, false},   // above it
      {{100, 177}, false},  // inside the picture, but over the interface band
  };
  for (const caso& c : casos) {
    if (!pon_raton(c.pixel)) FAIL() << "the display does not move the pointer";
    EXPECT_EQ(tramo->raton_encima(), c.encima) << c.pixel.x << "," << c.pixel.y;
  }

  // From below, the hint offers to go up; a click takes him up.
  if (!pon_raton({160, 120})) FAIL() << "the display does not move the pointer";
  tramo->run();
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje::msj_subir_escalera);
  CLIC_IZDO = true;
  tramo->run();
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_EQ(yo->sprite->get_posicion(), sf::Vector2f(1989.f, 860.f));
  // From its top, down.
  VISTA_JUEGO.setCenter(2080.f, 870.f);
  if (!pon_raton({160, 120})) FAIL() << "the display does not move the pointer";
  tramo->run();
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje::msj_bajar_escalera);
}

TEST_F(escaleras_mundo, la_escalera_del_pozo_se_trepa_arriba_y_abajo) {
  // Ladder 2: the well's bottom (1120, 966), its shaft from (1120, 888).
  en(id_vista::pozo, {1100.f, 970.f});
  EXPECT_EQ(subo(2), sf::Vector2f(1120.f, 888.f));
  EXPECT_TRUE(vio_trepando);
  EXPECT_TRUE(yo->esta_en_pozo_zona_10());  // on the shaft's climbing picture
  EXPECT_EQ(subo(2), sf::Vector2f(1120.f, 966.f));
  EXPECT_TRUE(vio_trepando);
}

TEST_F(escaleras_mundo, arriba_de_una_escalera_se_cruza_su_puerta) {
  // Ladder 12 in the flies' room climbs to door 26, whose pair 31 is in the
  // sneakers' room.
  en(id_vista::moscas, {1400.f, 750.f});
  // Coming within reach of the top he is taken through, climbing no more.
  EXPECT_EQ(subo(12), sf::Vector2f(1441.f, 943.f));
  EXPECT_TRUE(vio_trepando);
  EXPECT_EQ(yo->vista, id_vista::zapatillas);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
  EXPECT_FALSE(puertas::map_puertas.at(id_puerta::pta_arriba_moscas)->cruce_pendiente);
}

TEST_F(escaleras_mundo, una_escalera_bloqueada_se_niega_con_61) {
  en(id_vista::pc, {1760.f, 946.f});
  EXPECT_FALSE(de(11)->utilizable);
  EXPECT_FALSE(de(13)->utilizable);
  yo->sprite->muevo({1850.f, 946.f});
  de(11)->subo_escalera();
  EXPECT_EQ(mostrados, std::vector<id_mensaje>{id_mensaje::msj_escalera_bloqueada});
  EXPECT_FALSE(yo->sprite->yendo_a_destino);
  EXPECT_EQ(yo->sprite->get_posicion(), sf::Vector2f(1760.f, 946.f));
  // Once usable it takes him up.
  de(11)->utilizable = true;
  mostrados.clear();
  EXPECT_NE(subo(11), sf::Vector2f(1760.f, 946.f));
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(escaleras_mundo, si_la_ventana_se_cierra_en_la_escalera_queda_fuera_de_ella) {
  en(id_vista::moscas, {1442.f, 747.f});
  LOGROS_SIN_GUARDAR = false;  // a close closes the window at once
  bool cerrada = false;
  antes_de_cada_evento = [this, &cerrada](sf::Event& e) {
    if (cerrada || !yo->en_escalera || yo->sprite->get_y() > 700.f) return false;
    cerrada = true;
    e = sf::Event{};
    e.type = sf::Event::Closed;
    return true;
  };
  de(12)->subo_escalera();
  EXPECT_FALSE(WINDOW.isOpen());
  EXPECT_FALSE(yo->en_escalera);
  EXPECT_FALSE(yo->sprite->trepando);
  EXPECT_GT(yo->sprite->get_y(), 649.f);
  EXPECT_LE(yo->sprite->get_y(), 700.f);
}

}  // namespace
