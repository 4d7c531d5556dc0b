// A picture kept for its first use: made from its kept bytes where it is
// shown, with or without a decoding ahead on the other thread (the same
// pixels either way), let go of and made again; bytes that do not make it
// fail there, in one line, leaving the texture empty, and the next showing
// tries again.
#include "motor/imagen_diferida.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pruebas/prueba_texturas_paquete.h"

namespace {

using archivo = imagen_diferida::archivo;

const sf::Vector2u TAM(40, 30);

archivo buena() {
  return prueba::png(prueba::marcada(TAM.x, TAM.y, 9));
}

bool como_el_archivo(const sf::Texture& t) {
  const sf::Image hecha = t.copyToImage();
  const sf::Image esperada = prueba::marcada(TAM.x, TAM.y, 9);
  return hecha.getSize() == TAM &&
         std::memcmp(hecha.getPixelsPtr(), esperada.getPixelsPtr(), TAM.x * TAM.y * 4) == 0;
}

// A recipe that rebuilds the picture as its one file flipped upside down, or
// says why it cannot.
void del_reves(std::span<const archivo> archivos, const imagen_diferida::decodificador& decodifica,
               imagen_png::pixeles& p) {
  imagen_png::pixeles f;
  if (!decodifica(archivos[0], f)) throw std::runtime_error("No se pudo dar la vuelta");
  p.tam = f.tam;
  p.rgba.resize(f.rgba.size());
  const std::size_t fila = std::size_t{f.tam.x} * 4;
  for (unsigned y = 0; y < f.tam.y; ++y)
    std::memcpy(&p.rgba[y * fila], &f.rgba[(f.tam.y - 1 - y) * fila], fila);
}

// What hago_textura() said on the error stream.
std::string dice_al_preparar(imagen_diferida& d, bool& hecha) {
  testing::internal::CaptureStderr();
  hecha = d.hago_textura();
  return testing::internal::GetCapturedStderr();
}

TEST(imagen_diferida, se_hace_al_mostrarse_y_se_rehace_tras_soltarla) {
  for (const bool adelantada : {false, true}) {
    SCOPED_TRACE(adelantada ? "decodificada de antemano" : "decodificada al mostrarse");
    sf::Texture t;
    imagen_diferida d(t, TAM, "No se pudo cargar");
    // Nothing kept: nothing to make, and nothing said.
    bool hecha = true;
    EXPECT_EQ(dice_al_preparar(d, hecha), "");
    EXPECT_FALSE(hecha);

    d.guardo({buena()});
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    if (adelantada) d.anticipo();
    EXPECT_EQ(dice_al_preparar(d, hecha), "");
    EXPECT_TRUE(hecha);
    EXPECT_TRUE(como_el_archivo(t));
    // Made once: a second showing keeps the same texture.
    const unsigned nombre = t.getNativeHandle();
    EXPECT_TRUE(d.hago_textura());
    EXPECT_EQ(t.getNativeHandle(), nombre);

    // Let go when its scene ends; made again, from the same bytes, next time.
    d.suelto();
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    EXPECT_TRUE(d.guardada());
    if (adelantada) d.anticipo();
    EXPECT_TRUE(d.hago_textura());
    EXPECT_TRUE(como_el_archivo(t));
  }
}

TEST(imagen_diferida, una_receta_la_rehace_igual_de_antemano_que_al_mostrarse) {
  sf::Image esperada = prueba::marcada(TAM.x, TAM.y, 9);
  esperada.flipVertically();
  for (const bool adelantada : {false, true}) {
    sf::Texture t;
    imagen_diferida d(t, del_reves, "No se pudo crear la textura");
    d.guardo({buena()});
    if (adelantada) d.anticipo();
    ASSERT_TRUE(d.hago_textura()) << adelantada;
    const sf::Image hecha = t.copyToImage();
    ASSERT_EQ(hecha.getSize(), TAM);
    EXPECT_EQ(std::memcmp(hecha.getPixelsPtr(), esperada.getPixelsPtr(), TAM.x * TAM.y * 4), 0)
        << adelantada;
  }
}

// Bytes with a right header and wrong rows (art of one's own, damaged), or a
// picture of another size: where it is shown, one line and an empty texture,
// no exception; shown again, it tries again, and with good bytes it is made.
TEST(imagen_diferida, lo_que_no_se_puede_hacer_lo_dice_donde_se_muestra_y_se_reintenta) {
  struct caso {
    const char* nombre;
    bool con_receta;
    archivo bytes;
    const char* linea;
  };
  const caso casos[] = {
      {"cortada", false, prueba::cortada(prueba::png(prueba::marcada(64, 64))),
       "No se pudo cargar\n"},
      {"de otro tamano", false, prueba::png(prueba::marcada(41, 30)), "No se pudo cargar\n"},
      {"no es una imagen", false, archivo{'n', 'o'}, "No se pudo cargar\n"},
      {"cortada, con receta", true, prueba::cortada(prueba::png(prueba::marcada(64, 64))),
       "No se pudo dar la vuelta\n"},
  };
  for (const caso& c : casos)
    for (const bool adelantada : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (adelantada ? ", de antemano" : ""));
      sf::Texture t;
      std::optional<imagen_diferida> hay;
      if (c.con_receta)
        hay.emplace(t, del_reves, "-");
      else
        hay.emplace(t, TAM, "No se pudo cargar");
      imagen_diferida& d = *hay;
      d.guardo({c.bytes});
      for (int vez = 0; vez < 2; ++vez) {
        if (adelantada) d.anticipo();
        bool hecha = true;
        EXPECT_EQ(dice_al_preparar(d, hecha), c.linea);
        EXPECT_FALSE(hecha);
        EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
        EXPECT_TRUE(d.guardada());
      }
      d.guardo({buena()});
      EXPECT_TRUE(d.hago_textura());
      EXPECT_EQ(t.getSize(), TAM);
    }
}

}  // namespace
