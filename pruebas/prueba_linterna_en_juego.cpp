// The flashlight in the built world, composed into the real window at scale 3
// with the real shaders: a dark room shows only the interface unless the
// active character carries the lit torch, and then the room is the dimmed
// black-and-white copy with colour only around the light, except for the
// drawables the torch does not dim, which the second pass draws in colour.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "motor/shaders.h"
#include "motor/sprite_plus.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_sala_llena.h"

namespace {

using A = id_articulo;
const sf::Color ROJO(200, 0, 0);
const sf::Color VERDE(0, 220, 0);

bool en_color(sf::Color c, sf::Color esperado) {
  return c == esperado;
}
bool gris(sf::Color c) {
  return c.r == c.g && c.g == c.b;
}

class linterna_en_juego : public prueba::con_aplicacion {
 protected:
  static inline std::unique_ptr<struct_textura> rojo, verde;
  static void SetUpTestSuite() {
    con_aplicacion::SetUpTestSuite();
    rojo = prueba_mensajes::registro(12, 12, 1, ROJO);
    verde = prueba_mensajes::registro(12, 12, 1, VERDE);
  }
  static void TearDownTestSuite() {
    con_aplicacion::TearDownTestSuite();
    rojo.reset();
    verde.reset();
  }
};

TEST_F(linterna_en_juego, habitacion_oscura_con_y_sin_la_linterna_encendida) {
  ASSERT_EQ(WINDOW.getSize(), sf::Vector2u(960, 600));
  // The window's back buffer can be read only after its first swap.
  WINDOW.clear();
  WINDOW.display();
  jugador* j = jugadores::map_jugadores.at(id_jugador::bastolfo);
  mochila* m = mochilas::map_mochilas.at(id_jugador::bastolfo);
  jugadores::activo = id_jugador::bastolfo;
  const id_vista antes = j->vista;

  // Three red squares on top of the room: one at the light, two far from it,
  // of which one the torch does not dim; and a green square in the band.
  sprite_plus cerca(*rojo), lejos(*rojo), sin_atenuar(*rojo), banda(*verde);
  sin_atenuar.afectado_por_linterna = false;
  banda.en_vista_interfaz = true;
  banda.set_posicion(300.f, 185.f);

  struct caso {
    const char* nombre;
    id_vista vista;
    bool linterna;     // item 5 in the active character's backpack
    bool luz_apagada;  // a lit room with its light switched off (Ctrl+L)
    bool sombreado;    // the flashlight pass ran
    // What shows at each square: 'R' red, 'G' grey, 'N' black.
    char en_cerca, en_lejos, en_sin_atenuar;
  };
  const caso casos[] = {
      {"oscura sin linterna: solo la interfaz", id_vista::zona_oscura_2, false, false, false, 'N',
       'N', 'N'},
      {"oscura con linterna: color solo en la luz y en lo no atenuado", id_vista::zona_oscura_3,
       true, false, true, 'R', 'G', 'R'},
      {"iluminada: todo en color", id_vista::cocina, true, false, false, 'R', 'R', 'R'},
      {"iluminada con la luz apagada y la linterna", id_vista::cocina, true, true, true, 'R', 'G',
       'R'},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    m->vaciar();
    if (c.linterna) {
      ASSERT_TRUE(m->meto(A::linterna_on));
    }
    j->vista = c.vista;
    vistas::cambio_vista(c.vista);
    vistas::centra_vista();
    ACTIVO_SHADER_LINTERNA = c.luz_apagada;  // what the light shortcut leaves
    const vista& v = vistas::map_vistas.at(c.vista);
    const sf::Vector2f esquina(v.minimo_x, v.minimo_y);
    const sf::Vector2f luz = esquina + sf::Vector2f(60.f, 60.f);
    cerca.set_posicion(luz - sf::Vector2f(6.f, 6.f));
    lejos.set_posicion(esquina + sf::Vector2f(250.f, 140.f));
    sin_atenuar.set_posicion(esquina + sf::Vector2f(280.f, 30.f));
    for (sprite_plus* s : {&cerca, &lejos, &sin_atenuar}) ESCENA.inserta(s, 9000);
    ESCENA.inserta(&banda, 10060);

    ESCENA.compone(luz);
    sf::Texture t;
    ASSERT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
    t.update(WINDOW);
    const sf::Image img = t.copyToImage();
    const auto pixel = [&](const sprite_plus& s, const sf::View& vista) {
      const sf::FloatRect b = s.sprite.getGlobalBounds();
      const sf::Vector2i p =
          WINDOW.mapCoordsToPixel({b.left + b.width / 2.f, b.top + b.height / 2.f}, vista);
      return img.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    };
    const auto es = [](sf::Color col, char e) {
      switch (e) {
        case 'R':
          return en_color(col, ROJO);
        case 'G':  // the dimmed copy: no hue (dark enough to be black, maybe)
          return gris(col);
        default:
          return col == sf::Color::Black;
      }
    };
    EXPECT_EQ(ACTIVO_SHADER_LINTERNA, c.sombreado);
    const sf::Color a = pixel(cerca, VISTA_JUEGO), b = pixel(lejos, VISTA_JUEGO),
                    d = pixel(sin_atenuar, VISTA_JUEGO);
    EXPECT_TRUE(es(a, c.en_cerca)) << "cerca " << int(a.r) << "," << int(a.g) << "," << int(a.b);
    EXPECT_TRUE(es(b, c.en_lejos)) << "lejos " << int(b.r) << "," << int(b.g) << "," << int(b.b);
    EXPECT_TRUE(es(d, c.en_sin_atenuar))
        << "sin atenuar " << int(d.r) << "," << int(d.g) << "," << int(d.b);
    EXPECT_EQ(pixel(banda, VISTA_INTERFAZ), VERDE);

    for (sprite_plus* s : {&cerca, &lejos, &sin_atenuar, &banda}) ESCENA.elimina(s);
  }
  m->vaciar();
  j->vista = antes;
  vistas::cambio_vista(antes);
  ACTIVO_SHADER_LINTERNA = false;
}

// The flashlight's black-and-white image is drawn once the window's pass is
// over, from the copies that pass kept: each figure of the frame is in it,
// once, in its layer's order, and nothing of an earlier frame stays. Far
// from the light the square shows as the dimmed grey of its own colour.
TEST_F(linterna_en_juego, la_copia_en_gris_lleva_las_figuras_del_cuadro_en_su_orden) {
  WINDOW.clear();
  WINDOW.display();
  mochila* m = mochilas::map_mochilas.at(id_jugador::bastolfo);
  const jugador& antes = *jugadores::map_jugadores.at(id_jugador::bastolfo);
  const id_vista vista_antes = antes.vista;
  const sf::Vector2f sitio_antes = antes.sprite->get_posicion();
  pongo(id_jugador::bastolfo, id_vista::zona_oscura_3, {0.f, 0.f});
  m->vaciar();
  ASSERT_TRUE(m->meto(A::linterna_on));
  vistas::centra_vista();
  const vista& v = vistas::map_vistas.at(id_vista::zona_oscura_3);
  const sf::Vector2f esquina(v.minimo_x, v.minimo_y);
  const sf::Vector2f luz = esquina + sf::Vector2f(60.f, 60.f);
  sprite_plus abajo(*rojo), arriba(*verde);
  for (sprite_plus* s : {&abajo, &arriba}) s->set_posicion(esquina + sf::Vector2f(250.f, 140.f));
  // The grey the flashlight shows far from the light, for a colour.
  const auto atenuado = [](sf::Color c) {
    return static_cast<int>((0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * 0.45f);
  };
  const auto en_el_cuadrado = [&] {
    ESCENA.compone(luz);
    EXPECT_TRUE(ACTIVO_SHADER_LINTERNA);
    sf::Texture t;
    EXPECT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
    t.update(WINDOW);
    const sf::FloatRect b = abajo.sprite.getGlobalBounds();
    const sf::Vector2i p =
        WINDOW.mapCoordsToPixel({b.left + b.width / 2.f, b.top + b.height / 2.f}, VISTA_JUEGO);
    return t.copyToImage().getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
  };
  const sf::Color sala = en_el_cuadrado();
  ESCENA.inserta(&abajo, 9000);
  ESCENA.inserta(&arriba, 9001);
  struct paso {
    const char* nombre;
    sprite_plus* quito;
    std::optional<sf::Color> se_ve;  // none: the room, as before the squares
  };
  const paso pasos[] = {
      {"el verde encima del rojo", nullptr, VERDE},
      {"quitado el verde, el rojo", &arriba, ROJO},
      {"quitados los dos, la sala", &abajo, std::nullopt},
  };
  for (const paso& p : pasos) {
    SCOPED_TRACE(p.nombre);
    if (p.quito != nullptr) ESCENA.elimina(p.quito);
    const sf::Color c = en_el_cuadrado();
    EXPECT_TRUE(gris(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    if (p.se_ve)
      EXPECT_NEAR(c.r, atenuado(*p.se_ve), 2);
    else
      EXPECT_EQ(c, sala);
  }
  m->vaciar();
  pongo(id_jugador::bastolfo, vista_antes, sitio_antes);
  ACTIVO_SHADER_LINTERNA = false;
}

// The colour world of a flashlight frame is drawn only inside the light's
// box, and the figures wholly outside it are left out of that pass: the
// flashlight's image covers the rest of the window whole. The frame is the
// one drawn over the whole window, in the fullest room, wherever the light
// falls (in the middle, at the edges and corners of the screen, over the
// figures, at each of the window's scales) and with no light point at all;
// the graphics driver may round a blend one level apart where the box cuts
// its tiles, nothing more.
TEST_F(linterna_en_juego, el_color_solo_en_la_caja_de_la_luz_da_el_mismo_cuadro) {
  WINDOW.clear();
  WINDOW.display();
  const std::map<id_jugador, std::pair<id_vista, sf::Vector2f>> antes = [] {
    std::map<id_jugador, std::pair<id_vista, sf::Vector2f>> m;
    for (auto& [id, j] : jugadores::map_jugadores) m[id] = {j->vista, j->sprite->get_posicion()};
    return m;
  }();
  prueba::lleno_la_sala_oscura();
  vistas::cambio_vista(id_vista::zona_oscura_2);
  vistas::centra_vista();
  const vista& v = vistas::map_vistas.at(id_vista::zona_oscura_2);
  const sf::Vector2f esquina(v.minimo_x, v.minimo_y);
  const auto cuadro = [](std::optional<sf::Vector2f> luz, bool recorta) {
    ESCENA.recorta_a_la_luz = recorta;
    ESCENA.compone(luz);
    ESCENA.recorta_a_la_luz = true;
    sf::Texture t;
    EXPECT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
    t.update(WINDOW);
    return t.copyToImage();
  };
  const std::optional<sf::Vector2f> luces[] = {
      sf::Vector2f(160.f, 100.f), sf::Vector2f(0.f, 0.f),      sf::Vector2f(319.f, 199.f),
      sf::Vector2f(5.f, 150.f),   sf::Vector2f(47.3f, 151.7f), sf::Vector2f(98.f, 170.f),
      sf::Vector2f(317.f, 3.f),   sf::Vector2f(-30.f, 100.f),  std::nullopt};
  for (unsigned escala : {3u, 2u}) {
    video::cambia_escala(escala);
    WINDOW.clear();
    WINDOW.display();
    for (const auto& luz : luces) {
      if (!luz) sf::Mouse::setPosition({-50, -50}, WINDOW);
      const sf::Vector2f p = luz.value_or(sf::Vector2f(-1.f, -1.f));
      SCOPED_TRACE("escala " + std::to_string(escala) + ", luz en " + std::to_string(p.x) + ", " +
                   std::to_string(p.y));
      const std::optional<sf::Vector2f> punto =
          luz ? std::optional<sf::Vector2f>(esquina + *luz) : std::nullopt;
      const sf::Image entero = cuadro(punto, false);
      const sf::Image recortado = cuadro(punto, true);
      EXPECT_TRUE(ACTIVO_SHADER_LINTERNA);
      ASSERT_EQ(entero.getSize(), recortado.getSize());
      int mayor = 0;
      for (unsigned y = 0; y < entero.getSize().y; ++y)
        for (unsigned x = 0; x < entero.getSize().x; ++x) {
          const sf::Color a = entero.getPixel(x, y), b = recortado.getPixel(x, y);
          mayor = std::max({mayor, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
      EXPECT_LE(mayor, 1);
    }
  }
  video::cambia_escala(3);
  for (const auto& [id, a] : antes) {
    jugadores::map_jugadores.at(id)->vista = a.first;
    jugadores::map_jugadores.at(id)->sprite->set_posicion(a.second);
  }
  mochilas::map_mochilas.at(id_jugador::bastolfo)->vaciar();
  ACTIVO_SHADER_LINTERNA = false;
}

}  // namespace
