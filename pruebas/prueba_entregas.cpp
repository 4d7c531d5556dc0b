// Handing items over, as rules: where two captives meet to pass an item
// face to face, the grille's stand points, who may pass what to whom, and
// what the guards and the cat do with each gift.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <optional>
#include <vector>

#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"

namespace {

using A = id_articulo;
using M = id_mensaje;
using J = id_jugador;

// A floor where only spots at these x can be reached (an empty list: every
// spot can).
mochilas::camino_libre solo_en(std::vector<float> xs) {
  return [xs](sf::Vector2f, sf::Vector2f hasta) {
    return xs.empty() || std::find(xs.begin(), xs.end(), hasta.x) != xs.end();
  };
}
const mochilas::camino_libre nada = [](sf::Vector2f, sf::Vector2f) { return false; };

TEST(entregas, los_cautivos_se_encuentran_cara_a_cara) {
  struct caso {
    const char* que;
    sf::Vector2f a, b;
    mochilas::camino_libre camino;
    std::optional<mochilas::sitios_entrega> esperado;
  };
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
    SCOPED_TRACE(static_cast<int>(c.quien) * 100 + static_cast<int>(c.id));
    EXPECT_EQ(mochilas::regalo_a(c.quien, c.id, c.tag), c.esperado);
  }
}

}  // namespace
