// The whole message table over the generator's placeholder art: every message
// is built, the two animated sheets have their exact sizes, each picture can
// be shown as the game shows it, and the epilogue animates once it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

// Whether some pixel is opaque and not black: it casts the floating outline.
bool tiene_color(const sf::Image& i) {
  for (unsigned y = 0; y < i.getSize().y; ++y)
    for (unsigned x = 0; x < i.getSize().x; ++x) {
      const sf::Color c = i.getPixel(x, y);
      if (c.a != 0 && (c.r || c.g || c.b)) return true;
    }
  return false;
}

sf::Vector2u tam(id_mensaje id) {
  return mensajes::map_mensajes.at(id)->sprite->sprite.getTexture()->getSize();
}

TEST(mensajes_arte, la_tabla_entera_se_crea_sobre_el_arte_provisional) {
  const std::filesystem::path carpeta = prueba::carpeta_temporal("arte_mensajes");
  const std::string orden =
      std::string(VROKZEM_BINARIOS) + "/generador " + carpeta.string() + " > /dev/null";
  ASSERT_EQ(std::system(orden.c_str()), 0);
  prueba::abre_paquete(prueba::de_carpeta(carpeta));
  std::filesystem::remove_all(carpeta);
  sf::Image hoja_epilogo;
  ASSERT_TRUE(recursos::carga(hoja_epilogo, mensajes::HOJA_EPILOGO));
  testing::internal::CaptureStdout();
  texturas::cargo();
  mensajes::creo();
  recursos::libera();
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(salida.find("ERROR"), std::string::npos) << salida;

  ASSERT_EQ(mensajes::map_mensajes.size(), mensajes::NUM_MENSAJES);
  for (const auto& [id, m] : mensajes::map_mensajes) {
    const sf::Texture* t = m->sprite->sprite.getTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(tiene_color(t->copyToImage())) << static_cast<int>(id);
  }
  // The questions leave room for the buttons on the 200-high screen.
  for (id_mensaje q : {id_mensaje::msj_confirmar_guardado, id_mensaje::msj_confirmar_recogida,
                       id_mensaje::msj_pregunta_desengrasar, id_mensaje::msj_guardar_al_salir,
                       id_mensaje::msj_continuar_partida})
    EXPECT_LE(tam(q).y + 8 + 12, 200u);
  // The cheese close-up cuts these two at 320x172; the typing frames sit at (151, 81).
  for (id_mensaje q : {id_mensaje::msj_queso_recogida, id_mensaje::msj_queso_envenenado}) {
    EXPECT_GE(tam(q).x, 320u);
    EXPECT_GE(tam(q).y, 172u);
  }
  EXPECT_GE(tam(id_mensaje::msj_comentario_agujero_desarrollador).x, 226u);
  EXPECT_GE(tam(id_mensaje::msj_comentario_agujero_desarrollador).y, 122u);

  // The epilogue's sheet is decoded only when the epilogue shows, long after
  // the pack is let go: its first gestures are drawn from it over the picture.
  tiempo::reloj_manual quieto;
  tiempo::pon_fuente(&quieto);
  WINDOW.create(sf::VideoMode(320, 200), "prueba");
  WINDOW.setView(VISTA_INTERFAZ);
  WINDOW.clear();
  mensaje& epilogo = *mensajes::map_mensajes.at(id_mensaje::final_vida_cotidiana);
  epilogo.set_centro();
  epilogo.dibuja();
  sf::Texture t;
  EXPECT_TRUE(t.create(320, 200));
  t.update(WINDOW);
  const sf::Image pantalla = t.copyToImage();
  WINDOW.close();
  tiempo::pon_fuente(nullptr);
  int opacos = 0, iguales = 0;
  for (unsigned y = 0; y < mensajes::EPILOGO_CELDA_ALTO; ++y)
    for (unsigned x = 0; x < mensajes::EPILOGO_CELDA_ANCHO; ++x) {
      const sf::Color c = hoja_epilogo.getPixel(x, y);
      if (c.a != 255) continue;
      ++opacos;
      iguales += pantalla.getPixel(x, y + mensajes::EPILOGO_Y) == c;
    }
  EXPECT_GT(opacos, 0);
  EXPECT_EQ(iguales, opacos);
  // The tests after this one put up messages over pictures of their own.
  prueba::con_aplicacion::vacio_el_mundo();
}

}  // namespace
