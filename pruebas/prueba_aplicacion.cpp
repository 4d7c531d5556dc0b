// The game's own frame loop, run() over the real pack with scripted events:
// what the first frame does about a saved game (no question without one;
// question 94 with one, whose "no answer" ends the run), and a quick click (its
// press and release in one poll) walking the character as a slow one does.
// The player first goes through the opening screens (and, in a new game, the
// intro and the mission report); the script then takes over.
#include <filesystem>
#include <fstream>

#include "motor/collision.h"
#include "mundo/mapa.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

namespace fs = std::filesystem;
using namespace prueba_mensajes;

class bucle_del_juego : public prueba::con_aplicacion {
 protected:
  guion fuente;
  prueba_juego::jugador_de_prueba apertura;
  fs::path ruta_antes = RUTA_PARTIDAS;
  fs::path carpeta;
  tiempo::reloj_manual reloj{sf::milliseconds(20)};  // every frame shown is 20 ms

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    carpeta = fs::temp_directory_path() /
              ("vrokzem_bucle_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    RUTA_PARTIDAS = carpeta;
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    tiempo::pon_fuente(&reloj);
    fuente.instala();
    apertura.despues = fuente.como_fuente();
    apertura.instala();
  }

  // The first frame's way into play before the script: a new game plays
  // the intro, a saved one only shows the opening screens.
  void entro_al_juego(bool con_intro) { apertura.pasos = prueba_juego::hasta_el_juego(con_intro); }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    RUTA_PARTIDAS = ruta_antes;
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    fs::remove_all(carpeta);
  }

  static mensaje* pregunta_94() {
    return mensajes::map_mensajes.at(id_mensaje::msj_continuar_partida);
  }

  // A step that first looks whether question 94 is on screen.
  static paso mirando(paso p, bool* vista) {
    p.antes = [vista] { *vista = *vista || ESCENA.contiene(pregunta_94()); };
    return p;
  }
};

TEST_F(bucle_del_juego, la_partida_guardada_decide_la_pregunta_del_inicio) {
  struct caso {
    const char* nombre;
    bool hay_partida;
    bool cierra_en_la_pregunta;  // else: frames go by, then the script ends (exit requested)
    bool pregunta;
    bool ventana_abierta_al_volver;
  };
  const caso casos[] = {
      {"sin partida no pregunta", false, false, false, false},
      {"con partida pregunta y sin respuesta termina", true, true, true, true},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (!WINDOW.isOpen()) video::configuro();
    if (c.hay_partida) std::ofstream(carpeta / "partida.save") << "vrokzem_v2\n";
    // With unsaved progress a close only requests the exit: the window stays,
    // so what ends the run is the answer itself.
    LOGROS_SIN_GUARDAR = c.cierra_en_la_pregunta;
    bool vista = false;
    fuente.agotado = false;
    entro_al_juego(!c.hay_partida);
    fuente.pasos = {mirando(cuadro(), &vista), mirando(cuadro(), &vista)};
    if (c.cierra_en_la_pregunta)
      fuente.pasos.push_back(mirando(de_tipo(sf::Event::Closed), &vista));
    app->run();
    EXPECT_EQ(vista, c.pregunta);
    EXPECT_EQ(fuente.agotado, !c.cierra_en_la_pregunta);
    EXPECT_EQ(WINDOW.isOpen(), c.ventana_abierta_al_volver);
    EXPECT_FALSE(ESCENA.contiene(pregunta_94()));
    SALIDA_SOLICITADA = false;
    fs::remove(carpeta / "partida.save");
  }
}

// A tap: press and release arrive in the same poll. The press is a click for
// that frame, so the character walks as he does for a slow click.
TEST_F(bucle_del_juego, un_clic_rapido_lleva_al_personaje) {
  jugador* j = jugadores::map_jugadores.at(id_jugador::bastolfo);
  const sf::Vector2f desde = jugadores::FIGURAS[0].posicion.vector();
  // A walkable point of the exit view a little to his side, inside the game area.
  std::optional<sf::Vector2f> destino;
  for (float dx : {40.f, -40.f, 60.f, -60.f, 25.f, -25.f})
    for (float dy : {0.f, -10.f, 10.f}) {
      sf::Vector2f p = desde + sf::Vector2f(dx, dy);
      if (!destino && en_camino(p)) destino = p;
    }
  ASSERT_TRUE(destino.has_value());

  sf::Vector2f visto_en_marcha;
  bool andando = false;
  paso clic = {};
  clic.antes = [&] {
    // The view is on him now (the start put him at the exit): aim at the point.
    const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(*destino, VISTA_JUEGO);
    sf::Mouse::setPosition(pixel, WINDOW);
  };
  paso mira = cuadro();
  mira.antes = [&] {
    andando = j->sprite->yendo_a_destino;
    visto_en_marcha = j->sprite->get_posicion();
  };
  entro_al_juego(true);
  fuente.pasos = {cuadro(), clic, pulsa(), suelta(), cuadro(), cuadro(), cuadro(), mira};
  app->run();
  EXPECT_TRUE(andando);
  EXPECT_NE(visto_en_marcha, desde);
  EXPECT_LT(std::abs(visto_en_marcha.x - destino->x), std::abs(desde.x - destino->x));
}

}  // namespace

namespace {

sf::Event tecla_l(sf::Event::EventType tipo, bool ctrl) {
  sf::Event e{};
  e.type = tipo;
  e.key.code = sf::Keyboard::L;
  e.key.control = ctrl;
  return e;
}

// Ctrl+L switches the light of the active character's view once per press
// however long L is held; with the light off and the lit torch carried the
// flashlight rendering comes on; in the dark rooms the shortcut does nothing.
TEST_F(bucle_del_juego, ctrl_l_cambia_la_luz_una_vez_por_pulsacion) {
  TRUCOS_CTRL_ACTIVOS = true;
  jugador* j = jugadores::map_jugadores.at(id_jugador::bastolfo);
  mochila* m = mochilas::map_mochilas.at(id_jugador::bastolfo);
  jugadores::activo = id_jugador::bastolfo;
  const id_vista donde = j->vista;
  vista& la_vista = vistas::map_vistas.at(donde);
  const bool luz = la_vista.luz;
  const sf::Event pulsa_l = tecla_l(sf::Event::KeyPressed, true);
  const sf::Event suelta_l = tecla_l(sf::Event::KeyReleased, false);
  struct paso_l {
    const char* que;
    bool con_linterna;
    std::vector<sf::Event> eventos;
    bool luz_cambiada;  // against the light at the start
    bool linterna_activa;
  };
  const paso_l pasos[] = {
      {"pulsar apaga", false, {pulsa_l}, true, false},
      {"mantener no repite", false, {pulsa_l, pulsa_l}, true, false},
      {"soltar y pulsar enciende", false, {suelta_l, pulsa_l}, false, false},
      {"con la linterna, apagar la enciende", true, {suelta_l, pulsa_l}, true, true},
      {"encender la apaga", true, {suelta_l, pulsa_l}, false, false},
      {"perder el foco tambien suelta",
       true,
       {de_tipo(sf::Event::LostFocus).evento.value(), pulsa_l},
       true,
       true},
  };
  for (const paso_l& p : pasos) {
    SCOPED_TRACE(p.que);
    if (p.con_linterna && !m->contiene(id_articulo::linterna_on)) {
      ASSERT_TRUE(m->meto(id_articulo::linterna_on));
    }
    for (const sf::Event& e : p.eventos) app->eventos_teclado(e);
    EXPECT_EQ(la_vista.luz, p.luz_cambiada ? !luz : luz);
    EXPECT_EQ(ACTIVO_SHADER_LINTERNA, p.linterna_activa);
  }
  app->eventos_teclado(suelta_l);
  app->eventos_teclado(pulsa_l);  // the light as it was
  app->eventos_teclado(suelta_l);
  EXPECT_EQ(la_vista.luz, luz);

  // A dark room keeps its darkness.
  j->vista = id_vista::zona_oscura_2;
  const bool oscura = vistas::map_vistas.at(id_vista::zona_oscura_2).luz;
  app->eventos_teclado(pulsa_l);
  app->eventos_teclado(suelta_l);
  EXPECT_EQ(vistas::map_vistas.at(id_vista::zona_oscura_2).luz, oscura);

  j->vista = donde;
  m->saco(id_articulo::linterna_on);
  TRUCOS_CTRL_ACTIVOS = false;
  ACTIVO_SHADER_LINTERNA = false;
}

}  // namespace
