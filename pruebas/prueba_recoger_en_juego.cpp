// Clicks on items in the running game, built from the game's pack: the stone
// at the exit moves and its key goes into the backpack with the picking-up
// scene, the fridge opens and its cheese is taken only on yes, a shoe gives
// its lace, the guarded locker stays shut, the valve turns, and the window
// closed in the middle of picking up ends it cleanly. Time is driven by the
// test; the player's answers come when the scene asks for them.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <deque>
#include <functional>
#include <optional>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"

namespace {

using A = id_articulo;
using M = id_mensaje;

using prueba_juego::boton;
using prueba_juego::jugador_de_prueba;
using prueba_juego::respuesta;
using prueba_juego::tecla;

bool en_pantalla(M id) {
  return ESCENA.contiene(mensajes::map_mensajes.at(id));
}

class recoger_en_juego : public prueba::con_aplicacion {
 protected:
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};
  jugador_de_prueba jugador_prueba;

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    tiempo::pon_fuente(&reloj_prueba);
    jugador_prueba.instala();
    articulos::inicializo();
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  }
  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    if (jugador* b = jugadores::map_jugadores.at(id_jugador::bastolfo); b->disfrazado)
      b->quito_disfraz();
    jugadores::activo = id_jugador::bastolfo;
    articulos::inicializo();
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    mensajes::elimino_mensaje_flotante();
  }

  static articulo& art(A id) { return *articulos::map_articulos.at(id); }
  static mochila& mochila_de(id_jugador id) { return *mochilas::map_mochilas.at(id); }

  // The character, active, standing at p in view v with the camera on him.
  static jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
    jugador& j = *jugadores::map_jugadores.at(id);
    jugadores::activo = id;
    j.vista = v;
    j.sprite->yendo_a_destino = false;
    j.sprite->set_posicion(p);
    vistas::cambio_vista(v);
    j.sprite->set_vista();
    return j;
  }

  // One frame of the game with a left click on the world point p.
  void clic_en(sf::Vector2f p) {
    const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(p, VISTA_JUEGO);
    sf::Mouse::setPosition(pixel, WINDOW);
    ASSERT_EQ(sf::Mouse::getPosition(WINDOW), pixel);
    CLIC_IZDO = true;
    app->proceso();
    app->output();
  }

  // The message is dismissed with a key when it shows.
  void acepto(M id) {
    jugador_prueba.pasos.push_back(
        {[id] { return en_pantalla(id); }, {}, tecla(sf::Event::KeyPressed)});
    jugador_prueba.pasos.push_back({[] { return true; }, {}, tecla(sf::Event::KeyReleased)});
  }
  // The pick-up description, then yes or no to question 88.
  void contesto_a_la_recogida(M descripcion, bool si) {
    acepto(descripcion);
    const auto d =
        mensajes::dispongo_si_no({160.f, 100.f}, texturas::msj_confirmar_recogida.tamano_frame,
                                 texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
    const sf::Vector2f esquina = si ? d.si : d.no;
    const sf::Vector2i en(static_cast<int>(esquina.x) + 3, static_cast<int>(esquina.y) + 3);
    const auto pregunta = [] { return en_pantalla(M::msj_confirmar_recogida); };
    jugador_prueba.pasos.push_back({pregunta, en, boton(sf::Event::MouseButtonPressed), 1});
    jugador_prueba.pasos.push_back({pregunta, en, boton(sf::Event::MouseButtonReleased)});
  }

  int keyframes = 0;
  void cuento_keyframes() {
    keyframes = 0;
    animacion::al_empezar_keyframe = [this](int) { ++keyframes; };
  }

  static sf::Vector2f centro(A id) {
    const sf::FloatRect b = art(id).sprite->sprite.getGlobalBounds();
    return {b.left + b.width / 2.f, b.top + b.height / 2.f};
  }
};

TEST_F(recoger_en_juego, la_piedra_se_mueve_y_la_llave_va_a_la_mochila) {
  jugador& b = pongo(id_jugador::bastolfo, id_vista::salida, {160.f, 1168.f});
  EXPECT_FALSE(art(A::llave).sprite->visible);

  clic_en(centro(A::piedra) + sf::Vector2f(-6.f, 0.f));
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(104.f, 1168.f));
  EXPECT_TRUE(art(A::piedra).usado);
  EXPECT_TRUE(art(A::llave).sprite->visible);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);

  // The moved stone takes no more clicks; the key asks first.
  contesto_a_la_recogida(M::msj_llave_recogida, true);
  cuento_keyframes();
  clic_en(centro(A::llave));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_EQ(keyframes, 15);  // a step in, the crouch there and back, a step back
  EXPECT_TRUE(mochila_de(id_jugador::bastolfo).contiene(A::llave));
  EXPECT_TRUE(art(A::llave).en_mochila);
  EXPECT_TRUE(b.sprite->visible);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(104.f, 1168.f));
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

TEST_F(recoger_en_juego, la_nevera_se_abre_y_su_queso_se_recoge_si_se_dice_que_si) {
  pongo(id_jugador::bastolfo, id_vista::cocina, {150.f, 150.f});
  clic_en(centro(A::nevera));
  EXPECT_TRUE(art(A::nevera).usado);
  EXPECT_EQ(art(A::nevera).sprite->get_frame_actual(), 1u);
  for (A dentro : {A::queso, A::biberon, A::lata_sardinas})
    EXPECT_TRUE(art(dentro).sprite->visible) << static_cast<int>(dentro);

  // No: nothing moves. Yes: into the backpack (no room to bend in the kitchen).
  contesto_a_la_recogida(M::msj_queso_recogida, false);
  clic_en(centro(A::queso));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_FALSE(art(A::queso).en_mochila);
  EXPECT_TRUE(art(A::queso).sprite->visible);
  EXPECT_TRUE(mochila_de(id_jugador::bastolfo).get_items().empty());

  contesto_a_la_recogida(M::msj_queso_recogida, true);
  clic_en(centro(A::queso));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_TRUE(mochila_de(id_jugador::bastolfo).contiene(A::queso));
}

TEST_F(recoger_en_juego, un_cordon_sale_de_su_zapatilla) {
  jugador& m = pongo(id_jugador::melonia, id_vista::zapatillas, {1460.f, 950.f});
  const sf::FloatRect caja = art(A::zapatilla_1).sprite->sprite.getGlobalBounds();
  contesto_a_la_recogida(M::msj_cordones_recogida, true);
  clic_en(centro(A::zapatilla_1));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_EQ(m.sprite->get_posicion(),
            articulos::acercamiento_a_zapatilla(A::zapatilla_1, caja).punto);
  EXPECT_TRUE(mochila_de(id_jugador::melonia).contiene(A::cordones_1));
  EXPECT_TRUE(art(A::zapatilla_1).activo);
  EXPECT_EQ(art(A::zapatilla_1).mensaje_flotante, M::ninguno);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

TEST_F(recoger_en_juego, la_taquilla_vigilada_no_se_abre) {
  pongo(id_jugador::bastolfo, id_vista::taquillas, {1763.f, 1143.f});
  acepto(M::msj_taquilla_vigilada);
  EXPECT_TRUE(articulos::abro(A::taquilla));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_FALSE(art(A::taquilla).usado);
  EXPECT_FALSE(art(A::pilas_AAA).sprite->visible);

  art(A::taquilla).activo = true;  // its guard has gone
  EXPECT_TRUE(articulos::abro(A::taquilla));
  EXPECT_TRUE(art(A::taquilla).usado);
  EXPECT_TRUE(art(A::pilas_AAA).sprite->visible);
  EXPECT_FALSE(articulos::abro(A::taquilla));
}

TEST_F(recoger_en_juego, la_llave_de_paso_solo_gira_con_la_llave_inglesa_y_disfrazado) {
  const sf::Vector2f junto{1165.f, 1138.f};
  struct caso {
    id_jugador id;
    bool disfrazado;
    M rechazo;
  } casos[] = {{id_jugador::melonia, false, M::msj_solo_bastolfo_llave_agua},
               {id_jugador::bastolfo, false, M::msj_acceso_restringido},
               {id_jugador::bastolfo, true, M::msj_girar_llave}};
  for (const caso& c : casos) {
    jugador& j = pongo(c.id, id_vista::llave_agua, junto);
    if (c.disfrazado) j.pongo_disfraz();
    acepto(c.rechazo);
    EXPECT_TRUE(articulos::uso_llave_tuberia());
    EXPECT_TRUE(jugador_prueba.pasos.empty()) << static_cast<int>(c.rechazo);
  }

  // Turned twice: the water is cut, then back, the valve where it started.
  articulo& valvula = art(A::llave_tuberia);
  acepto(M::msj_agua_cortada);
  EXPECT_TRUE(articulos::muevo_llave_tuberia());
  EXPECT_TRUE(valvula.usado);
  EXPECT_EQ(valvula.sprite->get_frame_actual(), 4u);
  acepto(M::msj_agua_abierta);
  EXPECT_TRUE(articulos::muevo_llave_tuberia());
  EXPECT_FALSE(valvula.usado);
  EXPECT_EQ(valvula.sprite->get_frame_actual(), 0u);
  EXPECT_TRUE(jugador_prueba.pasos.empty());

  // Interrupted halfway: as it was.
  jugador_prueba.pasos.push_back({[&] { return valvula.sprite->get_frame_actual() == 2u; },
                                  {},
                                  [] {
                                    sf::Event e{};
                                    e.type = sf::Event::Closed;
                                    return e;
                                  }()});
  LOGROS_SIN_GUARDAR = true;  // the close only asks to leave
  EXPECT_FALSE(articulos::muevo_llave_tuberia());
  EXPECT_FALSE(valvula.usado);
  EXPECT_EQ(valvula.sprite->get_frame_actual(), 0u);
  EXPECT_TRUE(jugadores::jugador_activo()->sprite->visible);
  EXPECT_TRUE(WINDOW.isOpen());
}

TEST_F(recoger_en_juego, cerrar_la_ventana_al_recoger_acaba_limpio) {
  pongo(id_jugador::melonia, id_vista::zapatillas, {1480.f, 945.f});
  art(A::espejo_lavabo).usado = true;
  articulo& espejo = art(A::espejo);
  espejo.set_es_visible(true);
  contesto_a_la_recogida(M::msj_espejo_recogida, true);
  // Nothing unsaved: the close ends the program at once.
  animacion::al_empezar_keyframe = [](int k) {
    if (k == 3) solicita_salida();
  };
  clic_en(centro(A::espejo));
  EXPECT_FALSE(WINDOW.isOpen());
  EXPECT_FALSE(espejo.en_mochila);
  EXPECT_TRUE(espejo.sprite->visible);
  EXPECT_TRUE(jugadores::jugador_activo()->sprite->visible);
  EXPECT_TRUE(mochila_de(id_jugador::melonia).get_items().empty());
}

}  // namespace
