// Clicks on the items of the world: what a click on each item does for each
// character and state, where the character stands for a shoe's lace and for
// each item, and the earth's crumbs, their picture and their flight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mundo/articulos.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using A = id_articulo;
using M = id_mensaje;
using J = id_jugador;
using ac = articulos::accion_clic;

// Each row builds a fresh item, sets its flags from the row's state, and asks decido_clic for an
// action and a message. No game is running, so the result rests on the item's own flags, the
// character, the disguise and the drag.
TEST(clics_articulos, que_hace_un_clic_por_objeto_estado_y_personaje) {
  // A row names one state, so at most one flag departs from a new item's. The state arrastrando
  // has no flag set on the item here: it reaches decido_clic as its last argument.
  enum estado { nuevo, usado, activo, no_disponible, en_mochila, arrastrando };
  struct caso {
    A id;
    estado e;
    J quien;
    // The disguise counts in opposite ways: the basin mirror turns Bastolfo away when he wears it,
    // while the cage turns him away when he does not.
    bool disfrazado;
    ac accion;
    M mensaje;
  } casos[] = {
      {A::tierra, nuevo, J::melonia, false, ac::mensaje, M::msj_retiro_tierra},
      {A::tierra, arrastrando, J::melonia, false, ac::mensaje, M::msj_retiro_tierra},
      {A::piedra, nuevo, J::bastolfo, false, ac::muevo_piedra, M::ninguno},
      {A::piedra, usado, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::piedra, arrastrando, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::nevera, nuevo, J::pistacho, false, ac::abro_mueble, M::ninguno},
      {A::nevera, usado, J::pistacho, false, ac::ninguna, M::ninguno},
      {A::botiquin, nuevo, J::bastolfo, true, ac::abro_mueble, M::ninguno},
      {A::botiquin, arrastrando, J::bastolfo, true, ac::ninguna, M::ninguno},
      {A::llave_tuberia, nuevo, J::melonia, false, ac::llave_tuberia, M::ninguno},
      {A::llave_tuberia, usado, J::bastolfo, true, ac::llave_tuberia, M::ninguno},
      {A::llave_tuberia, arrastrando, J::bastolfo, true, ac::ninguna, M::ninguno},
      {A::ventana_izda, nuevo, J::melonia, false, ac::ventana, M::ninguno},
      {A::ventana_izda, arrastrando, J::melonia, false, ac::ninguna, M::ninguno},
      {A::zapatilla_1, nuevo, J::melonia, false, ac::zapatilla, M::ninguno},
      {A::zapatilla_4, nuevo, J::bastolfo, false, ac::zapatilla, M::ninguno},
      {A::zapatilla_3, activo, J::melonia, false, ac::ninguna, M::ninguno},
      {A::zapatilla_2, arrastrando, J::melonia, false, ac::ninguna, M::ninguno},
      {A::tubo_1_roto, nuevo, J::bastolfo, false, ac::mensaje, M::msj_tubo_1_roto_comentario},
      {A::tubo_2_roto, nuevo, J::bastolfo, false, ac::mensaje, M::msj_tubo_2_roto_comentario},
      {A::tubo_3_roto, nuevo, J::melonia, false, ac::mensaje, M::msj_tubo_3_roto_comentario},
      {A::tubo_2_roto, no_disponible, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::tubo_3_roto, arrastrando, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::arcade, nuevo, J::bastolfo, true, ac::mensaje, M::msj_insert_coin},
      {A::arcade, activo, J::bastolfo, true, ac::ninguna, M::ninguno},
      {A::arcade, no_disponible, J::bastolfo, true, ac::ninguna, M::ninguno},
      {A::tv, nuevo, J::bastolfo, false, ac::mensaje, M::msj_tv_apagada},
      {A::tv, activo, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::tv, no_disponible, J::bastolfo, false, ac::mensaje, M::msj_tv_apagada},
      {A::bote_cumpleanos, nuevo, J::melonia, false, ac::bote, M::ninguno},
      {A::bote_cumpleanos, usado, J::melonia, false, ac::ninguna, M::ninguno},
      {A::taquilla, nuevo, J::bastolfo, false, ac::taquilla, M::ninguno},
      {A::taquilla, usado, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::espejo_lavabo, nuevo, J::melonia, false, ac::espejo, M::ninguno},
      {A::espejo_lavabo, nuevo, J::pistacho, false, ac::espejo, M::ninguno},
      {A::espejo_lavabo, nuevo, J::bastolfo, true, ac::rechazo, M::msj_eso_no_funciona},
      {A::espejo_lavabo, usado, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::jaula_mando, nuevo, J::bastolfo, true, ac::jaula, M::ninguno},
      {A::jaula_mando, nuevo, J::bastolfo, false, ac::rechazo, M::msj_acceso_restringido},
      {A::jaula_mando, nuevo, J::melonia, false, ac::rechazo, M::msj_acceso_restringido},
      {A::llave, nuevo, J::bastolfo, false, ac::recojo, M::ninguno},
      {A::lupa, nuevo, J::pistacho, false, ac::recojo, M::ninguno},
      {A::lupa, en_mochila, J::pistacho, false, ac::ninguna, M::ninguno},
      {A::queso, usado, J::melonia, false, ac::recojo, M::ninguno},
      // Fixed props without a click of their own.
      {A::pepsi, nuevo, J::bastolfo, false, ac::ninguna, M::ninguno},
      {A::reloj, nuevo, J::bastolfo, false, ac::ninguna, M::ninguno},
  };
  // One drawing serves every row. It is declared outside the loop, so it outlives each item built
  // on it.
  const auto dibujo = prueba_sprite::registro(16, 16, 2);
  for (const caso& c : casos) {
    articulo a(c.id, *dibujo, tag_articulo::ninguno);
    // Whether an item can be picked up comes from its row in TABLA, as the opposite of fijo. This
    // is what lets the key answer recojo while a fixed prop such as the clock answers ninguna. An
    // id without a row would keep the value its constructor gave it.
    for (const auto& f : articulos::TABLA)
      if (f.id == c.id) a.recogible = !f.fijo;
    // All four flags are written for each row, whatever the constructor left. For nuevo this gives
    // usado, activo and en_mochila false and disponible true; no_disponible is the one state that
    // clears disponible.
    a.usado = c.e == usado;
    a.activo = c.e == activo;
    a.disponible = c.e != no_disponible;
    a.en_mochila = c.e == en_mochila;
    // A drag in progress silences most items but not the earth: tierra still answers with its
    // message, while piedra, which would be moved when new, answers ninguna.
    const articulos::clic_articulo r =
        articulos::decido_clic(a, c.quien, c.disfrazado, c.e == arrastrando);
    // The ids are cast to int so that a failure can print them; the state prints as its position
    // in the enum, with nuevo as 0. Action and message are checked apart, so a silent click must
    // also carry M::ninguno.
    EXPECT_EQ(r.accion, c.accion) << static_cast<int>(c.id) << " estado " << c.e;
    EXPECT_EQ(r.mensaje, c.mensaje) << static_cast<int>(c.id) << " estado " << c.e;
  }
}

// Two ways of choosing a place are checked: for a shoe it is worked out from the shoe's box, and
// for an item to pick up it is looked up by id alone.
TEST(clics_articulos, donde_se_pone_para_cada_zapatilla_y_cada_objeto) {
  // Shoes 1 and 2 are approached from the right, 13 past the box's right edge: 1397 + 12 + 13 =
  // 1422, facing left. Shoes 3 and 4 are approached from the left, 14 before the left edge: 1386 -
  // 14 = 1372, facing right. A new shoe must keep side and facing in agreement, or the character
  // turns his back on it.
  struct caso {
    A zapatilla;
    sf::FloatRect caja;
    sf::Vector2f punto;
    vista_sprite cara;
  } casos[] = {
      {A::zapatilla_1, {1397, 932, 12, 8}, {1422, 945}, vista_sprite::izquierda},
      {A::zapatilla_2, {1400, 921, 12, 8}, {1425, 944}, vista_sprite::izquierda},
      {A::zapatilla_3, {1386, 925, 12, 8}, {1372, 944}, vista_sprite::derecha},
      {A::zapatilla_4, {1376, 931, 12, 8}, {1362, 944}, vista_sprite::derecha},
  };
  for (const caso& c : casos) {
    const articulos::acercamiento a = articulos::acercamiento_a_zapatilla(c.zapatilla, c.caja);
    // The view is the same for the four shoes, so it is not a column of the table.
    EXPECT_EQ(a.vista, id_vista::zapatillas);
    EXPECT_EQ(a.punto.vector(), c.punto) << static_cast<int>(c.zapatilla);
    EXPECT_EQ(a.cara, c.cara) << static_cast<int>(c.zapatilla);
  }

  // These places do not follow the item's box: the call gets no box, so moving an item in the
  // world means changing its place as well.
  struct recogida {
    A id;
    id_vista vista;
    sf::Vector2f punto;
    vista_sprite cara;
  } recogidas[] = {
      {A::llave, id_vista::salida, {104, 1168}, vista_sprite::izquierda},
      {A::agua, id_vista::visitas, {374, 545}, vista_sprite::izquierda},
      {A::queso, id_vista::cocina, {205, 140}, vista_sprite::derecha},
      {A::veneno, id_vista::vista_6, {77, 341}, vista_sprite::derecha},
      {A::mando_tv, id_vista::tv, {1660, 556}, vista_sprite::izquierda},
      {A::pilas_AAA, id_vista::taquillas, {1763, 1143}, vista_sprite::derecha},
      {A::laxante, id_vista::wc, {1460, 1144}, vista_sprite::derecha},
      {A::moneda_2, id_vista::cocina, {96, 151}, vista_sprite::izquierda},
      {A::tubo_1, id_vista::zona_oscura_2, {432, 140}, vista_sprite::izquierda},
  };
  for (const recogida& r : recogidas) {
    const auto a = articulos::acercamiento_para_recoger(r.id);
    // The result may be empty, so this has to stop the test before the lines below dereference it.
    ASSERT_TRUE(a) << static_cast<int>(r.id);
    EXPECT_EQ(a->vista, r.vista) << static_cast<int>(r.id);
    EXPECT_EQ(a->punto.vector(), r.punto) << static_cast<int>(r.id);
    EXPECT_EQ(a->cara, r.cara) << static_cast<int>(r.id);
  }
  // Items in no table are picked up where the character stands.
  for (A id : {A::destornillador, A::cordones_1, A::dvd, A::pila})
    EXPECT_FALSE(articulos::acercamiento_para_recoger(id)) << static_cast<int>(id);
}

TEST(tierra_esparcida, migas_sembradas_en_sus_bandas_y_su_vuelo) {
  // The picture is made twice so that the two can be compared pixel by pixel; crumbs sown from a
  // changing seed would differ between the calls.
  const sf::Image a = articulos::imagen_restos(), b = articulos::imagen_restos();
  // The height is 28 bands of 16 rows, one above the other, so y / 16 below runs from 0 to 27 and
  // RESTOS needs an entry for each of those bands.
  ASSERT_EQ(a.getSize(), sf::Vector2u(64, 448));
  const sf::Color negro(0, 0, 0), rojo(170, 0, 0), pardo(170, 85, 0);
  int solidos = 0;
  for (unsigned y = 0; y < 448; ++y)
    for (unsigned x = 0; x < 64; ++x) {
      const sf::Color c = a.getPixel(x, y);
      // An assertion is used here so that the first difference ends the test, instead of reporting
      // thousands of pixels.
      ASSERT_EQ(c, b.getPixel(x, y));  // the same picture every run
      if (c.a == 0) continue;
      ++solidos;
      // Transparent pixels were skipped above, so this holds for the crumbs alone. The comparison
      // includes alpha: a half transparent crumb would fail, as the three colours are opaque.
      EXPECT_TRUE(c == negro || c == rojo || c == pardo);
      // Only inside its band's width and height.
      const auto& r = articulos::RESTOS[y / 16];
      // The width is negative for a mirrored band, hence the absolute value; without it no column
      // would pass in such a band.
      EXPECT_LT(static_cast<int>(x), std::abs(r.w));
      EXPECT_LT(static_cast<int>(y % 16), r.h);
    }
  // An empty picture would pass each check in the loop, so a minimum of solid pixels is asked for,
  // out of the 28672 in the picture.
  EXPECT_GT(solidos, 500);

  const sf::Vector2f origen{400.f, 640.f};
  // Nothing has left before the throw; band 0 flies in the first second and
  // lands at its resting place, full size; band 2 waits for the third stroke.
  EXPECT_FALSE(articulos::miga_de(0, 0.f, origen));
  EXPECT_FALSE(articulos::miga_de(2, 1.9f, origen));
  // Halfway through its flight the crumb is halfway along the line to its resting place, raised by
  // 15, and rounded to whole pixels: 400 + 49.25 gives 449, and 640 + 49 - 15 gives 674.
  const auto en_vuelo = articulos::miga_de(0, 0.5f, origen);
  ASSERT_TRUE(en_vuelo);
  EXPECT_EQ(en_vuelo->posicion, sf::Vector2f(std::round(400.f + (498.5f - 400.f) * 0.5f),
                                             std::round(640.f + (738.f - 640.f) * 0.5f - 15.f)));
  // In flight the crumb is drawn smaller than at rest, by a different factor on each axis: about
  // 0.19 across and 0.8 down. These are quotients of floats, so they are compared with a
  // tolerance.
  EXPECT_FLOAT_EQ(en_vuelo->escala.x, 5.f / 27.f);
  EXPECT_FLOAT_EQ(en_vuelo->escala.y, 4.f / 5.f);
  const auto en_reposo = articulos::miga_de(0, 3.f, origen);
  ASSERT_TRUE(en_reposo);
  // The resting place is not rounded: 498.5 keeps its half pixel, unlike the positions in flight.
  EXPECT_EQ(en_reposo->posicion, sf::Vector2f(498.5f, 738.f));
  EXPECT_EQ(en_reposo->escala, sf::Vector2f(1.f, 1.f));
  // A mirrored band stays mirrored at rest.
  const auto espejada = articulos::miga_de(1, 3.f, origen);
  ASSERT_TRUE(espejada);
  // The mirroring is carried by the sign of the horizontal scale, so code that takes the scale for
  // a size must expect -1.
  EXPECT_EQ(espejada->escala, sf::Vector2f(-1.f, 1.f));
}

}  // namespace
