// A picture kept for its first use: made from its kept bytes where it is
// shown, with or without a decoding ahead on the other thread, whole or a
// band at a time (the same pixels every way), let go of and made again; bytes
// that do not make it fail there, in one line, leaving the texture empty, and
// the next showing tries again.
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

// How it is decoded before its showing, if at all.
enum class antes { nada, entera, por_bandas };
constexpr antes MANERAS[] = {antes::nada, antes::entera, antes::por_bandas};

const char* nombre(antes a) {
  switch (a) {
    case antes::entera:
      return "decodificada de antemano";
    case antes::por_bandas:
      return "decodificada de antemano por bandas";
    default:
      return "decodificada al mostrarse";
  }
}

void adelanto(imagen_diferida& d, antes a) {
  if (a == antes::entera) d.anticipo();
  if (a == antes::por_bandas) d.anticipo_por_bandas();
}

// What hago_textura() said on the error stream.
std::string dice_al_preparar(imagen_diferida& d, bool& hecha) {
  testing::internal::CaptureStderr();
  hecha = d.hago_textura();
  return testing::internal::GetCapturedStderr();
}

TEST(imagen_diferida, se_hace_al_mostrarse_y_se_rehace_tras_soltarla) {
  for (const antes a : MANERAS) {
    SCOPED_TRACE(nombre(a));
    sf::Texture t;
    imagen_diferida d(t, TAM, "No se pudo cargar");
    // Nothing kept: nothing to make, and nothing said.
    bool hecha = true;
    EXPECT_EQ(dice_al_preparar(d, hecha), "");
    EXPECT_FALSE(hecha);

    d.guardo({buena()});
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    adelanto(d, a);
    EXPECT_EQ(a != antes::nada, d.anticipada());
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
    adelanto(d, a);
    EXPECT_TRUE(d.hago_textura());
    EXPECT_TRUE(como_el_archivo(t));
  }
}

TEST(imagen_diferida, una_receta_la_rehace_igual_de_antemano_que_al_mostrarse) {
  sf::Image esperada = prueba::marcada(TAM.x, TAM.y, 9);
  esperada.flipVertically();
  for (const antes a : MANERAS) {
    SCOPED_TRACE(nombre(a));
    sf::Texture t;
    imagen_diferida d(t, del_reves, "No se pudo crear la textura");
    d.guardo({buena()});
    adelanto(d, a);
    ASSERT_TRUE(d.hago_textura());
    const sf::Image hecha = t.copyToImage();
    ASSERT_EQ(hecha.getSize(), TAM);
    EXPECT_EQ(std::memcmp(hecha.getPixelsPtr(), esperada.getPixelsPtr(), TAM.x * TAM.y * 4), 0);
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
    for (const antes a : MANERAS) {
      SCOPED_TRACE(std::string(c.nombre) + ", " + nombre(a));
      sf::Texture t;
      std::optional<imagen_diferida> hay;
      if (c.con_receta)
        hay.emplace(t, del_reves, "-");
      else
        hay.emplace(t, TAM, "No se pudo cargar");
      imagen_diferida& d = *hay;
      d.guardo({c.bytes});
      for (int vez = 0; vez < 2; ++vez) {
        adelanto(d, a);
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

// A big picture decoded a band at a time: each call uploads what the other
// thread has decoded by then, the texture at the picture's size from the
// first band, and the whole is there, as its file, once the last call says
// so. Its thread, which waits while the bands it holds wait for their upload,
// is let go however the picture is: let go of, kept anew, or gone.
TEST(imagen_diferida, por_bandas_se_sube_a_trozos_y_se_deja_en_cualquier_momento) {
  const sf::Vector2u grande(640, 1024);  // more than the bands it may hold
  const sf::Image esperada = prueba::marcada(grande.x, grande.y, 5);
  const archivo bytes = prueba::png(esperada);
  sf::Texture t;
  {
    imagen_diferida d(t, grande, "No se pudo cargar");
    d.guardo({bytes});
    EXPECT_FALSE(d.subo_lo_decodificado());
    d.anticipo_por_bandas();
    int llamadas = 1;
    for (; !d.subo_lo_decodificado(true); ++llamadas) {
      ASSERT_TRUE(d.anticipada());
      EXPECT_EQ(t.getSize(), grande);
      ASSERT_LT(llamadas, 100000);
    }
    EXPECT_GT(llamadas, 1);
    EXPECT_TRUE(d.hecha());
    EXPECT_FALSE(d.anticipada());
    const sf::Image hecha = t.copyToImage();
    ASSERT_EQ(hecha.getSize(), grande);
    EXPECT_EQ(std::memcmp(hecha.getPixelsPtr(), esperada.getPixelsPtr(), grande.x * grande.y * 4),
              0);
    EXPECT_TRUE(d.subo_lo_decodificado());

    // Let go of with nothing uploaded yet, and then of its bytes kept anew.
    d.suelto();
    d.anticipo_por_bandas();
    d.suelto();
    EXPECT_FALSE(d.anticipada());
    EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
    d.anticipo_por_bandas();
    d.subo_lo_decodificado(true);
    d.guardo({bytes});
    EXPECT_FALSE(d.anticipada());
    EXPECT_FALSE(d.hecha());
    d.anticipo_por_bandas();
  }
  // Gone with its decoding under way: nothing waits for it.
  EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
}

}  // namespace
