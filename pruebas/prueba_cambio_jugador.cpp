// Moving characters between rooms: stepping aside on arrival (as geometry
// over small masks), the freed rule and the winning condition, and, in the
// world built from the game's pack, crossing a door, switching characters
// behind the theatre curtain and the refusal to switch into the dark.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "interfaz/teclado.h"
#include "juego/enganches.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_raton.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

// ---------------------------------------------------------------------------
// Stepping aside

// A figure 25 x 54 standing at p; the floor is the union of the rectangles.
jugadores::hueco_llegada hueco(sf::Vector2f p, std::vector<sf::IntRect> suelo,
                               std::vector<sf::Vector2f> otros, bool torre = false) {
  jugadores::hueco_llegada h;
  h.pie = p;
  h.caja = sf::FloatRect(p.x - 12.5f, p.y - 54.f, 25.f, 54.f);
  h.en_torre = torre;
  h.minimo_x = 0.f;
  h.maximo_x = 320.f;
  h.otros = std::move(otros);
  h.transitable = [suelo](sf::Vector2f q) {
    for (const sf::IntRect& r : suelo)
      if (r.contains(static_cast<int>(q.x), static_cast<int>(q.y))) return true;
    return false;
  };
  return h;
}

TEST(dejo_sitio, se_aparta_hacia_el_sitio_libre_mas_cercano) {
  const sf::IntRect pasillo(0, 100, 300, 10);
  struct caso {
    const char* que;
    jugadores::hueco_llegada h;
    sf::Vector2f esperado;
  };
  std::vector<caso> casos = {
      {"nobody near", hueco({150, 105}, {pasillo}, {{150, 112}, {200, 105}}), {0, 0}},
      {"on the same spot: toward the view's centre",
       hueco({150, 105}, {pasillo}, {{150, 105}}),
       {26, 0}},
      {"the centre is on the left", hueco({200, 105}, {pasillo}, {{200, 105}}), {-26, 0}},
      {"nearest full clearance", hueco({150, 105}, {pasillo}, {{153, 107}}), {-23, 0}},
      {"the floor ends on the right",
       hueco({150, 105}, {{0, 100, 160, 10}}, {{150, 105}}),
       {-26, 0}},
      {"no full clearance: the widest",
       hueco({150, 105}, {{140, 100, 25, 10}}, {{150, 105}}),
       {14, 0}},
  };
  // An obstacle on the right stops that side's scan.
  caso obstaculo{"an obstacle on the right", hueco({150, 105}, {pasillo}, {{150, 105}}), {-26, 0}};
  obstaculo.h.obstaculos.push_back({170, 60, 10, 50});
  casos.push_back(obstaculo);
  // Out of the view on the left and a wall on the right: the best of what is left.
  caso limite{"the view's edge", hueco({20, 105}, {{0, 100, 30, 10}}, {{20, 105}}), {9, 0}};
  casos.push_back(limite);
  // The stair tower: no room on the flight's row, so the figure goes down
  // to a row whose neighbours are floor too and then sideways.
  casos.push_back({"stair tower",
                   hueco({150, 100}, {{140, 95, 20, 11}, {100, 106, 120, 9}}, {{150, 100}}, true),
                   {22, 7}});
  for (const caso& c : casos)
    EXPECT_EQ(jugadores::desplazamiento_al_entrar(c.h), c.esperado) << c.que;
}

// ---------------------------------------------------------------------------
// Freed and winning

TEST(liberados, regla_de_la_salida_y_condicion_de_victoria) {
  auto r = prueba_sprite::registro(25, 54, 1);
  for (id_jugador id : {id_jugador::bastolfo, id_jugador::melonia, id_jugador::pistacho}) {
    jugador j(id, *r);
    j.vista = id_vista::salida;
    j.aplico_regla_liberado();
    EXPECT_EQ(j.liberado, id != id_jugador::bastolfo);
    // Leaving the exit loses it again.
    j.vista = id_vista::rellano;
    j.aplico_regla_liberado();
    EXPECT_FALSE(j.liberado);
  }
  struct caso {
    bool m, p;
    id_vista b;
    bool gana;
  } casos[] = {
      {true, true, id_vista::salida, true},    {true, true, id_vista::rellano, false},
      {true, false, id_vista::salida, false},  {false, true, id_vista::salida, false},
      {false, false, id_vista::salida, false},
  };
  for (const caso& c : casos) EXPECT_EQ(jugadores::partida_ganada(c.m, c.p, c.b), c.gana);
}

// ---------------------------------------------------------------------------
// The running world

// Everything the world build changes, put back afterwards.
struct estado_global {
  std::multimap<int, dibujable*> escena = ESCENA.elementos;
  bool hay_fondo = ESCENA.hay_fondo;
  std::map<id_mensaje, mensaje*> mensajes_ = mensajes::map_mensajes;
  std::map<id_articulo, articulo*> articulos_ = articulos::map_articulos;
  sprite_plus* mueble_bote = articulos::mueble_bote;
  std::map<id_puerta, puerta*> puertas_ = puertas::map_puertas;
  std::map<id_jugador, jugador*> jugadores_ = jugadores::map_jugadores;
  sprite_plus* sentados[4] = {jugadores::boss_sentado, jugadores::soldado_en_tv,
                              jugadores::soldado_arcade, jugadores::soldado_water};
  std::map<id_jugador, mochila*> mochilas_ = mochilas::map_mochilas;
  std::map<id_vista, vista> vistas_ = vistas::map_vistas;
  botones_jugadores* botones = botones_players::btn_jugs;
  boton_menu* menu = boton_menu_juego::btn_juego;
  cortina_superior* superior = cortinas::superior;
  cortina_inferior* inferior = cortinas::inferior;
  cronometro* crono = crono_juego::crono;
  sprite_plus* txt_pausa = crono_juego::txt_pausa;
  id_jugador activo = jugadores::activo;
  id_vista actual = vistas::actual;
  float limites[4] = {LIMITE_MINIMO_X, LIMITE_MINIMO_Y, LIMITE_MAX_X, LIMITE_MAX_Y};
  bool linterna = ACTIVO_SHADER_LINTERNA;
  sf::Sprite camino = SPRITE_CAMINO;
  sf::View juego = VISTA_JUEGO, interfaz = VISTA_INTERFAZ;

  void vacia() {
    mensajes::map_mensajes.clear();
    articulos::map_articulos.clear();
    puertas::map_puertas.clear();
    jugadores::map_jugadores.clear();
    mochilas::map_mochilas.clear();
    botones_players::btn_jugs = nullptr;
    boton_menu_juego::btn_juego = nullptr;
    cortinas::superior = nullptr;
    cortinas::inferior = nullptr;
    crono_juego::crono = nullptr;
    // Built again by the families' creo(), which destroys what it replaces:
    // kept aside here and put back by repone().
    articulos::mueble_bote = nullptr;
    jugadores::boss_sentado = jugadores::soldado_en_tv = nullptr;
    jugadores::soldado_arcade = jugadores::soldado_water = nullptr;
    crono_juego::txt_pausa = nullptr;
  }

  // What the test built is destroyed (each registry emptied, each single
  // piece replaced) and what was there before comes back.
  void repone() {
    mensajes::map_mensajes.vacio();
    articulos::map_articulos.vacio();
    puertas::map_puertas.vacio();
    jugadores::map_jugadores.vacio();
    mochilas::map_mochilas.vacio();
    ESCENA.elementos = escena;
    ESCENA.hay_fondo = hay_fondo;
    mensajes::map_mensajes = mensajes_;
    articulos::map_articulos = articulos_;
    reemplazo(articulos::mueble_bote, mueble_bote);
    puertas::map_puertas = puertas_;
    jugadores::map_jugadores = jugadores_;
    reemplazo(jugadores::boss_sentado, sentados[0]);
    reemplazo(jugadores::soldado_en_tv, sentados[1]);
    reemplazo(jugadores::soldado_arcade, sentados[2]);
    reemplazo(jugadores::soldado_water, sentados[3]);
    mochilas::map_mochilas = mochilas_;
    vistas::map_vistas = vistas_;
    reemplazo(botones_players::btn_jugs, botones);
    reemplazo(boton_menu_juego::btn_juego, menu);
    reemplazo(cortinas::superior, superior);
    reemplazo(cortinas::inferior, inferior);
    reemplazo(crono_juego::crono, crono);
    reemplazo(crono_juego::txt_pausa, txt_pausa);
    jugadores::activo = activo;
    vistas::actual = actual;
    LIMITE_MINIMO_X = limites[0];
    LIMITE_MINIMO_Y = limites[1];
    LIMITE_MAX_X = limites[2];
    LIMITE_MAX_Y = limites[3];
    ACTIVO_SHADER_LINTERNA = linterna;
    SPRITE_CAMINO = camino;
    VISTA_JUEGO = juego;
    VISTA_INTERFAZ = interfaz;
  }
};

// The world the game builds, in a window at scale 1, on a clock that moves
// 20 ms for every frame shown. Modal messages are answered by a key press
// and release; the messages that were up when a key came are recorded.
class mundo_en_marcha : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    // The world without the application: the game's answers, as start-up sets them.
    engancho_el_juego();
  }
  static void TearDownTestSuite() { recursos::libera(); }

  tiempo::reloj_manual manual{sf::milliseconds(20)};
  std::unique_ptr<estado_global> antes;
  std::vector<id_mensaje> mensajes_vistos;
  bool menu_de_salida_visto = false;
  int sondeos = 0;

  void SetUp() override {
    antes = std::make_unique<estado_global>();
    antes->vacia();
    WINDOW.create(sf::VideoMode(320, 200), "pruebas del mundo");
    if (RENDER_TEXTURE.getSize().x == 0) {
      ASSERT_TRUE(RENDER_TEXTURE.create(320, 200));
    }
    VISTA_JUEGO = VISTA_INTERFAZ = video::pantalla();
    tiempo::pon_fuente(&manual);
    pon_fuente_eventos([this](sf::Event& e) { return teclas(e); });
    suelta_todo();

    vistas::creo();
    INICIALIZA_CAMINO();
    ESCENA.set_fondo("fondo.png");
    crono_juego::creo();
    mensajes::creo();
    articulos::creo();
    puertas::creo();
    jugadores::creo();
    mochilas::creo();
    boton_menu_juego::creo();
    boton_mision_juego::creo();
    botones_players::creo();
    cortinas::creo();
  }

  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    mensajes::elimino_mensaje_flotante();
    antes->repone();
    suelta_todo();
    DELTA_TIME = 0.f;
    WINDOW.close();
  }

  static void suelta_todo() {
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
    TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
  }

  // Scripted clicks first, each with the pointer moved to its point of the
  // interface.
  struct clic_guion {
    sf::Vector2f punto;
    sf::Event::EventType tipo;
  };
  std::deque<clic_guion> guion;

  void teclea(const std::string& numero) {
    for (char c : numero) {
      const auto& t = *std::find_if(teclado::TECLAS.begin(), teclado::TECLAS.end(),
                                    [c](const auto& k) { return k.tono == c; });
      const sf::Vector2f centro(t.x + 8.f, t.y + 6.f);
      guion.push_back({centro, sf::Event::MouseButtonPressed});
      // The fourth digit ends the input at once: its release would reach
      // whatever waits next.
      if (&c != &numero.back()) guion.push_back({centro, sf::Event::MouseButtonReleased});
    }
  }

  // One event every other poll: the script's, else space pressed and
  // released in turn; the modal message on screen is noted at each press.
  bool teclas(sf::Event& e) {
    const int n = sondeos++;
    if (n % 2 == 1) return false;
    e = sf::Event{};
    // The end menu is up (the timer stands in its middle): its quit entry.
    if (ESCENA.contiene(crono_juego::crono) && crono_juego::crono->capa == 20300) {
      menu_de_salida_visto = true;
      const sf::Vector2i salir = WINDOW.mapCoordsToPixel({160.f, 122.f}, VISTA_INTERFAZ);
      sf::Mouse::setPosition(salir, WINDOW);
      e.type = sf::Event::MouseButtonPressed;
      e.mouseButton.button = sf::Mouse::Left;
      e = prueba::en_pixel(e, salir);
      return true;
    }
    if (!guion.empty()) {
      const clic_guion c = guion.front();
      guion.pop_front();
      const sf::Vector2i donde = WINDOW.mapCoordsToPixel(c.punto, VISTA_INTERFAZ);
      sf::Mouse::setPosition(donde, WINDOW);
      e.type = c.tipo;
      e.mouseButton.button = sf::Mouse::Left;
      e = prueba::en_pixel(e, donde);
      return true;
    }
    e.type = n % 4 == 0 ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key.code = sf::Keyboard::Space;
    if (e.type == sf::Event::KeyPressed)
      for (const auto& [id, m] : mensajes::map_mensajes)
        if (ESCENA.contiene(m) && m->en_vista_interfaz && m->capa == 20100 &&
            (mensajes_vistos.empty() || mensajes_vistos.back() != id))
          mensajes_vistos.push_back(id);
    return true;
  }

  // One frame of the main loop's game step.
  void paso() {
    DELTA_TIME = RELOJ.restart().asSeconds();
    jugadores::check_clic();
    jugadores::check_libres();
    ESCENA.run();
    ESCENA.dibuja();
    captura_si_pide();
  }

  // A click at a point of the world or of the interface, then frames.
  void clic(sf::Vector2f punto, const sf::View& vista, int frames = 1) {
    prueba::pongo_raton(WINDOW.mapCoordsToPixel(punto, vista));
    CLIC_IZDO = true;
    for (int i = 0; i < frames; ++i) paso();
    CLIC_IZDO = false;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) paso();
  }

  static jugador& figura(id_jugador id) { return *jugadores::map_jugadores.at(id); }

  // With VROKZEM_CAPTURAS set to a folder, the frames shown are kept there
  // as pictures, to look at the game as it ran.
  void captura_si_pide() {
    const char* carpeta = std::getenv("VROKZEM_CAPTURAS");
    if (carpeta == nullptr) return;
    sf::Texture t;
    if (!t.create(WINDOW.getSize().x, WINDOW.getSize().y)) return;
    t.update(WINDOW);
    const std::string prueba = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto ruta =
        std::filesystem::path(carpeta) / (prueba + "_" + std::to_string(capturas++) + ".png");
    t.copyToImage().saveToFile(ruta.string());
  }
  int capturas = 0;
};

TEST_F(mundo_en_marcha, abre_una_puerta_cruza_con_la_television_y_la_camara_le_sigue) {
  ASSERT_TRUE(WINDOW.isOpen());
  jugador& b = figura(id_jugador::bastolfo);
  puerta& rellano = *puertas::map_puertas.at(id_puerta::pta_escaleras_dcha_rellano_1);
  puerta& salida = *puertas::map_puertas.at(id_puerta::pta_frente);
  ASSERT_TRUE(rellano.cerrada);
  ASSERT_TRUE(salida.cerrada);

  // To the landing behind the black wipe: the first floor's door.
  b.tele_transporte_salida();
  EXPECT_EQ(vistas::actual, id_vista::rellano);
  EXPECT_EQ(b.vista, id_vista::rellano);
  EXPECT_EQ(b.sprite->get_posicion(), rellano.punto_paso);

  // A click on the closed door opens it and its pair, and he stays.
  const sf::FloatRect r = rellano.sprite->sprite.getGlobalBounds();
  const sf::Vector2f centro(r.left + r.width / 2, r.top + r.height / 2);
  clic(centro, VISTA_JUEGO);
  EXPECT_TRUE(rellano.cruce_pendiente);
  frames(2);
  EXPECT_FALSE(rellano.cruce_pendiente);
  EXPECT_FALSE(rellano.cerrada);
  EXPECT_FALSE(salida.cerrada);
  EXPECT_EQ(b.vista, id_vista::rellano);

  // A second click takes him through, with the television switch, to the
  // pair's stand point in the exit; the camera is on him there.
  const sf::Time t0 = manual.ahora();
  clic(centro, VISTA_JUEGO, 3);
  EXPECT_GE(manual.ahora() - t0,
            sf::seconds(transicion_tv::DURACION_APAGADO + transicion_tv::DURACION_ENCENDIDO));
  EXPECT_EQ(b.vista, id_vista::salida);
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_EQ(b.sprite->get_posicion(), salida.punto_paso);
  const vista& v = vistas::map_vistas.at(id_vista::salida);
  const sf::Vector2f c = VISTA_JUEGO.getCenter();
  EXPECT_GE(c.x - 160.f, v.minimo_x);
  EXPECT_LE(c.x + 160.f, v.max_x);
  EXPECT_GE(c.y - 100.f, v.minimo_y);
  EXPECT_LE(c.y + 100.f, v.max_y);
  EXPECT_LE(std::abs(c.x - salida.punto_paso.x), 160.f);
  EXPECT_TRUE(mensajes_vistos.empty());

  // The exit's door is locked from this side: once closed it refuses.
  salida.cierra(false);
  const sf::FloatRect s = salida.sprite->sprite.getGlobalBounds();
  frames(1);
  clic({s.left + s.width / 2, s.top + s.height / 2}, VISTA_JUEGO, 3);
  EXPECT_EQ(mensajes_vistos, std::vector<id_mensaje>{id_mensaje::msj_puerta_cerrada});
  EXPECT_TRUE(salida.cerrada);
  EXPECT_EQ(b.vista, id_vista::salida);
}

TEST_F(mundo_en_marcha, los_botones_cambian_de_personaje_tras_el_telon_y_no_a_oscuras) {
  ASSERT_TRUE(WINDOW.isOpen());
  frames(1);
  boton& b_melonia = *botones_players::btn_jugs->btn_melonia;
  boton& b_bastolfo = *botones_players::btn_jugs->btn_bastolfo;
  EXPECT_FALSE(b_bastolfo.activo);
  EXPECT_TRUE(b_melonia.activo);

  // Character 2: the curtain closes, the switch, the curtain opens with her name.
  const sf::FloatRect r = b_melonia.sprite->sprite.getGlobalBounds();
  const sf::Time t0 = manual.ahora();
  clic({r.left + r.width / 2, r.top + r.height / 2}, VISTA_INTERFAZ);
  EXPECT_GE(manual.ahora() - t0,
            sf::seconds(telon_jugadores::DURACION_CIERRE + telon_jugadores::DURACION_APERTURA));
  EXPECT_EQ(jugadores::activo, id_jugador::melonia);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
  EXPECT_FALSE(b_melonia.activo);
  EXPECT_TRUE(b_bastolfo.activo);
  EXPECT_TRUE(ESCENA.contiene(mochilas::map_mochilas.at(id_jugador::melonia)));
  EXPECT_FALSE(ESCENA.contiene(mochilas::map_mochilas.at(id_jugador::bastolfo)));
  bool nombre = false;
  for (const auto& [capa, d] : ESCENA.elementos)
    nombre = nombre || (capa == telon_jugadores::CAPA_NOMBRE && d->visible);
  EXPECT_TRUE(nombre);
  frames(1);

  // Clicking her own (inactive) button does nothing.
  clic({r.left + r.width / 2, r.top + r.height / 2}, VISTA_INTERFAZ);
  EXPECT_EQ(jugadores::activo, id_jugador::melonia);

  // Character 3 standing in a dark room without the lit torch: the black
  // curtain and refusal 32, and nothing changes.
  jugador& p = figura(id_jugador::pistacho);
  p.vista = id_vista::zona_oscura_2;
  p.sprite->set_posicion(400.f, 144.f);
  const std::size_t en_escena = ESCENA.elementos.size();
  boton& b_pistacho = *botones_players::btn_jugs->btn_pistacho;
  const sf::FloatRect q = b_pistacho.sprite->sprite.getGlobalBounds();
  clic({q.left + q.width / 2, q.top + q.height / 2}, VISTA_INTERFAZ);
  EXPECT_EQ(mensajes_vistos, std::vector<id_mensaje>{id_mensaje::msj_sin_luz_ni_linterna});
  EXPECT_EQ(jugadores::activo, id_jugador::melonia);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
  EXPECT_TRUE(b_pistacho.activo);
  EXPECT_EQ(ESCENA.elementos.size(), en_escena);

  // With the lit torch in his backpack he can be switched to.
  mochilas::map_mochilas.at(id_jugador::pistacho)->meto_en_hueco(id_articulo::linterna_on, 0);
  clic({q.left + q.width / 2, q.top + q.height / 2}, VISTA_INTERFAZ);
  EXPECT_EQ(jugadores::activo, id_jugador::pistacho);
  EXPECT_EQ(vistas::actual, id_vista::zona_oscura_2);
  EXPECT_TRUE(ACTIVO_SHADER_LINTERNA);
}

TEST_F(mundo_en_marcha, la_puerta_con_clave_vigilada_y_luego_por_el_teclado) {
  ASSERT_TRUE(WINDOW.isOpen());
  jugador& b = figura(id_jugador::bastolfo);
  puerta& clave = *puertas::map_puertas.at(id_puerta::pta_izda_cod);
  puerta& pareja = *puertas::map_puertas.at(id_puerta::pta_escaleras_dcha_intercambio);
  vistas::cambio_vista(id_vista::visitas);
  b.vista = id_vista::visitas;
  b.sprite->set_posicion(clave.punto_paso);
  frames(1);
  const sf::FloatRect r = clave.sprite->sprite.getGlobalBounds();
  const sf::Vector2f centro(r.left + r.width / 2, r.top + r.height / 2);

  // The guard at the door: refused, and no keypad.
  clic(centro, VISTA_JUEGO, 2);
  EXPECT_EQ(mensajes_vistos, std::vector<id_mensaje>{id_mensaje::msj_vigilante_en_puerta});
  EXPECT_TRUE(clave.cerrada);

  // The guard gone: a wrong code is refused and the door stays shut.
  clave.vigilada = false;
  mensajes_vistos.clear();
  teclea("1234");
  clic(centro, VISTA_JUEGO, 2);
  EXPECT_TRUE(guion.empty());
  EXPECT_EQ(mensajes_vistos, std::vector<id_mensaje>{id_mensaje::msj_codigo_incorrecto});
  EXPECT_TRUE(clave.cerrada);
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);

  // The right one, the master code: both doors open and the game says so.
  mensajes_vistos.clear();
  teclea(std::to_string(puertas::CODIGO_PUERTA_10));
  clic(centro, VISTA_JUEGO, 2);
  EXPECT_TRUE(guion.empty());
  EXPECT_EQ(mensajes_vistos, std::vector<id_mensaje>{id_mensaje::msj_cod_maestro});
  EXPECT_FALSE(clave.cerrada);
  EXPECT_FALSE(pareja.cerrada);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  EXPECT_EQ(b.vista, id_vista::visitas);
}

TEST_F(mundo_en_marcha, reunidos_en_la_salida_con_los_dos_libres_se_gana) {
  ASSERT_TRUE(WINDOW.isOpen());
  LOGROS_SIN_GUARDAR = true;
  jugadores::reuno_en_salida();
  for (std::size_t k = 0; k < std::size(jugadores::REUNION); ++k) {
    const jugador& j = figura(static_cast<id_jugador>(k + 1));
    EXPECT_EQ(j.vista, id_vista::salida);
    EXPECT_EQ(j.sprite->get_posicion(), jugadores::REUNION[k].punto.vector());
    EXPECT_EQ(j.liberado, k != 0);
  }
  EXPECT_EQ(vistas::actual, id_vista::salida);
  EXPECT_FALSE(PARTIDA_TERMINADA);

  // The win plays the boarding notice (the three walk to the line-up), the
  // saucer's pick-up (they go with the beam), then the end-of-mission report
  // and the epilogue.
  const std::size_t en_escena = ESCENA.elementos.size();
  const sf::Time antes = tiempo::ahora();
  paso();
  EXPECT_TRUE(PARTIDA_TERMINADA);
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  EXPECT_EQ(jugadores::activo, id_jugador::bastolfo);
  EXPECT_GE(tiempo::ahora() - antes, sf::seconds(1.3f + 1.5f + animacion::DURACION_HAZ + 1.5f));
  for (const animacion::fila_embarque& f : animacion::FILA_EMBARQUE) {
    const jugador& j = figura(static_cast<id_jugador>(f.id_personaje));
    EXPECT_EQ(j.sprite->get_posicion(), sf::Vector2f(f.x, f.y)) << f.id_personaje;
    EXPECT_FALSE(j.visible) << f.id_personaje;
  }
  EXPECT_EQ(ESCENA.elementos.size(), en_escena);
  const std::vector<id_mensaje> final = {id_mensaje::informe_fin_mision,
                                         id_mensaje::final_vida_cotidiana};
  EXPECT_EQ(mensajes_vistos, final);
  // Then the end menu, whose quit entry closes the game.
  EXPECT_TRUE(menu_de_salida_visto);
  EXPECT_FALSE(WINDOW.isOpen());
}

}  // namespace
