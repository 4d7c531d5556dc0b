// The whole message table over the generator's placeholder art: every message
// is built, the two animated sheets have their exact sizes, each picture can
// be shown as the game shows it, and the epilogue animates once it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "interfaz/mensajes.h"
#include "interfaz/peticiones.h"
#include "motor/globales.h"
#include "motor/imagen_diferida.h"
#include "motor/recursos.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_mensajes_comun.h"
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

namespace {

class epilogo : public prueba_mensajes::ventana {
 protected:
  void TearDown() override {
    prueba_mensajes::ventana::TearDown();
    // The tests after this one put up messages over pictures of their own.
    prueba::con_aplicacion::vacio_el_mundo();
  }
};

// While the mission's end report waits for its click, the epilogue's sheet is
// decoded on a thread of its own and the report's frames upload it as it
// comes: at the report's first frame the decoding is under way and nothing is
// made yet. Closed at once, the report stays until the sheet is made, and the
// epilogue then only shows it.
TEST_F(epilogo, su_hoja_se_decodifica_aparte_mientras_espera_el_informe) {
  prueba::abre_paquete(prueba::de_carpeta(VROKZEM_BINARIOS "/arte_provisional"));
  texturas::cargo();
  mensajes::creo();
  recursos::libera();
  ESCENA.luz_de_la_vista = [] { return luz_vista::normal; };
  peticiones::detiene_jugador_activo = [] {};
  imagen_diferida& hoja = *mensajes::hoja_del_epilogo();
  ASSERT_FALSE(hoja.hecha());
  bool en_marcha = false, hecha = true;
  prueba_mensajes::paso primero = prueba_mensajes::cuadro();
  primero.antes = [&] {
    en_marcha = hoja.anticipada();
    hecha = hoja.hecha();
  };
  fuente.pasos = {primero, prueba_mensajes::pulsa(), prueba_mensajes::suelta()};
  mensajes::muestro(id_mensaje::informe_fin_mision);
  EXPECT_TRUE(fuente.pasos.empty());
  EXPECT_FALSE(fuente.agotado);
  EXPECT_TRUE(en_marcha);
  EXPECT_FALSE(hecha);
  EXPECT_TRUE(hoja.hecha());
  EXPECT_FALSE(hoja.anticipada());
}

// The epilogue's sheet, damaged past its header (art of one's own): start-up
// passes; the mission's end report, which the epilogue follows, tries to make
// it once it is up and says in one line that it cannot; the epilogue then
// shows its picture without the gestures, trying once more, and the game goes
// on.
TEST_F(epilogo, sin_su_hoja_se_muestra_sin_gestos_y_lo_dice) {
  prueba::entradas e = prueba::de_carpeta(VROKZEM_BINARIOS "/arte_provisional");
  prueba::bytes& hoja = e.at(std::string("texturas/") + mensajes::HOJA_EPILOGO);
  hoja = prueba::cortada(hoja);
  prueba::abre_paquete(e);
  testing::internal::CaptureStdout();
  texturas::cargo();
  mensajes::creo();
  recursos::libera();
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("ERROR"), std::string::npos);
  const std::string linea = "No se pudo cargar la animación del epílogo\n";

  // The report closed by a click at once: its sheet was tried all the same
  // while the report was up. (What the scene and the messages ask of the
  // game, answered here by the test: no world is built.)
  ESCENA.luz_de_la_vista = [] { return luz_vista::normal; };
  peticiones::detiene_jugador_activo = [] {};
  fuente.pasos = {prueba_mensajes::pulsa(), prueba_mensajes::suelta()};
  testing::internal::CaptureStderr();
  mensajes::muestro(id_mensaje::informe_fin_mision);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), linea);
  EXPECT_TRUE(fuente.pasos.empty());
  EXPECT_FALSE(fuente.agotado);

  mensaje& m = *mensajes::map_mensajes.at(id_mensaje::final_vida_cotidiana);
  m.en_vista_interfaz = true;
  testing::internal::CaptureStderr();
  m.set_centro();
  WINDOW.setView(VISTA_INTERFAZ);
  WINDOW.clear();
  m.dibuja();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), linea);
  sf::Texture t;
  ASSERT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
  t.update(WINDOW);
  const sf::Image pantalla = t.copyToImage();
  const sf::Image cuadro = texturas::final_vida_cotidiana.textura_frente.copyToImage();
  const sf::Vector2i esquina(160 - static_cast<int>(cuadro.getSize().x) / 2,
                             100 - static_cast<int>(cuadro.getSize().y) / 2);
  int distintos = 0;
  for (unsigned y = mensajes::EPILOGO_Y; y < mensajes::EPILOGO_Y + mensajes::EPILOGO_CELDA_ALTO;
       ++y)
    for (unsigned x = 0; x < cuadro.getSize().x; ++x) {
      const sf::Color c = cuadro.getPixel(x, y);
      if (c.a != 255) continue;
      distintos += pantalla.getPixel(esquina.x + x, esquina.y + y) != c;
    }
  EXPECT_EQ(distintos, 0);
}

}  // namespace
