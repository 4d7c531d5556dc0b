// Clicks on items in the running game, built from the game's pack: the stone
// at the exit moves and its key goes into the backpack with the picking-up
// scene, the fridge opens and its cheese is taken only on yes, a shoe gives
// its lace, the guarded locker stays shut, the valve turns, and the window
// closed in the middle of picking up ends it cleanly. Time is driven by the
// test; the player's answers come when the scene asks for them.
#include "pruebas/prueba_juego_comun.h"

namespace {

using namespace prueba_juego;

class recoger_en_juego : public en_juego {
 protected:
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

  EXPECT_TRUE(LOGROS_SIN_GUARDAR);

  // No: nothing moves, and the walk there is no progress. Yes: into the
  // backpack (no room to bend in the kitchen), and quitting now asks first.
  LOGROS_SIN_GUARDAR = false;
  contesto_a_la_recogida(M::msj_queso_recogida, false);
  clic_en(centro(A::queso));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_FALSE(art(A::queso).en_mochila);
  EXPECT_TRUE(art(A::queso).sprite->visible);
  EXPECT_TRUE(mochila_de(id_jugador::bastolfo).get_items().empty());
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);

  contesto_a_la_recogida(M::msj_queso_recogida, true);
  clic_en(centro(A::queso));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_TRUE(mochila_de(id_jugador::bastolfo).contiene(A::queso));
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  solicita_salida();
  EXPECT_TRUE(WINDOW.isOpen());
}

TEST_F(recoger_en_juego, un_cordon_sale_de_su_zapatilla) {
  jugador& m = pongo(id_jugador::melonia, id_vista::zapatillas, {1460.f, 950.f});
  const sf::FloatRect caja = art(A::zapatilla_1).sprite->sprite.getGlobalBounds();
  contesto_a_la_recogida(M::msj_cordones_recogida, true);
  clic_en(centro(A::zapatilla_1));
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_EQ(m.sprite->get_posicion(),
            articulos::acercamiento_a_zapatilla(A::zapatilla_1, caja).punto.vector());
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
