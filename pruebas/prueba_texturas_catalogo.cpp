// The whole catalogue loaded from the build's placeholder pack: the generator
// draws every file the catalogue reads, with the shapes the game needs; and
// what a missing or misshapen file does to the load.
#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/collision.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/imagen_diferida.h"
#include "motor/imagen_png.h"
#include "motor/quejas_biblioteca.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "mundo/mapa.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

class catalogo : public ::testing::Test {
 protected:
  // The generator's files (the build's placeholder art), as pack entries
  // ("texturas/...").
  static prueba::entradas& arte() {
    static prueba::entradas e = prueba::de_carpeta(VROKZEM_BINARIOS "/arte_provisional");
    return e;
  }

  // Loads the catalogue from the open pack; returns what it printed.
  static std::string carga() {
    testing::internal::CaptureStdout();
    try {
      texturas::cargo();
    } catch (...) {
      testing::internal::GetCapturedStdout();
      recursos::libera();
      throw;
    }
    recursos::libera();
    return testing::internal::GetCapturedStdout();
  }

  // The same from a pack of these files.
  static std::string carga(const prueba::entradas& e) {
    prueba::abre_paquete(e);
    return carga();
  }
};

// Frames of a strip: its width over the frame width.
unsigned cuadros_de(const sf::Texture& t, const struct_textura& r) {
  return static_cast<unsigned>(t.getSize().x / r.tamano_frame.x);
}

TEST_F(catalogo, carga_entero_desde_el_paquete_provisional_sin_avisos) {
  recursos::abre(VROKZEM_PAQUETE);
  const std::string salida = carga();
  EXPECT_EQ(salida.find("ERROR"), std::string::npos) << salida;

  EXPECT_EQ(texturas::pala.tamano_frame, sf::Vector2f(16, 16));
  EXPECT_EQ(texturas::msj_mochila_llena.tamano_frame,
            sf::Vector2f(texturas::msj_mochila_llena.textura_frente.getSize()));
  EXPECT_GT(texturas::msj_mochila_llena.tamano_frame.x, 0);
  ASSERT_EQ(texturas::soldado_sentado.num_poses, 6u);
  EXPECT_TRUE(std::equal(texturas::soldado_sentado.poses, texturas::soldado_sentado.poses + 6,
                         std::begin({0, 1, 2, 1, 3, 1})));
  EXPECT_EQ(texturas::soldado_sentado_frente.tamano_frame, sf::Vector2f(72, 64));
  EXPECT_EQ(texturas::soldado_sentado_frente.textura_frente.getSize(), sf::Vector2u(648, 64));
  EXPECT_EQ(texturas::gato.textura_vista_dcha.getSize(), texturas::gato.textura_frente.getSize());
  for (const struct_textura* r : {&texturas::murcielago, &texturas::rata})
    EXPECT_EQ(r->textura_frente.getSize(), r->textura_dcha.getSize());
  // The walkable area is tested and never drawn: only its mask is kept, the
  // size of the whole world, under a texture that holds no pixels.
  EXPECT_EQ(texturas::camino.tamano_frame, sf::Vector2f(2240, 1200));
  EXPECT_EQ(texturas::camino.textura_frente.getSize(), sf::Vector2u(0, 0));
  const Collision::Bitmask& camino = Collision::bitmasks().get(texturas::camino.textura_frente);
  EXPECT_EQ(camino.width, 2240u);
  EXPECT_EQ(camino.height, 1200u);
  // The close-ups' sheets wait, empty, for their first use; they are then
  // decoded, once, from what was kept of their files, the pack long released.
  const std::pair<const sf::Texture*, sf::Vector2u> primeros_planos[] = {
      {&texturas::coloco_pilas, {2560, 344}},
      {&texturas::apertura_sardinas, {3840, 200}},
      {&texturas::nudos_cuerda, {1920, 344}}};
  EXPECT_EQ(texturas::en_espera(texturas::pala.textura_frente), nullptr);
  for (const auto& [hoja, tam] : primeros_planos) {
    EXPECT_EQ(hoja->getSize(), sf::Vector2u(0, 0));
    imagen_diferida* d = texturas::en_espera(*hoja);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->hago_textura());
    EXPECT_EQ(hoja->getSize(), tam);
    const unsigned nombre = hoja->getNativeHandle();
    EXPECT_TRUE(d->hago_textura());
    EXPECT_EQ(hoja->getNativeHandle(), nombre);
  }
  const std::vector<std::uint8_t>& sardinas = arte().at("texturas/apertura_sardinas.png");
  sf::Image archivo;
  ASSERT_TRUE(archivo.loadFromMemory(sardinas.data(), sardinas.size()));
  EXPECT_EQ(std::memcmp(texturas::apertura_sardinas.copyToImage().getPixelsPtr(),
                        archivo.getPixelsPtr(), 3840 * 200 * 4),
            0);
  for (const struct_textura& d : texturas::array_numeros) EXPECT_GT(d.tamano_frame.x, 0);

  // Pose tables step through frames that are in their strips.
  for (const struct_textura* r : {&texturas::soldado_sentado, &texturas::soldado_sentado_frente,
                                  &texturas::soldado_banco_taquillas, &texturas::calada_ventanilla})
    EXPECT_LT(*std::max_element(r->poses, r->poses + r->num_poses),
              static_cast<int>(cuadros_de(r->textura_frente, *r)));
}

TEST_F(catalogo, las_figuras_estan_sobre_fondo_transparente) {
  carga(arte());
  // Every frame of every strip of the walking figures: transparent around the
  // figure, solid on it (a click, an overlap or a hazard reads alpha).
  for (const struct_textura* r :
       {&texturas::bastolfo, &texturas::disfrazado, &texturas::melonia, &texturas::pistacho,
        &texturas::soldado, &texturas::gato, &texturas::rata, &texturas::murcielago}) {
    for (const sf::Texture* t : {&r->textura_frente, &r->textura_dcha, &r->textura_izda,
                                 &r->textura_arriba, &r->textura_abajo, &r->textura_trepar}) {
      if (t->getSize().x == 0) continue;
      const sf::Image i = t->copyToImage();
      const unsigned w = static_cast<unsigned>(r->tamano_frame.x);
      const unsigned h = static_cast<unsigned>(r->tamano_frame.y);
      ASSERT_EQ(i.getSize().y, h);
      for (unsigned k = 0; k < i.getSize().x / w; ++k) {
        unsigned solidos = 0;
        for (unsigned y = 0; y < h; ++y)
          for (unsigned x = 0; x < w; ++x) solidos += i.getPixel(k * w + x, y).a > 0;
        EXPECT_GT(solidos, 0u);
        EXPECT_LT(solidos, w * h);
        EXPECT_EQ(i.getPixel(k * w, 0).a, 0);
      }
    }
  }
}

TEST_F(catalogo, sin_una_imagen_suelta_arranca_y_lo_dice) {
  prueba::entradas e = arte();
  ASSERT_EQ(e.erase("texturas/hedor_2.png"), 1u);
  texturas::hedor_2.textura_frente = sf::Texture();  // as at start, whatever ran before
  const std::string salida = carga(e);
  EXPECT_EQ(salida, "ERROR al cargar archivo: \"hedor_2.png\"\n");
  EXPECT_EQ(texturas::hedor_2.textura_frente.getSize(), sf::Vector2u(0, 0));
  EXPECT_EQ(texturas::hedor_2.tamano_frame, sf::Vector2f(28, 46));
}

// Also a sheet kept for its first use: its header tells at start.
TEST_F(catalogo, una_hoja_de_otro_tamano_detiene_la_carga) {
  struct caso {
    const char* archivo;
    sf::Vector2u tam;
    const char* error;
  };
  const caso casos[] = {
      {"texturas/apertura_sardinas.png",
       {3839, 200},
       "No se pudo cargar la apertura de las sardinas"},
      {"texturas/nudos_cuerda.png", {2064, 319}, "No se pudo cargar la hoja: nudos_cuerda.png"},
      {"texturas/personajes_excavan.png",
       {100, 100},
       "No se pudo cargar la hoja recortada: personajes_excavan.png"}};
  for (const caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    prueba::entradas e = arte();
    sf::Image otra;
    otra.create(c.tam.x, c.tam.y, sf::Color::Transparent);
    e[c.archivo] = prueba::png(otra);
    try {
      carga(e);
      ADD_FAILURE() << "la carga siguió";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

// A sheet kept for its first use whose header is right and whose rows are
// damaged passes start-up (only its header is read there); where it is first
// shown it says so in one line, its texture stays empty, and nothing is thrown.
TEST_F(catalogo, una_hoja_danada_pasa_el_arranque_y_lo_dice_donde_se_muestra) {
  struct caso {
    const sf::Texture* hoja;
    const char* archivo;
    const char* linea;
  };
  const caso casos[] = {{&texturas::apertura_sardinas, "texturas/apertura_sardinas.png",
                         "No se pudo cargar la apertura de las sardinas\n"},
                        {&texturas::nudos_cuerda, "texturas/nudos_cuerda.png",
                         "No se pudo cargar la hoja transpuesta: nudos_cuerda.png\n"},
                        {&texturas::coloco_pilas, "texturas/coloco_pilas.png",
                         "No se pudo cargar la textura de detalles: coloco_pilas.png\n"}};
  prueba::entradas e = arte();
  for (const caso& c : casos) e.at(c.archivo) = prueba::cortada(e.at(c.archivo));
  EXPECT_EQ(carga(e).find("ERROR"), std::string::npos);
  for (const caso& c : casos)
    for (const bool adelantada : {false, true}) {
      SCOPED_TRACE(std::string(c.archivo) + (adelantada ? ", de antemano" : ""));
      imagen_diferida* d = texturas::en_espera(*c.hoja);
      ASSERT_NE(d, nullptr);
      if (adelantada) d->anticipo();
      testing::internal::CaptureStderr();
      EXPECT_FALSE(d->hago_textura());
      EXPECT_EQ(testing::internal::GetCapturedStderr(), c.linea);
      EXPECT_EQ(c.hoja->getSize(), sf::Vector2u(0, 0));
    }
}

TEST_F(catalogo, el_fondo_el_raton_y_el_camino_sirven_al_mundo) {
  prueba::abre_paquete(arte());
  sf::Image fondo, raton, camino;
  ASSERT_TRUE(recursos::carga(fondo, "fondo.png"));
  ASSERT_TRUE(recursos::carga(raton, "raton.png"));
  ASSERT_TRUE(recursos::carga(camino, "camino.png"));
  recursos::libera();
  EXPECT_EQ(fondo.getSize(), sf::Vector2u(2240, 1200));
  // The pointer's hot spot is the cursor's top-left pixel.
  EXPECT_GT(raton.getPixel(0, 0).a, 0);
  // The three characters start on walkable ground.
  for (sf::Vector2u pie :
       {sf::Vector2u(606, 1172), sf::Vector2u(1491, 940), sf::Vector2u(1740, 742)})
    EXPECT_GT(camino.getPixel(pie.x, pie.y).a, 0) << pie.x << "," << pie.y;
  EXPECT_EQ(camino.getPixel(2, 2).a, 0);
}

// A background whose header claims more than its data holds is refused as
// the game refuses a background that does not load (one line, and the game
// goes on without it), and costs nothing of its claim: 69 bytes saying 16384
// x 16384 take no room for a gigabyte, and 69 saying 60000 x 60000 are not
// decoded against libpng's own limit (14.4 GB asked, and start-up ended by
// the failed allocation).
TEST_F(catalogo, un_fondo_que_dice_mas_de_lo_que_trae_no_se_paga) {
  for (const sf::Vector2u dicho : {sf::Vector2u(16384, 16384), sf::Vector2u(60000, 60000)}) {
    SCOPED_TRACE(std::to_string(dicho.x) + "x" + std::to_string(dicho.y));
    prueba::abre_paquete({{"texturas/fondo.png", prueba::sin_datos_para(dicho)}});
    const prueba::pico_de_memoria pico;
    escena_juego e;
    // The graphics library's complaint, kept apart as the game keeps it.
    std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(e.set_fondo("fondo.png"));
    const std::string salida = testing::internal::GetCapturedStdout();
    callada.reset();
    recursos::libera();
    EXPECT_EQ(salida, "Error al cargar la imagen de fondo -> \"fondo.png\"\n");
    EXPECT_FALSE(e.hay_fondo);
    if (prueba::pico_de_memoria::cuenta_solo_lo_tocado()) {
      EXPECT_LT(pico.crecido_kib(), 64 * 1024) << "room was made for the header's claim";
    }
  }
}

// The largest side of any picture of the game, which the pack builder holds
// pictures to, is that of the
// largest placeholder picture, drawn at the size the game loads.
TEST_F(catalogo, el_lado_mayor_del_juego_es_el_de_su_imagen_mayor) {
  unsigned mayor = 0;
  for (const auto& [nombre, datos] : arte())
    if (const std::optional<sf::Vector2u> tam = imagen_png::tamano(datos))
      mayor = std::max({mayor, tam->x, tam->y});
  EXPECT_EQ(mayor, imagen_png::LADO_DEL_JUEGO);
}

// The walkable-area sprite the world build makes from the loaded mask answers
// as the picture does, pixel for pixel, though the picture is never uploaded.
TEST_F(catalogo, el_camino_se_prueba_solo_con_su_mascara) {
  carga(arte());
  const sf::Sprite antes = SPRITE_CAMINO;
  INICIALIZA_CAMINO();
  sf::Image imagen;
  prueba::abre_paquete(arte());
  ASSERT_TRUE(recursos::carga(imagen, "camino.png"));
  recursos::libera();
  ASSERT_EQ(imagen.getSize(), sf::Vector2u(2240, 1200));
  EXPECT_EQ(SPRITE_CAMINO.getGlobalBounds(), sf::FloatRect(0, 0, 2240, 1200));
  for (unsigned y = 1; y < 1200; y += 7)
    for (unsigned x = 1; x < 2240; x += 5) {
      sf::Vector2f p(x + 0.5f, y + 0.5f);
      ASSERT_EQ(Collision::singlePixelTest(SPRITE_CAMINO, p, 0), imagen.getPixel(x, y).a > 0)
          << x << "," << y;
    }
  SPRITE_CAMINO = antes;
}

}  // namespace
