// Close-ups and repairs in the running game, built from the game's pack: the
// landing telephone shows the keypad and the number dialled does its work, the
// bottle shows magnified under the glass, a close-up has its sheet from its
// first frame, the heap goes in three strokes of the shovel, and the repair
// climbs the ladder and mends the pipe.
#include <cmath>
#include <string>

#include "interfaz/audio.h"
#include "interfaz/teclado.h"
#include "motor/imagen_diferida.h"
#include "mundo/comentarios.h"
#include "mundo/gotas.h"
#include "pruebas/prueba_juego_comun.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

using namespace prueba_juego;

class escenas_en_juego : public en_juego {
 protected:
  void TearDown() override {
    animacion::semilla_excavacion.reset();
    TRUCOS_CTRL_ACTIVOS = false;
    en_juego::TearDown();
  }

  static bool teclado_a_la_vista() {
    for (dibujable* d : ESCENA.en_orden())
      if (d->capa == teclado::CAPA) return true;
    return false;
  }

  // A key of the keypad clicked once it shows; the release a frame later.
  void pulso_tecla(char tono) {
    for (const auto& t : teclado::TECLAS) {
      if (t.tono != tono) continue;
      const sf::Vector2i en(static_cast<int>(t.x) + 8, static_cast<int>(t.y) + 6);
      jugador_prueba.pasos.push_back(
          {teclado_a_la_vista, en, prueba_juego::boton(sf::Event::MouseButtonPressed)});
      jugador_prueba.pasos.push_back(
          {[] { return true; }, en, prueba_juego::boton(sf::Event::MouseButtonReleased), 1});
    }
  }

  // Opaque pixels of a sprite's current picture.
  static std::size_t opacos(const sf::Sprite& s) {
    const sf::Image i = s.getTexture()->copyToImage();
    std::size_t n = 0;
    for (unsigned y = 0; y < i.getSize().y; ++y)
      for (unsigned x = 0; x < i.getSize().x; ++x) n += i.getPixel(x, y).a != 0;
    return n;
  }
};

TEST_F(escenas_en_juego, el_telefono_muestra_el_teclado_y_el_numero_de_los_trucos_los_activa) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::rellano, {2165.f, 960.f});
  b.pongo_disfraz();
  for (char c : std::to_string(comentarios::TELEFONO_TRUCOS)) pulso_tecla(c);
  acepto(M::msj_trucos_ctrl_activados);
  clic_en({2185.f, 915.f});
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_TRUE(TRUCOS_CTRL_ACTIVOS);
  EXPECT_FALSE(teclado_a_la_vista());
  EXPECT_NE(b.sprite->sprite.getTexture(), &texturas::telefono_rellano_poses);
}

TEST_F(escenas_en_juego, el_numero_marcado_no_cuenta_si_se_corta_al_colgar) {
  // Stopped in each of the three poses after the keypad, the number typed is
  // dropped: the cheats stay off and he stands as before.
  LOGROS_SIN_GUARDAR = true;  // the exit request leaves the window open
  jugador& b = pongo(id_jugador::bastolfo, id_vista::rellano, {2165.f, 960.f});
  b.pongo_disfraz();
  for (int k = 4; k < 7; ++k) {
    SALIDA_SOLICITADA = false;
    const sf::Texture* antes = b.sprite->sprite.getTexture();
    for (char c : std::to_string(comentarios::TELEFONO_TRUCOS)) pulso_tecla(c);
    animacion::al_empezar_keyframe = [k](int n) {
      if (n == k) solicita_salida();
    };
    EXPECT_EQ(animacion::marcar_telefono(b), -1) << k;
    EXPECT_TRUE(jugador_prueba.pasos.empty()) << k;  // the number was typed
    EXPECT_FALSE(TRUCOS_CTRL_ACTIVOS) << k;
    EXPECT_FALSE(teclado_a_la_vista()) << k;
    EXPECT_EQ(b.sprite->sprite.getTexture(), antes) << k;
  }
}

TEST_F(escenas_en_juego, el_biberon_se_ve_aumentado_bajo_la_lupa) {
  pongo(id_jugador::bastolfo, id_vista::cocina, {150.f, 150.f});
  // Once the glass has stopped (its last stretch started 290 ms before the
  // wait, whose first 250 ms take no key) the screen is looked at.
  sf::Time ultimo_tramo = sf::Time::Zero;
  animacion::al_empezar_keyframe = [&](int k) {
    if (k == 3) ultimo_tramo = tiempo::ahora();
  };
  sf::Image pantalla;
  const auto parada = [&] {
    if (ultimo_tramo == sf::Time::Zero || tiempo::ahora() - ultimo_tramo < sf::seconds(0.8f))
      return false;
    sf::Texture t;
    if (pantalla.getSize().x == 0 && ESCENA.captura(t)) pantalla = t.copyToImage();
    return true;
  };
  jugador_prueba.pasos.push_back({parada, {}, tecla(sf::Event::KeyPressed)});
  jugador_prueba.pasos.push_back({[] { return true; }, {}, tecla(sf::Event::KeyReleased)});
  animacion::examino_biberon();
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  ASSERT_EQ(pantalla.getSize(), sf::Vector2u(320, 200));

  // Within the lens round (184, 127) each pixel shows the bottle's pixel
  // 2.8 times nearer the centre; the plain picture there is another.
  const sf::Image biberon = texturas::biberon_examen.copyToImage();
  const sf::Vector2f l(184.f, 127.f);
  int dentro = 0, aumentados = 0, distintos = 0;
  for (int y = -30; y <= 30; ++y)
    for (int x = -30; x <= 30; ++x) {
      if (x * x + y * y > 30 * 30) continue;
      const unsigned px = static_cast<unsigned>(l.x) + x, py = static_cast<unsigned>(l.y) + y;
      const sf::Vector2f tc = l + (sf::Vector2f(px + 0.5f, py + 0.5f) - l) / 2.8f;
      const sf::Color visto = pantalla.getPixel(px, py);
      ++dentro;
      aumentados += visto == biberon.getPixel(static_cast<unsigned>(std::floor(tc.x)),
                                              static_cast<unsigned>(std::floor(tc.y)));
      distintos += visto != biberon.getPixel(px, py);
    }
  EXPECT_GT(aumentados, dentro * 9 / 10);
  EXPECT_GT(distintos, dentro / 20);
}

// A close-up's sheet waits for its first use: it is made before the
// close-up's first frame, and let go of when the close-up ends, its bytes kept
// for another showing.
TEST_F(escenas_en_juego, el_primer_plano_tiene_su_hoja_desde_el_primer_cuadro) {
  pongo(id_jugador::bastolfo, id_vista::cocina, {150.f, 150.f});
  sf::Vector2u tam;
  animacion::al_empezar_keyframe = [&](int k) {
    if (k == 0) tam = texturas::apertura_sardinas.getSize();
  };
  for (int vez = 0; vez < 2; ++vez) {
    tam = {};
    EXPECT_TRUE(animacion::abro_lata_sardinas());
    EXPECT_EQ(tam, sf::Vector2u(3840, 200));
    EXPECT_EQ(texturas::apertura_sardinas.getSize(), sf::Vector2u(0, 0));
  }
}

// A close-up whose sheet's bytes do not make it (art of one's own, damaged
// past its header, which start-up reads) plays on without its picture: one
// line, and the game goes on. The next showing tries again and, the bytes
// good by then, has its sheet.
TEST_F(escenas_en_juego, un_primer_plano_sin_su_hoja_sigue_y_el_siguiente_lo_intenta_de_nuevo) {
  pongo(id_jugador::bastolfo, id_vista::cocina, {150.f, 150.f});
  const prueba::bytes buena =
      prueba::lee_archivo(VROKZEM_BINARIOS "/arte_provisional/texturas/nudos_cuerda.png");
  imagen_diferida& hoja = *texturas::en_espera(texturas::nudos_cuerda);
  hoja.guardo({prueba::cortada(buena)});
  sf::Vector2u tam;
  int cuadros = 0;
  animacion::al_empezar_keyframe = [&](int) {
    if (cuadros++ == 0) tam = texturas::nudos_cuerda.getSize();
  };
  testing::internal::CaptureStderr();
  const bool seguido = animacion::hago_nudo(A::cuerda);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "No se pudo cargar la hoja transpuesta: nudos_cuerda.png\n");
  EXPECT_TRUE(seguido);
  EXPECT_EQ(cuadros, 6);
  EXPECT_EQ(tam, sf::Vector2u(0, 0));

  hoja.guardo({buena});
  cuadros = 0;
  EXPECT_TRUE(animacion::hago_nudo(A::iman_cuerda));
  EXPECT_EQ(tam, sf::Vector2u(1920, 344));
}

TEST_F(escenas_en_juego, cavar_se_lleva_el_monton_en_tres_paladas) {
  articulo& monton = art(A::tierra);
  const sf::FloatRect caja = monton.sprite->sprite.getGlobalBounds();
  jugador& m = pongo(id_jugador::melonia, id_vista::tunel, {caja.left - 21.f, 736.f});
  animacion::semilla_excavacion = 3u;
  const std::size_t entero = opacos(monton.sprite->sprite);
  const std::size_t n =
      animacion::pixeles_del_monton(texturas::tierra.textura_frente.copyToImage()).size();
  std::vector<std::size_t> quedan;
  std::vector<float> lanzado;
  animacion::al_empezar_keyframe = [&](int k) {
    if (k == 0) return;
    quedan.push_back(opacos(monton.sprite->sprite));
    lanzado.push_back(articulos::restos_tierra->progreso);
  };
  EXPECT_TRUE(animacion::cavo_tierra(m, monton, true));
  // Each stroke has eaten its third by the time the next begins, and the
  // earth it threw has landed.
  EXPECT_EQ(quedan, (std::vector<std::size_t>{entero - n / 3, entero - 2 * n / 3}));
  ASSERT_EQ(lanzado.size(), 2u);
  EXPECT_NEAR(lanzado[0], 1.f, 0.05f);
  EXPECT_NEAR(lanzado[1], 2.f, 0.05f);
  EXPECT_FALSE(monton.sprite->visible);
  EXPECT_EQ(articulos::restos_tierra->progreso, 0.f);
  EXPECT_EQ(monton.sprite->sprite.getTexture(), &texturas::tierra.textura_frente);
  EXPECT_TRUE(m.sprite->visible);
}

TEST_F(escenas_en_juego, la_reparacion_sube_por_la_escalera_y_arregla_el_tubo) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::gotas, {800.f, 1152.f});
  b.pongo_disfraz();
  sprite_plus& escalera = *gotas::escalera_reparacion;
  const sf::Vector2f en_su_sitio = escalera.get_posicion();
  articulo& roto = art(A::tubo_1_roto);
  std::vector<float> alturas;
  animacion::al_empezar_keyframe = [&](int) { alturas.push_back(b.sprite->get_y()); };
  EXPECT_TRUE(animacion::reparo_tuberia(b, roto, art(A::tubo_1), 872.f));
  // Up the ladder to 44 below the leak, the push there, down again.
  const sf::FloatRect fuga = roto.sprite->sprite.getGlobalBounds();
  const float arriba = std::round(fuga.top + fuga.height / 2.f + 44.f);
  EXPECT_EQ(alturas, (std::vector<float>{1140.f, arriba, arriba, 1140.f}));
  EXPECT_EQ(roto.sprite->get_frame_actual(), 1u);
  EXPECT_EQ(escalera.get_posicion(), en_su_sitio);
  EXPECT_TRUE(escalera.visible);
  EXPECT_EQ(b.sprite->get_posicion(), en_su_sitio - sf::Vector2f(12.f, 0.f));
  audio::sound_silbido_reparacion.stop();
}

}  // namespace
