#pragma once
// The whole game built over the real pack, once for a suite, as start-up
// builds it; when the suite ends the world it built is emptied again (every
// family's registry destroyed), so the tests after it find the messages,
// items, backpacks and characters they make of their own.
#include <gtest/gtest.h>

#include "interfaz/mensajes.h"
#include "motor/aplicacion.h"
#include "motor/recursos.h"
#include "mundo/articulos.h"
#include "mundo/comentarios.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"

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
  static void vacio_el_mundo() {
    comentarios::map_comentarios.vacio();
    gotas::map_gotas.vacio();
    puertas::map_puertas.vacio();
    mochilas::map_mochilas.vacio();
    articulos::map_articulos.vacio();
    jugadores::map_jugadores.vacio();
    mensajes::map_mensajes.vacio();
  }
};

}  // namespace prueba
