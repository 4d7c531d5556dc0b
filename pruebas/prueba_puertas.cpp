// The doors: the arrival decision over the doors' locks and the world around
// them, what a typed code does, and how a grille opens and closes.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <memory>
#include <sstream>
#include <string>

#include "mundo/puertas.h"

namespace {

using puertas::decision_llegada;
using puertas::entorno_llegada;
using puertas::llegada;
using M = id_mensaje;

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

}  // namespace
