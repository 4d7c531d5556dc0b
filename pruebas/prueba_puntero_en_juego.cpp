// The pointer in the game built from its pack, through the game's own frames:
// a press and a release act where they happened even when the pointer has
// moved on before the frame handles them (a player's hand is quicker than a
// frame on a loaded machine), and a frame asks the display where the pointer
// is at most twice, in the first room and in the fullest one.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>
#include <vector>

#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_combinaciones_comun.h"
#include "pruebas/prueba_jugador_comun.h"
#include "pruebas/prueba_sala_llena.h"

namespace {

using namespace prueba_cadena;
using prueba_juego::de_raton;
using T = sf::Event::EventType;

class puntero_en_juego : public juego_en_marcha {
 protected:
  // One frame of the game: the events of its poll pass, given where they
  // happened, with the display's pointer already at `puntero` when the frame
  // reads it.
  void cuadro(std::vector<sf::Event> const& pasada, sf::Vector2i puntero) {
    sf::Mouse::setPosition(puntero, WINDOW);
    eventos.insert(eventos.end(), pasada.begin(), pasada.end());
    app->cuadro();
  }

  // Window pixels of an item's slot and of a world point.
  static sf::Vector2i hueco(A a) {
    const sf::FloatRect b = art(a).sprite->sprite.getGlobalBounds();
    return WINDOW.mapCoordsToPixel({b.left + b.width / 2.f, b.top + b.height / 2.f},
                                   VISTA_INTERFAZ);
  }
  static sf::Vector2i pixel(sf::Vector2f mundo) {
    return WINDOW.mapCoordsToPixel(mundo, VISTA_JUEGO);
  }
};

// Ground of the first room under no item, door, hotspot or figure.
const sf::Vector2f SUELO_A{200.f, 1160.f};
const sf::Vector2f SUELO_B{420.f, 1160.f};
const sf::Vector2f DE_PIE{300.f, 1150.f};

TEST_F(puntero_en_juego, una_pulsacion_en_un_hueco_y_un_movimiento_arrastran_sin_andar) {
  pongo(J::bastolfo, id_vista::salida, DE_PIE, {A::pala, A::lupa});
  app->output();
  // Pressed on the magnifier's slot and moved 60 px up into the room before
  // the frame: a drag of the magnifier, not a walk to where the pointer is.
  const sf::Vector2i en_el_hueco = hueco(A::lupa);
  const sf::Vector2i arriba = en_el_hueco - sf::Vector2i(0, 60);
  cuadro({de_raton(T::MouseButtonPressed, en_el_hueco), de_raton(T::MouseMoved, arriba)}, arriba);
  const mochila& m = mochila_de(J::bastolfo);
  EXPECT_TRUE(m.arrastrando);
  EXPECT_EQ(m.objeto_en_uso, A::lupa);
  EXPECT_FALSE(figura(J::bastolfo).sprite->yendo_a_destino);
  // Let go on the ground: back into the backpack.
  cuadro({de_raton(T::MouseButtonReleased, arriba)}, arriba);
  EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::pala, A::lupa}));
  EXPECT_FALSE(ARRASTRANDO_SPRITE);
}

TEST_F(puntero_en_juego, un_clic_rapido_lleva_a_donde_se_pulso) {
  jugador& b = pongo(J::bastolfo, id_vista::salida, DE_PIE);
  app->output();
  for (sf::Vector2f p : {SUELO_A, SUELO_B}) ASSERT_TRUE(en_camino(p));
  // Pressed and let go on one point in one frame, the pointer gone on to
  // another before the frame: the walk is to the pressed point.
  const sf::Vector2i a = pixel(SUELO_A), otro = pixel(SUELO_B);
  cuadro({de_raton(T::MouseButtonPressed, a), de_raton(T::MouseButtonReleased, a),
          de_raton(T::MouseMoved, otro)},
         otro);
  ASSERT_TRUE(b.sprite->yendo_a_destino);
  EXPECT_NEAR(b.sprite->destino_final.x, SUELO_A.x, 1.f);
  EXPECT_NEAR(b.sprite->destino_final.y, SUELO_A.y, 1.f);
  // The release came in the next frame: nothing is left pending.
  cuadro({}, otro);
  EXPECT_FALSE(CLIC_IZDO || SUELTO_BOTON_IZDO);
}

TEST_F(puntero_en_juego, lo_arrastrado_cae_donde_se_solto) {
  pongo(J::bastolfo, id_vista::salida, DE_PIE, {A::linterna_off, A::pila});
  app->output();
  const sf::Vector2i pila = hueco(A::pila), linterna = hueco(A::linterna_off);
  const sf::Vector2i en_la_sala = pixel(SUELO_B) - sf::Vector2i(0, 60);
  cuadro({de_raton(T::MouseButtonPressed, pila)}, pila);
  cuadro({de_raton(T::MouseMoved, en_la_sala)}, en_la_sala);
  ASSERT_TRUE(mochila_de(J::bastolfo).arrastrando);
  // Over the torch and let go there, the pointer back in the room before the
  // frame: the battery goes into the torch.
  cuadro({de_raton(T::MouseMoved, linterna), de_raton(T::MouseButtonReleased, linterna),
          de_raton(T::MouseMoved, en_la_sala)},
         en_la_sala);
  EXPECT_EQ(en(J::bastolfo), std::vector<A>{A::linterna_on});
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_linterna_ya_funciona});
}

TEST_F(puntero_en_juego, cada_cuadro_pregunta_por_el_puntero_a_lo_sumo_dos_veces) {
  struct sala {
    const char* que;
    std::function<void()> entra;
  };
  const sala salas[] = {
      {"la primera sala", [] { pongo(J::bastolfo, id_vista::salida, DE_PIE); }},
      {"la sala más llena",
       [] {
         prueba::lleno_la_sala_oscura();
         vistas::cambio_vista(id_vista::zona_oscura_2);
       }},
  };
  // The set-up after each test puts every figure back but the cat.
  jugador& gato = figura(J::gato);
  const id_vista vista_del_gato = gato.vista;
  const sf::Vector2f sitio_del_gato = gato.sprite->get_posicion();
  const bool gato_visible = gato.visible;
  const sf::Vector2i centro = sf::Vector2i(WINDOW.getSize()) / 2;
  for (const sala& s : salas) {
    SCOPED_TRACE(s.que);
    s.entra();
    cuadro({}, centro);
    for (int k = 0; k < 30; ++k) {
      const unsigned long antes = raton::lecturas_de_ventana();
      cuadro({}, centro);
      EXPECT_LE(raton::lecturas_de_ventana() - antes, 2u) << "cuadro " << k;
    }
    // A frame whose pass carries a mouse event asks nothing.
    const unsigned long antes = raton::lecturas_de_ventana();
    cuadro({de_raton(T::MouseMoved, centro)}, centro);
    EXPECT_EQ(raton::lecturas_de_ventana(), antes);
  }
  EXPECT_TRUE(ACTIVO_SHADER_LINTERNA);
  ACTIVO_SHADER_LINTERNA = false;
  gato.vista = vista_del_gato;
  gato.sprite->set_posicion(sitio_del_gato);
  gato.set_es_visible(gato_visible);
}

}  // namespace
