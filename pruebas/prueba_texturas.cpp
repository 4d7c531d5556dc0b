// The texture loaders over tiny images in a pack of their own: every sheet
// shape loads where it should, and every fatal shape throws its text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "motor/recursos.h"
#include "motor/texturas.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

using namespace texturas::detalle;
using prueba::marcada;

// The pack entry of an image.
std::string en_paquete(const std::string& archivo) {
  // Tests give names as the loaders take them, without a folder, so "hoja.png" is stored under
  // "texturas/hoja.png".
  return "texturas/" + archivo;
}

// Gathers PNG-encoded images by name and then opens them as the pack. con returns the object
// itself, so a temporary can be chained through to abre in a single expression. Adding a name
// twice keeps the later image.
struct imagenes {
  prueba::entradas e;
  imagenes& con(const std::string& archivo, const sf::Image& i) {
    e[en_paquete(archivo)] = prueba::png(i);
    return *this;
  }
  // The pack always holds something, so that it opens even for the tests
  // about missing files.
  void abre() {
    // The key has no "texturas/" prefix, so it cannot stand in for an image a test left out.
    e["relleno"] = {0};
    prueba::abre_paquete(e);
  }
};

// Turns the outcome of a load into a string that can be compared with a table entry: the
// exception's text, or an empty string when nothing was thrown. Only std::runtime_error is caught;
// an exception of another kind escapes and fails the test.
std::string error_de(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

class cargadores : public ::testing::Test {
 protected:
  // The open pack outlives the test body, so it is released here even when an ASSERT ends the test
  // early. Tests that open several packs also release between them, so this call may follow
  // another with nothing opened in between.
  void TearDown() override { recursos::libera(); }
};

// One shape of one stored image and what loading it gives.
struct caso_hoja {
  std::string nombre;
  // The name the image is stored under. The missing-file cases store it as "otra.png" while the
  // loader still asks for its own name.
  std::string archivo;
  sf::Vector2u guardada;  // 0 x 0: not in the pack
  std::function<void(sf::Texture&)> carga;
  std::string error;         // empty: it loads
  sf::Vector2u resultado{};  // the loaded texture's size
};

TEST_F(cargadores, cada_forma_de_hoja_carga_o_lanza_su_texto) {
  // Nine cells of 72 x 64 in one row, each with a 50 x 52 box at (3, 12). Only the boxes are
  // stored, side by side: 9 * 50 = 450 wide and 52 tall. Loading spreads them over 9 * 72 = 648 by
  // 64.
  const auto recortada = [](sf::Texture& t) {
    cargo_hoja_recortada(t, "hoja.png", {9, 1}, {72, 64}, {3, 12, 50, 52});
  };
  // Two columns and five rows of 49 x 54 cells with 37 x 54 boxes. The ten boxes are stored
  // turned, each 54 wide and 37 tall, which gives 540 x 37; the loaded sheet is 2 * 49 = 98 by 5 *
  // 54 = 270.
  const auto transpuesta = [](sf::Texture& t) {
    cargo_hoja_transpuesta(t, "hoja.png", {2, 5}, {49, 54}, {7, 0, 37, 54});
  };
  // Four consecutive 9 x 4 pieces of the 36 x 4 detail image, placed at y 14 and x 8, 33, 58 and
  // 83 of a 100 x 54 sheet.
  const banda_textura banda{{0, 0, 9, 4}, 8, 14, 4, 25, -1};
  const auto compuesta = [&](sf::Texture& t) {
    cargo_hoja_compuesta(t, "hoja.png", {36, 4}, {100, 54}, {&banda, 1});
  };
  const auto directa = [](sf::Texture& t) {
    cargo_hoja_directa(t, "hoja.png.png", {117, 54}, "No se pudo cargar la animación");
  };
  // A size of 0 x 0 accepts an image of any size, so only a missing file is an error here.
  const auto cualquiera = [](sf::Texture& t) {
    cargo_hoja_directa(t, "hoja.png.png", {0, 0}, "No se pudo cargar la llave de paso");
  };
  const caso_hoja casos[] = {
      {"recortada", "hoja.png", {450, 52}, recortada, "", {648, 64}},
      {"recortada ancha",
       "hoja.png",
       {451, 52},
       recortada,
       "No se pudo cargar la hoja recortada: hoja.png"},
      {"recortada que falta",
       "otra.png",
       {450, 52},
       recortada,
       "No se pudo cargar la hoja recortada: hoja.png"},
      {"transpuesta", "hoja.png", {540, 37}, transpuesta, "", {98, 270}},
      {"transpuesta alta",
       "hoja.png",
       {540, 38},
       transpuesta,
       "No se pudo cargar la hoja transpuesta: hoja.png"},
      {"compuesta", "hoja.png", {36, 4}, compuesta, "", {100, 54}},
      {"compuesta con otro detalle",
       "hoja.png",
       {36, 5},
       compuesta,
       "No se pudo cargar la textura de detalles: hoja.png"},
      {"directa", "hoja.png.png", {117, 54}, directa, "", {117, 54}},
      {"directa de otro tamaño",
       "hoja.png.png",
       {118, 54},
       directa,
       "No se pudo cargar la animación"},
      {"directa que falta", "otra.png", {117, 54}, directa, "No se pudo cargar la animación"},
      {"directa de cualquier tamaño", "hoja.png.png", {3, 7}, cualquiera, "", {3, 7}},
      {"directa de cualquier tamaño que falta",
       "otra.png",
       {3, 7},
       cualquiera,
       "No se pudo cargar la llave de paso"},
  };
  // Each case opens a pack of its own and releases it at the end, so an image from one case cannot
  // satisfy the next.
  for (const caso_hoja& c : casos) {
    SCOPED_TRACE(c.nombre);
    imagenes().con(c.archivo, marcada(c.guardada.x, c.guardada.y)).abre();
    sf::Texture t;
    // An empty expected text also checks that nothing was thrown; the size is compared only then,
    // because a refused load has no result to measure.
    EXPECT_EQ(error_de([&] { c.carga(t); }), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(t.getSize(), c.resultado);
    }
    recursos::libera();
  }
}

// Strips of walking figures and the climbing strip.
struct caso_tira {
  std::string nombre;
  sf::Vector2u dcha;    // 0 x 0: no right strip in the pack
  sf::Vector2u trepar;  // 0 x 0: no climbing strip
  std::string error;
};

TEST_F(cargadores, tiras_reflejadas_y_de_trepar_mal_formadas_lanzan_su_texto) {
  // With 25 x 54 frames, the right strip of 100 holds four frames and the climbing strip of 50
  // holds two. One extra pixel of width no longer divides into whole frames, and a different
  // height is refused as well.
  const caso_tira casos[] = {
      {"buenas", {100, 54}, {50, 54}, ""},
      {"derecha de 101",
       {101, 54},
       {50, 54},
       "No se pudo cargar el movimiento lateral: fig_dcha.png"},
      {"derecha de otra altura",
       {100, 53},
       {50, 54},
       "No se pudo cargar el movimiento lateral: fig_dcha.png"},
      {"sin derecha", {0, 0}, {50, 54}, "No se pudo cargar el movimiento lateral: fig_dcha.png"},
      {"sin trepar", {100, 54}, {0, 0}, "No se pudo cargar la textura de trepar: fig_trepar.png"},
      {"trepar de 51", {100, 54}, {51, 54}, "Textura de trepar inválida: fig_trepar.png"},
      {"trepar de otra altura", {100, 54}, {50, 55}, "Textura de trepar inválida: fig_trepar.png"},
  };
  for (const caso_tira& c : casos) {
    SCOPED_TRACE(c.nombre);
    imagenes i;
    if (c.dcha.x) i.con("fig_dcha.png", marcada(c.dcha.x, c.dcha.y));
    if (c.trepar.x) i.con("fig_trepar.png", marcada(c.trepar.x, c.trepar.y));
    i.abre();
    struct_textura t;
    // The missing standing views each print a line; only the exception counts here.
    testing::internal::CaptureStdout();
    // error_de catches the loader's exception, so the capture is closed below even when the load
    // fails. Left open, it would make the next CaptureStdout abort, since gtest allows one at a
    // time.
    const std::string error = error_de([&] {
      cargo_textura_completa(t, "fig", 25, 54, movimiento_lateral::reflejado, true, false);
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(error, c.error);
    recursos::libera();
  }
}

TEST_F(cargadores, la_hoja_recortada_pone_cada_caja_en_su_celda_sobre_transparente) {
  // 3 x 2 cells of 5 x 4, each box 2 x 2 at (1, 1) of its cell.
  const sf::Image guardada = marcada(6, 4);
  imagenes().con("h.png", guardada).abre();
  sf::Texture t;
  cargo_hoja_recortada(t, "h.png", {3, 2}, {5, 4}, {1, 1, 2, 2});
  const sf::Image hoja = t.copyToImage();
  // Must stop the test on a wrong size: sf::Image::getPixel does not check its coordinates.
  ASSERT_EQ(hoja.getSize(), sf::Vector2u(15, 8));
  for (unsigned y = 0; y < 8; ++y)
    for (unsigned x = 0; x < 15; ++x) {
      // Splits a sheet pixel into its cell (c, r) and its place inside the cell (i, j). Sheet
      // pixel (6, 1) is cell (1, 0), place (1, 1), the box's first pixel, so it comes from stored
      // pixel (2, 0).
      const unsigned c = x / 5, r = y / 4, i = x % 5, j = y % 4;
      const bool en_caja = i >= 1 && i < 3 && j >= 1 && j < 3;
      const sf::Color esperado =
          en_caja ? guardada.getPixel(c * 2 + i - 1, r * 2 + j - 1) : sf::Color::Transparent;
      EXPECT_EQ(hoja.getPixel(x, y), esperado) << x << "," << y;
    }
}

TEST_F(cargadores, la_hoja_transpuesta_cambia_filas_por_columnas_en_cada_caja) {
  // 2 x 2 cells of 4 x 3, boxes 3 x 2 at (1, 0): stored 8 wide (4 boxes of 2) and 3 tall.
  const sf::Image guardada = marcada(8, 3);
  imagenes().con("h.png", guardada).abre();
  sf::Texture t;
  cargo_hoja_transpuesta(t, "h.png", {2, 2}, {4, 3}, {1, 0, 3, 2});
  const sf::Image hoja = t.copyToImage();
  ASSERT_EQ(hoja.getSize(), sf::Vector2u(8, 6));
  for (unsigned r = 0; r < 2; ++r)
    for (unsigned c = 0; c < 2; ++c) {
      // Boxes are stored in row order, box k filling stored columns k * 2 and k * 2 + 1. Inside a
      // box, rows and columns swap: for r = 1, c = 0, i = 2, j = 1, sheet pixel (3, 4) comes from
      // stored pixel (5, 2).
      const unsigned k = r * 2 + c;
      // The box covers columns 1 to 3 and rows 0 and 1 of its cell, so these two probes fall in
      // the left margin and in the bottom row.
      EXPECT_EQ(hoja.getPixel(c * 4, r * 3), sf::Color::Transparent);
      EXPECT_EQ(hoja.getPixel(c * 4 + 1, r * 3 + 2), sf::Color::Transparent);
      for (unsigned j = 0; j < 2; ++j)
        for (unsigned i = 0; i < 3; ++i)
          EXPECT_EQ(hoja.getPixel(1 + c * 4 + i, r * 3 + j), guardada.getPixel(k * 2 + j, i));
    }
}

TEST_F(cargadores, las_bandas_copian_trozos_seguidos_o_el_mismo_y_las_ultimas_tapan) {
  const sf::Image detalle = marcada(8, 2);
  imagenes().con("d.png", detalle).abre();
  const banda_textura seguidos{{0, 0, 2, 1}, 0, 0, 4, 2, -1};  // pieces 0-1, 2-3, 4-5, 6-7
  const banda_textura mismo{{0, 1, 2, 1}, 0, 1, 4, 2, 0};      // piece (0, 1) four times
  const banda_textura ninguna{{0, 0, 8, 2}, 0, 0, 0, 0, -1};   // no copies
  const banda_textura tapa{{6, 1, 2, 1}, 2, 0, 1, 0, -1};      // over the second copy of row 0
  const banda_textura bandas[] = {seguidos, mismo, ninguna, tapa};
  sf::Texture t;
  // The first size is the one the detail image must have, the second that of the sheet built.
  // Bands are drawn in array order, so tapa has to come last to cover what seguidos drew.
  cargo_hoja_compuesta(t, "d.png", {8, 2}, {8, 3}, bandas);
  const sf::Image hoja = t.copyToImage();
  for (unsigned x = 0; x < 8; ++x) {
    const bool tapado = x == 2 || x == 3;
    // Columns 2 and 3 show detail columns 6 and 7 of row 1, taken by tapa. No band reaches row 2,
    // which stays transparent.
    EXPECT_EQ(hoja.getPixel(x, 0), tapado ? detalle.getPixel(x + 4, 1) : detalle.getPixel(x, 0));
    EXPECT_EQ(hoja.getPixel(x, 1), detalle.getPixel(x % 2, 1));
    EXPECT_EQ(hoja.getPixel(x, 2), sf::Color::Transparent);
  }
}

TEST_F(cargadores, la_tira_izquierda_refleja_cada_cuadro_en_su_sitio) {
  const sf::Image dcha = marcada(120, 54);
  imagenes().con("fig_dcha.png", dcha).abre();
  struct_textura t;
  cargo_movimiento_lateral(t, "fig", 30, 54, movimiento_lateral::reflejado);
  const sf::Image izda = t.textura_izda.copyToImage();
  ASSERT_EQ(izda.getSize(), sf::Vector2u(120, 54));
  EXPECT_EQ(t.textura_dcha.copyToImage().getPixel(37, 5), dcha.getPixel(37, 5));
  // Frames keep their order and only their insides are mirrored: column 37 is n = 1, i = 7 and
  // comes from 30 + 29 - 7 = 52. Mirroring the whole strip at once would play the walk backwards.
  for (unsigned n = 0; n < 4; ++n)
    for (unsigned i = 0; i < 30; ++i)
      EXPECT_EQ(izda.getPixel(n * 30 + i, 9), dcha.getPixel(n * 30 + 29 - i, 9));
  // The loader leaves the frame size to its caller.
  EXPECT_EQ(t.tamano_frame, sf::Vector2f(0, 0));
}

TEST_F(cargadores, un_registro_simple_toma_su_tamano_el_dado_o_nada_si_falta) {
  imagenes().con("cuadro.png", marcada(320, 200)).abre();
  struct_textura propio, dado, falta;
  testing::internal::CaptureStdout();
  // A size of -1 takes the image's own size, while a given size is kept even when the image is
  // larger. A missing file does not throw: it prints one line and leaves the record empty.
  cargo_textura_simple(propio, "cuadro", -1, -1);
  cargo_textura_simple(dado, "cuadro", 16, 16);
  cargo_textura_simple(falta, "no_esta", -1, -1);
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(salida, "ERROR al cargar archivo: \"no_esta.png\"\n");
  EXPECT_EQ(propio.tamano_frame, sf::Vector2f(320, 200));
  EXPECT_EQ(dado.tamano_frame, sf::Vector2f(16, 16));
  EXPECT_EQ(falta.tamano_frame, sf::Vector2f(0, 0));
  EXPECT_EQ(falta.textura_frente.getSize(), sf::Vector2u(0, 0));
}

TEST_F(cargadores, con_las_vistas_del_frente_no_se_leen_las_laterales) {
  // The third argument of marcada ends up in the blue channel, so a pixel tells which image it was
  // copied from.
  imagenes()
      .con("gato_frente.png", marcada(24, 14, 1))
      .con("gato_espalda.png", marcada(24, 14, 2))
      .con("gato_arriba.png", marcada(48, 14, 3))
      .con("gato_abajo.png", marcada(48, 14, 4))
      .con("gato_dcha.png", marcada(48, 14, 5))
      .abre();
  struct_textura t;
  testing::internal::CaptureStdout();
  cargo_textura_completa(t, "gato", 24, 14, movimiento_lateral::reflejado, false, true);
  const std::string salida = testing::internal::GetCapturedStdout();
  // The pack has no standing side views, and a search for them would have printed an error line.
  EXPECT_EQ(salida, "");
  const sf::Color frente = sf::Color(3, 4, 1, 255);
  EXPECT_EQ(t.textura_frente.copyToImage().getPixel(3, 4), frente);
  EXPECT_EQ(t.textura_vista_dcha.copyToImage().getPixel(3, 4), frente);
  EXPECT_EQ(t.textura_vista_izda.copyToImage().getPixel(3, 4), frente);
  // The right walking strip is still read, because the left one is mirrored from it.
  EXPECT_EQ(t.textura_izda.getSize(), sf::Vector2u(48, 14));
  EXPECT_EQ(t.textura_trepar.getSize(), sf::Vector2u(0, 0));
  EXPECT_EQ(t.tamano_frame, sf::Vector2f(24, 14));
}

TEST_F(cargadores, el_cuadro_compuesto_toma_la_banda_baja_de_la_segunda_imagen) {
  const sf::Image cuadro = marcada(320, 200, 1), pie = marcada(320, 200, 2);
  // Returns an image copied out of the texture, since the record ends with the call. error_de runs
  // the same lambda and ignores its result.
  const auto carga = [] {
    struct_textura t;
    cargo_cuadro_resplandor(t);
    return t.textura_frente.copyToImage();
  };
  imagenes().con("resplandor_ilustrado.png", cuadro).con("pie_cuadro_redrum.png", pie).abre();
  const sf::Image hecho = carga();
  // Row 148 is the last from the first image. From row 149 on, row y comes from row y - 75 of the
  // second: 149 from 74, and 199 from 124.
  EXPECT_EQ(hecho.getPixel(10, 148), cuadro.getPixel(10, 148));
  EXPECT_EQ(hecho.getPixel(10, 149), pie.getPixel(10, 74));
  EXPECT_EQ(hecho.getPixel(300, 199), pie.getPixel(300, 124));
  recursos::libera();

  // A missing second image and one a single row too short give the same text.
  const std::string texto = "No se pudo componer el comentario de El Resplandor";
  imagenes().con("resplandor_ilustrado.png", cuadro).abre();
  EXPECT_EQ(error_de(carga), texto);
  recursos::libera();
  imagenes()
      .con("resplandor_ilustrado.png", cuadro)
      .con("pie_cuadro_redrum.png", marcada(320, 199))
      .abre();
  EXPECT_EQ(error_de(carga), texto);
}

}  // namespace
