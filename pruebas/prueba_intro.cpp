// The opening of the game, built from the game's pack under driven time: the
// two opening screens, the intro from the night sky to play in the exit view,
// the intro cut short at every step, and a first start with no saved game run
// through the main loop. Also the animated sky's pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/cronometro.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"

namespace {

using prueba_juego::clic_volver_al_juego;
using prueba_juego::creditos_a_la_vista;
using prueba_juego::informe_a_la_vista;
using prueba_juego::jugador_de_prueba;
using prueba_juego::respuesta;
using prueba_juego::tecla;

// ---------------------------------------------------------------------------
// The sky.

const std::set<std::uint32_t> PALETA_CIELO = {
    sf::Color(255, 255, 255).toInteger(), sf::Color(255, 255, 85).toInteger(),
    sf::Color(85, 255, 85).toInteger(),   sf::Color(0, 170, 0).toInteger(),
    sf::Color(85, 255, 255).toInteger(),  sf::Color(0, 170, 170).toInteger()};

TEST(cielo, sus_luces_en_cada_momento) {
  // 65 grass pixels always; the shooting star (up to 13) only around 1.25-1.73 s
  // of the first three seconds; each twinkling star up to 9 in its flashes.
  struct caso {
    float t;
    std::size_t luces;
  } casos[] = {
      {0.f, 65},          {0.45f, 65 + 1},  // star A just lit: its centre alone
      {0.66f, 65 + 9},                      // star A at its brightest: centre and arms of 2
      {1.195f, 65 + 9},                     // star B at its brightest
      {1.49f, 65 + 13},                     // the shooting star halfway
      {1.72f, 65 + 2},                      // its last moment: its head and one more
      {3.5f + 1.49f, 65},                   // no shooting star after the sky's three seconds
  };
  for (const auto& c : casos) EXPECT_EQ(animacion::luces_cielo(c.t).size(), c.luces) << c.t;
  // Over a long sweep: never more than 96 pixels, all in the palette, all on screen.
  for (int k = 0; k < 2000; ++k) {
    const float t = static_cast<float>(k) * 0.0061f;
    const auto luces = animacion::luces_cielo(t);
    EXPECT_LE(luces.size(), 96u) << t;
    for (const auto& l : luces) {
      EXPECT_TRUE(PALETA_CIELO.count(l.color.toInteger())) << t;
      EXPECT_GE(l.pixel.x, 0) << t;
      EXPECT_LT(l.pixel.x, 320) << t;
      EXPECT_GE(l.pixel.y, 0) << t;
      EXPECT_LT(l.pixel.y, 200) << t;
    }
  }
}

TEST(cielo, la_hierba_se_mece_sobre_sus_raices) {
  // Each blade's lowest pixel stays within a pixel of its root whatever the sway;
  // the tops are green, the rest dark green.
  for (float t : {0.f, 0.4f, 1.3f, 2.9f}) {
    const auto luces = animacion::luces_cielo(t);
    const std::vector<animacion::luz_cielo> hierba(luces.begin(), luces.begin() + 65);
    int verdes = 0;
    for (const auto& l : hierba) verdes += l.color == sf::Color(85, 255, 85);
    EXPECT_EQ(verdes, 15 * 2) << t;  // two per blade
    for (sf::Vector2i mata : {sf::Vector2i(23, 181), {62, 188}, {294, 193}}) {
      const auto raiz = std::count_if(hierba.begin(), hierba.end(), [&](const auto& l) {
        return l.pixel.y == mata.y - 1 && std::abs(l.pixel.x - mata.x) <= 6;
      });
      EXPECT_EQ(raiz, 5) << t << " " << mata.x;
    }
  }
}

// ---------------------------------------------------------------------------
// The intro in the game.

// The beam's layer in the scene.
constexpr int CAPA_HAZ = 1171;

// Whether the scene holds a drawable at a layer.
bool hay_en_capa(int capa) {
  return ESCENA.elementos.count(capa) > 0;
}

bool nada_de_la_intro() {
  return animacion::cielo_inicio == nullptr && animacion::titulo_inicio == nullptr &&
         animacion::creditos_inicio == nullptr && animacion::platillo_inicio == nullptr &&
         animacion::bastolfo_inicio == nullptr && !animacion::clic_correo_pulsado;
}

class intro_en_juego : public prueba::con_aplicacion {
 protected:
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};
  jugador_de_prueba jugador;
  std::vector<dibujable*> escena_antes;

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    tiempo::pon_fuente(&reloj_prueba);
    jugador.instala();
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = true;  // an exit request leaves the window open
    vistas::cambio_vista(id_vista::cocina);
    escena_antes = ESCENA.en_orden();
  }

  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    animacion::limpia_inicio();
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    ESCENA.muestra_elementos();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  }

  // The player's key or click once the credits are up. The waits drop what
  // was pending when they start (and a stopped keyframe drains twice): the
  // player lets a few polls go by first.
  void acepto_los_creditos() {
    jugador.pasos.push_back({creditos_a_la_vista, {}, tecla(sf::Event::KeyPressed), 3});
    jugador.pasos.push_back({[] { return true; }, {}, tecla(sf::Event::KeyReleased)});
  }
  // Back to the game from the mission report.
  void vuelvo_del_informe() {
    jugador.pasos.push_back(
        {informe_a_la_vista, {}, clic_volver_al_juego(sf::Event::MouseButtonPressed), 3});
    jugador.pasos.push_back(
        {informe_a_la_vista, {}, clic_volver_al_juego(sf::Event::MouseButtonReleased)});
  }

  // The scene holds what it held before the intro, nothing more.
  void la_escena_es_la_de_antes() {
    std::vector<dibujable*> ahora = ESCENA.en_orden();
    std::vector<dibujable*> antes = escena_antes;
    std::sort(ahora.begin(), ahora.end());
    std::sort(antes.begin(), antes.end());
    EXPECT_EQ(ahora, antes);
  }
};

TEST_F(intro_en_juego, las_pantallas_de_apertura_esperan_una_tecla_o_un_clic) {
  const struct {
    void (*pantalla)();
    id_vista vista;
  } casos[] = {{animacion::advertencia, id_vista::advertencia},
               {animacion::critica, id_vista::critica}};
  for (const auto& c : casos) {
    ESCENA.muestra_elementos();
    // The screen first drops what was pending: a few polls go by first.
    jugador.pasos.push_back({[] { return true; }, {}, tecla(sf::Event::KeyPressed), 3});
    jugador.pasos.push_back(
        {[] { return true; }, {}, prueba_juego::boton(sf::Event::MouseButtonReleased)});
    c.pantalla();
    EXPECT_TRUE(jugador.pasos.empty());
    EXPECT_EQ(vistas::actual, c.vista);
    EXPECT_TRUE(vistas::en_pantalla(c.vista));
    for (const auto& [capa, d] : ESCENA.elementos)
      if (capa != 0) {
        EXPECT_FALSE(d->visible) << capa;
      }
    EXPECT_FALSE(SALIDA_SOLICITADA);
  }
}

TEST_F(intro_en_juego, la_intro_entera_acaba_jugando_en_la_salida) {
  bool vio_cielo = false, vio_platillo = false, vio_figura = false, vio_titulo = false;
  acepto_los_creditos();
  vuelvo_del_informe();
  const auto primero = jugador.pasos.front().cuando;
  jugador.pasos.front().cuando = [&, primero] {
    vio_cielo |= animacion::cielo_inicio != nullptr && vistas::actual == id_vista::inicio;
    vio_platillo |= animacion::platillo_inicio != nullptr;
    vio_figura |= animacion::bastolfo_inicio != nullptr;
    vio_titulo |= animacion::titulo_inicio != nullptr;
    return primero();
  };
  CLIC_IZDO = true;
  DELTA_TIME = 1.f;
  animacion::inicio();
  EXPECT_TRUE(jugador.pasos.empty());
  EXPECT_TRUE(vio_cielo && vio_platillo && vio_figura && vio_titulo);
  EXPECT_TRUE(nada_de_la_intro());
  la_escena_es_la_de_antes();
  // Play: the first character at the exit, facing us, the camera on him,
  // everything shown again.
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_EQ(jugadores::activo, id_jugador::bastolfo);
  const sprite_plus& b = *jugadores::jugador_activo()->sprite;
  EXPECT_FALSE(b.yendo_a_destino);
  EXPECT_EQ(b.pose, pose_sprite::frente);
  for (const auto& [capa, d] : ESCENA.elementos)
    if (capa != 0) {
      EXPECT_TRUE(d->visible) << capa;
    }
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_EQ(DELTA_TIME, 0.f);
  EXPECT_FALSE(SALIDA_SOLICITADA);
  // Sky 3 s, the saucer's flight 2.8 s, beam and walk 6.5 s, title and credits 1.9 s.
  EXPECT_GT(tiempo::ahora(), sf::seconds(13.f));
}

TEST_F(intro_en_juego, cortada_en_cualquier_paso_no_deja_nada_y_no_empieza_el_juego) {
  acepto_los_creditos();
  vuelvo_del_informe();
  int pasos = 0;
  animacion::al_empezar_keyframe = [&pasos](int) { ++pasos; };
  animacion::inicio();
  animacion::al_empezar_keyframe = nullptr;
  ASSERT_GE(pasos, 6);  // sky, saucer, beam, walk, title, credits at least
  ASSERT_EQ(vistas::actual, id_vista::salida);

  for (int k = 0; k < pasos; ++k) {
    SALIDA_SOLICITADA = false;
    vistas::cambio_vista(id_vista::cocina);
    jugador.pasos.clear();
    acepto_los_creditos();
    vuelvo_del_informe();
    animacion::al_empezar_keyframe = [k](int n) {
      if (n == k) solicita_salida();
    };
    animacion::inicio();
    animacion::al_empezar_keyframe = nullptr;
    EXPECT_TRUE(nada_de_la_intro()) << k;
    la_escena_es_la_de_antes();
    EXPECT_EQ(vistas::actual, id_vista::inicio) << k;  // play never started
    EXPECT_TRUE(WINDOW.isOpen());
  }
}

TEST_F(intro_en_juego, cerrar_la_ventana_durante_el_haz_corta_la_intro) {
  jugador.pasos.push_back(
      {[] { return hay_en_capa(CAPA_HAZ); }, {}, prueba_juego::evento_de(sf::Event::Closed)});
  acepto_los_creditos();
  animacion::inicio();
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_EQ(jugador.pasos.size(), 2u);
  EXPECT_TRUE(nada_de_la_intro());
  la_escena_es_la_de_antes();
  EXPECT_EQ(vistas::actual, id_vista::inicio);
}

TEST_F(intro_en_juego, sin_partida_guardada_el_juego_empieza_con_la_intro) {
  const std::filesystem::path ruta_antes = RUTA_PARTIDAS;
  RUTA_PARTIDAS =
      std::filesystem::temp_directory_path() / ("vrokzem_intro_" + std::to_string(::getpid()));
  std::filesystem::create_directories(RUTA_PARTIDAS);
  LOGROS_SIN_GUARDAR = false;  // the close at the end ends the game at once

  std::vector<std::string> visto;
  jugador.pasos = prueba_juego::hasta_el_juego(true);
  jugador.pasos.push_back(
      // In play: the window is closed.
      {[] {
         return vistas::actual == id_vista::salida && animacion::creditos_inicio == nullptr &&
                !crono_juego::crono->pausado;
       },
       {},
       prueba_juego::evento_de(sf::Event::Closed)});
  // What the screen shows at each poll of the player.
  bool tras_los_creditos = false;
  const auto que_se_ve = [&tras_los_creditos]() -> std::string {
    if (creditos_a_la_vista()) {
      tras_los_creditos = true;
      return "creditos";
    }
    if (animacion::titulo_inicio != nullptr) return "titulo";
    if (hay_en_capa(CAPA_HAZ)) return "haz";
    if (animacion::cielo_inicio != nullptr) return "cielo";
    if (vistas::actual == id_vista::advertencia) return "advertencia";
    if (vistas::actual == id_vista::critica) return "critica";
    if (tras_los_creditos && informe_a_la_vista()) return "informe";
    if (vistas::actual == id_vista::salida) return "salida";
    return "";
  };
  for (respuesta& r : jugador.pasos) {
    const auto cuando = r.cuando;
    r.cuando = [&visto, que_se_ve, cuando] {
      const std::string que = que_se_ve();
      if (!que.empty() && (visto.empty() || visto.back() != que)) visto.push_back(que);
      return cuando();
    };
  }
  app->run();
  EXPECT_TRUE(jugador.pasos.empty());
  EXPECT_FALSE(WINDOW.isOpen());
  // The figure walks off under the sky once the beam has gone.
  const std::vector<std::string> esperado = {"advertencia", "critica",  "cielo",   "haz",   "cielo",
                                             "titulo",      "creditos", "informe", "salida"};
  EXPECT_EQ(visto, esperado);
  EXPECT_EQ(jugadores::activo, id_jugador::bastolfo);
  EXPECT_TRUE(nada_de_la_intro());

  std::filesystem::remove_all(RUTA_PARTIDAS);
  RUTA_PARTIDAS = ruta_antes;
}

// A title picture with no opaque pixel gives nothing to project: the title is
// skipped with one line on the error stream, and the intro goes on to the
// credits and play.
TEST_F(intro_en_juego, un_titulo_sin_pixeles_se_salta_y_la_intro_sigue) {
  struct_textura& t = texturas::titulo;
  const sf::Texture antes = t.textura_frente;
  sf::Image vacia;
  vacia.create(60, 30, sf::Color::Transparent);
  ASSERT_TRUE(t.textura_frente.loadFromImage(vacia));
  EXPECT_THROW(animacion::muestra_titulo(), std::runtime_error);
  EXPECT_EQ(animacion::titulo_inicio, nullptr);

  bool vio_titulo = false;
  acepto_los_creditos();
  vuelvo_del_informe();
  const auto primero = jugador.pasos.front().cuando;
  jugador.pasos.front().cuando = [&, primero] {
    vio_titulo |= animacion::titulo_inicio != nullptr;
    return primero();
  };
  testing::internal::CaptureStderr();
  animacion::inicio();
  const std::string error = testing::internal::GetCapturedStderr();
  t.textura_frente = antes;
  EXPECT_NE(error.find("El título no tiene píxeles que proyectar\n"), std::string::npos) << error;
  EXPECT_TRUE(jugador.pasos.empty());
  EXPECT_FALSE(vio_titulo);
  EXPECT_TRUE(nada_de_la_intro());
  EXPECT_EQ(vistas::actual, id_vista::salida);
}

}  // namespace
