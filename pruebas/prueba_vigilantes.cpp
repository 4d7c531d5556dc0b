// The guards and the cat: their idle scenes by the clock, drawn only while a
// guard stands on his post in the view on screen; speaking to a guard; the
// cat asking for food, the sardines laid on the push-button with the button
// cleared first, and everything put back when that does not complete; and the
// push-button pressed by whoever stands on it.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <optional>
#include <vector>

#include "pruebas/prueba_figuras_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using jugadores::gesto_tv;
using jugadores::trozo_pensamiento;
using prueba_figuras::mundo;

TEST(escenas_de_vigilantes, cada_gesto_por_el_reloj_de_su_ciclo) {
  // The boss: nothing for 0.55 s, the bubble grows from its bottom and holds
  // frame 0; in the second half his eyes blink 2-3-2 before it grows again
  // and holds frame 1.
  struct caso_jefe {
    float t;
    std::optional<trozo_pensamiento> trozo;
  };
  const caso_jefe jefe[] = {
      {0.f, std::nullopt},   {0.54f, std::nullopt}, {0.56f, trozo_pensamiento{0, 34}},
      {0.84f, {{0, 34}}},    {0.86f, {{0, 27}}},    {1.14f, {{0, 27}}},
      {1.16f, {{0, 0}}},     {2.49f, {{0, 0}}},     {2.5f, std::nullopt},
      {2.64f, std::nullopt}, {2.66f, {{2, 0}}},     {2.71f, {{3, 0}}},
      {2.79f, {{3, 0}}},     {2.81f, {{2, 0}}},     {2.86f, std::nullopt},
      {3.06f, {{0, 34}}},    {3.36f, {{0, 27}}},    {3.66f, {{1, 0}}},
      {4.99f, {{1, 0}}},
  };
  for (const caso_jefe& c : jefe) EXPECT_EQ(jugadores::pensamiento_jefe(c.t), c.trozo) << c.t;

  // The television guard: from 0.35 s a mouth every 0.18 s, three mouths per
  // bubble frame, the ninth mouth up to the end of the cycle.
  struct caso_tv {
    float t;
    std::optional<gesto_tv> gesto;
  };
  const caso_tv tv[] = {
      {0.34f, std::nullopt}, {0.36f, gesto_tv{1, 0}}, {0.6f, {{2, 0}}}, {0.8f, {{1, 0}}},
      {0.9f, {{3, 1}}},      {1.3f, {{0, 1}}},        {1.5f, {{1, 2}}}, {1.85f, {{3, 2}}},
      {1.96f, {{3, 2}}},     {9.f, {{3, 2}}},
  };
  for (const caso_tv& c : tv) EXPECT_EQ(jugadores::gesto_soldado_tv(c.t), c.gesto) << c.t;

  // The thirsty guard: from 1.8 s, eight frames in 0.48 s.
  EXPECT_EQ(jugadores::trago_sediento(1.79f), std::nullopt);
  EXPECT_EQ(jugadores::trago_sediento(1.81f), 0);
  EXPECT_EQ(jugadores::trago_sediento(2.f), 3);
  EXPECT_EQ(jugadores::trago_sediento(2.27f), 7);

  // The cat eats through its 14 frames at 0.1 s each.
  const std::vector<std::pair<float, int>> gato = {{0.f, 0},   {0.15f, 0}, {0.25f, 1}, {0.55f, 2},
                                                   {0.85f, 4}, {1.25f, 5}, {1.35f, 0}};
  for (auto [t, frame] : gato) EXPECT_EQ(jugadores::bocado_gato(t), frame) << t;

  // The clocks wrap at their period.
  EXPECT_NEAR(jugadores::avanza_ciclo(4.9f, 0.3f, jugadores::CICLO_JEFE), 0.2f, 1e-5f);
  EXPECT_NEAR(jugadores::avanza_ciclo(1.f, 0.3f, jugadores::CICLO_GATO), 1.3f, 1e-5f);
}

TEST(escenas_de_vigilantes, sonido_de_las_rejas) {
  struct caso {
    bool con_sonido, en_pantalla, pulsado, cerrada, suena;
  };
  const caso casos[] = {
      {true, true, true, true, true},    // pressed, the grille still closed
      {true, true, false, false, true},  // released, the grille still open
      {true, true, true, false, false},  // no change
      {true, true, false, true, false},  // no change
      {true, false, true, true, false},  // another view on screen
      {false, true, true, true, false},  // silently
  };
  for (const caso& c : casos)
    EXPECT_EQ(pulsadores::suenan_rejas(c.con_sonido, c.en_pantalla, c.pulsado, c.cerrada), c.suena);
}

// ---------------------------------------------------------------------------
// In the world

class vigilantes : public mundo {
 protected:
  // One game frame of the figure, then the frame as shown.
  sf::Image paso_y_pantalla(jugador* j, float dt) {
    DELTA_TIME = dt;
    j->run();
    return pantalla();
  }
};

TEST_F(vigilantes, el_jefe_piensa_solo_quieto_en_su_puesto_y_en_pantalla) {
  jugador* jefe = figura(id_jugador::soldado_pc, id_vista::pc, {1816.f, 945.f});
  en_pantalla(id_vista::pc);
  // A point low in the bubble, under its words: 47 left of and 28 above his
  // frame, then (34, 28) inside the bubble (shown from row 27 on while it grows).
  const sf::FloatRect marco = jefe->sprite->sprite.getGlobalBounds();
  const sf::Vector2f arriba_burbuja(marco.left - 47.f + 34.f, marco.top - 28.f + 28.f);
  const sf::Color blanco = sf::Color::White;

  EXPECT_NE(en_el_mundo(paso_y_pantalla(jefe, 0.6f), arriba_burbuja), blanco);  // still growing
  EXPECT_EQ(en_el_mundo(paso_y_pantalla(jefe, 0.7f), arriba_burbuja), blanco);  // 1.3 s: whole

  // Off his post, walking, hidden or in another view than the one on screen:
  // no bubble, and the cycle starts again.
  const std::vector<std::function<void(bool)>> fuera = {
      [&](bool b) { jefe->sprite->set_posicion(b ? 1817.f : 1816.f, 945.f); },
      [&](bool b) { jefe->sprite->yendo_a_destino = b; },
      [&](bool b) { jefe->set_es_visible(!b); },
      [&](bool b) { en_pantalla(b ? id_vista::tv : id_vista::pc); },
  };
  for (std::size_t n = 0; n < fuera.size(); ++n) {
    paso_y_pantalla(jefe, 1.3f);
    fuera[n](true);
    const sf::Image img = paso_y_pantalla(jefe, 0.1f);
    if (n != 3) {
      EXPECT_NE(en_el_mundo(img, arriba_burbuja), blanco) << n;
    }
    fuera[n](false);
    jefe->sprite->yendo_a_destino = false;
    // Back in place the bubble waits its first 0.55 s again.
    EXPECT_NE(en_el_mundo(paso_y_pantalla(jefe, 0.5f), arriba_burbuja), blanco) << n;
  }
}

TEST_F(vigilantes, el_de_la_tele_refunfuna_con_la_tele_apagada) {
  jugador* tv = figura(id_jugador::soldado_tv, id_vista::tv, {1712.f, 549.f});
  en_pantalla(id_vista::tv);
  // His mouth patch at (8, 14) of his frame, and the top of his bubble.
  const sf::FloatRect marco = tv->sprite->sprite.getGlobalBounds();
  const sf::Vector2f boca(marco.left + 12.f, marco.top + 14.f);
  const sf::Vector2f bocadillo(1712.f - 19.f + 29.f, 549.f - 80.f + 5.f);
  const sf::Color cara = en_el_mundo(pantalla(), boca);

  // 0.6 s: the second mouth, open, and the first bubble.
  sf::Image img = paso_y_pantalla(tv, 0.6f);
  EXPECT_NE(en_el_mundo(img, boca), cara);
  EXPECT_EQ(en_el_mundo(img, bocadillo), sf::Color::White);

  // With the television on he says nothing and his clock stands at 0.
  articulo_de(id_articulo::tv)->activo = true;
  img = paso_y_pantalla(tv, 0.6f);
  EXPECT_EQ(en_el_mundo(img, boca), cara);
  EXPECT_NE(en_el_mundo(img, bocadillo), sf::Color::White);
  articulo_de(id_articulo::tv)->activo = false;
  img = paso_y_pantalla(tv, 0.3f);
  EXPECT_NE(en_el_mundo(img, bocadillo), sf::Color::White);
}

TEST_F(vigilantes, el_sediento_se_relame_en_su_puesto) {
  jugador* sed = figura(id_jugador::soldado_water, id_vista::visitas, {52.f, 552.f});
  vistas::cambio_vista(id_vista::visitas);
  VISTA_JUEGO.setCenter(160.f, 500.f);
  const sf::FloatRect marco = sed->sprite->sprite.getGlobalBounds();
  const sf::Vector2f lengua(marco.left + 11.f, marco.top + 14.f);
  const sf::Color cara = en_el_mundo(pantalla(), lengua);
  EXPECT_EQ(en_el_mundo(paso_y_pantalla(sed, 1.7f), lengua), cara);
  EXPECT_NE(en_el_mundo(paso_y_pantalla(sed, 0.15f), lengua), cara);  // 1.85 s
}

TEST_F(vigilantes, hablar_con_cada_vigilante_lo_acerca_y_oye_su_frase) {
  con_mensajes({id_mensaje::msj_dame_dvd, id_mensaje::msj_tv_no_va,
                id_mensaje::msj_vigilante_sin_moneda, id_mensaje::msj_vigilante_sediento});
  struct caso {
    id_jugador guardia;
    id_vista vista;
    sf::Vector2f pie;
    sf::Vector2f junto;
    int pose;
    id_mensaje frase;
  };
  const caso casos[] = {
      {id_jugador::soldado_pc,
       id_vista::pc,
       {1816, 945},
       {1840, 945},
       pose_sprite::vista_izda,
       id_mensaje::msj_dame_dvd},
      {id_jugador::soldado_tv,
       id_vista::tv,
       {1712, 549},
       {1688, 549},
       pose_sprite::vista_dcha,
       id_mensaje::msj_tv_no_va},
      {id_jugador::soldado_taquilla,
       id_vista::taquillas,
       {1813, 1156},
       {1789, 1156},
       pose_sprite::vista_dcha,
       id_mensaje::msj_vigilante_sin_moneda},
      {id_jugador::soldado_water,
       id_vista::visitas,
       {52, 552},
       {76, 552},
       pose_sprite::vista_izda,
       id_mensaje::msj_vigilante_sediento},
  };
  for (const caso& c : casos) {
    jugador* guardia = figura(c.guardia, c.vista, c.pie);
    jugador* yo = figura(id_jugador::bastolfo, c.vista, c.pie + sf::Vector2f(-60.f, 0.f));
    yo->sprite->velocidad = 400.f;
    en_pantalla(c.vista);
    mostrados.clear();
    EXPECT_TRUE(jugadores::clic_vigilante(c.guardia));
    EXPECT_EQ(yo->sprite->get_posicion(), c.junto) << static_cast<int>(c.guardia);
    EXPECT_EQ(yo->sprite->pose, c.pose);
    EXPECT_EQ(mostrados, std::vector<id_mensaje>{c.frase});
    // A hidden guard says nothing, and nobody moves.
    guardia->set_es_visible(false);
    yo->sprite->set_posicion(c.pie + sf::Vector2f(-60.f, 0.f));
    mostrados.clear();
    EXPECT_TRUE(jugadores::clic_vigilante(c.guardia));
    EXPECT_TRUE(mostrados.empty());
    EXPECT_EQ(yo->sprite->get_posicion(), c.pie + sf::Vector2f(-60.f, 0.f));
    for (jugador* j : {guardia, yo}) {
      jugadores::map_jugadores.erase(j->id);
      ESCENA.elimina(j);
      delete j;
    }
  }
}

// ---------------------------------------------------------------------------
// The cat and the push-button

class gato_y_pulsador : public mundo {
 protected:
  pulsador* b = nullptr;
  jugador* gato = nullptr;
  articulo* lata = nullptr;

  void SetUp() override {
    mundo::SetUp();
    con_mensajes({id_mensaje::msj_gato_hambriento});
    b = boton();
    gato = figura(id_jugador::gato, id_vista::pulsador, {});
    lata = articulo_de(id_articulo::lata_sardinas_abierta);
    en_pantalla(id_vista::pulsador);
  }
  jugador* personaje(id_jugador id, sf::Vector2f pie) {
    jugador* j = figura(id, id_vista::pulsador, pie);
    j->sprite->velocidad = 400.f;
    return j;
  }
};

TEST_F(gato_y_pulsador, quien_pisa_el_boton) {
  // The button spans x 1750-1784, y 746-754; the cat dozes at its corner.
  jugador* uno = personaje(id_jugador::bastolfo, {1640.f, 760.f});
  jugador* dos = personaje(id_jugador::melonia, {1660.f, 760.f});
  const auto pisado = [&] {
    b->check_pulsaciones();
    EXPECT_EQ(b->sprite->get_frame_actual(), b->pulsado ? 1u : 0u);
    return b->pulsado;
  };
  EXPECT_FALSE(pisado());  // nobody
  uno->sprite->set_posicion(1767.f, 760.f);
  EXPECT_TRUE(b->sprite->choca(uno->sprite));
  EXPECT_FALSE(pisado());  // in front of it: his feet below its bottom edge
  uno->sprite->set_posicion(1767.f, 754.f);
  EXPECT_TRUE(pisado());  // his feet on its bottom edge
  uno->sprite->set_posicion(1767.f, 750.f);
  EXPECT_TRUE(pisado());
  dos->sprite->set_posicion(1758.f, 749.f);
  uno->sprite->set_posicion(1640.f, 760.f);
  EXPECT_TRUE(pisado());  // two on it, one leaves
  dos->set_es_visible(false);
  EXPECT_FALSE(pisado());  // a hidden figure weighs nothing
}

TEST_F(gato_y_pulsador, pisado_abre_las_cuatro_rejas_y_sin_nadie_las_cierra) {
  const id_puerta rejas[] = {id_puerta::pta_izda_reja_pulsador, id_puerta::pta_dcha_reja_pulsador,
                             id_puerta::pta_dcha_reja_moscas, id_puerta::pta_izda_reja_intercambio};
  const auto abiertas = [&](bool si) {
    for (id_puerta r : rejas) {
      const puerta* p = puertas::map_puertas.at(r);
      EXPECT_EQ(p->cerrada, !si) << static_cast<int>(r);
      EXPECT_EQ(p->sprite->modo_animacion, si ? tipo_animacion::una_vez : tipo_animacion::al_reves)
          << static_cast<int>(r);
    }
  };
  for (id_puerta r : rejas) EXPECT_TRUE(puertas::map_puertas.at(r)->cerrada);
  jugador* uno = personaje(id_jugador::bastolfo, {1767.f, 750.f});
  b->run();
  EXPECT_TRUE(b->pulsado);
  abiertas(true);
  b->run();  // held: nothing changes
  abiertas(true);
  uno->sprite->set_posicion(1700.f, 760.f);
  b->run();
  EXPECT_FALSE(b->pulsado);
  abiertas(false);
  // The grilles follow the button also with another room on screen.
  en_pantalla(id_vista::moscas);
  uno->sprite->set_posicion(1767.f, 750.f);
  b->run();
  abiertas(true);
}

TEST_F(gato_y_pulsador, el_gato_tiene_hambre_hasta_que_come) {
  jugador* yo = personaje(id_jugador::bastolfo, {1700.f, 760.f});
  yo->sprite->muevo({1800.f, 760.f});
  EXPECT_TRUE(jugadores::clic_gato_wilson());
  EXPECT_EQ(mostrados, std::vector<id_mensaje>{id_mensaje::msj_gato_hambriento});
  EXPECT_FALSE(yo->sprite->yendo_a_destino);

  lata->usado = true;
  mostrados.clear();
  EXPECT_TRUE(jugadores::clic_gato_wilson());
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(gato_y_pulsador, un_clic_en_el_gato_o_en_un_vigilante_lo_atiende_el_suyo) {
  con_mensajes({id_mensaje::msj_tv_no_va});
  jugador* yo = personaje(id_jugador::bastolfo, {1700.f, 760.f});
  const auto clic_en = [](sf::Vector2i p) {
    if (prueba::pongo_raton(p) != p) return false;
    CLIC_IZDO = true;
    jugadores::check_clic();
    return true;
  };
  // The cat's body, at (1623, 767) of the room on screen from (1600, 600).
  if (!clic_en({23, 167})) FAIL() << "the display does not move the pointer";
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_EQ(mostrados, std::vector<id_mensaje>{id_mensaje::msj_gato_hambriento});

  // The television guard's chest, in his room.
  figura(id_jugador::soldado_tv, id_vista::tv, {1712.f, 549.f});
  yo->vista = id_vista::tv;
  yo->sprite->set_posicion(1660.f, 549.f);
  en_pantalla(id_vista::tv);
  mostrados.clear();
  if (!clic_en({112, 120})) FAIL() << "the display does not move the pointer";
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_EQ(mostrados, std::vector<id_mensaje>{id_mensaje::msj_tv_no_va});
  EXPECT_EQ(yo->sprite->get_posicion(), sf::Vector2f(1688.f, 549.f));
}

TEST_F(gato_y_pulsador, las_sardinas_despejan_el_boton_y_el_gato_come_encima) {
  jugador* uno = personaje(id_jugador::bastolfo, {1700.f, 760.f});
  jugador* dos = personaje(id_jugador::melonia, {1767.f, 752.f});
  jugador* tres = personaje(id_jugador::pistacho, {1775.f, 750.f});
  ASSERT_TRUE(b->esta_encima(dos->sprite) && b->esta_encima(tres->sprite));
  ASSERT_FALSE(b->esta_encima(uno->sprite));

  ASSERT_TRUE(jugadores::coloco_sardinas_para_wilson());
  // The tin centred on the button (8 x 8 at half size) is at (1763, 742): the
  // sardines lie 5 up and left of it.
  const sf::Vector2f sardinas(1758.f, 737.f);
  // The two on the button step left of it, 36 apart, facing it; the one who
  // lays the sardines stands right of it, facing left.
  EXPECT_EQ(dos->sprite->get_posicion(), sf::Vector2f(1726.f, 751.f));
  EXPECT_EQ(tres->sprite->get_posicion(), sf::Vector2f(1690.f, 751.f));
  EXPECT_EQ(uno->sprite->get_posicion(), sf::Vector2f(1794.f, 751.f));
  EXPECT_EQ(dos->sprite->pose, pose_sprite::vista_dcha);
  EXPECT_EQ(uno->sprite->pose, pose_sprite::vista_izda);
  // The cat eats there, standing on the button; the tin is laid out for good.
  EXPECT_EQ(gato->sprite->get_posicion(), sardinas);
  EXPECT_FALSE(gato->sprite->yendo_a_destino);
  EXPECT_EQ(gato->sprite->modo_animacion, tipo_animacion::ninguna);
  EXPECT_TRUE(lata->usado);
  EXPECT_FALSE(lata->recogible || lata->en_mochila || lata->arrastrando || lata->visible);
  EXPECT_FALSE(lata->en_vista_interfaz);
  EXPECT_FALSE(ESCENA.contiene(lata));
  b->check_pulsaciones();
  EXPECT_TRUE(b->pulsado);
  EXPECT_TRUE(b->esta_encima(gato->sprite));
  // Its clicks are taken silently from now on.
  mostrados.clear();
  EXPECT_TRUE(jugadores::clic_gato_wilson());
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(gato_y_pulsador, sin_terminar_el_gato_y_la_lata_vuelven) {
  personaje(id_jugador::bastolfo, {1700.f, 760.f});
  personaje(id_jugador::melonia, {1660.f, 760.f});
  personaje(id_jugador::pistacho, {1640.f, 760.f});
  // The player asks to leave while the character walks up to the button.
  antes_de_cada_evento = [](sf::Event& e) {
    if (SALIDA_SOLICITADA) return false;
    e = sf::Event{};
    e.type = sf::Event::Closed;
    return true;
  };
  EXPECT_FALSE(jugadores::coloco_sardinas_para_wilson());
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_EQ(gato->sprite->get_posicion(), sf::Vector2f(1613.f, 761.f));
  EXPECT_EQ(gato->sprite->modo_animacion, tipo_animacion::continua);
  EXPECT_FLOAT_EQ(gato->sprite->tiempo_frame, 1.f);
  EXPECT_TRUE(lata->visible && lata->sprite->visible);
  EXPECT_FALSE(lata->usado);
}

TEST_F(gato_y_pulsador, al_cargar_el_gato_come_o_espera_y_el_boton_lo_sigue) {
  lata->usado = true;
  jugadores::restauro_wilson(true, false);
  EXPECT_EQ(gato->sprite->get_posicion(), sf::Vector2f(1758.f, 737.f));
  EXPECT_TRUE(b->pulsado);
  EXPECT_FALSE(lata->visible);

  lata->usado = false;
  jugadores::restauro_wilson(false, false);
  EXPECT_EQ(gato->sprite->get_posicion(), sf::Vector2f(1613.f, 761.f));
  EXPECT_EQ(gato->sprite->modo_animacion, tipo_animacion::continua);
  EXPECT_FALSE(b->pulsado);
}

}  // namespace
