#pragma once
// The whole game built over the real pack, once for a suite, as start-up
// builds it; when the suite ends the world it built is emptied again (every
// family's registry destroyed), so the tests after it find the messages,
// items, backpacks and characters they make of their own.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include "interfaz/mensajes.h"
#include "juego/aplicacion.h"
#include "motor/recursos.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/comentarios.h"
#include "mundo/escaleras.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_raton.h"

namespace prueba {

class con_aplicacion : public ::testing::Test {
 protected:
  static inline aplicacion* app = nullptr;
  static inline std::multimap<int, dibujable*> escena_antes;

  static void SetUpTestSuite() {
    escena_antes = ESCENA.elementos;
    recursos::abre(VROKZEM_PAQUETE);
    app = new aplicacion();
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    vacio_el_mundo();
    // The single pieces the build put in the scene leave it too.
    ESCENA.elementos = escena_antes;
  }

 public:
  // Every backpack empty, every item as the world was built, Bastolfo active.
  static void articulos_como_al_empezar() {
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    for (auto& [id, a] : articulos::map_articulos) a->inicializo();
    jugadores::activo = id_jugador::bastolfo;
  }
  static void vacio_el_mundo() {
    comentarios::map_comentarios.vacio();
    gotas::map_gotas.vacio();
    escaleras::map_escaleras.vacio();
    pulsadores::map_pulsadores.vacio();
    puertas::map_puertas.vacio();
    mochilas::map_mochilas.vacio();
    articulos::map_articulos.vacio();
    jugadores::map_jugadores.vacio();
    mensajes::map_mensajes.vacio();
  }

  // The character, active, standing at p in view v with the camera on him.
  static jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
    jugador& j = *jugadores::map_jugadores.at(id);
    jugadores::activo = id;
    j.vista = v;
    j.sprite->yendo_a_destino = false;
    j.sprite->set_posicion(p);
    vistas::cambio_vista(v);
    j.sprite->set_vista();
    return j;
  }

  // The display's pointer on the point p of the view (the window at scale 1),
  // read by the game at once.
  static void raton_en(sf::Vector2f p, const sf::View& v = VISTA_JUEGO) {
    const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(p, v);
    ASSERT_EQ(pongo_raton(pixel), pixel);
  }
};

}  // namespace prueba
