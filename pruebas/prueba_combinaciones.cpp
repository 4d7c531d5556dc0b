// Combining carried items and using them on the world, in the game built from
// its pack: each row of the combination table, the laces into the rope, the
// uses with their refusals, the release chain's order, and a combination made
// with the mouse through the game's own frames.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>
#include <list>
#include <vector>

#include "motor/imagen_diferida.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "pruebas/prueba_combinaciones_comun.h"
#include "pruebas/prueba_jugador_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using namespace prueba_cadena;

// The place comes from the door's number, its box and its step point. Door 14 puts him 15 past the
// right edge, 769 + 48 + 15 = 832, and so does door 10, 14 + 25 + 15 = 54. Door 21 keeps the
// step's x and goes 15 up, 1141 - 15 = 1126, with his back turned. Door 16 uses the step point as
// it is.
TEST(combinaciones, donde_se_pone_quien_usa_una_herramienta_en_una_puerta) {
  struct caso {
    int puerta;
    sf::FloatRect caja;
    sf::Vector2f paso;
    mochilas::puesto esperado;
  };
  const caso casos[] = {
      {14, {769, 553, 48, 16}, {792, 552}, {{832, 558}, vista_sprite::izquierda}},
      {21, {304, 1056, 38, 69}, {323, 1141}, {{323, 1126}, vista_sprite::espalda}},
      {16, {951, 696, 8, 37}, {933, 736}, {{933, 736}, vista_sprite::derecha}},
      {10, {14, 463, 25, 85}, {39, 545}, {{54, 545}, vista_sprite::izquierda}},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.puerta);
    EXPECT_EQ(mochilas::puesto_en_puerta(id_puerta{c.puerta}, c.caja, c.paso), c.esperado);
  }
}

// The mound's middle is 516 + 118 / 2 = 575, and the digger's x is compared with it. The left
// place is 21 before the left edge, 516 - 21 = 495, and the right one 13 past the right edge, 634
// + 13 = 647. Both share the same y, 736.
TEST(combinaciones, quien_cava_se_pone_al_lado_del_monton_por_donde_viene) {
  const sf::FloatRect monton(516, 677, 118, 61);
  EXPECT_EQ(mochilas::junto_al_monton(monton, 400.f),
            (mochilas::lado_del_monton{{495.f, 736.f}, true}));
  // Just short of the middle still counts as the left, which together with the next check pins the
  // limit to 575 itself.
  EXPECT_EQ(mochilas::junto_al_monton(monton, 574.9f).por_la_izquierda, true);
  // From the middle on, the right side.
  EXPECT_EQ(mochilas::junto_al_monton(monton, 575.f),
            (mochilas::lado_del_monton{{647.f, 736.f}, false}));
}

class combinaciones_en_juego : public juego_en_marcha {
 protected:
  // The dragged item dropped on another one of the backpack.
  void combino(A d, A otro) {
    // The order of the three steps matters: the item must be in the drag before it is put over the
    // other's slot, and must be there when it is let go, as the release settles the outcome.
    arrastro(d);
    sobre_hueco(d, otro);
    suelto();
  }
};

// Each row fills Bastolfo's backpack, makes one drop, and compares the whole backpack, the
// messages shown and the state of the items involved. Pairs that do not combine are rows too, so a
// refusal goes through the same checks as a success.
TEST_F(combinaciones_en_juego, combina_donde_dice_la_tabla_y_si_no_vuelve_a_la_mochila) {
  struct fila {
    const char* que;
    // The order is that of the slots, and it is compared exactly afterwards. A refused item goes
    // to the end: the shovel dropped on the lens turns {pala, lupa} into {lupa, pala}.
    std::vector<A> antes;
    A d;
    A otro;
    std::vector<A> despues;
    std::vector<M> mensajes;
    // Used up: hidden and out of the scene.
    std::vector<A> gastados;
    // May be nullptr, for rows with nothing more to check.
    std::function<void()> comprueba;
  };
  const std::vector<fila> filas = {
      {"the battery into the torch",
       {A::linterna_off, A::pila},
       A::pila,
       A::linterna_off,
       {A::linterna_on},
       {M::msj_linterna_ya_funciona},
       {A::pila, A::linterna_off},
       [] { EXPECT_TRUE(LOGROS_SIN_GUARDAR); }},
      {"the batteries into the remote, which keeps its slot",
       {A::mando_tv, A::lupa, A::pilas_AAA},
       A::pilas_AAA,
       A::mando_tv,
       {A::mando_tv, A::lupa},
       {M::msj_mando_funciona},
       {A::pilas_AAA},
       [] {
         // The remote is not replaced by a new item as the torch is: the same item becomes active,
         // which is how it can keep its slot.
         EXPECT_TRUE(art(A::mando_tv).activo);
         EXPECT_TRUE(LOGROS_SIN_GUARDAR);
       }},
      {"the lens on the bottle: the lens back, last",
       {A::lupa, A::biberon, A::pala},
       A::lupa,
       A::biberon,
       {A::biberon, A::pala, A::lupa},
       {},
       {},
       [] { EXPECT_FALSE(LOGROS_SIN_GUARDAR); }},
      {"the opener on the tin: both used up",
       {A::lata_sardinas, A::abrelatas},
       A::abrelatas,
       A::lata_sardinas,
       {A::lata_sardinas_abierta},
       {M::msj_lata_sardinas_abierta},
       {A::lata_sardinas, A::abrelatas},
       [] { EXPECT_TRUE(art(A::lata_sardinas).usado); }},
      {"the rope on the magnet",
       {A::iman, A::cuerda},
       A::cuerda,
       A::iman,
       {A::iman_cuerda},
       {M::msj_iman_cuerda},
       {A::iman, A::cuerda},
       nullptr},
      {"the laxative in the water",
       {A::agua, A::laxante},
       A::laxante,
       A::agua,
       {A::agua_laxante},
       {M::msj_agua_y_laxante},
       {A::agua, A::laxante},
       [] {
         // The glass of the pair is marked as used and can no longer be picked up, besides leaving
         // the backpack.
         EXPECT_TRUE(art(A::agua).usado);
         EXPECT_FALSE(art(A::agua).recogible);
       }},
      {"the poison on the cheese: the poisoned cheese out of its close-up",
       {A::queso, A::veneno},
       A::veneno,
       A::queso,
       {A::queso_envenenado},
       {M::msj_queso_envenenado},
       {A::queso, A::veneno},
       nullptr},
      {"a pair the table does not have",
       {A::pala, A::lupa},
       A::pala,
       A::lupa,
       {A::lupa, A::pala},
       {},
       {},
       [] { EXPECT_FALSE(LOGROS_SIN_GUARDAR); }},
      {"a row's item dropped on another item than its partner",
       {A::linterna_off, A::lupa, A::pila},
       A::pila,
       A::lupa,
       {A::linterna_off, A::lupa, A::pila},
       {},
       {},
       nullptr},
      {"its partner in nobody's backpack", {A::pila}, A::pila, A::pila, {A::pila}, {}, {}, nullptr},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(f.que);
    // Rows share items, such as the battery and the lens, so the world is put back before each
    // one. The messages are cleared too, since the list would otherwise still hold those of the
    // row before.
    repongo();
    mostrados.clear();
    pongo(J::bastolfo, id_vista::salida, {300.f, 1150.f}, f.antes);
    // An item paired with itself stands for a drop with no partner. There is no other slot to aim
    // at, so it is let go at a point of the world, 50 above where the character stands.
    if (f.d == f.otro) {
      arrastro(f.d);
      centro_en(f.d, {300.f, 1100.f});
      suelto();
    } else {
      combino(f.d, f.otro);
    }
    EXPECT_EQ(en(J::bastolfo), f.despues);
    EXPECT_EQ(mostrados, f.mensajes);
    // A used item must be gone in each of these senses: one still in the scene, visible, or
    // flagged as carried or dragged would be left half alive after the combination.
    for (A g : f.gastados) {
      EXPECT_FALSE(en_escena(g)) << static_cast<int>(g);
      EXPECT_FALSE(art(g).sprite->visible) << static_cast<int>(g);
      EXPECT_FALSE(art(g).en_mochila || art(g).arrastrando) << static_cast<int>(g);
    }
    // This covers both the items made by a combination and those sent back by a refusal: each ends
    // up in the backpack, visible and in the interface's layer.
    for (A a : f.despues) {
      EXPECT_TRUE(art(a).en_mochila && art(a).sprite->visible) << static_cast<int>(a);
      EXPECT_EQ(art(a).capa, articulos::CAPA_INTERFAZ) << static_cast<int>(a);
    }
    // The drag has to be closed in both places that record it, the global flag and the backpack's
    // item in use, whether or not the pair combined.
    EXPECT_FALSE(ARRASTRANDO_SPRITE);
    EXPECT_EQ(mochila_de(J::bastolfo).objeto_en_uso, A::ninguno);
    // Calling an empty std::function throws, so the rows that passed nullptr are skipped.
    if (f.comprueba) f.comprueba();
  }
}

// The same gesture, one lace on another, is tried with three laces and then with four. Which two
// laces meet does not decide the result; how many are in the backpack does.
TEST_F(combinaciones_en_juego, cuatro_cordones_hacen_una_cuerda_y_con_menos_faltan) {
  pongo(J::melonia, id_vista::zapatillas, {1491.f, 940.f},
        {A::cordones_1, A::cordones_2, A::cordones_3});
  combino(A::cordones_3, A::cordones_1);
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_faltan_cordones});
  // The refused lace was already the last one, so going back to the end leaves the order as it
  // was.
  EXPECT_EQ(en(J::melonia), (std::vector<A>{A::cordones_1, A::cordones_2, A::cordones_3}));

  // Cleared so that the next check sees the second drop's message alone.
  mostrados.clear();
  // If the fourth lace did not get in, the drop below would test the three-lace case again, so the
  // test stops here.
  ASSERT_TRUE(mochila_de(J::melonia).meto(A::cordones_4));
  combino(A::cordones_4, A::cordones_2);
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_cuerda_lista});
  // The drop touched two laces, yet the four are spent and the rope is left alone in the backpack.
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::cuerda});
  for (A c : {A::cordones_1, A::cordones_2, A::cordones_3, A::cordones_4})
    EXPECT_FALSE(en_escena(c)) << static_cast<int>(c);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

// Each row makes a drop that reaches its target but fails a condition. The item must come back,
// with the message that belongs to the first condition not met.
TEST_F(combinaciones_en_juego, los_usos_que_se_niegan_devuelven_el_objeto) {
  struct fila {
    const char* que;
    J quien;
    id_vista vista;
    sf::Vector2f donde;
    std::vector<A> items;
    A d;
    A objetivo;
    // Runs once the character is in place and before the drag, to meet the earlier conditions or
    // to change the target; nullptr when the row needs neither.
    std::function<void()> prepara;
    std::vector<M> mensajes;
    // Where he ends up (he walks first to some of them).
    sf::Vector2f despues;
  };
  // The three pipe rows climb one condition at a time: a captive is refused for who she is,
  // Bastolfo for lacking the disguise, and Bastolfo disguised for the running water. Swapping the
  // checks in the game would change the messages here. At the television he walks from 1650 to
  // 1672 before the remote fails, while in the other rows he stays put.
  const std::vector<fila> filas = {
      {"a pipe mended by a captive",
       J::melonia,
       id_vista::gotas,
       {760, 1150},
       {A::tubo_1},
       A::tubo_1,
       A::tubo_1_roto,
       nullptr,
       {M::msj_solo_bastolfo_llave_agua},
       {760, 1150}},
      {"by the rescuer in his clothes",
       J::bastolfo,
       id_vista::gotas,
       {760, 1150},
       {A::tubo_2},
       A::tubo_2,
       A::tubo_2_roto,
       nullptr,
       {M::msj_falta_disfraz_llave_agua},
       {760, 1150}},
      {"with the water running",
       J::bastolfo,
       id_vista::gotas,
       {760, 1150},
       {A::tubo_3},
       A::tubo_3,
       A::tubo_3_roto,
       [] { figura(J::bastolfo).pongo_disfraz(); },
       {M::msj_agua_no_cortado},
       {760, 1150}},
      {"the hand mirror is the captives'",
       J::bastolfo,
       id_vista::zapatillas,
       {1450, 946},
       {A::espejo},
       A::espejo,
       A::ventana_izda,
       nullptr,
       {M::msj_eso_no_funciona},
       {1450, 946}},
      {"the shovel is the captives'",
       J::bastolfo,
       id_vista::tunel,
       {300, 736},
       {A::pala},
       A::pala,
       A::tierra,
       nullptr,
       {},
       {300, 736}},
      {"the remote without batteries, at the television",
       J::bastolfo,
       id_vista::tv,
       {1650, 556},
       {A::mando_tv},
       A::mando_tv,
       A::tv,
       nullptr,
       {M::msj_mando_muerto},
       {1672, 556}},
      {"the wrench turns nothing for a captive",
       J::melonia,
       id_vista::llave_agua,
       {1100, 1140},
       {A::llave_inglesa},
       A::llave_inglesa,
       A::llave_tuberia,
       nullptr,
       {M::msj_solo_bastolfo_llave_agua},
       {1100, 1140}},
      {"a second coin in the arcade",
       J::bastolfo,
       id_vista::taquillas,
       {1700, 1150},
       {A::moneda_2},
       A::moneda_2,
       A::arcade,
       [] { art(A::arcade).disponible = false; },
       {},
       {1700, 1150}},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(f.que);
    repongo();
    mostrados.clear();
    jugador& j = pongo(f.quien, f.vista, f.donde, f.items);
    if (f.prepara) f.prepara();
    arrastro(f.d);
    // The overlap must be real: a drop that missed the target would also send the item back, and
    // several checks below would pass without the refusal having been tried.
    ASSERT_TRUE(sobre(f.d, f.objetivo));
    suelto();
    EXPECT_EQ(mostrados, f.mensajes);
    EXPECT_EQ(en(f.quien), f.items);
    EXPECT_TRUE(art(f.d).sprite->visible);
    // Comparing the position tells a refusal made on the spot from one made after walking to the
    // target.
    EXPECT_EQ(j.sprite->get_posicion(), f.despues);
    // A refused use must leave this flag down, in contrast with the successful combinations and
    // the opened doors, which raise it.
    EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  }
  EXPECT_TRUE(art(A::tubo_1_roto).disponible && art(A::tv).disponible);
  EXPECT_FALSE(art(A::tierra).usado);
}

// A tool dropped on one door has to open that door and its pair, leave the character at the door
// in the right pose, and stay in the backpack.
TEST_F(combinaciones_en_juego, la_llave_y_el_destornillador_abren_sus_puertas) {
  struct fila {
    A herramienta;
    int puerta;
    // The door that must open together with the first; were it left closed, the two would
    // disagree.
    int pareja;
    id_vista vista;
    sf::Vector2f desde;
    // These are the same places that puesto_en_puerta gives for doors 21, 14 and 16 in the first
    // test, so a change there has to be made here as well.
    sf::Vector2f hasta;
    int pose;
  };
  const fila filas[] = {
      {A::llave, 21, 32, id_vista::salida, {250, 1150}, {323, 1126}, pose_sprite::espalda},
      {A::destornillador,
       14,
       15,
       id_vista::vista_8,
       {700, 550},
       {832, 558},
       pose_sprite::vista_izda},
      {A::destornillador, 16, 19, id_vista::tunel, {850, 736}, {933, 736}, pose_sprite::vista_dcha},
  };
  for (const fila& f : filas) {
    SCOPED_TRACE(f.puerta);
    repongo();
    mostrados.clear();
    jugador& j = pongo(J::bastolfo, f.vista, f.desde, {A::pala, f.herramienta});
    puerta& p = *puertas::map_puertas.at(id_puerta{f.puerta});
    puerta& pareja = *puertas::map_puertas.at(id_puerta{f.pareja});
    // Both doors must start closed, or finding them open after the drop would prove nothing.
    ASSERT_TRUE(p.cerrada && pareja.cerrada);
    arrastro(f.herramienta);
    ASSERT_TRUE(sobre(f.herramienta, p.sprite));
    suelto();
    EXPECT_FALSE(p.cerrada);
    EXPECT_FALSE(pareja.cerrada);
    EXPECT_EQ(j.sprite->get_posicion(), f.hasta);
    EXPECT_EQ(j.sprite->pose, f.pose);
    // Tools are not spent on a door, unlike the items of a combination: the key and the
    // screwdriver remain for the next one.
    EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::pala, f.herramienta}));
    EXPECT_TRUE(art(f.herramienta).sprite->visible);
    EXPECT_TRUE(LOGROS_SIN_GUARDAR);
    EXPECT_TRUE(mostrados.empty());

    // On the open door it does nothing more.
    LOGROS_SIN_GUARDAR = false;
    // The flag was lowered by hand just above, so a second opening would show by raising it again.
    // The same drop is repeated with the character already at the door, and he must not move.
    arrastro(f.herramienta);
    ASSERT_TRUE(sobre(f.herramienta, p.sprite));
    suelto();
    EXPECT_EQ(j.sprite->get_posicion(), f.hasta);
    EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  }
}

// One drop can touch two targets at once. The key is put where it overlaps both a closed door it
// could open and a captive who could receive it, and the captive must win.
TEST_F(combinaciones_en_juego, dar_va_antes_que_usar_la_llave) {
  // The key over the exit's door and over the captive standing at it.
  pongo(J::bastolfo, id_vista::salida, {250.f, 1150.f}, {A::llave});
  coloco(J::melonia, id_vista::salida, {323.f, 1141.f});
  puerta& salida = *puertas::map_puertas.at(id_puerta::pta_frente);
  arrastro(A::llave);
  bool encontrado = false;
  const sf::FloatRect b = salida.sprite->sprite.getGlobalBounds();
  // The door's box is scanned every 2 units, moving the key and testing both overlaps at each
  // point. Both loops stop as soon as one is found, which leaves the key lying there for the
  // release below.
  for (float y = b.top; y < b.top + b.height && !encontrado; y += 2.f)
    for (float x = b.left; x < b.left + b.width && !encontrado; x += 2.f) {
      centro_en(A::llave, {x, y});
      encontrado = art(A::llave).sprite->choca(salida.sprite) &&
                   art(A::llave).sprite->choca(figura(J::melonia).sprite);
    }
  // Without a shared point the drop would not set the two uses against each other, so the order
  // would go untested.
  ASSERT_TRUE(encontrado);
  suelto();
  EXPECT_EQ(en(J::melonia), std::vector<A>{A::llave});
  EXPECT_TRUE(en(J::bastolfo).empty());
  // The door still closed and Bastolfo still where he started show that the door's use was not
  // begun and then abandoned: it did not run at all.
  EXPECT_TRUE(salida.cerrada);
  EXPECT_EQ(figura(J::bastolfo).sprite->get_posicion(), sf::Vector2f(250.f, 1150.f));
}

// The three sheets kept for their close-ups' first use.
const sf::Texture* const HOJAS[] = {&texturas::coloco_pilas, &texturas::apertura_sardinas,
                                    &texturas::nudos_cuerda};

// Which of them are being decoded ahead, or are decoded and waiting.
std::vector<const sf::Texture*> adelantadas() {
  // The result follows the order of HOJAS and holds addresses, so a sheet is recognised by being
  // the same texture, not by its contents.
  std::vector<const sf::Texture*> v;
  for (const sf::Texture* h : HOJAS)
    if (texturas::en_espera(*h)->anticipada()) v.push_back(h);
  return v;
}

// What was decoded ahead is taken, and every sheet left waiting again.
void vuelven_a_esperar() {
  for (const sf::Texture* h : HOJAS) {
    imagen_diferida& d = *texturas::en_espera(*h);
    // A sheet decoded ahead is first turned into its texture, which uses up what was waiting, and
    // then let go. Skipping this between rows would let a sheet started by one row be counted in
    // the next.
    if (d.anticipada()) d.hago_textura();
    d.suelto();
  }
}

// A close-up's sheet starts decoding on the side as soon as a drop can ask
// for it: once both items of its combination, or the four laces, are in one
// backpack (or one of them is on its way in, picked up or handed over, and
// the other there). Not with one of a pair, nor with a pair split between
// two backpacks, nor for a combination whose scene is no such close-up.
TEST_F(combinaciones_en_juego, la_hoja_de_un_primer_plano_se_adelanta_al_tener_sus_dos_objetos) {
  struct caso {
    std::vector<A> bastolfo;
    std::vector<A> melonia;
    // An item on its way in and not yet in the backpack; ninguno when the row has no such item.
    A llega;
    std::vector<const sf::Texture*> hojas;
  };
  const A ninguno = A::ninguno;
  const caso casos[] = {
      {{A::pila}, {}, ninguno, {}},
      {{A::linterna_off, A::pila}, {}, ninguno, {&texturas::coloco_pilas}},
      {{A::pilas_AAA, A::pala, A::mando_tv}, {}, ninguno, {&texturas::coloco_pilas}},
      {{A::lata_sardinas, A::abrelatas}, {}, ninguno, {&texturas::apertura_sardinas}},
      {{A::iman, A::cuerda}, {}, ninguno, {&texturas::nudos_cuerda}},
      {{A::cordones_1, A::cordones_2, A::cordones_3}, {}, ninguno, {}},
      {{A::cordones_1, A::cordones_2, A::cordones_3, A::cordones_4},
       {},
       ninguno,
       {&texturas::nudos_cuerda}},
      {{A::cuerda}, {A::iman}, ninguno, {}},
      {{A::veneno, A::queso, A::lupa, A::biberon}, {}, ninguno, {}},
      {{A::pila}, {}, A::linterna_off, {&texturas::coloco_pilas}},
      {{A::cordones_1, A::cordones_3, A::cordones_4}, {}, A::cordones_2, {&texturas::nudos_cuerda}},
      {{A::cuerda}, {}, A::abrelatas, {}},
  };
  for (const caso& c : casos) {
    // The difference of addresses is the row's index, which names it in a failure.
    SCOPED_TRACE(&c - casos);
    repongo();
    vuelven_a_esperar();
    // Melonia's items go in before Bastolfo's, so in the split pair the magnet is already in her
    // backpack when the rope reaches his. A search through both backpacks would start the rope's
    // sheet and fail that row.
    for (A a : c.melonia) ASSERT_TRUE(mochila_de(J::melonia).meto(a));
    pongo(J::bastolfo, id_vista::salida, {300.f, 1150.f}, c.bastolfo);
    if (c.llega != ninguno) {
      // What is carried must not be enough by itself; otherwise the sheet expected below could
      // have been started before the arriving item was announced.
      EXPECT_TRUE(adelantadas().empty());
      // The item is announced without being put in, so the backpack has to count it together with
      // what it already holds: three laces and the fourth announced make four.
      mochila_de(J::bastolfo).anticipo_primeros_planos(c.llega);
    }
    EXPECT_EQ(adelantadas(), c.hojas);
    // A saved game's backpack, loaded, does the same.
    vuelven_a_esperar();
    const std::list<A> cargada(c.bastolfo.begin(), c.bastolfo.end());
    ASSERT_TRUE(mochila_de(J::bastolfo).meto_articulos(cargada));
    // Rows with an arriving item are left out, as the loaded list holds what was carried before
    // it: the battery alone, for example, starts no sheet.
    if (c.llega == ninguno) {
      EXPECT_EQ(adelantadas(), c.hojas);
    }
  }
  // The sheets are left waiting again, so what the last row started does not pass to later tests.
  vuelven_a_esperar();
}

// The batteries' sheet shows twice, for the torch and for the remote: with
// both pairs in hand, the first close-up takes what was decoded ahead and
// lets its sheet go, and the pair left has it decoded ahead again, before its
// own drop; once that is made too, nothing is decoded any more.
TEST_F(combinaciones_en_juego, una_hoja_que_vuelve_a_mostrarse_se_adelanta_otra_vez) {
  vuelven_a_esperar();
  pongo(J::bastolfo, id_vista::salida, {300.f, 1150.f},
        {A::linterna_off, A::pila, A::mando_tv, A::pilas_AAA});
  // This refers to the one waiting image of the sheet through both combinations, so the checks
  // below follow the same object.
  imagen_diferida& pilas = *texturas::en_espera(texturas::coloco_pilas);
  EXPECT_TRUE(pilas.anticipada());
  combino(A::pila, A::linterna_off);
  // The torch is added at the end and the remote's pair closes up to the front, still complete,
  // which is why the sheet is wanted again.
  EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::mando_tv, A::pilas_AAA, A::linterna_on}));
  EXPECT_TRUE(pilas.anticipada());
  combino(A::pilas_AAA, A::mando_tv);
  EXPECT_TRUE(art(A::mando_tv).activo);
  // No pair that needs the sheet is left. Decoding it again here would hold memory for a close-up
  // that this backpack cannot ask for.
  EXPECT_FALSE(pilas.anticipada());
  // A size of zero means that the texture itself has been let go, not just what was decoded for
  // it.
  EXPECT_EQ(texturas::coloco_pilas.getSize(), sf::Vector2u(0, 0));
}

TEST_F(combinaciones_en_juego, con_el_raton_se_combina_en_la_mochila) {
  pongo(J::bastolfo, id_vista::salida, {300.f, 1150.f}, {A::pala, A::linterna_off, A::pila});
  app->output();
  // The pointer on an item's slot, in window pixels.
  const auto en_hueco = [](A a) {
    // The backpack is drawn in the interface's view, not the world's, so the slot's centre has to
    // be converted through that view to reach the right pixel.
    const sf::FloatRect b = art(a).sprite->sprite.getGlobalBounds();
    return WINDOW.mapCoordsToPixel({b.left + b.width / 2.f, b.top + b.height / 2.f},
                                   VISTA_INTERFAZ);
  };
  const auto frame = [&](sf::Event::EventType tipo, sf::Vector2i donde) {
    // The pointer is moved and its position confirmed before the event is queued, so the two
    // agree. A failure here leaves this lambda alone, not the whole test.
    ASSERT_EQ(prueba::pongo_raton(donde), donde);
    eventos.push_back(prueba_juego::de_raton(tipo, donde));
    // One whole turn of the game: the event is read, acted on and drawn before the next one is
    // queued, so press, move and release fall in separate frames.
    app->input();
    app->proceso();
    app->output();
  };
  const auto arrastro_con_el_raton = [&](A d, A otro) {
    // Both points are taken before the press, while the two items still lie in their slots.
    const sf::Vector2i desde = en_hueco(d);
    const sf::Vector2i hasta = en_hueco(otro);
    frame(sf::Event::MouseButtonPressed, desde);
    frame(sf::Event::MouseMoved, hasta);
    frame(sf::Event::MouseButtonReleased, hasta);
  };

  // The shovel goes with nothing: back, after the others.
  arrastro_con_el_raton(A::pala, A::pila);
  // The shovel's return moves the other two up one slot. The next drag still hits them because it
  // looks up their slots anew.
  EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::linterna_off, A::pila, A::pala}));
  EXPECT_TRUE(mostrados.empty());

  arrastro_con_el_raton(A::pila, A::linterna_off);
  EXPECT_EQ(en(J::bastolfo), (std::vector<A>{A::pala, A::linterna_on}));
  EXPECT_EQ(mostrados, std::vector<M>{M::msj_linterna_ya_funciona});
  // The release must also end the drag when it comes from the mouse, or the next click would find
  // an item still held.
  EXPECT_FALSE(ARRASTRANDO_SPRITE);
}

}  // namespace
