// The game's own exit check over the real pack: with unsaved progress a close
// request asks message 93 over the dim backdrop, and the answer decides.
#include <filesystem>

#include "interfaz/botones.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

using namespace prueba_mensajes;

class salida_del_juego : public prueba::con_aplicacion {
 protected:
  guion fuente;

  static void SetUpTestSuite() {
    con_aplicacion::SetUpTestSuite();
    video::cambia_escala(1);
  }

  std::filesystem::path ruta_antes;

  void SetUp() override {
    ASSERT_TRUE(WINDOW.isOpen());
    fuente.instala();
    LOGROS_SIN_GUARDAR = true;
    SALIDA_SOLICITADA = true;
    // A saves folder that does not exist: every save fails.
    ruta_antes = RUTA_PARTIDAS;
    RUTA_PARTIDAS = std::filesystem::temp_directory_path() / "vrokzem_sin_carpeta" / "no_existe";
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    RUTA_PARTIDAS = ruta_antes;
  }

  // Where the two buttons stand for message 93, and a look at the question
  // on screen before the step.
  paso pulsa_boton(bool si) {
    const auto d =
        mensajes::dispongo_si_no({160.f, 100.f}, texturas::msj_guardar_al_salir.tamano_frame,
                                 texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
    const sf::Vector2f esquina = si ? d.si : d.no;
    paso p = pulsa(sf::Vector2i(static_cast<int>(esquina.x) + 3, static_cast<int>(esquina.y) + 3));
    p.antes = [] {
      mensaje* m = mensajes::map_mensajes.at(id_mensaje::msj_guardar_al_salir);
      EXPECT_TRUE(ESCENA.contiene(m));
      EXPECT_EQ(m->capa, 20302);
      std::size_t fondos = 0, botones = 0;
      for (const auto& [capa, d] : ESCENA.elementos) {
        fondos += capa == 20301;
        botones += capa == 20303;
      }
      EXPECT_EQ(fondos, 1u);
      EXPECT_EQ(botones, 2u);
    };
    return p;
  }
};

TEST_F(salida_del_juego, pregunta_al_salir_y_obedece_la_respuesta) {
  // Yes: the save fails, so its refusal shows and the game stays.
  paso si = pulsa_boton(true);
  paso suelta_si = suelta(si.raton);
  paso refusal = pulsa();
  refusal.antes = [] {
    EXPECT_TRUE(ESCENA.contiene(mensajes::map_mensajes.at(id_mensaje::msj_error_guarda_partida)));
  };
  fuente.pasos = {cuadro(), si, suelta_si, refusal, suelta()};
  app->compruebo_salida();
  EXPECT_FALSE(fuente.agotado);
  EXPECT_TRUE(WINDOW.isOpen());
  EXPECT_FALSE(SALIDA_SOLICITADA);
  EXPECT_FALSE(crono_juego::crono->pausado);

  // No answer (the window is closed again during the question): the game stays.
  SALIDA_SOLICITADA = true;
  fuente.pasos = {cuadro(), pulsa_boton(false), de_tipo(sf::Event::Closed)};
  app->compruebo_salida();
  EXPECT_FALSE(fuente.agotado);
  EXPECT_TRUE(WINDOW.isOpen());
  EXPECT_FALSE(SALIDA_SOLICITADA);

  // No: the game ends without saving.
  SALIDA_SOLICITADA = true;
  paso no = pulsa_boton(false);
  fuente.pasos = {cuadro(), no, suelta(no.raton)};
  app->compruebo_salida();
  EXPECT_FALSE(fuente.agotado);
  EXPECT_FALSE(WINDOW.isOpen());
}

}  // namespace
