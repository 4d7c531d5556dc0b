// Pictures decoded a band of rows at a time: the same pixels the graphics
// library's own loader gives, for every kind of PNG the art may come in,
// interlaced or not, and the same size read from the header alone; what is
// not a PNG, or is cut short, fails every way, and a record picture that
// fails leaves its texture empty.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/collision.h"
#include "motor/imagen_diferida.h"
#include "motor/imagen_png.h"
#include "motor/quejas_biblioteca.h"
#include "motor/recursos.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// A PNG of the given kind, written with libpng's own writer, whose samples
// vary over the picture (and whose alpha, where it has one, too).
struct clase_png {
  const char* nombre;
  int color;  // PNG_COLOR_TYPE_*
  int bits;
  bool entrelazada = false;
  bool con_trns = false;  // a transparent entry (palette) or colour (grey, RGB)
  // Every sample 0, compressed as far as deflate goes, in IDAT chunks of this
  // many bytes (none: varying samples, libpng's own chunks).
  int plana_en_trozos_de = 0;
};

void escribe(png_structp png, png_bytep datos, png_size_t n) {
  auto* b = static_cast<bytes*>(png_get_io_ptr(png));
  b->insert(b->end(), datos, datos + n);
}

bytes escribe_png(const clase_png& c, unsigned ancho, unsigned alto) {
  bytes salida;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &salida, escribe, nullptr);
  const bool plana = c.plana_en_trozos_de > 0;
  if (plana) {
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_buffer_size(png, static_cast<png_size_t>(c.plana_en_trozos_de));
  }
  png_set_IHDR(png, info, ancho, alto, c.bits, c.color,
               c.entrelazada ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const int entradas = 1 << std::min(c.bits, 8);
  if (c.color == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> paleta(entradas);
    for (int i = 0; i < entradas; ++i)
      paleta[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i),
                   static_cast<png_byte>(i * 5)};
    png_set_PLTE(png, info, paleta.data(), entradas);
    if (c.con_trns) {
      std::vector<png_byte> alfas(entradas);
      for (int i = 0; i < entradas; ++i) alfas[i] = static_cast<png_byte>(i * 255 / entradas);
      png_set_tRNS(png, info, alfas.data(), entradas, nullptr);
    }
  } else if (c.con_trns) {
    png_color_16 transparente{0, 3, 3, 3, 3};
    png_set_tRNS(png, info, nullptr, 0, &transparente);
  }
  png_write_info(png, info);
  if (c.bits == 16) png_set_swap(png);  // rows below are written in host order
  const int muestras = png_get_channels(png, info);
  const std::size_t por_fila = png_get_rowbytes(png, info);
  std::vector<bytes> filas(alto, bytes(por_fila));
  for (unsigned y = 0; y < alto && !plana; ++y) {
    if (c.bits < 8) {  // packed palette indices
      for (unsigned x = 0; x < ancho; ++x) {
        const unsigned v = (x + 3 * y) % entradas;
        const unsigned bit = x * c.bits;
        filas[y][bit / 8] |= static_cast<png_byte>(v << (8 - c.bits - bit % 8));
      }
      continue;
    }
    for (unsigned x = 0; x < ancho; ++x)
      for (int m = 0; m < muestras; ++m) {
        const unsigned v = (x * 7 + y * 3 + m * 50) % (c.bits == 16 ? 65536 : entradas);
        if (c.bits == 16) {
          const auto v16 = static_cast<std::uint16_t>(v * 37);
          std::memcpy(&filas[y][(x * muestras + m) * 2], &v16, 2);
        } else {
          filas[y][x * muestras + m] = static_cast<png_byte>(v);
        }
      }
  }
  std::vector<png_bytep> punteros;
  for (bytes& f : filas) punteros.push_back(f.data());
  png_write_image(png, punteros.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return salida;
}

// Keeps every band it is given, and checks they come in order and whole.
struct recoge : imagen_png::destino {
  unsigned ancho = 0, alto = 0, siguiente = 0;
  std::vector<std::uint8_t> pixeles;
  int bandas = 0;
  bool empieza(unsigned w, unsigned h) override {
    ancho = w;
    alto = h;
    return true;
  }
  void recibe(const std::uint8_t* rgba, unsigned y, unsigned filas) override {
    EXPECT_EQ(y, siguiente);
    siguiente = y + filas;
    pixeles.insert(pixeles.end(), rgba, rgba + std::size_t(filas) * ancho * 4);
    ++bandas;
  }
};

void como_la_biblioteca(const bytes& png) {
  sf::Image esperada;
  ASSERT_TRUE(esperada.loadFromMemory(png.data(), png.size()));
  recoge r;
  ASSERT_EQ(imagen_png::decodifico(png, r), imagen_png::lectura::hecha);
  EXPECT_EQ(sf::Vector2u(r.ancho, r.alto), esperada.getSize());
  EXPECT_EQ(imagen_png::tamano(png), esperada.getSize());
  EXPECT_EQ(r.siguiente, r.alto);
  ASSERT_EQ(r.pixeles.size(), std::size_t(r.ancho) * r.alto * 4);
  EXPECT_EQ(std::memcmp(r.pixeles.data(), esperada.getPixelsPtr(), r.pixeles.size()), 0);

  sf::Texture t;
  ASSERT_TRUE(imagen_png::carga(png, t));
  const sf::Image subida = t.copyToImage();
  ASSERT_EQ(subida.getSize(), esperada.getSize());
  EXPECT_EQ(std::memcmp(subida.getPixelsPtr(), esperada.getPixelsPtr(), r.pixeles.size()), 0);
}

TEST(imagen_png, cada_clase_de_png_da_los_pixeles_de_la_biblioteca) {
  const clase_png clases[] = {
      {"rgba", PNG_COLOR_TYPE_RGBA, 8},
      {"rgb", PNG_COLOR_TYPE_RGB, 8},
      {"rgb_trns", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"gris", PNG_COLOR_TYPE_GRAY, 8},
      {"gris_trns", PNG_COLOR_TYPE_GRAY, 8, false, true},
      {"gris_alfa", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"paleta", PNG_COLOR_TYPE_PALETTE, 8},
      {"paleta_trns", PNG_COLOR_TYPE_PALETTE, 8, false, true},
      {"paleta_4_bits", PNG_COLOR_TYPE_PALETTE, 4, false, true},
      {"rgba_16", PNG_COLOR_TYPE_RGBA, 16},
      {"gris_16", PNG_COLOR_TYPE_GRAY, 16},
      {"rgba_entrelazada", PNG_COLOR_TYPE_RGBA, 8, true},
      {"paleta_4_bits_entrelazada", PNG_COLOR_TYPE_PALETTE, 4, true, true},
      {"gris_16_entrelazada", PNG_COLOR_TYPE_GRAY, 16, true},
  };
  for (const clase_png& c : clases) {
    SCOPED_TRACE(c.nombre);
    // One row, a picture of one band, and one of several bands of which the
    // last is short.
    for (sf::Vector2u tam : {sf::Vector2u(37, 1), sf::Vector2u(5, 9), sf::Vector2u(301, 250)}) {
      SCOPED_TRACE(std::to_string(tam.x) + "x" + std::to_string(tam.y));
      como_la_biblioteca(escribe_png(c, tam.x, tam.y));
    }
  }
  recoge r;
  ASSERT_EQ(imagen_png::decodifico(escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 301, 250), r),
            imagen_png::lectura::hecha);
  EXPECT_GT(r.bandas, 1);
}

// What is no picture, or is cut short, loads no way: a PNG that does not
// read is not handed to the graphics library either.
TEST(imagen_png, lo_que_no_se_lee) {
  const bytes nada{'n', 'o', ' ', 'e', 's', ' ', 'u', 'n', ' ', 'p', 'n', 'g'};
  bytes cortada = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 301, 250);
  cortada.resize(cortada.size() / 2);
  // The graphics library's complaint, kept apart as the game keeps it.
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  const bytes sin_cabecera(cortada.begin(), cortada.begin() + 20);
  EXPECT_EQ(imagen_png::tamano(nada), std::nullopt);
  EXPECT_EQ(imagen_png::tamano(sin_cabecera), std::nullopt);
  using caso = std::pair<const bytes*, imagen_png::lectura>;
  for (const auto& [b, l] :
       {caso{&nada, imagen_png::lectura::otra}, caso{&cortada, imagen_png::lectura::danada}}) {
    recoge q;
    EXPECT_EQ(imagen_png::decodifico(*b, q), l);
    sf::Texture t;
    EXPECT_FALSE(imagen_png::carga(*b, t));
    imagen_png::pixeles p;
    EXPECT_FALSE(imagen_png::carga(*b, p));
  }
  callada.reset();
}

// An interlaced picture comes in passes over the whole of it: it is read
// whole before the destination hears of it, so that one cut short makes
// nothing (where the rows of one that is not interlaced reach it up to the
// cut), and that whole copy is held to the game's largest side, whatever
// the caller's limit.
TEST(imagen_png, una_entrelazada_se_lee_entera_antes_de_darla) {
  for (const bool entrelazada : {false, true}) {
    SCOPED_TRACE(entrelazada ? "entrelazada" : "no entrelazada");
    bytes cortada = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8, entrelazada}, 301, 250);
    cortada.resize(cortada.size() * 3 / 4);
    recoge r;
    EXPECT_EQ(imagen_png::decodifico(cortada, r), imagen_png::lectura::danada);
    EXPECT_EQ(r.ancho != 0, !entrelazada);

    const unsigned lado = imagen_png::LADO_DEL_JUEGO;
    for (const sf::Vector2u tam : {sf::Vector2u(lado + 1, 1), sf::Vector2u(1, lado + 1)}) {
      recoge q;
      EXPECT_EQ(imagen_png::decodifico(
                    escribe_png({"", PNG_COLOR_TYPE_GRAY, 8, entrelazada}, tam.x, tam.y), q),
                entrelazada ? imagen_png::lectura::demasiado_grande : imagen_png::lectura::hecha);
      EXPECT_EQ(q.ancho != 0, !entrelazada);
    }
  }
}

// The PNG with a chunk put in after its header: `largo` is the length the
// chunk claims and `datos` what follows it; a whole chunk carries its check
// sum and the rest of the picture, a cut one ends the file.
bytes con_trozo(const bytes& png, const char* nombre, const bytes& datos, std::uint32_t largo,
                bool entero) {
  constexpr std::size_t TRAS_CABECERA = 8 + 25;
  bytes salida(png.begin(), png.begin() + TRAS_CABECERA);
  const auto numero = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) salida.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * k)));
  };
  numero(largo);
  const std::size_t tipo = salida.size();
  salida.insert(salida.end(), nombre, nombre + 4);
  salida.insert(salida.end(), datos.begin(), datos.end());
  if (!entero) return salida;
  numero(static_cast<std::uint32_t>(crc32(0, salida.data() + tipo, salida.size() - tipo)));
  salida.insert(salida.end(), png.begin() + TRAS_CABECERA, png.end());
  return salida;
}

// A picture may carry chunks it is not drawn from (colour profiles, texts,
// suggested palettes): they are passed over as they stream by, whatever
// length they claim. One claiming 256 MiB in a short file is not made room
// for (libpng would zero that much before finding the bytes missing), and one
// that is there leaves the pixels as the graphics library's loader gives them.
TEST(imagen_png, los_trozos_que_no_se_dibujan_se_pasan_de_largo) {
  const bytes png = escribe_png({"", PNG_COLOR_TYPE_PALETTE, 4}, 37, 21);
  for (const char* nombre : {"sPLT", "iCCP", "zTXt", "tEXt", "vrOk"}) {
    SCOPED_TRACE(nombre);
    const prueba::pico_de_memoria pico;
    recoge r;
    EXPECT_EQ(imagen_png::decodifico(con_trozo(png, nombre, {'x', 0, 'y'}, 256u << 20, false), r),
              imagen_png::lectura::danada);
    EXPECT_EQ(r.ancho, 0u);
    if (prueba::pico_de_memoria::cuenta_solo_lo_tocado()) {
      EXPECT_LT(pico.crecido_kib(), 64 * 1024) << "room was made for the chunk's claim";
    }

    const bytes texto(300 * 1024, 'a');
    como_la_biblioteca(
        con_trozo(png, nombre, texto, static_cast<std::uint32_t>(texto.size()), true));
  }
}

// A header claiming more rows than its compressed data can hold, interlaced
// or not, reads as damaged from the header: none of the game's destinations
// makes room for it (memory, a texture, a texture with its collision mask),
// nor is it handed to the graphics library's loader, and the load fails as
// for any damaged picture, in the line given. The load may grow the process
// by no more than a quarter of the claim, and 64 MiB at most.
void no_se_paga_lo_que_sus_datos_no_alcanzan(const bytes& nada, sf::Vector2u dicho,
                                             const std::string& linea) {
  ASSERT_EQ(nada.size(), 69u);
  recoge r;
  EXPECT_EQ(imagen_png::decodifico(nada, r, 16384), imagen_png::lectura::danada);
  EXPECT_EQ(r.ancho, 0u);

  using carga = std::pair<const char*, std::function<bool()>>;
  const carga cargas[] = {
      {"a memoria",
       [&] {
         imagen_png::pixeles p;
         return imagen_png::decodifico(nada, p, 16384) == imagen_png::lectura::hecha;
       }},
      {"a memoria, si no por la biblioteca",
       [&] {
         imagen_png::pixeles p;
         return imagen_png::carga(nada, p);
       }},
      {"a una textura",
       [&] {
         sf::Texture t;
         return imagen_png::carga(nada, t);
       }},
      {"a una textura con su mascara",
       [&] {
         prueba::abre_paquete({{"texturas/nada.png", nada}});
         sf::Texture t;
         testing::internal::CaptureStdout();
         const bool cargada = Collision::createTextureAndBitmask(t, "nada.png");
         EXPECT_EQ(testing::internal::GetCapturedStdout(), linea + ": \"nada.png\"\n");
         recursos::libera();
         return cargada;
       }},
  };
  const long limite_kib = std::min<long>(64 * 1024, std::size_t{dicho.x} * dicho.y / 1024);
  // The graphics library's complaint, kept apart as the game keeps it.
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  for (const auto& [nombre, c] : cargas) {
    SCOPED_TRACE(nombre);
    const prueba::pico_de_memoria pico;
    EXPECT_FALSE(c());
    if (prueba::pico_de_memoria::cuenta_solo_lo_tocado()) {
      EXPECT_LT(pico.crecido_kib(), limite_kib) << "room was made for the header's claim";
    }
  }
  callada.reset();
}

// 69 bytes saying 3840 x 3840 (56 MiB decoded) or 16384 x 16384 (a
// gigabyte). The game's loaders refuse the second from its header first, as
// wider than any picture of the game, and say so as of a texture they cannot
// make.
TEST(imagen_png, un_tamano_que_sus_datos_no_alcanzan_no_se_paga) {
  struct caso {
    sf::Vector2u dicho;
    const char* linea;
  };
  for (const caso& c : {caso{{3840, 3840}, "ERROR al cargar archivo"},
                        caso{{16384, 16384}, "ERROR al crear textura"}})
    for (const bool entrelazada : {false, true}) {
      SCOPED_TRACE(std::to_string(c.dicho.x) + (entrelazada ? ", entrelazada" : ""));
      no_se_paga_lo_que_sus_datos_no_alcanzan(prueba::sin_datos_para(c.dicho, entrelazada), c.dicho,
                                              c.linea);
    }
}

// The game's loading calls, each as the game makes it, on the bytes or on the
// pack entry of that name holding them: what decodes a picture for a texture,
// a collision mask, memory or the pack builder.
struct carga_del_juego {
  const char* nombre;
  std::function<bool(const bytes&, const std::string&)> carga;
};

// A picture kept for its first use, shown after the decoding ahead given.
bool diferida(const bytes& b, void (imagen_diferida::*adelanto)()) {
  sf::Texture t;
  imagen_diferida d(t, sf::Vector2u(0, 0), "No se pudo hacer la hoja");
  d.guardo({b});
  if (adelanto != nullptr) (d.*adelanto)();
  return d.hago_textura();
}

const carga_del_juego CARGAS_DEL_JUEGO[] = {
    {"a una textura",
     [](const bytes& b, const std::string&) {
       sf::Texture t;
       return imagen_png::carga(b, t);
     }},
    {"a memoria",
     [](const bytes& b, const std::string&) {
       imagen_png::pixeles p;
       return imagen_png::carga(b, p);
     }},
    {"a memoria por bandas",
     [](const bytes& b, const std::string&) {
       imagen_png::pixeles p;
       return imagen_png::decodifico(b, p, imagen_png::lado_maximo()) == imagen_png::lectura::hecha;
     }},
    {"del paquete a una imagen",
     [](const bytes&, const std::string& n) {
       sf::Image i;
       return recursos::carga(i, n);
     }},
    {"a una textura con su mascara",
     [](const bytes&, const std::string& n) {
       sf::Texture t;
       return Collision::createTextureAndBitmask(t, n);
     }},
    {"a una mascara",
     [](const bytes&, const std::string& n) {
       sf::Texture clave;
       sf::Vector2u tam;
       return Collision::createBitmaskOnly(clave, n, tam);
     }},
    {"diferida, al mostrarse",
     [](const bytes& b, const std::string&) { return diferida(b, nullptr); }},
    {"diferida, de antemano",
     [](const bytes& b, const std::string&) { return diferida(b, &imagen_diferida::anticipo); }},
    {"diferida, por bandas",
     [](const bytes& b, const std::string&) {
       return diferida(b, &imagen_diferida::anticipo_por_bandas);
     }},
    {"al empaquetarla",
     [](const bytes& b, const std::string&) {
       return imagen_png::se_lee(b, imagen_png::LADO_DEL_JUEGO) == imagen_png::lectura::hecha;
     }},
};

// What one load cost the process, in KiB: the address space it reserved,
// touched or not, and the pages it touched.
struct coste {
  bool pequena = false;  // the small picture loaded
  bool cargada = false;
  long direcciones = 0;
  long residente = 0;
};

// The load of the picture, after the same load of a small picture (what any
// load makes once, the graphics context, a thread's stack and memory, is not
// counted), with the pack holding both; the lines the loaders say, unsaid.
coste cuesta(const carga_del_juego& c, const bytes& png) {
  std::streambuf* const salida = std::cout.rdbuf(nullptr);
  std::streambuf* const errores = std::cerr.rdbuf(nullptr);
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  const bytes pequena = prueba::png(prueba::marcada(3, 2));
  prueba::abre_paquete({{"texturas/pequena.png", pequena}, {"texturas/dicha.png", png}});
  coste k;
  k.pequena = c.carga(pequena, "pequena.png");
  const long antes = prueba::pico_de_memoria::estado_kib("VmSize");
  const prueba::pico_de_memoria pico;
  k.cargada = c.carga(png, "dicha.png");
  k.direcciones = prueba::pico_de_memoria::estado_kib("VmPeak") - antes;
  k.residente = pico.crecido_kib();
  recursos::libera();
  callada.reset();
  std::cerr.rdbuf(errores);
  std::cout.rdbuf(salida);
  return k;
}

// A picture the decoder refuses is refused by every loading call of the
// game, which makes nothing for what its header claims: neither memory nor a
// texture of that size, nor the graphics library's loader's room for it (two
// pictures' worth, untouched). The pictures: 69 bytes claiming 16384 x 16384
// (a gigabyte), the same interlaced, a megabyte of stored rows claiming as
// much (within what deflate could inflate to it: only its rows fall short),
// and 69 bytes claiming the game's largest side, interlaced or not. The peak
// of address space cannot be set back: each load runs in a process of
// its own, started afresh, that tells what it cost and ends. There every
// thread allocates from one arena: a thread's first allocation otherwise
// reserves 64 MiB of its own, whatever it asks for, and the graphics driver's
// threads make theirs when they will.
TEST(imagen_png, lo_que_el_decodificador_rechaza_no_se_paga_por_ningun_camino) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr long LIMITE_KIB = 64 * 1024;
  const sf::Vector2u dicho(16384, 16384);
  struct dicha {
    const char* nombre;
    bytes png;
  };
  const sf::Vector2u del_juego(imagen_png::LADO_DEL_JUEGO, imagen_png::LADO_DEL_JUEGO);
  const dicha dichas[] = {
      {"69 bytes", prueba::sin_datos_para(dicho)},
      {"69 bytes entrelazados", prueba::sin_datos_para(dicho, true)},
      {"un mega almacenado", prueba::png_que_dice(dicho, 1 << 20, Z_NO_COMPRESSION)},
      {"69 bytes del lado del juego", prueba::sin_datos_para(del_juego)},
      {"69 bytes entrelazados del lado del juego", prueba::sin_datos_para(del_juego, true)},
  };
  // Deflate could make the claim of the megabyte: only its rows do not.
  ASSERT_GE(dichas[2].png.size() * 1032, std::uint64_t{dicho.y} * (dicho.x * 4 + 1));
  setenv("MALLOC_ARENA_MAX", "1", 1);  // read by each process at its start
  for (const dicha& d : dichas)
    for (const carga_del_juego& c : CARGAS_DEL_JUEGO) {
      SCOPED_TRACE(std::string(d.nombre) + ", " + c.nombre);
      if (!prueba::pico_de_memoria::cuenta_solo_lo_tocado()) {
        const coste k = cuesta(c, d.png);
        EXPECT_TRUE(k.pequena);
        EXPECT_FALSE(k.cargada);
        continue;
      }
      EXPECT_EXIT(
          {
            const coste k = cuesta(c, d.png);
            std::fprintf(stderr, "%s%s; %ld KiB de direcciones y %ld KiB residentes\n",
                         k.pequena ? "" : "la pequeña no carga; ",
                         k.cargada ? "cargada" : "rechazada", k.direcciones, k.residente);
            std::_Exit(k.pequena && !k.cargada && k.direcciones < LIMITE_KIB &&
                               k.residente < LIMITE_KIB
                           ? 0
                           : 1);
          },
          testing::ExitedWithCode(0), "rechazada");
    }
  unsetenv("MALLOC_ARENA_MAX");
}

// Compressed rows are counted over every IDAT chunk: a picture of nothing but
// zeros, as small as deflate makes it and cut in many chunks, holds its size
// and reads as the graphics library reads it.
TEST(imagen_png, lo_mas_comprimido_que_se_puede_se_lee) {
  struct caso {
    clase_png c;
    std::size_t por_fila;  // bytes of each row, before compression
  };
  for (const caso& k : {caso{{"gris_1_bit", PNG_COLOR_TYPE_GRAY, 1, false, false, 64}, 2048 / 8},
                        caso{{"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false, 64}, 2048 * 4}}) {
    SCOPED_TRACE(k.c.nombre);
    const bytes png = escribe_png(k.c, 2048, 1024);
    EXPECT_GT(1024 * (1 + k.por_fila), png.size() * 600) << "not compressed as far as it goes";
    como_la_biblioteca(png);
  }
}

// A picture whose header claims more than the game loads (its largest side,
// or the graphics card's largest texture where that is smaller) is refused
// from the header: the destination hears nothing of it, no mask or
// texture is made for it (a claim of a million by a million would have the
// mask alone take 116 GiB), and the load says so in its one line.
TEST(imagen_png, un_tamano_mayor_que_una_textura_se_rechaza_antes_de_reservar_nada) {
  const unsigned lado = imagen_png::lado_maximo();
  ASSERT_GT(lado, 0u);
  const bytes pequena = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 1, 1);
  for (const sf::Vector2u dicho : {sf::Vector2u(60000, 60000), sf::Vector2u(999999, 999999),
                                   sf::Vector2u(lado + 1, 1), sf::Vector2u(1, lado + 1)}) {
    SCOPED_TRACE(std::to_string(dicho.x) + "x" + std::to_string(dicho.y));
    const bytes enorme = prueba::con_tamano_dicho(pequena, dicho);
    ASSERT_EQ(imagen_png::tamano(enorme), dicho);
    recoge r;
    EXPECT_EQ(imagen_png::decodifico(enorme, r, lado), imagen_png::lectura::demasiado_grande);
    EXPECT_EQ(r.ancho, 0u);
    sf::Texture t;
    EXPECT_FALSE(imagen_png::carga(enorme, t));
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    imagen_png::pixeles p;
    EXPECT_FALSE(imagen_png::carga(enorme, p));
    EXPECT_TRUE(p.rgba.empty());

    prueba::abre_paquete({{"texturas/enorme.png", enorme}});
    testing::internal::CaptureStdout();
    const bool cargada = Collision::createTextureAndBitmask(t, "enorme.png");
    sf::Vector2u tam(7, 7);
    const bool mascara = Collision::createBitmaskOnly(t, "enorme.png", tam);
    const std::string salida = testing::internal::GetCapturedStdout();
    recursos::libera();
    EXPECT_FALSE(cargada);
    EXPECT_FALSE(mascara);
    EXPECT_EQ(tam, sf::Vector2u(0, 0));
    EXPECT_EQ(salida,
              "ERROR al crear textura: \"enorme.png\"\nERROR al cargar archivo: \"enorme.png\"\n");
  }
  // Within the limit it is read as any other.
  recoge r;
  EXPECT_EQ(imagen_png::decodifico(pequena, r, 1), imagen_png::lectura::hecha);
}

// A record image cut short inside its rows: the bands before the cut reached
// the texture, but the load fails as before, saying so, and leaves the
// texture empty.
TEST(imagen_png, una_imagen_cortada_deja_la_textura_vacia) {
  bytes cortada = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 301, 250);
  cortada.resize(cortada.size() * 3 / 4);
  prueba::abre_paquete({{"texturas/cortada.png", cortada}});
  sf::Texture t;
  std::optional<quejas_biblioteca::apartadas> callada(std::in_place);
  testing::internal::CaptureStdout();
  const bool cargada = Collision::createTextureAndBitmask(t, "cortada.png");
  const std::string salida = testing::internal::GetCapturedStdout();
  callada.reset();
  recursos::libera();
  EXPECT_FALSE(cargada);
  EXPECT_EQ(salida, "ERROR al cargar archivo: \"cortada.png\"\n");
  EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
}

// ---------------------------------------------------------------------------
// Pictures decoded ahead.

// The bytes of a PNG spoilt after its header: it keeps its size, and no longer
// reads (a picture decoded from them now is decoded from them, not handed
// from what was decoded before).
void estropea(bytes& png) {
  constexpr std::size_t TRAS_CABECERA = 8 + 25;
  std::fill(png.begin() + TRAS_CABECERA, png.end(), 0);
}

struct decodificada {
  imagen_png::lectura l;
  std::vector<std::uint8_t> pixeles;
  int bandas;
};

decodificada decodifico(const bytes& png, unsigned lado = imagen_png::LADO_MAXIMO) {
  recoge r;
  const imagen_png::lectura l = imagen_png::decodifico(png, r, lado);
  return {l, r.pixeles, r.bandas};
}

// A picture decoded ahead is handed over as it would have been decoded (the
// same pixels in the same bands), once, to the first decoding of those very
// bytes; the caller's limit still refuses it; what did not read whole, what is
// not a PNG and repeated bytes are decoded when asked for; and nothing past
// the point where the wait ended.
TEST(imagen_png, lo_decodificado_de_antemano_se_entrega_como_se_decodificaria) {
  std::vector<bytes> pngs;
  for (const clase_png& c :
       {clase_png{"rgba", PNG_COLOR_TYPE_RGBA, 8},
        clase_png{"paleta_4_bits_entrelazada", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        clase_png{"gris_16", PNG_COLOR_TYPE_GRAY, 16}})
    pngs.push_back(escribe_png(c, 301, 250));
  pngs.push_back(escribe_png({"", PNG_COLOR_TYPE_RGB, 8}, 40, 30));  // refused by the limit
  bytes cortada = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 301, 250);
  cortada.resize(cortada.size() * 3 / 4);
  const bytes nada{'n', 'o', ' ', 'e', 's', ' ', 'u', 'n', ' ', 'p', 'n', 'g'};
  pngs.push_back(cortada);
  pngs.push_back(nada);
  std::vector<decodificada> antes;
  for (const bytes& b : pngs) antes.push_back(decodifico(b));
  ASSERT_GT(antes[0].bandas, 1);

  // Each picture once, and the first again: the same view twice.
  std::vector<std::span<const std::uint8_t>> lista(pngs.begin(), pngs.end());
  lista.push_back(pngs[0]);
  imagen_png::decodifico_de_antemano(lista, [] { return false; });
  for (std::size_t i = 0; i < 4; ++i) estropea(pngs[i]);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const decodificada d = decodifico(pngs[i]);
    EXPECT_EQ(d.l, imagen_png::lectura::hecha);
    EXPECT_EQ(d.pixeles, antes[i].pixeles);
    EXPECT_EQ(d.bandas, antes[i].bandas);
    EXPECT_EQ(decodifico(pngs[i]).l, imagen_png::lectura::danada) << "handed over twice";
  }
  EXPECT_EQ(decodifico(pngs[3], 39).l, imagen_png::lectura::demasiado_grande);
  for (std::size_t i = 4; i < pngs.size(); ++i) {
    const decodificada d = decodifico(pngs[i]);
    EXPECT_EQ(d.l, antes[i].l);
    EXPECT_EQ(d.pixeles, antes[i].pixeles);
  }
  imagen_png::suelto_adelantadas();

  // The wait ends after the first picture: the second is decoded when asked.
  std::vector<bytes> dos{escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 20, 20),
                         escribe_png({"", PNG_COLOR_TYPE_GRAY, 8}, 20, 20)};
  int preguntas = 0;
  imagen_png::decodifico_de_antemano(
      std::vector<std::span<const std::uint8_t>>(dos.begin(), dos.end()),
      [&] { return ++preguntas > 1; });
  for (bytes& b : dos) estropea(b);
  EXPECT_EQ(decodifico(dos[0]).l, imagen_png::lectura::hecha);
  EXPECT_EQ(decodifico(dos[1]).l, imagen_png::lectura::danada);

  // Let go of, nothing is handed over.
  bytes otra = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 20, 20);
  imagen_png::decodifico_de_antemano(std::vector<std::span<const std::uint8_t>>{otra},
                                     [] { return false; });
  imagen_png::suelto_adelantadas();
  estropea(otra);
  EXPECT_EQ(decodifico(otra).l, imagen_png::lectura::danada);
}

// Pictures decoded ahead from the pack go with it: another pack's picture,
// even where its bytes land where the first one's were, is its own.
TEST(imagen_png, lo_decodificado_de_antemano_se_va_con_el_paquete) {
  const bytes primera = escribe_png({"", PNG_COLOR_TYPE_RGBA, 8}, 64, 64);
  const bytes gris = escribe_png({"", PNG_COLOR_TYPE_GRAY, 8}, 64, 64);
  // The second as long as the first, with a text chunk: packs of one size, the
  // picture at one place in each, so the memory of the first is the one the
  // second most likely takes (with the heap's plain allocator, not under a
  // sanitizer's).
  constexpr std::uint32_t TROZO = 12;  // length, name and check sum
  ASSERT_GE(primera.size(), gris.size() + TROZO);
  const auto texto = static_cast<std::uint32_t>(primera.size() - gris.size() - TROZO);
  const bytes segunda = con_trozo(gris, "tEXt", bytes(texto, 'x'), texto, true);
  ASSERT_EQ(segunda.size(), primera.size());
  const prueba::entradas a{{"texturas/a.png", primera}};
  const prueba::entradas b{{"texturas/a.png", segunda}};
  for (const bool libera : {true, false}) {
    SCOPED_TRACE(libera ? "released, then another opened" : "another opened");
    prueba::abre_paquete(a);
    imagen_png::decodifico_de_antemano(
        std::vector<std::span<const std::uint8_t>>{recursos::textura("a.png")},
        [] { return false; });
    if (libera) recursos::libera();
    prueba::abre_paquete(b);
    recoge r;
    ASSERT_EQ(imagen_png::decodifico(recursos::textura("a.png"), r), imagen_png::lectura::hecha);
    EXPECT_EQ(r.pixeles, decodifico(segunda).pixeles);
    recursos::libera();
  }
}
}  // namespace
