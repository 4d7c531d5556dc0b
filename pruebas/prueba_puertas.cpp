// The doors: the arrival decision over the doors' locks and the world around
// them, what a typed code does, and how a grille opens and closes. In the
// running game: a door's pending crossing belongs to the order that set it
// (a click that orders nothing leaves it), the doors see the menu button as
// it stands in each pass, a door opened is progress, a door at the top of
// stairs is reached by climbing them, and a game saved at the top of a
// ladder, short of its door, loads beyond it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SFML/Graphics.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "guardado/archivo.h"
#include "interfaz/botones.h"
#include "interfaz/cronometro.h"
#include "motor/run.h"
#include "mundo/escaleras.h"
#include "mundo/moscas.h"
#include "mundo/puertas.h"
#include "pruebas/prueba_combinaciones_comun.h"
#include "pruebas/prueba_juego_comun.h"

namespace {

using puertas::decision_llegada;
using puertas::entorno_llegada;
using puertas::llegada;
using M = id_mensaje;
using A = id_articulo;
using J = id_jugador;
namespace fs = std::filesystem;

std::unique_ptr<puerta> puerta_de(int id, bool cerrada) {
  std::unique_ptr<puerta> p(puertas::construye(id_puerta{id}));
  if (cerrada)
    p->cierra(false);
  else
    p->abre(false);
  return p;
}

TEST(puertas_llegada, decision_por_puerta_estado_y_entorno) {
  entorno_llegada normal;
  entorno_llegada disfrazado;
  disfrazado.disfrazado = true;
  entorno_llegada a_oscuras;
  a_oscuras.luz_destino = false;
  entorno_llegada con_linterna = a_oscuras;
  con_linterna.linterna_on = true;
  entorno_llegada sin_bateria = a_oscuras;
  sin_bateria.linterna_sin_bateria = true;
  entorno_llegada reparado;
  reparado.tuberias_reparadas = true;
  entorno_llegada con_agua = reparado;
  con_agua.tuberia_abierta = true;

  struct caso {
    int puerta;
    bool cerrada;
    entorno_llegada e;
    decision_llegada d;
    const char* que;
  };
  const caso casos[] = {
      {2, true, normal, {llegada::abre}, "a plain closed door opens"},
      {1, false, normal, {llegada::cruza}, "an open door crosses"},
      {13, false, normal, {llegada::cruza}, "a door reached by stairs"},
      // Light behind the door.
      {3, false, a_oscuras, {llegada::rechaza, M::msj_muy_oscuro}, "into the dark"},
      {3, false, con_linterna, {llegada::cruza}, "the lit torch"},
      {3,
       false,
       sin_bateria,
       {llegada::rechaza, M::msj_muy_oscuro, M::msj_linterna_sin_bateria},
       "the torch without battery"},
      // Guards, keys and the code.
      {10, true, normal, {llegada::rechaza, M::msj_vigilante_en_puerta}, "the guard at door 10"},
      {21, true, normal, {llegada::rechaza, M::msj_puerta_cerrada}, "the key lock"},
      {21, false, normal, {llegada::cruza}, "unlocked with the key"},
      {14, true, normal, {llegada::rechaza, M::msj_atornillada}, "screwed down"},
      {16, true, normal, {llegada::rechaza, M::msj_atornillada}, "the tunnel's grille"},
      {19, true, normal, {llegada::rechaza, M::msj_abre_fuera}, "opens from the other side"},
      // The toilet.
      {12, true, normal, {llegada::rechaza, M::msj_water_roto}, "broken pipes"},
      {12, true, reparado, {llegada::rechaza, M::msj_abre_agua}, "the water shut"},
      {12, true, con_agua, {llegada::abre}, "the water running"},
      // Restricted doors: 23 only while closed, 33-39 always.
      {23, true, normal, {llegada::rechaza, M::msj_acceso_restringido}, "23 closed"},
      {23, false, normal, {llegada::cruza}, "23 open"},
      {23, true, disfrazado, {llegada::abre}, "23 in disguise"},
      {33, false, normal, {llegada::rechaza, M::msj_acceso_restringido}, "33 open"},
      {39, true, normal, {llegada::rechaza, M::msj_acceso_restringido}, "39 closed"},
      {36, false, disfrazado, {llegada::cruza}, "36 in disguise"},
      {32, true, normal, {llegada::abre}, "the tower's first floor"},
      {40, true, normal, {llegada::abre}, "the tower's last floor"},
      // Grilles open only by the push-button.
      {29, true, normal, {}, "a closed grille"},
      {29, false, normal, {llegada::cruza}, "an open grille"},
      {46, true, disfrazado, {}, "a closed grille in disguise"},
  };
  for (const caso& c : casos) {
    const auto p = puerta_de(c.puerta, c.cerrada);
    std::ostringstream traza;
    EXPECT_EQ(puertas::decido_llegada(*p, c.e, traza), c.d) << c.que;
  }

  // The guard gone, door 10 asks for its code.
  auto p10 = puerta_de(10, true);
  p10->vigilada = false;
  std::ostringstream traza;
  EXPECT_EQ(puertas::decido_llegada(*p10, normal, traza), decision_llegada{llegada::teclado});
}

TEST(puertas_llegada, el_water_escribe_sus_comprobaciones) {
  auto p12 = puerta_de(12, true);
  auto p2 = puerta_de(2, true);
  entorno_llegada e;
  std::ostringstream rota, otra, reparada;
  puertas::decido_llegada(*p12, e, rota);
  puertas::decido_llegada(*p2, e, otra);
  e.tuberias_reparadas = true;
  puertas::decido_llegada(*p12, e, reparada);
  EXPECT_EQ(rota.str(), "Chequea si está water roto.\nLas tuberías no están reparadas.\n");
  EXPECT_EQ(otra.str(), "Chequea si está water roto.\n");
  EXPECT_EQ(reparada.str(), "Chequea si está water roto.\n");
}

TEST(puertas, el_codigo_de_la_puerta_y_el_maestro) {
  using R = puertas::resultado_codigo;
  const int maestro = puertas::CODIGO_MAESTRO;
  EXPECT_EQ(puertas::compruebo_codigo(-1, maestro), R::cancelado);
  EXPECT_EQ(puertas::compruebo_codigo(1234, maestro), R::incorrecto);
  EXPECT_EQ(puertas::compruebo_codigo(1234, 1234), R::correcto);
  EXPECT_EQ(puertas::compruebo_codigo(maestro, 1234), R::maestro);
  // Door 10's code is the master code, so opening it always says so.
  const auto p10 = puerta_de(10, true);
  EXPECT_TRUE(p10->con_codigo);
  EXPECT_EQ(puertas::compruebo_codigo(p10->codigo, p10->codigo), R::maestro);
}

TEST(puertas, los_campos_de_la_tabla) {
  const auto p13 = puerta_de(13, false);
  EXPECT_TRUE(p13->por_escalera);
  EXPECT_EQ(p13->punto_llegada(), sf::Vector2f(669, 357));  // the top of its ladder
  EXPECT_EQ(p13->salida, id_puerta{28});
  const auto p2 = puerta_de(2, true);
  EXPECT_FALSE(p2->por_escalera);
  EXPECT_EQ(p2->punto_llegada(), sf::Vector2f(355, 144));
  EXPECT_EQ(p2->sprite->get_posicion(), sf::Vector2f(332, 63));
  EXPECT_TRUE(p2->tiene_salida());
  // Doors start open or closed as the table says, grilles with their strip time.
  std::unique_ptr<puerta> p27(puertas::construye(id_puerta{27}));
  EXPECT_TRUE(p27->cerrada);
  EXPECT_TRUE(p27->reja);
  EXPECT_EQ(p27->sprite->tiempo_frame, puerta::TIEMPO_FRAME_REJA);
  std::unique_ptr<puerta> p1(puertas::construye(id_puerta{1}));
  EXPECT_FALSE(p1->cerrada);
}

TEST(puertas, una_reja_abre_y_cierra_recorriendo_su_tira) {
  auto r = puerta_de(30, true);
  r->abre(false);
  EXPECT_FALSE(r->cerrada);
  EXPECT_EQ(r->sprite->modo_animacion, tipo_animacion::una_vez);
  r->abre(false);  // already open: nothing
  EXPECT_EQ(r->sprite->modo_animacion, tipo_animacion::una_vez);
  r->cierra(false);
  EXPECT_TRUE(r->cerrada);
  EXPECT_EQ(r->sprite->modo_animacion, tipo_animacion::al_reves);
}

// ---------------------------------------------------------------------------
// In the running game, built from the game's pack.

puerta& la_puerta(int id) {
  return *puertas::map_puertas.at(id_puerta{id});
}

sf::Vector2f medio_de(sf::FloatRect r) {
  return {r.left + r.width / 2.f, r.top + r.height / 2.f};
}
sf::Vector2i pixel_de_interfaz(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_INTERFAZ);
}
sf::Vector2i pixel_de_mundo(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_JUEGO);
}

// A point of the picture that a click hits, the nearest to its centre.
sf::Vector2f centro_de(const sprite_plus& s) {
  const sf::Vector2f c = medio_de(s.sprite.getGlobalBounds());
  const sf::FloatRect b = s.sprite.getGlobalBounds();
  for (float d = 0.f; d < b.width + b.height; d += 1.f)
    for (float dy = -d; dy <= d; dy += 1.f)
      for (float dx : {d - std::abs(dy), std::abs(dy) - d})
        if (s.punto_encima(c + sf::Vector2f(dx, dy))) return c + sf::Vector2f(dx, dy);
  ADD_FAILURE() << "nada que pulsar";
  return c;
}

class puertas_en_juego : public prueba_juego::en_juego {
 protected:
  void TearDown() override {
    puertas::olvido_cruces();
    escaleras::map_escaleras.at(id_escalera::escalera_frente_pc)->utilizable = false;
    en_juego::TearDown();
  }

  // The character, active, standing at p in view v, after a frame that puts
  // him at the layer of his feet (so that the doors take their clicks first).
  jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
    jugador& j = en_juego::pongo(id, v, p);
    un_frame();
    return j;
  }

  // One frame of the main loop's game step, with its frame time.
  static void un_frame() {
    DELTA_TIME = RELOJ.restart().asSeconds();
    app->proceso();
    app->output();
  }

  // Frames of the game until the character stands still (or n frames).
  static void hasta_que_pare(const jugador& j, int n = 600) {
    for (int i = 0; i < n && j.sprite->yendo_a_destino; ++i) un_frame();
    un_frame();
  }
};

// Door 31 leads from the sneakers' room to the top of the flies' ladder.
TEST_F(puertas_en_juego, el_cruce_pendiente_es_del_clic_que_lo_puso) {
  jugador& m = pongo(id_jugador::melonia, id_vista::zapatillas, {1500.f, 946.f});
  puerta& d31 = la_puerta(31);
  ASSERT_FALSE(d31.cerrada);

  // A click on the door, then one on the floor before she gets there: the
  // walk is the new order, and the door no longer waits for her.
  clic_en(centro_de(*d31.sprite));
  EXPECT_TRUE(d31.cruce_pendiente);
  clic_en({1500.f, 950.f});
  EXPECT_FALSE(d31.cruce_pendiente);
  hasta_que_pare(m);
  // Walking onto its stand point later takes nobody through.
  clic_en(d31.punto_paso);
  hasta_que_pare(m);
  EXPECT_TRUE(
      IGUAL_COORDENADAS(m.sprite->get_posicion(), d31.punto_paso, puerta::TOLERANCIA_LLEGADA));
  EXPECT_EQ(m.vista, id_vista::zapatillas);

  // A switch of character forgets it too.
  clic_en(centro_de(*d31.sprite));
  EXPECT_TRUE(d31.cruce_pendiente);
  jugadores::cambio_jugador(id_jugador::bastolfo);
  EXPECT_FALSE(d31.cruce_pendiente);
}

TEST_F(puertas_en_juego, llegar_por_una_puerta_no_cruza_la_puerta_a_la_que_se_llega) {
  jugador& m = pongo(id_jugador::melonia, id_vista::moscas, {1442.f, 750.f});
  puerta& d31 = la_puerta(31);
  // An old click left door 31 waiting; she comes through its pair onto its
  // stand point, and stays.
  d31.cruce_pendiente = true;
  m.cruzo_puerta(id_puerta{31});
  EXPECT_FALSE(d31.cruce_pendiente);
  hasta_que_pare(m, 3);
  EXPECT_EQ(m.vista, id_vista::zapatillas);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
}

TEST_F(puertas_en_juego, una_puerta_que_se_abre_queda_por_guardar) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::visitas, {540.f, 545.f});
  puerta& d11 = la_puerta(11);
  ASSERT_TRUE(d11.cerrada);
  clic_en(centro_de(*d11.sprite));
  hasta_que_pare(b);
  EXPECT_FALSE(d11.cerrada);
  EXPECT_FALSE(la_puerta(33).cerrada);
  EXPECT_EQ(b.vista, id_vista::visitas);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

// Door 41 stands at the top of ladder 11, its picture over the ladder's
// upper part: there the hint says to climb, and a click climbs.
TEST_F(puertas_en_juego, la_puerta_en_lo_alto_de_una_escalera_se_alcanza_subiendo) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::pc, {1740.f, 946.f});
  puerta& d41 = la_puerta(41);
  escalera& e = *escaleras::map_escaleras.at(id_escalera::escalera_frente_pc);
  const sf::FloatRect r = d41.sprite->sprite.getGlobalBounds();
  sf::FloatRect comun;
  ASSERT_TRUE(r.intersects(e.sprite->sprite.getGlobalBounds(), comun));
  const sf::Vector2f p(comun.left + comun.width / 2.f, comun.top + comun.height / 2.f);
  ASSERT_TRUE(d41.sprite->punto_encima(p));

  raton_en(p);
  app->proceso();
  EXPECT_EQ(mensajes::id_mensaje_flotante, M::msj_subir_escalera);

  // Locked until the boss has his DVD: the ladder's refusal, and he stays.
  acepto(M::msj_escalera_bloqueada);
  clic_en(p);
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1740.f, 946.f));
  EXPECT_FALSE(d41.cruce_pendiente);

  // Usable: up the ladder and through the door, to the kitchen.
  e.utilizable = true;
  clic_en(p);
  hasta_que_pare(b, 3);
  EXPECT_EQ(b.vista, id_vista::cocina);
  EXPECT_EQ(b.sprite->get_posicion(), la_puerta(1).punto_paso);
}

// The doors ask the menu button in every pass of the scene: within one
// reading of the pointer, the button hidden, moved away or the window at
// another scale no longer holds them back.
TEST_F(puertas_en_juego, las_puertas_ven_el_boton_menu_como_esta_en_cada_pasada) {
  boton& menu = *boton_menu_juego::btn_juego->btn;
  const sf::Vector2f sitio = menu.sprite->get_posicion();
  struct caso {
    const char* que;
    std::function<void()> cambia;
    std::function<void()> repone;
  };
  const caso casos[] = {
      {"oculto", [&] { menu.sprite->visible = false; }, [&] { menu.sprite->visible = true; }},
      {"movido", [&] { menu.set_posicion(sitio.x - 150.f, sitio.y); },
       [&] { menu.set_posicion(sitio.x, sitio.y); }},
      {"a escala 2", [] { video::cambia_escala(2); }, [] { video::cambia_escala(1); }},
  };
  puerta& d31 = la_puerta(31);
  for (const caso& c : casos) {
    SCOPED_TRACE(c.que);
    jugador& m = pongo(id_jugador::melonia, id_vista::zapatillas, d31.punto_paso);
    raton_en(medio_de(menu.sprite->sprite.getGlobalBounds()), VISTA_INTERFAZ);
    // On the door's stand point with her crossing pending, the pointer
    // resting on the menu button: she waits.
    d31.cruce_pendiente = true;
    un_frame();
    EXPECT_TRUE(d31.cruce_pendiente);
    EXPECT_EQ(m.vista, id_vista::zapatillas);
    // The same reading, the button no longer under it: she goes through.
    c.cambia();
    un_frame();
    c.repone();
    EXPECT_FALSE(d31.cruce_pendiente);
    EXPECT_EQ(m.vista, id_vista::moscas);
  }
}

// ---------------------------------------------------------------------------
// A click while the character walks to a door, given as the player gives it
// (a press and its release at a window pixel) a frame after the click on the
// door. One that gives a new order forgets the crossing; one that orders
// nothing leaves it, and the walk ends through the door.

// The options menu's first row (continue), while the menu shows.
const boton* fila_continuar() {
  constexpr int CAPA_FILAS_MENU = 20300;
  const auto [de, a] = ESCENA.elementos.equal_range(CAPA_FILAS_MENU);
  for (auto it = de; it != a; ++it)
    if (const auto* b = dynamic_cast<const boton*>(it->second)) return b;
  return nullptr;
}

class cruces_en_juego : public prueba_cadena::juego_en_marcha {
 protected:
  using T = sf::Event::EventType;

  void TearDown() override {
    puertas::olvido_cruces();
    escaleras::map_escaleras.at(id_escalera::escalera_frente_pc)->utilizable = false;
    for (J id : {J::melonia, J::pistacho}) botones_players::activo_boton(id);
    botones_players::desactivo_boton(J::bastolfo);
    juego_en_marcha::TearDown();
  }

  // A press and its release at the window pixel, once `cuando` holds.
  void clic(sf::Vector2i pixel, std::function<bool()> cuando) {
    jugador_prueba.pasos.push_back({cuando, pixel, prueba_juego::boton(T::MouseButtonPressed)});
    jugador_prueba.pasos.push_back(
        {[] { return true; }, pixel, prueba_juego::boton(T::MouseButtonReleased)});
  }
  // The same where the pixel is known only when the press is given (the
  // pointer goes there then); the release comes up there too.
  void clic(std::function<sf::Vector2i()> pixel, std::function<bool()> cuando) {
    auto donde = std::make_shared<sf::Vector2i>();
    jugador_prueba.pasos.push_back({cuando, {}, {}, 0, [pixel, donde] {
                                      *donde = pixel();
                                      sf::Mouse::setPosition(*donde, WINDOW);
                                      return prueba_juego::de_raton(T::MouseButtonPressed, *donde);
                                    }});
    jugador_prueba.pasos.push_back(
        {[] { return true; },
         {},
         {},
         0,
         [donde] { return prueba_juego::de_raton(T::MouseButtonReleased, *donde); }});
  }
};

// The row i of the options menu, while it shows.
const boton* fila_del_menu(std::size_t i) {
  constexpr int CAPA_FILAS_MENU = 20300;
  std::vector<const boton*> filas;
  const auto [de, a] = ESCENA.elementos.equal_range(CAPA_FILAS_MENU);
  for (auto it = de; it != a; ++it)
    if (const auto* b = dynamic_cast<const boton*>(it->second)) filas.push_back(b);
  return i < filas.size() ? filas[i] : nullptr;
}

// Up a ladder whose top stands above its view, with the pointer then resting
// on the menu button (where no door reacts): he waits at the top, out of
// sight. Saved from the menu there, the game reads back, with him where the
// crossing puts him once the pointer leaves the button: beyond the door at the
// top, stepped aside from Melonia when she stands on the stand point there.
// Loaded, he stands there, in sight, she on her own spot, and he walks where
// he is sent. The same file as older games wrote it (him on the stand point,
// or at the ladder's top) loads them on the same two spots.
TEST_F(cruces_en_juego, en_lo_alto_de_una_escalera_se_guarda_y_se_carga_a_la_vista) {
  constexpr std::size_t FILA_CARGAR = 1, FILA_GUARDAR = 2;
  const fs::path carpeta =
      fs::temp_directory_path() / ("vrokzem_escalera_guardada_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  const fs::path ruta_antes = RUTA_PARTIDAS;
  RUTA_PARTIDAS = carpeta;
  const fs::path guardada = carpeta / ARCHIVO_PARTIDA;
  struct fila {
    id_escalera escalera;
    id_vista vista;
    bool melonia_mas_alla;  // she stands on the stand point beyond the door
    sf::Vector2f y_luego;   // a step on the floor beyond the door
  };
  const fila filas[] = {{id_escalera::escalera_izda, id_vista{8}, false, {30.f, 0.f}},
                        {id_escalera::escalera_izda, id_vista{8}, true, {30.f, 0.f}},
                        {id_escalera::escalera_frente_pc, id_vista{20}, false, {30.f, 0.f}},
                        {id_escalera::escalera_frente_pc, id_vista{20}, true, {30.f, 0.f}}};
  const auto en_el_menu = [this](std::size_t i) {
    clic(pixel_de_interfaz(
             medio_de(boton_menu_juego::btn_juego->btn->sprite->sprite.getGlobalBounds())),
         [] { return true; });
    clic(
        [i] {
          return pixel_de_interfaz(medio_de(fila_del_menu(i)->sprite->sprite.getGlobalBounds()));
        },
        [i] { return fila_del_menu(i) != nullptr; });
  };
  const auto hasta = [this](std::function<bool()> listo) {
    for (int k = 0; k < 3000 && !listo(); ++k) app->cuadro();
    return listo();
  };
  jugador& b = figura(J::bastolfo);
  jugador& m = figura(J::melonia);
  for (const fila& f : filas) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.escalera)) +
                 (f.melonia_mas_alla ? ", Melonia beyond" : ""));
    repongo();
    fs::remove(guardada);
    // The play timer on the test's clock.
    crono_juego::crono->set_tiempo_inicial(0.f);
    escalera& e = *escaleras::map_escaleras.at(f.escalera);
    e.utilizable = true;
    // The flies of the room beyond ladder 1 swatted: they would catch him there.
    for (mosca* mo : moscas::array_moscas) mo->set_es_visible(false);
    const sitio_personaje mas_alla = sitio_guardado(e.punto_arriba, f.vista);
    ASSERT_NE(mas_alla.vista, f.vista);
    const sitio_personaje ella =
        f.melonia_mas_alla ? mas_alla : sitio_personaje{m.sprite->get_posicion(), m.vista};
    coloco(J::melonia, ella.vista, ella.posicion);
    pongo(J::bastolfo, f.vista, e.punto_abajo);
    app->cuadro();

    // The ladder clicked; the pointer goes to rest on the menu button.
    clic(pixel_de_mundo(medio_de(e.sprite->sprite.getGlobalBounds())), [] { return true; });
    const sf::Vector2i menu = pixel_de_interfaz(
        medio_de(boton_menu_juego::btn_juego->btn->sprite->sprite.getGlobalBounds()));
    jugador_prueba.pasos.push_back(
        {[] { return true; }, menu, prueba_juego::de_raton(T::MouseMoved, menu)});
    ASSERT_TRUE(hasta([&] {
      return jugador_prueba.pasos.empty() && !b.sprite->yendo_a_destino &&
             IGUAL_COORDENADAS(b.sprite->get_posicion(), e.punto_arriba, 1.f);
    }));
    for (int k = 0; k < 30; ++k) app->cuadro();
    ASSERT_EQ(b.vista, f.vista) << "the door reacted with the pointer on the menu button";
    ASSERT_EQ(b.sprite->get_posicion(), e.punto_arriba);

    // Saved there, from the menu; the pointer then off the button, he crosses.
    en_el_menu(FILA_GUARDAR);
    ASSERT_TRUE(hasta([&] { return jugador_prueba.pasos.empty() && fs::exists(guardada); }));
    ASSERT_TRUE(hasta([&] { return b.vista == mas_alla.vista && !b.sprite->yendo_a_destino; }));
    for (int k = 0; k < 5; ++k) app->cuadro();
    const sf::Vector2f cruzado = b.sprite->get_posicion();
    EXPECT_NE(cruzado, ella.posicion);
    estado_partida leida;
    ASSERT_TRUE(archivo{}.cargo_partida(leida, guardada));
    EXPECT_EQ(leida.bastolfo_vista, mas_alla.vista);
    EXPECT_EQ(leida.bastolfo_posicion, cruzado);
    EXPECT_EQ(leida.melonia_vista, ella.vista);
    EXPECT_EQ(leida.melonia_posicion, ella.posicion);

    // Loaded from the menu, from elsewhere: in sight, and he walks.
    repongo();
    pongo(J::bastolfo, id_vista::salida, {335.f, 1160.f});
    app->cuadro();
    en_el_menu(FILA_CARGAR);
    ASSERT_TRUE(hasta([&] { return jugador_prueba.pasos.empty() && b.vista == mas_alla.vista; }));
    for (int k = 0; k < 5; ++k) app->cuadro();
    EXPECT_EQ(b.sprite->get_posicion(), cruzado);
    EXPECT_EQ(m.sprite->get_posicion(), ella.posicion);
    EXPECT_EQ(m.vista, ella.vista);
    EXPECT_EQ(vistas::actual, mas_alla.vista);
    EXPECT_TRUE(b.visible && b.sprite->visible);
    const sf::FloatRect camara(VISTA_JUEGO.getCenter() - VISTA_JUEGO.getSize() / 2.f,
                               VISTA_JUEGO.getSize());
    EXPECT_TRUE(camara.contains(b.sprite->get_posicion()))
        << "camera at " << camara.left << ", " << camara.top;
    const sf::Vector2f desde = b.sprite->get_posicion();
    clic(pixel_de_mundo(desde + f.y_luego), [] { return true; });
    ASSERT_TRUE(hasta([&] { return jugador_prueba.pasos.empty() && !b.sprite->yendo_a_destino; }));
    EXPECT_NE(b.sprite->get_posicion(), desde) << "he does not walk";
    EXPECT_EQ(b.vista, mas_alla.vista);

    // The file as older games wrote it: him on the stand point beyond, or at
    // the ladder's top.
    const sitio_personaje antes[] = {mas_alla, {e.punto_arriba, f.vista}};
    for (const sitio_personaje& a : antes) {
      SCOPED_TRACE("written at " + std::to_string(a.posicion.x) + ", " +
                   std::to_string(a.posicion.y));
      estado_partida vieja = leida;
      vieja.bastolfo_posicion = a.posicion;
      vieja.bastolfo_vista = a.vista;
      std::ofstream(guardada, std::ios::trunc) << texto_de_partida(vieja);
      repongo();
      estado_partida cargada;
      ASSERT_TRUE(archivo{}.cargo_partida(cargada, guardada));
      archivo{}.aplico_partida_cargada(cargada, true);
      EXPECT_EQ(b.vista, mas_alla.vista);
      EXPECT_EQ(b.sprite->get_posicion(), cruzado);
      EXPECT_EQ(m.vista, ella.vista);
      EXPECT_EQ(m.sprite->get_posicion(), ella.posicion);
    }
  }
  for (mosca* mo : moscas::array_moscas) mo->set_es_visible(true);
  RUTA_PARTIDAS = ruta_antes;
  fs::remove_all(carpeta);
}

// Both waiting at the top of one ladder (each climbed it with the pointer
// resting on the menu button): a save puts them beyond its door on two
// spots, the second stepped aside from the first as a crossing would.
TEST_F(cruces_en_juego, dos_en_lo_alto_de_una_escalera_se_guardan_en_dos_sitios) {
  crono_juego::crono->set_tiempo_inicial(0.f);
  const escalera& e = *escaleras::map_escaleras.at(id_escalera::escalera_izda);
  coloco(J::melonia, id_vista{8}, e.punto_arriba);
  pongo(J::bastolfo, id_vista{8}, e.punto_arriba);
  const estado_partida foto = foto_de_la_partida();
  const sitio_personaje mas_alla = sitio_guardado(e.punto_arriba, id_vista{8});
  EXPECT_EQ(foto.bastolfo_vista, mas_alla.vista);
  EXPECT_EQ(foto.bastolfo_posicion, mas_alla.posicion);
  EXPECT_EQ(foto.melonia_vista, mas_alla.vista);
  EXPECT_NE(foto.melonia_posicion, mas_alla.posicion);
  EXPECT_EQ(foto.melonia_posicion.y, mas_alla.posicion.y);
  std::istringstream is(texto_de_partida(foto));
  estado_partida leida;
  std::string motivo;
  ASSERT_TRUE(archivo{}.cargo_partida(leida, is, motivo)) << motivo;
  EXPECT_EQ(leida, foto);
}

TEST_F(cruces_en_juego, solo_una_orden_nueva_olvida_el_cruce) {
  using V = id_vista;
  using gesto = std::function<void(std::function<bool()> andando)>;
  const auto en_la_banda = [this](sf::Vector2f p) -> gesto {
    return [this, p](auto andando) { clic(pixel_de_interfaz(p), andando); };
  };
  const auto en_el_mundo = [this](sf::Vector2f p) -> gesto {
    return [this, p](auto andando) { clic(pixel_de_mundo(p), andando); };
  };
  const auto sobre = [this](const sprite_plus& s) -> gesto {
    return [this, &s](auto andando) { clic(pixel_de_mundo(centro_de(s)), andando); };
  };
  const auto boton_de = [](J quien) {
    return medio_de(botones_players::btn_jugs->boton_de(quien)->sprite->sprite.getGlobalBounds());
  };
  const gesto menu_y_continuar = [this](auto andando) {
    clic(pixel_de_interfaz(
             medio_de(boton_menu_juego::btn_juego->btn->sprite->sprite.getGlobalBounds())),
         andando);
    clic(
        [] {
          return pixel_de_interfaz(medio_de(fila_continuar()->sprite->sprite.getGlobalBounds()));
        },
        [] { return fila_continuar() != nullptr; });
  };
  escalera& escalera_pc = *escaleras::map_escaleras.at(id_escalera::escalera_frente_pc);
  const sf::FloatRect tramo = escalera_pc.sprite->sprite.getGlobalBounds();
  const auto escalera_usable = [&escalera_pc] {
    escalera_pc.utilizable = true;
    la_puerta(42).abre(false);
    la_puerta(35).abre(false);
  };
  const sf::Vector2f BANDA_VACIA{155.f, 192.f};
  const sf::Vector2f JUNTO_A_LA_TRAMPILLA{1030.f, 1145.f}, ANTES_DE_LA_TRAMPILLA{1190.f, 1145.f};
  const sf::Vector2f EN_LAS_ZAPATILLAS{1520.f, 943.f};

  struct fila {
    const char* que;
    J quien;
    V vista;
    sf::Vector2f desde;
    int puerta;
    std::vector<A> mochila;
    std::function<void()> prepara;
    gesto clic;
    bool cruza;
  };
  const fila filas[] = {
      // Clicks that order nothing: the walk ends through the door.
      {"la banda, camino de la trampilla",
       J::bastolfo,
       V::llave_agua,
       JUNTO_A_LA_TRAMPILLA,
       25,
       {},
       {},
       en_la_banda(BANDA_VACIA),
       true},
      {"la banda",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {},
       {},
       en_la_banda(BANDA_VACIA),
       true},
      {"un artículo de su mochila",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {A::lupa},
       {},
       [&](auto andando) {
         en_la_banda(medio_de(art(A::lupa).sprite->sprite.getGlobalBounds()))(andando);
       },
       true},
      {"el cronómetro",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {},
       {},
       [&](auto andando) {
         en_la_banda(medio_de(crono_juego::crono->rotulo->sprite.getGlobalBounds()))(andando);
       },
       true},
      {"el menú y CONTINUAR",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {},
       {},
       menu_y_continuar,
       true},
      // New orders: the crossing is forgotten, even where the new walk passes
      // over the door's stand point.
      {"andar más allá de la puerta",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {},
       {},
       en_el_mundo({1360.f, 945.f}),
       false},
      {"cambiar de personaje",
       J::melonia,
       V::zapatillas,
       EN_LAS_ZAPATILLAS,
       31,
       {},
       {},
       en_la_banda(boton_de(J::pistacho)),
       false},
      {"otra puerta, pasando por la trampilla",
       J::bastolfo,
       V::llave_agua,
       ANTES_DE_LA_TRAMPILLA,
       25,
       {},
       {},
       sobre(*la_puerta(24).sprite),
       false},
      {"un artículo de la sala, pasando por la trampilla",
       J::bastolfo,
       V::llave_agua,
       JUNTO_A_LA_TRAMPILLA,
       25,
       {},
       {},
       sobre(*art(A::llave_tuberia).sprite),
       false},
      // A look at the seated toilet guard is a look like the others.
      {"el vigilante sentado en el váter",
       J::bastolfo,
       V::wc,
       {1490.f, 1143.f},
       43,
       {},
       [] {
         la_puerta(43).abre(false);
         la_puerta(12).abre(false);
         sprite_plus& sentado = *jugadores::soldado_water;
         ESCENA.inserta(&sentado, static_cast<int>(sentado.pie_y()));
         sentado.visible = true;
       },
       sobre(*jugadores::soldado_water),
       false},
      {"una escalera",
       J::bastolfo,
       V::pc,
       {1720.f, 946.f},
       42,
       {},
       escalera_usable,
       en_el_mundo({tramo.left + tramo.width / 2.f, tramo.top + tramo.height - 15.f}),
       false},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(f.que);
    repongo();
    for (J id : {J::bastolfo, J::melonia, J::pistacho}) botones_players::activo_boton(id);
    botones_players::desactivo_boton(f.quien);
    jugador& j = pongo(f.quien, f.vista, f.desde, f.mochila);
    if (f.prepara) f.prepara();
    // A frame puts him at the layer of his feet, under the doors.
    app->cuadro();
    const puerta& p = la_puerta(f.puerta);
    clic(pixel_de_mundo(centro_de(*p.sprite)), [] { return true; });
    f.clic([&j] { return j.sprite->yendo_a_destino; });
    for (int k = 0; k < 1000 && (!jugador_prueba.pasos.empty() || j.sprite->yendo_a_destino); ++k)
      app->cuadro();
    app->cuadro();
    EXPECT_TRUE(jugador_prueba.pasos.empty());
    EXPECT_EQ(j.vista == la_puerta(static_cast<int>(p.salida)).vista, f.cruza)
        << "en la vista " << static_cast<int>(j.vista);
    // Nor does it wait for a later walk.
    EXPECT_FALSE(p.cruce_pendiente);
  }
}

}  // namespace
