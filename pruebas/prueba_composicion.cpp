// Composing a frame in a real window (under Xvfb): the background through the
// camera, the flashlight pass around its light point, the interface drawn in
// colour on top, and a dark room that shows only the interface.
#include <gtest/gtest.h>

#include <string>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/shaders.h"
#include "motor/video.h"
#include "mundo/vistas.h"

namespace {

struct rectangulo : dibujable {
  sf::RectangleShape forma;
  rectangulo(sf::FloatRect r, sf::Color c) {
    forma.setPosition(r.left, r.top);
    forma.setSize({r.width, r.height});
    forma.setFillColor(c);
  }
  void dibuja() override { WINDOW.draw(forma); }
  void run() override {}
};

const sf::Color ROJO(200, 0, 0);
const sf::Color VERDE(0, 220, 0);

class composicion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    video::configuro();
    const std::string carpeta = std::string(VROKZEM_FUENTES) + "/recursos/shaders/";
    ASSERT_TRUE(
        SHADER_BLANCO_NEGRO.loadFromFile(carpeta + "blanco&negro.frag", sf::Shader::Fragment));
    ASSERT_TRUE(SHADER_LINTERNA.loadFromFile(carpeta + "linterna.frag", sf::Shader::Fragment));
    SHADER_BLANCO_NEGRO.setUniform("texture", sf::Shader::CurrentTexture);
    SHADER_LINTERNA.setUniform("lightRadius", 0.2f);
    sf::Image fondo;
    fondo.create(2240, 1200, ROJO);
    ASSERT_TRUE(ESCENA.textura_fondo.loadFromImage(fondo));
    ESCENA.sprite_fondo.setTexture(ESCENA.textura_fondo, true);
    ESCENA.hay_fondo = true;
    vistas::creo();
    // How the scene is lit is the game's answer, as start-up sets it.
    ESCENA.luz_de_la_vista = vistas::luz_de_la_vista_actual;
    // The window's back buffer can be read only after its first swap.
    WINDOW.clear();
    WINDOW.display();
  }
  static void TearDownTestSuite() { WINDOW.close(); }

  rectangulo banda{{0.f, 175.f, 320.f, 25.f}, VERDE};
  void SetUp() override {
    banda.en_vista_interfaz = true;
    ESCENA.inserta(&banda, 10000);
  }
  void TearDown() override {
    ESCENA.elimina(&banda);
    ACTIVO_SHADER_LINTERNA = false;
  }

  // The composed frame at logical pixel (x, y) of the 320x200 screen.
  sf::Image compone_en(id_vista v, std::optional<sf::Vector2f> luz) {
    vistas::cambio_vista(v);
    vistas::centra_vista();
    ESCENA.compone(luz);
    sf::Texture t;
    t.create(WINDOW.getSize().x, WINDOW.getSize().y);
    t.update(WINDOW);
    return t.copyToImage();
  }
  static sf::Color en(const sf::Image& img, unsigned x, unsigned y) {
    const unsigned escala = img.getSize().x / 320;
    return img.getPixel(x * escala + escala / 2, y * escala + escala / 2);
  }
};

// The first frame of a new window fills it: the window is made at its final
// size (one resized after it is made shows that frame in its bottom-left
// corner, on black).
TEST(ventana, el_primer_cuadro_llena_la_ventana) {
  video::configuro();
  ASSERT_EQ(WINDOW.getSize(), sf::Vector2u(960, 600));
  rectangulo pantalla{{0.f, 0.f, 320.f, 200.f}, ROJO};
  WINDOW.clear();
  WINDOW.setView(VISTA_INTERFAZ);
  pantalla.dibuja();
  sf::Texture t;
  ASSERT_TRUE(t.create(960, 600));
  t.update(WINDOW);
  const sf::Image img = t.copyToImage();
  for (const sf::Vector2u p : {sf::Vector2u(1, 1), sf::Vector2u(958, 1), sf::Vector2u(1, 598),
                               sf::Vector2u(958, 598), sf::Vector2u(480, 300)})
    EXPECT_EQ(img.getPixel(p.x, p.y), ROJO) << p.x << ", " << p.y;
  WINDOW.close();
}

TEST_F(composicion, ventana_a_escala_tres) {
  EXPECT_EQ(WINDOW.getSize(), sf::Vector2u(960, 600));
  video::cambia_escala(2);
  EXPECT_EQ(WINDOW.getSize(), sf::Vector2u(640, 400));
  video::cambia_escala(7);
  EXPECT_EQ(WINDOW.getSize(), sf::Vector2u(640, 400));
  video::cambia_escala(3);
  EXPECT_EQ(WINDOW.getSize(), sf::Vector2u(960, 600));
}

TEST_F(composicion, sin_linterna_todo_en_color) {
  const sf::Image img = compone_en(id_vista::cocina, std::nullopt);
  EXPECT_EQ(en(img, 100, 50), ROJO);
  EXPECT_EQ(en(img, 100, 190), VERDE);
}

TEST_F(composicion, con_linterna_color_solo_alrededor_de_la_luz) {
  ACTIVO_SHADER_LINTERNA = true;
  const sf::Image img = compone_en(id_vista::cocina, sf::Vector2f(100.f, 50.f));
  const sf::Color cerca = en(img, 100, 50);
  const sf::Color lejos = en(img, 300, 150);
  EXPECT_GT(cerca.r, 150);
  EXPECT_LT(cerca.g, 40);
  // Far from the light: the darkened black-and-white copy, no hue.
  EXPECT_EQ(lejos.r, lejos.g);
  EXPECT_EQ(lejos.g, lejos.b);
  EXPECT_LT(lejos.r, 100);
  // The interface keeps its colour above the flashlight image.
  EXPECT_EQ(en(img, 300, 190), VERDE);
}

TEST_F(composicion, habitacion_oscura_sin_linterna_solo_interfaz) {
  ACTIVO_SHADER_LINTERNA = true;
  const sf::Image img = compone_en(id_vista::zona_oscura_2, std::nullopt);
  EXPECT_FALSE(ACTIVO_SHADER_LINTERNA);
  EXPECT_EQ(en(img, 160, 100), sf::Color::Black);
  EXPECT_EQ(en(img, 160, 190), VERDE);
}

}  // namespace
