// Pixel-exact tests: which alpha counts as solid, the corner and edge rules of
// the two tests, masks built once, mirrored strips, and masks that must never
// be read for a texture other than the one they were made from.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "motor/collision.h"

namespace {

sf::Image lisa(unsigned w, unsigned h, std::uint8_t alfa) {
  sf::Image i;
  i.create(w, h, sf::Color(200, 100, 50, alfa));
  return i;
}

sf::Texture textura(const sf::Image& i) {
  sf::Texture t;
  t.loadFromImage(i);
  return t;
}

sf::Sprite sprite(const sf::Texture& t, float x, float y) {
  sf::Sprite s(t);
  s.setPosition(x, y);
  return s;
}

bool toca(const sf::Sprite& s, float x, float y) {
  sf::Vector2f p(x, y);
  return Collision::singlePixelTest(s, p, 0);
}

TEST(collision, un_pixel_es_solido_cuando_su_alfa_supera_el_limite) {
  struct caso {
    std::uint8_t alfa, limite;
    bool solido;
  };
  const caso casos[] = {{1, 0, true},     {0, 0, false},    {100, 100, false},
                        {101, 100, true}, {255, 254, true}, {255, 255, false}};
  for (const caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.alfa) + " sobre " + std::to_string(c.limite));
    sf::Image i = lisa(3, 3, 0);
    i.setPixel(1, 1, sf::Color(10, 10, 10, c.alfa));
    const sf::Texture t = textura(i);
    const sf::Texture lleno = textura(lisa(3, 3, 255));
    sf::Vector2f centro(1.5f, 1.5f);
    EXPECT_EQ(Collision::singlePixelTest(sprite(t, 0, 0), centro, c.limite), c.solido);
    if (c.limite == 0) {
      EXPECT_EQ(Collision::pixelPerfectTest(sprite(t, 0, 0), sprite(lleno, 0, 0), 0), c.solido);
    }
  }
}

TEST(collision, la_esquina_superior_izquierda_no_cuenta_al_apuntar_pero_si_al_chocar) {
  const sf::Texture t = textura(lisa(2, 2, 255));
  const sf::Texture punto = textura(lisa(1, 1, 255));
  const sf::Sprite s = sprite(t, 10, 10);
  EXPECT_FALSE(toca(s, 10, 10));
  EXPECT_TRUE(toca(s, 10.5f, 10.5f));
  EXPECT_TRUE(toca(s, 11.9f, 11.9f));
  EXPECT_FALSE(toca(s, 12, 11));
  EXPECT_TRUE(Collision::pixelPerfectTest(s, sprite(punto, 10, 10), 0));
}

TEST(collision, bordes_que_solo_se_tocan_no_chocan) {
  const sf::Texture t = textura(lisa(4, 4, 255));
  EXPECT_FALSE(Collision::pixelPerfectTest(sprite(t, 0, 0), sprite(t, 4, 0), 0));
  EXPECT_FALSE(Collision::pixelPerfectTest(sprite(t, 0, 0), sprite(t, 0, 4), 0));
  EXPECT_TRUE(Collision::pixelPerfectTest(sprite(t, 0, 0), sprite(t, 3.5f, 0), 0));
}

TEST(collision, choca_solo_donde_ambos_son_solidos) {
  sf::Image a = lisa(4, 4, 0), b = lisa(4, 4, 0);
  a.setPixel(0, 0, sf::Color::White);
  b.setPixel(3, 3, sf::Color::White);
  const sf::Texture ta = textura(a), tb = textura(b);
  EXPECT_FALSE(Collision::pixelPerfectTest(sprite(ta, 0, 0), sprite(tb, 0, 0), 0));
  EXPECT_TRUE(Collision::pixelPerfectTest(sprite(ta, 0, 0), sprite(tb, -3, -3), 0));
}

TEST(collision, un_sprite_reflejado_se_prueba_en_su_sitio) {
  // Only the texture's first column is solid; mirrored, it is the right edge.
  sf::Image i = lisa(4, 1, 0);
  i.setPixel(0, 0, sf::Color::White);
  const sf::Texture t = textura(i);
  sf::Sprite s = sprite(t, 10, 0);
  s.setScale(-1, 1);
  EXPECT_TRUE(toca(s, 9.5f, 0.5f));
  EXPECT_FALSE(toca(s, 6.5f, 0.5f));
}

TEST(collision, fuera_de_la_textura_todo_es_transparente) {
  const sf::Texture t = textura(lisa(2, 2, 255));
  sf::Sprite s(t, sf::IntRect(0, 0, 4, 4));
  EXPECT_TRUE(toca(s, 1.5f, 1.5f));
  EXPECT_FALSE(toca(s, 3.5f, 3.5f));
  const sf::Texture lleno = textura(lisa(4, 4, 255));
  EXPECT_FALSE(Collision::pixelPerfectTest(s, sprite(lleno, 2.5f, 2.5f), 0));
}

TEST(collision, la_mascara_de_una_textura_sin_registrar_se_hace_una_vez) {
  sf::Texture t = textura(lisa(4, 4, 255));
  const sf::Sprite s = sprite(t, 0, 0);
  EXPECT_TRUE(toca(s, 1.5f, 1.5f));
  // The texture changes under the same name and size: the mask made at the
  // first test is the one used, so the texture is not read back again.
  const sf::Image vacia = lisa(4, 4, 0);
  t.update(vacia);
  EXPECT_TRUE(toca(s, 1.5f, 1.5f));
  // Registering it again replaces the mask.
  Collision::bitmasks().create(t, vacia);
  EXPECT_FALSE(toca(s, 1.5f, 1.5f));
}

TEST(collision, una_textura_nueva_en_la_misma_direccion_no_usa_la_mascara_vieja) {
  std::optional<sf::Texture> hueco;
  hueco.emplace();
  hueco->loadFromImage(lisa(2, 2, 0));
  Collision::bitmasks().create(*hueco, lisa(2, 2, 0));
  const sf::Texture* antes = &*hueco;

  // Bigger: the old mask is too small to read pixel (3, 3) from.
  hueco.reset();
  hueco.emplace();
  ASSERT_EQ(&*hueco, antes);
  hueco->loadFromImage(lisa(4, 4, 255));
  EXPECT_TRUE(toca(sprite(*hueco, 0, 0), 3.5f, 3.5f));

  // Same size, other pixels.
  Collision::bitmasks().create(*hueco, lisa(4, 4, 0));
  hueco.reset();
  hueco.emplace();
  ASSERT_EQ(&*hueco, antes);
  hueco->loadFromImage(lisa(4, 4, 255));
  EXPECT_TRUE(toca(sprite(*hueco, 0, 0), 1.5f, 1.5f));
}

TEST(collision, la_tira_reflejada_invierte_cada_cuadro_o_no_carga_nada) {
  sf::Image tira = lisa(60, 2, 0);
  tira.setPixel(0, 0, sf::Color::White);   // frame 0, left edge
  tira.setPixel(31, 1, sf::Color::White);  // frame 1, one in from its left edge
  sf::Texture dcha, izda;
  ASSERT_TRUE(Collision::createMirroredTexturesAndBitmasks(dcha, izda, tira, 30));
  const sf::Image reflejo = izda.copyToImage();
  EXPECT_EQ(reflejo.getPixel(29, 0), sf::Color::White);
  EXPECT_EQ(reflejo.getPixel(0, 0).a, 0);
  EXPECT_EQ(reflejo.getPixel(58, 1), sf::Color::White);
  EXPECT_TRUE(toca(sprite(izda, 0, 0), 29.5f, 0.5f));
  EXPECT_TRUE(toca(sprite(dcha, 0, 0), 31.5f, 1.5f));

  sf::Texture otra_dcha, otra_izda;
  EXPECT_FALSE(Collision::createMirroredTexturesAndBitmasks(otra_dcha, otra_izda, tira, 25));
  EXPECT_FALSE(Collision::createMirroredTexturesAndBitmasks(otra_dcha, otra_izda, tira, 0));
  EXPECT_EQ(otra_dcha.getSize(), sf::Vector2u(0, 0));
  EXPECT_EQ(otra_izda.getSize(), sf::Vector2u(0, 0));
}

TEST(collision, una_imagen_que_no_esta_en_el_paquete_avisa_y_no_carga) {
  sf::Texture t;
  testing::internal::CaptureStdout();
  const bool cargada = Collision::createTextureAndBitmask(t, "no_existe.png");
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(cargada);
  EXPECT_EQ(salida, "ERROR al cargar archivo: \"no_existe.png\"\n");
  EXPECT_EQ(t.getSize(), sf::Vector2u(0, 0));
}

}  // namespace

namespace {

// The mask keeps one bit a pixel: every pixel of pictures whose widths do and
// do not fill whole words (and whole groups of sixteen) reads as its alpha
// says, and nothing beyond the picture's edge is solid.
TEST(collision, la_mascara_de_bits_sigue_al_alfa_pixel_a_pixel) {
  for (unsigned ancho : {1u, 15u, 16u, 17u, 63u, 64u, 65u, 130u}) {
    SCOPED_TRACE(ancho);
    sf::Image i = lisa(ancho, 3, 0);
    for (unsigned y = 0; y < 3; ++y)
      for (unsigned x = 0; x < ancho; ++x)
        if ((x * 7 + y * 3) % 5 < 2) i.setPixel(x, y, sf::Color(1, 2, 3, (x % 3) ? 1 : 255));
    const sf::Texture t = textura(i);
    const Collision::Bitmask& m = Collision::bitmasks().create(t, i);
    EXPECT_LE(m.bits.size(), 3 * ((ancho + 63) / 64));
    for (unsigned y = 0; y < 4; ++y)
      for (unsigned x = 0; x < ancho + 2; ++x) {
        const bool solido = x < ancho && y < 3 && i.getPixel(x, y).a > 0;
        ASSERT_EQ(m.solid(x, y), solido) << x << ", " << y;
        if (x < ancho && y < 3) {
          sf::Vector2f p(x + 0.5f, y + 0.5f);
          if (x > 0 && y > 0) {
            ASSERT_EQ(Collision::singlePixelTest(sprite(t, 0, 0), p, 0), solido);
          }
        }
      }
  }
}

}  // namespace
