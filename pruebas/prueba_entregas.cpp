// Handing items over: where two captives meet to pass an item face to face,
// the grille's stand points and what the guards and the cat do with each
// gift, as rules; then, in the game built from its pack, items passed face to
// face, through the grille and plainly, the torch in the dark, the refusals,
// and the two guards who take their gift and leave their posts.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "animaciones/animacion.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "pruebas/prueba_combinaciones_comun.h"

namespace {

using A = id_articulo;
using M = id_mensaje;
using J = id_jugador;

// A floor where only spots at these x can be reached (an empty list: every
// spot can).
mochilas::camino_libre solo_en(std::vector<float> xs) {
  // The list is captured by value because the returned function outlives this call. Only the
  // destination's x is looked at, compared exactly, which works here because the expected spots
  // are whole numbers.
  return [xs](sf::Vector2f, sf::Vector2f hasta) {
    return xs.empty() || std::find(xs.begin(), xs.end(), hasta.x) != xs.end();
  };
}
const mochilas::camino_libre nada = [](sf::Vector2f, sf::Vector2f) { return false; };

TEST(entregas, los_cautivos_se_encuentran_cara_a_cara) {
  // a is where the giver stands and b where the receiver does. The expected value holds the
  // giver's spot, the receiver's spot and whether the giver faces right; no value means that there
  // is no place to meet.
  struct caso {
    const char* que;
    sf::Vector2f a, b;
    mochilas::camino_libre camino;
    std::optional<mochilas::sitios_entrega> esperado;
  };
  // The two stand at equal distances from a centre, normally the middle between them, at half
  // their separation kept within 12 to 16. For x 100 and 140 the middle is 120 and the half 20
  // drops to 16, giving 104 and 136. For 100 and 130 the half is 15: centred on a that gives 85
  // and 115, and centred on b, 115 and 145.
  const caso casos[] = {
      {"10 px apart: half-distance clamped up to 12",
       {100, 200},
       {110, 200},
       solo_en({}),
       mochilas::sitios_entrega{{93, 200}, {117, 200}, true}},
      {"40 px apart: clamped down to 16",
       {100, 200},
       {140, 200},
       solo_en({}),
       mochilas::sitios_entrega{{104, 200}, {136, 200}, true}},
      {"the receiver on the left: the giver faces left",
       {140, 200},
       {100, 200},
       solo_en({}),
       mochilas::sitios_entrega{{136, 200}, {104, 200}, false}},
      {"different heights: the midpoint's height",
       {100, 200},
       {128, 210},
       solo_en({}),
       mochilas::sitios_entrega{{100, 205}, {128, 205}, true}},
      {"the half-distance 12 when the first does not fit",
       {100, 200},
       {140, 200},
       solo_en({108, 132}),
       mochilas::sitios_entrega{{108, 200}, {132, 200}, true}},
      {"nothing walkable around the middle: around a",
       {100, 200},
       {130, 200},
       solo_en({85, 115}),
       mochilas::sitios_entrega{{85, 200}, {115, 200}, true}},
      {"nor around a: around b",
       {100, 200},
       {130, 200},
       solo_en({115, 145}),
       mochilas::sitios_entrega{{115, 200}, {145, 200}, true}},
      {"nowhere", {100, 200}, {130, 200}, nada, std::nullopt},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(mochilas::busco_sitios_de_entrega(c.a, c.b, c.camino), c.esperado);
  }
}

TEST(entregas, la_reja_separa_dos_lados) {
  // The side is chosen by x alone, and 1438 itself already counts as the right side. The two stand
  // points are 46 px apart at the same height, and whoever stands on them looks towards the other.
  EXPECT_EQ(mochilas::puesto_en_la_reja(1300.f),
            (mochilas::puesto{{1412.f, 546.f}, vista_sprite::derecha}));
  EXPECT_EQ(mochilas::puesto_en_la_reja(1437.9f).punto, sf::Vector2f(1412.f, 546.f));
  EXPECT_EQ(mochilas::puesto_en_la_reja(1438.f),
            (mochilas::puesto{{1458.f, 546.f}, vista_sprite::izquierda}));
}

TEST(entregas, los_vigilantes_y_el_gato_ante_cada_regalo) {
  using R = mochilas::respuesta_regalo;
  constexpr tag_articulo SIN = tag_articulo::ninguno;
  constexpr tag_articulo MONEDA = tag_articulo::moneda;
  // The rule is asked with the figure, the item and its tag, and needs no game running. An
  // accepted gift carries no message. The cat's remarks on the tins have an answer of their own,
  // comenta, though in play they end like a refusal: a message, and the item stays with the giver.
  struct caso {
    J quien;
    A id;
    tag_articulo tag;
    mochilas::regalo esperado;
  };
  const caso casos[] = {
      {J::soldado_pc, A::dvd, SIN, {R::acepta}},
      {J::soldado_pc, A::agua_laxante, SIN, {R::rechaza, M::msj_eso_no_funciona}},
      {J::soldado_tv, A::mando_tv, SIN, {R::rechaza, M::msj_mando_al_vigilante}},
      {J::soldado_tv, A::dvd, SIN, {R::rechaza, M::msj_eso_no_funciona}},
      {J::soldado_taquilla, A::moneda_1, MONEDA, {R::rechaza, M::msj_moneda_al_vigilante}},
      {J::soldado_taquilla, A::moneda_2, MONEDA, {R::rechaza, M::msj_moneda_al_vigilante}},
      {J::soldado_taquilla, A::pilas_AAA, SIN, {R::rechaza, M::msj_eso_no_funciona}},
      {J::soldado_water, A::laxante, SIN, {R::rechaza, M::msj_laxante_al_vigilante}},
      {J::soldado_water, A::agua_laxante, SIN, {R::acepta}},
      {J::soldado_water, A::agua, SIN, {R::rechaza, M::msj_agua_sin_laxante}},
      {J::soldado_water, A::dvd, SIN, {R::rechaza, M::msj_eso_no_funciona}},
      {J::gato, A::lata_sardinas, SIN, {R::comenta, M::msj_gato_lata_cerrada}},
      {J::gato, A::lata_sardinas_abierta, SIN, {R::comenta, M::msj_gato_lata_abierta}},
      {J::gato, A::queso_envenenado, SIN, {R::rechaza, M::msj_eso_no_funciona}},
  };
  for (const caso& c : casos) {
    // Puts the figure and the item into one number, figure times 100 plus item, so that a failure
    // tells which row it came from.
    SCOPED_TRACE(static_cast<int>(c.quien) * 100 + static_cast<int>(c.id));
    EXPECT_EQ(mochilas::regalo_a(c.quien, c.id, c.tag), c.esperado);
  }
}

// ---------------------------------------------------------------------------
// In the game

class entregas_en_juego : public prueba_cadena::juego_en_marcha {
 protected:
  // The active character drops the item on the figure.
  void doy(A d, J quien) {
    arrastro(d);
    // A failed ASSERT leaves only this helper, not the test that called it: the item is then never
    // dropped, and the test goes on to fail in its own checks.
    ASSERT_TRUE(sobre(d, quien));
    suelto();
  }
  int keyframes = 0;
  void cuento_keyframes() {
    keyframes = 0;
    // Counts the keyframes that the scenes start from here on, beginning again at 0. A count of 0
    // after a gift means that it was handed over without a scene.
    animacion::al_empezar_keyframe = [this](int) { ++keyframes; };
  }
};

TEST_F(entregas_en_juego, dos_cautivos_se_lo_dan_cara_a_cara) {
  jugador& m = pongo(J::melonia, id_vista::zapatillas, {1400.f, 946.f}, {A::lupa, A::pala});
  jugador& p = coloco(J::pistacho, id_vista::zapatillas, {1410.f, 946.f});
  cuento_keyframes();
  doy(A::lupa, J::pistacho);
  EXPECT_EQ(keyframes, 5);
  // Ten pixels apart, they step to 24 apart around their middle, facing.
  EXPECT_EQ(m.sprite->get_posicion(), sf::Vector2f(1393.f, 946.f));
  EXPECT_EQ(p.sprite->get_posicion(), sf::Vector2f(1417.f, 946.f));
  EXPECT_EQ(m.sprite->pose, pose_sprite::vista_dcha);
  EXPECT_EQ(p.sprite->pose, pose_sprite::vista_izda);
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::pala});
  EXPECT_EQ(en(J::pistacho), std::vector<A>{A::lupa});
  EXPECT_TRUE(art(A::lupa).en_mochila);
  // The item now lies in the backpack of somebody who is not the active character, so its picture
  // must not stay on the screen.
  EXPECT_FALSE(art(A::lupa).sprite->visible);
  EXPECT_TRUE(mostrados.empty());
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);  // who holds what is saved with the game

  // A full backpack refuses before anybody moves.
  for (A a : {A::llave, A::agua, A::dvd}) ASSERT_TRUE(mochila_de(J::pistacho).meto(a));
  doy(A::pala, J::pistacho);
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_mochila_llena});
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::pala});
  EXPECT_EQ(m.sprite->get_posicion(), sf::Vector2f(1393.f, 946.f));
}

TEST_F(entregas_en_juego, por_la_reja_entre_el_rescatador_y_un_cautivo) {
  jugador& b = pongo(J::bastolfo, id_vista::intercambio, {1520.f, 546.f}, {A::lupa});
  jugador& m = coloco(J::melonia, id_vista::intercambio, {1350.f, 546.f});
  // Each goes to the stand point of his own side: 1520 is past 1438, so the rescuer walks to 1458,
  // and the captive at 1350 goes to 1412.
  doy(A::lupa, J::melonia);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1458.f, 546.f));
  EXPECT_EQ(m.sprite->get_posicion(), sf::Vector2f(1412.f, 546.f));
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::lupa});
  EXPECT_TRUE(en(J::bastolfo).empty());

  // Two captives on the two sides, or rescuer and captive on one: nothing.
  struct caso {
    J da;
    sf::Vector2f en;
    J recibe;
    sf::Vector2f otro_en;
  } casos[] = {{J::melonia, {1350, 546}, J::pistacho, {1500, 546}},
               {J::bastolfo, {1350, 546}, J::melonia, {1390, 546}}};
  for (const caso& c : casos) {
    // Each pair starts from a restored game, so what the gift through the grille moved cannot make
    // the checks below pass or fail by accident.
    repongo();
    mostrados.clear();
    pongo(c.da, id_vista::intercambio, c.en, {A::pala});
    coloco(c.recibe, id_vista::intercambio, c.otro_en);
    doy(A::pala, c.recibe);
    EXPECT_EQ(en(c.da), std::vector<A>{A::pala});
    EXPECT_TRUE(en(c.recibe).empty());
    // These pairs are turned down in silence: no message is shown, the item stays where it was and
    // the giver has not taken a step.
    EXPECT_TRUE(mostrados.empty());
    EXPECT_EQ(figura(c.da).sprite->get_posicion(), c.en);
  }
}

TEST_F(entregas_en_juego, fuera_de_la_reja_el_rescatador_lo_da_sin_moverse) {
  jugador& b = pongo(J::bastolfo, id_vista::zapatillas, {1450.f, 946.f}, {A::lupa, A::pala});
  coloco(J::melonia, id_vista::zapatillas, {1480.f, 946.f});
  cuento_keyframes();
  doy(A::pala, J::melonia);
  // The figures are 30 px apart, close to what two captives would meet at, but with the rescuer
  // giving there is no scene: the item simply changes backpacks.
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(1450.f, 946.f));
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::pala});
  EXPECT_EQ(en(J::bastolfo), std::vector<A>{A::lupa});
  EXPECT_EQ(jugadores::activo, J::bastolfo);
}

TEST_F(entregas_en_juego, la_linterna_encendida_en_la_oscuridad_cambia_a_quien_la_recibe) {
  // In a lit room the giver stays the active character.
  pongo(J::bastolfo, id_vista::zapatillas, {1450.f, 946.f}, {A::linterna_on});
  coloco(J::melonia, id_vista::zapatillas, {1480.f, 946.f});
  doy(A::linterna_on, J::melonia);
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::linterna_on});
  EXPECT_EQ(jugadores::activo, J::bastolfo);

  // Same pair, same item and same 30 px between them: only the room differs, so the change of
  // active character below can only come from the dark.
  repongo();
  pongo(J::bastolfo, id_vista::zona_oscura_2, {450.f, 145.f}, {A::linterna_on});
  coloco(J::melonia, id_vista::zona_oscura_2, {480.f, 145.f});
  doy(A::linterna_on, J::melonia);
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::linterna_on});
  EXPECT_EQ(jugadores::activo, J::melonia);
  // The scene holds the backpack of the active character, so control passing to the receiver has
  // to swap one backpack for the other. The torch, now in the one on show, is visible.
  EXPECT_TRUE(ESCENA.contiene(&mochila_de(J::melonia)));
  EXPECT_FALSE(ESCENA.contiene(&mochila_de(J::bastolfo)));
  EXPECT_TRUE(art(A::linterna_on).sprite->visible);
}

TEST_F(entregas_en_juego, un_regalo_que_no_quieren_se_rechaza_con_su_mensaje) {
  struct fila {
    J quien;
    id_vista vista;
    sf::Vector2f donde;
    A d;
    M mensaje;
  };
  const fila filas[] = {
      {J::soldado_tv, id_vista::tv, {1650, 556}, A::mando_tv, M::msj_mando_al_vigilante},
      {J::soldado_tv, id_vista::tv, {1650, 556}, A::dvd, M::msj_eso_no_funciona},
      {J::soldado_taquilla,
       id_vista::taquillas,
       {1760, 1150},
       A::moneda_1,
       M::msj_moneda_al_vigilante},
      {J::soldado_pc, id_vista::pc, {1760, 945}, A::agua_laxante, M::msj_eso_no_funciona},
      {J::soldado_water, id_vista::visitas, {120, 552}, A::laxante, M::msj_laxante_al_vigilante},
      {J::soldado_water, id_vista::visitas, {120, 552}, A::agua, M::msj_agua_sin_laxante},
      {J::gato, id_vista::pulsador, {1700, 760}, A::lata_sardinas, M::msj_gato_lata_cerrada},
      {J::gato,
       id_vista::pulsador,
       {1700, 760},
       A::lata_sardinas_abierta,
       M::msj_gato_lata_abierta},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(static_cast<int>(f.mensaje));
    repongo();
    mostrados.clear();
    // A second item goes in ahead of the gift, so the check on the contents also covers the order:
    // the refused gift must end up in last place, where it started.
    jugador& b = pongo(J::bastolfo, f.vista, f.donde, {A::pala, f.d});
    doy(f.d, f.quien);
    EXPECT_EQ(mostrados, std::vector<M>{f.mensaje});
    EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::pala, f.d}));
    EXPECT_EQ(b.sprite->get_posicion(), f.donde);
    EXPECT_TRUE(figura(f.quien).sprite->visible);
    // A refusal changes nothing worth saving, so the mark that a completed gift leaves must stay
    // unset.
    EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  }
}

TEST_F(entregas_en_juego, el_jefe_coge_el_dvd_y_se_sienta_al_ordenador) {
  pongo(J::bastolfo, id_vista::pc, {1760.f, 945.f}, {A::dvd});
  jugador& jefe = figura(J::soldado_pc);
  cuento_keyframes();
  doy(A::dvd, J::soldado_pc);
  EXPECT_EQ(keyframes, 3);
  // The giver is moved aside, from x 1760 to 1840, while the boss ends at 1722.
  EXPECT_EQ(figura(J::bastolfo).sprite->get_posicion(), sf::Vector2f(1840.f, 945.f));
  EXPECT_EQ(en(J::soldado_pc), std::vector<A>{A::dvd});
  EXPECT_TRUE(en(J::bastolfo).empty());
  EXPECT_FALSE(art(A::dvd).sprite->visible);
  EXPECT_EQ(jefe.sprite->get_posicion(), sf::Vector2f(1722.f, 945.f));
  // The standing boss is hidden, not removed, and a separate seated figure enters the scene in his
  // place. Both have to change together, or the boss would be seen twice or not at all.
  EXPECT_FALSE(jefe.sprite->visible);
  EXPECT_TRUE(ESCENA.contiene(jugadores::boss_sentado));
  EXPECT_TRUE(jugadores::boss_sentado->visible);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(entregas_en_juego, el_del_agua_con_laxante_corre_al_vater_y_deja_la_puerta) {
  pongo(J::bastolfo, id_vista::visitas, {120.f, 552.f}, {A::agua_laxante});
  jugador& soldado = figura(J::soldado_water);
  puerta& codigo = *puertas::map_puertas.at(id_puerta::pta_izda_cod);
  // Checked beforehand, since otherwise the unguarded door expected at the end would prove
  // nothing.
  ASSERT_TRUE(codigo.vigilada);
  bool vio_el_vater = false;
  animacion::al_empezar_keyframe = nullptr;
  const sf::Time antes = tiempo::ahora();
  eventos.clear();
  doy(A::agua_laxante, J::soldado_water);
  // Read once the whole scene is over: the figure at the toilet has to remain in the scene, as it
  // stands in for the soldier hidden below.
  vio_el_vater = ESCENA.contiene(jugadores::soldado_water);
  EXPECT_TRUE(vio_el_vater);
  EXPECT_FALSE(codigo.vigilada);
  EXPECT_EQ(en(J::soldado_water), std::vector<A>{A::agua_laxante});
  EXPECT_EQ(soldado.sprite->get_posicion(), sf::Vector2f(158.f, 530.f));
  EXPECT_FALSE(soldado.sprite->visible);
  EXPECT_TRUE(jugadores::soldado_water->visible);
  // The view must be back at the room where the gift was made when the scene ends.
  EXPECT_EQ(vistas::actual, id_vista::visitas);
  // Four one-second wipes and two seconds at the toilet, at least.
  EXPECT_GE((tiempo::ahora() - antes).asSeconds(), 6.f);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

TEST_F(entregas_en_juego, una_escena_cortada_no_cambia_nada_y_el_objeto_vuelve) {
  // The steps are kept as functions and not as values because each row is played many times, each
  // time after repongo: the figures, doors and sprites have to be looked up anew on every run.
  struct fila {
    const char* que;
    // Puts the giver (active, with the item) and whoever else takes part.
    std::function<void()> prepara;
    A d;
    // Where the item is dropped, and the figure it may touch there.
    std::function<const sprite_plus*()> objetivo;
    std::vector<J> tambien;
    // Nothing of what the completed use or gift does has happened.
    std::function<void()> comprueba;
  };
  const std::vector<fila> filas = {
      {"the key at the exit's door",
       [] {
         // In all the rows the item to be used goes in last, after another one, so a single
         // expected list, that one and then the item, serves for the common check at the end.
         pongo(J::bastolfo, id_vista::salida, {250.f, 1150.f}, {A::pala, A::llave});
       },
       A::llave,
       [] { return puertas::map_puertas.at(id_puerta::pta_frente)->sprite; },
       {},
       [] { EXPECT_TRUE(puertas::map_puertas.at(id_puerta::pta_frente)->cerrada); }},
      {"the DVD to the boss",
       [] {
         pongo(J::bastolfo, id_vista::pc, {1760.f, 945.f}, {A::pala, A::dvd});
       },
       A::dvd,
       [] { return figura(J::soldado_pc).sprite; },
       {J::soldado_pc},
       [] {
         EXPECT_TRUE(en(J::soldado_pc).empty());
         EXPECT_TRUE(figura(J::soldado_pc).sprite->visible);
         EXPECT_FALSE(ESCENA.contiene(jugadores::boss_sentado));
       }},
      {"face to face",
       [] {
         pongo(J::melonia, id_vista::zapatillas, {1400.f, 946.f}, {A::pala, A::lupa});
         coloco(J::pistacho, id_vista::zapatillas, {1410.f, 946.f});
       },
       A::lupa,
       [] { return figura(J::pistacho).sprite; },
       {J::pistacho},
       [] { EXPECT_TRUE(en(J::pistacho).empty()); }},
      {"through the grille",
       [] {
         pongo(J::bastolfo, id_vista::intercambio, {1520.f, 546.f}, {A::pala, A::lupa});
         coloco(J::melonia, id_vista::intercambio, {1350.f, 546.f});
       },
       A::lupa,
       [] { return figura(J::melonia).sprite; },
       {J::melonia},
       [] { EXPECT_TRUE(en(J::melonia).empty()); }},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(f.que);
    // Shared by the complete run and the cut ones, so that both follow the same steps. As in doy,
    // a failed ASSERT only leaves the lambda.
    const auto suelto_encima = [&] {
      f.prepara();
      arrastro(f.d);
      ASSERT_TRUE(sobre(f.d, f.objetivo(), f.tambien));
      suelto();
    };
    // A first run, uninterrupted, finds out how many keyframes the scene has. With the DVD, for
    // example, there are 3, so the loop below cuts it at 0, 1 and 2.
    repongo();
    cuento_keyframes();
    suelto_encima();
    const int n = keyframes;
    // With no keyframes the loop would not run once and the row would pass without having checked
    // anything.
    ASSERT_GT(n, 0);
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(k);
      repongo();
      mostrados.clear();
      // An exit request then leaves the window open.
      LOGROS_SIN_GUARDAR = true;
      // Takes the place of the counting function, which is why the count was copied to n first.
      // The exit is requested from inside the scene, at the moment keyframe k begins.
      animacion::al_empezar_keyframe = [k](int i) {
        if (i == k) solicita_salida();
      };
      suelto_encima();
      animacion::al_empezar_keyframe = nullptr;
      const J quien = jugadores::activo;
      // Wherever the cut falls, the item must be back with its giver as if it had never been
      // dragged: in the same place of the backpack, visible and on the interface's layer.
      EXPECT_EQ(en(quien), (std::vector<A>{A::pala, f.d}));
      EXPECT_TRUE(art(f.d).en_mochila);
      EXPECT_TRUE(art(f.d).sprite->visible);
      EXPECT_EQ(art(f.d).capa, articulos::CAPA_INTERFAZ);
      EXPECT_TRUE(mostrados.empty());
      // Each row adds its own check that the effect did not happen halfway, such as the door still
      // closed or the receiver still empty-handed.
      f.comprueba();
    }
  }
}

}  // namespace
