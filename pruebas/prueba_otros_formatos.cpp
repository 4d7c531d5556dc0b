// Pictures in another format than PNG, which only the graphics library reads:
// their size is read from their header alone, as the library reads it, and a
// picture larger than the game loads is refused there, before the library
// makes room for its claim, which it fills whatever the bytes hold (a header
// of a few bytes claiming 8000 x 8000 is a quarter of a gigabyte of pixels,
// and its copy). Within the limit they load as the library loads them.
#include "motor/otros_formatos.h"

#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "motor/imagen_png.h"
#include "motor/quejas_biblioteca.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

using bytes = std::vector<std::uint8_t>;

void numero(bytes& b, std::uint32_t v, int n, bool mayor_primero) {
  for (int k = 0; k < n; ++k)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * (mayor_primero ? n - 1 - k : k))));
}
void le16(bytes& b, std::uint32_t v) {
  numero(b, v, 2, false);
}
void le32(bytes& b, std::uint32_t v) {
  numero(b, v, 4, false);
}
void be16(bytes& b, std::uint32_t v) {
  numero(b, v, 2, true);
}
void be32(bytes& b, std::uint32_t v) {
  numero(b, v, 4, true);
}
void texto(bytes& b, const std::string& t) {
  b.insert(b.end(), t.begin(), t.end());
}

// The pixels after a header: n bytes of one grey when the picture is small, none
// when it is large (the library reads what is missing as black all the same).
void pixeles(bytes& b, std::size_t n) {
  if (n <= (std::size_t{1} << 20)) b.insert(b.end(), n, 0x40);
}

// Each format, a picture of the size given as the library reads it.

bytes bmp(unsigned w, unsigned h) {  // 24 bits, rows padded to 4 bytes, bottom-up
  bytes b;
  texto(b, "BM");
  for (std::uint32_t v : {0u, 0u, 54u, 40u, w, h}) le32(b, v);
  le16(b, 1);
  le16(b, 24);
  for (int i = 0; i < 6; ++i) le32(b, 0);
  pixeles(b, std::size_t{(w * 3 + 3) / 4 * 4} * h);
  return b;
}

bytes gif(unsigned w, unsigned h) {  // two colours, one frame over the screen
  bytes b;
  texto(b, "GIF89a");
  le16(b, w);
  le16(b, h);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ','});
  for (std::uint32_t v : {0u, 0u, w, h}) le16(b, v);
  // No local colours; 2-bit codes: clear, colour 0, end.
  b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0, ';'});
  return b;
}

bytes psd(unsigned w, unsigned h) {  // RGB, 8 bits, raw
  bytes b;
  texto(b, "8BPS");
  be16(b, 1);
  b.insert(b.end(), 6, 0);
  be16(b, 3);
  be32(b, h);
  be32(b, w);
  be16(b, 8);
  be16(b, 3);
  for (int i = 0; i < 3; ++i) be32(b, 0);
  be16(b, 0);
  pixeles(b, std::size_t{w} * h * 3);
  return b;
}

bytes pic(unsigned w, unsigned h) {  // one raw packet of RGBA
  bytes b{0x53, 0x80, 0xF6, 0x34};
  b.resize(88, 0);
  texto(b, "PICT");
  be16(b, w);
  be16(b, h);
  b.insert(b.end(), 8, 0);
  b.insert(b.end(), {0, 8, 0, 0xF0});
  pixeles(b, std::size_t{w} * h * 4);
  return b;
}

bytes pnm(unsigned w, unsigned h) {
  bytes b;
  texto(b, "P6\n# hecha a mano\n" + std::to_string(w) + "\t" + std::to_string(h) + "\n255\n");
  pixeles(b, std::size_t{w} * h * 3);
  return b;
}

bytes hdr(unsigned w, unsigned h) {
  bytes b;
  texto(b, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " +
               std::to_string(w) + "\n");
  pixeles(b, std::size_t{w} * h * 4);
  return b;
}

bytes tga(unsigned w, unsigned h) {  // true colour with alpha, raw
  bytes b{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  le16(b, w);
  le16(b, h);
  b.insert(b.end(), {32, 8});
  pixeles(b, std::size_t{w} * h * 4);
  return b;
}

// A JPEG as the graphics library writes one (its tables before its frame
// header), of the size given; a large one is one of 64 x 64 whose frame
// header claims that size.
bytes jpeg(unsigned w, unsigned h) {
  const std::filesystem::path carpeta = prueba::carpeta_temporal("jpeg");
  const bool pequena = std::size_t{w} * h <= (std::size_t{1} << 20);
  const sf::Image i = prueba::marcada(pequena ? w : 64, pequena ? h : 64);
  if (!i.saveToFile((carpeta / "imagen.jpg").string())) return {};
  bytes b = prueba::lee_archivo(carpeta / "imagen.jpg");
  std::filesystem::remove_all(carpeta);
  // The frame header: its marker, its length, the precision, then the height
  // and the width.
  const std::uint8_t marco[] = {0xFF, 0xC0, 0, 17, 8};
  const auto en = std::search(b.begin(), b.end(), std::begin(marco), std::end(marco));
  if (en == b.end()) return {};
  bytes tam;
  be16(tam, h);
  be16(tam, w);
  std::copy(tam.begin(), tam.end(), en + 5);
  return b;
}

struct formato {
  const char* nombre;
  bytes (*de)(unsigned ancho, unsigned alto);
};
const formato FORMATOS[] = {
    {"JPEG", jpeg}, {"BMP", bmp}, {"GIF", gif}, {"PSD", psd},
    {"PIC", pic},   {"PNM", pnm}, {"HDR", hdr}, {"TGA", tga},
};

// Within the game's largest side each format loads as the library loads it:
// its size read from its header, the same pixels in a texture, and the pack
// builder takes it.
TEST(otros_formatos, cada_formato_se_lee_como_lo_lee_la_biblioteca) {
  const unsigned lado = imagen_png::LADO_DEL_JUEGO;
  for (const formato& f : FORMATOS)
    for (const sf::Vector2u tam :
         {sf::Vector2u(5, 3), sf::Vector2u(lado, 1), sf::Vector2u(1, lado)}) {
      SCOPED_TRACE(std::string(f.nombre) + " " + std::to_string(tam.x) + "x" +
                   std::to_string(tam.y));
      const bytes b = f.de(tam.x, tam.y);
      EXPECT_EQ(otros_formatos::tamano(b), tam);
      EXPECT_EQ(imagen_png::tamano(b), std::nullopt);
      sf::Image esperada;
      ASSERT_TRUE(esperada.loadFromMemory(b.data(), b.size()));
      ASSERT_EQ(esperada.getSize(), tam);
      sf::Texture t;
      ASSERT_TRUE(imagen_png::carga(b, t));
      const sf::Image subida = t.copyToImage();
      ASSERT_EQ(subida.getSize(), tam);
      EXPECT_EQ(std::memcmp(subida.getPixelsPtr(), esperada.getPixelsPtr(), tam.x * tam.y * 4), 0);
      EXPECT_EQ(imagen_png::se_lee(b, lado), imagen_png::lectura::hecha);
    }
}

// A header claiming more than the game's largest side is refused from the
// header by every loader and by the pack builder; one claiming 8000 x 8000
// costs nothing of its claim (the library would fill 244 MiB, and copy it),
// and a header cut before its size reads as damaged.
TEST(otros_formatos, un_tamano_mayor_que_el_del_juego_se_rechaza_de_la_cabecera) {
  const unsigned lado = imagen_png::LADO_DEL_JUEGO;
  // The graphics library's complaint, kept apart as the game keeps it.
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  for (const formato& f : FORMATOS) {
    SCOPED_TRACE(f.nombre);
    for (const sf::Vector2u tam : {sf::Vector2u(lado + 1, 1), sf::Vector2u(1, lado + 1)})
      EXPECT_EQ(imagen_png::se_lee(f.de(tam.x, tam.y), lado),
                imagen_png::lectura::demasiado_grande);

    const bytes enorme = f.de(8000, 8000);
    ASSERT_EQ(otros_formatos::tamano(enorme), sf::Vector2u(8000, 8000));
    const prueba::pico_de_memoria pico;
    sf::Texture t;
    EXPECT_FALSE(imagen_png::carga(enorme, t));
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    imagen_png::pixeles p;
    EXPECT_FALSE(imagen_png::carga(enorme, p));
    sf::Image i;
    EXPECT_FALSE(imagen_png::carga(enorme, i));
    EXPECT_EQ(imagen_png::se_lee(enorme, lado), imagen_png::lectura::demasiado_grande);
    if (prueba::pico_de_memoria::cuenta_solo_lo_tocado()) {
      EXPECT_LT(pico.crecido_kib(), 64 * 1024) << "room was made for the header's claim";
    }

    const bytes cortada(enorme.begin(), enorme.begin() + 6);
    EXPECT_EQ(otros_formatos::tamano(cortada), std::nullopt);
    EXPECT_EQ(imagen_png::se_lee(cortada, lado), imagen_png::lectura::danada);
    EXPECT_FALSE(imagen_png::carga(cortada, p));
  }
  callada.reset();
}

// The header is read as the library reads it, in the variants a format
// allows and in some it does not: a size where the library loads the picture
// (at that size), none where it does not.
TEST(otros_formatos, la_cabecera_se_lee_como_la_lee_la_biblioteca) {
  struct caso {
    const char* nombre;
    bytes b;
    bool se_lee;
  };
  const auto cambia = [](bytes b, std::size_t en, std::initializer_list<std::uint8_t> nuevos) {
    std::copy(nuevos.begin(), nuevos.end(), b.begin() + static_cast<long>(en));
    return b;
  };
  const auto pone = [](bytes b, std::size_t en, std::initializer_list<std::uint8_t> nuevos) {
    b.insert(b.begin() + static_cast<long>(en), nuevos);
    return b;
  };
  const bytes un_jpeg = jpeg(5, 3);
  ASSERT_EQ(un_jpeg[20], 0xFF) << "the application segment is not of 16 bytes";
  const bytes un_bmp = bmp(5, 3);
  bytes os2;  // the oldest BMP header: 12 bytes, 16-bit sides
  texto(os2, "BM");
  for (std::uint32_t v : {0u, 0u, 26u, 12u}) le32(os2, v);
  for (std::uint32_t v : {5u, 3u, 1u, 24u}) le16(os2, v);
  pixeles(os2, 16 * 3);
  bytes rgbe;
  texto(rgbe, "#?RGBE\nFORMAT=32-bit_rle_rgbe\n\n-Y 3 +X 5\n");
  pixeles(rgbe, 5 * 3 * 4);
  bytes pgm;
  texto(pgm, "P5 # gris\n#\r5\n# alto\n 3 255\n");
  pixeles(pgm, 5 * 3);
  const caso casos[] = {
      {"JPEG con relleno entre segmentos", pone(un_jpeg, 20, {0, 7, 0xFF, 0xFF}), true},
      {"JPEG con un marcador que no lee antes del marco", pone(un_jpeg, 20, {0xFF, 0xC3, 0, 2}),
       false},
      {"JPEG sin marcador tras su inicio", pone(un_jpeg, 2, {0}), false},
      {"BMP de cabecera antigua", os2, true},
      {"BMP de arriba abajo", cambia(un_bmp, 22, {0xFD, 0xFF, 0xFF, 0xFF}), true},
      {"BMP de cabecera desconocida", cambia(un_bmp, 14, {20}), false},
      {"GIF 87a", cambia(gif(5, 3), 4, {'7'}), true},
      {"GIF de otra versión", cambia(gif(5, 3), 4, {'8'}), false},
      {"HDR de firma RGBE", rgbe, true},
      {"PGM con comentarios", pgm, true},
      {"TGA con una paleta de otro tipo", cambia(tga(5, 3), 1, {2}), false},
      {"TGA en color de otro tipo", cambia(tga(5, 3), 2, {4}), false},
      {"ningun formato",
       {'n', 'o', ' ', 'e', 's', ' ', 'n', 'a', 'd', 'a', 0, 0, 0, 0, 0, 0, 0, 0},
       false},
  };
  // The graphics library's complaint, kept apart as the game keeps it.
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    sf::Image i;
    ASSERT_EQ(i.loadFromMemory(c.b.data(), c.b.size()), c.se_lee);
    EXPECT_EQ(otros_formatos::tamano(c.b),
              c.se_lee ? std::optional<sf::Vector2u>(i.getSize()) : std::nullopt);
    if (c.se_lee) {
      EXPECT_EQ(i.getSize(), sf::Vector2u(5, 3));
    }
  }
  callada.reset();
}

}  // namespace
