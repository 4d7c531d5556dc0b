// The cupboard and the suit container: holes filled, emptied and refused,
// the swap, the item a drop aims at; the container's labels, what a click
// does for each character, and its door leaf while it turns.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "motor/escena.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/contenedores.h"
#include "mundo/mochilas.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using A = id_articulo;
using M = id_mensaje;

// There are two items more than the ten holes. The long table below fills the cupboard without dvd
// and destornillador, so one is left to swap in and the other to be refused when it is full.
constexpr A ITEMS[] = {A::dvd,       A::pila,       A::pala,          A::lupa,
                       A::llave,     A::agua,       A::iman,          A::veneno,
                       A::abrelatas, A::matamoscas, A::llave_inglesa, A::destornillador};

// A cupboard of the game's size at its place, and twelve items of 16 x 16.
class armario_prueba : public ::testing::Test {
 protected:
  // The items are built on a reference to dibujo and each test's cupboard on one to mueble, so
  // both records must outlive them and stay for the whole suite.
  static inline std::unique_ptr<struct_textura> dibujo, mueble;
  static inline std::map<id_articulo, articulo*> articulos_antes;

  // The registry is copied before twelve of its entries are overwritten. The copy keeps whatever
  // pointers stood there, so the end of the suite can put them back.
  static void SetUpTestSuite() {
    dibujo = prueba_sprite::registro(16, 16, 2);
    mueble = prueba_sprite::registro(73, 80, 6);
    articulos_antes = articulos::map_articulos;
    for (A id : ITEMS)
      articulos::map_articulos[id] = new articulo(id, *dibujo, tag_articulo::ninguno);
  }
  static void TearDownTestSuite() {
    // The items go before the old registry returns: after that assignment the map no longer leads
    // to them and they could not be freed.
    for (A id : ITEMS) delete articulos::map_articulos.at(id);
    articulos::map_articulos = articulos_antes;
  }

  // Members are initialised in the order they are declared, anew for each test, so this copy is
  // taken before the cupboard below is built.
  std::map<id_armario, armario*> armarios_antes = armarios::map_armarios;
  armario a{id_armario::comedor, *mueble, armarios::ARMARIO_COMEDOR_POS.vector()};
  mochila m;

  void SetUp() override {
    // With the fixture's cupboard as the only entry, a lookup by id can find no other;
    // armario_origen is checked against it further down.
    armarios::map_armarios = {{id_armario::comedor, &a}};
    // 936 is 856 + 80, the top edge used in the hole checks below plus the height of the drawing.
    ESCENA.inserta(&a, 936);
    m.propietario = id_jugador::bastolfo;
  }
  // The scene and the registry hold plain pointers. The cupboard dies with this test and the items
  // live on into the next, so both containers are emptied and everything is taken out of the scene
  // before the old registry comes back.
  void TearDown() override {
    m.vaciar();
    a.vaciar();
    for (A id : ITEMS) ESCENA.elimina(art(id));
    ESCENA.elimina(&a);
    armarios::map_armarios = armarios_antes;
  }

  static articulo* art(A id) { return articulos::map_articulos.at(id); }

  // The cupboard holds exactly these, each lying in its hole.
  void en_huecos(const std::vector<A>& esperado, const char* que) {
    // Order counts here, not just membership: the position in the list decides the hole, so a
    // right set in the wrong order fails.
    EXPECT_EQ(std::vector<A>(a.get_items().begin(), a.get_items().end()), esperado) << que;
    std::size_t i = 0;
    for (A id : esperado) {
      const articulo* x = art(id);
      EXPECT_EQ(x->en_armario, id_armario::comedor) << que;
      EXPECT_EQ(x->sprite->get_posicion(), a.posicion_hueco(i)) << que << " hueco " << i;
      // Half scale makes a 16 x 16 item 8 x 8 in its hole, the size the drop target test counts
      // with.
      EXPECT_EQ(x->sprite->sprite.getScale(), sf::Vector2f(0.5f, 0.5f)) << que;
      EXPECT_EQ(x->sprite->visible, !a.cerrado) << que;
      EXPECT_EQ(x->capa, a.capa + 1) << que;
      EXPECT_FALSE(x->en_mochila || x->en_vista_interfaz) << que;
      ++i;
    }
    // The items left out must have lost their mark too. One dropped from the list but still naming
    // the cupboard would pass the checks above.
    for (A id : ITEMS) {
      if (std::find(esperado.begin(), esperado.end(), id) == esperado.end()) {
        EXPECT_EQ(art(id)->en_armario, id_armario::ninguno) << que << " " << static_cast<int>(id);
      }
    }
  }
};

TEST_F(armario_prueba, huecos_corrimiento_intercambio_y_el_undecimo) {
  const std::vector<A> diez = {A::pila, A::pala,   A::lupa,      A::llave,      A::agua,
                               A::iman, A::veneno, A::abrelatas, A::matamoscas, A::llave_inglesa};
  std::vector<A> cambiado = diez;
  // dvd takes index 2, the hole of lupa, and the other nine stay where they are: a swap must not
  // shift anything.
  cambiado[2] = A::dvd;
  // Without pila the remaining nine each move up one hole, so pala goes from hole 1 to hole 0.
  const std::vector<A> sin_pila(cambiado.begin() + 1, cambiado.end());
  struct paso {
    const char* que;
    std::function<bool()> hago;
    bool da;
    std::vector<A> queda;
  };
  // The steps share one cupboard and one backpack and each starts from what the last one left, so
  // they can't be reordered or run alone. The lambdas run in the loop below, not while the table
  // is built.
  const paso pasos[] = {
      {"el dvd", [&] { return a.meto(A::dvd); }, true, {A::dvd}},
      {"la pila", [&] { return a.meto(A::pila); }, true, {A::dvd, A::pila}},
      {"el dvd otra vez", [&] { return a.meto(A::dvd); }, false, {A::dvd, A::pila}},
      {"una mochila se lleva el dvd", [&] { return m.meto(A::dvd); }, true, {A::pila}},
      {"hasta diez",
       [&] {
         bool todos = true;
         // It starts at 1 because pila, diez[0], is already in. The call stands before the && so
         // that a refusal doesn't skip the items after it.
         for (std::size_t i = 1; i < diez.size(); ++i) todos = a.meto(diez[i]) && todos;
         return todos && a.lleno();
       },
       true, diez},
      {"el undécimo", [&] { return a.meto(A::destornillador); }, false, diez},
      {"cambio con las puertas cerradas", [&] { return a.reemplazo(A::lupa, A::dvd); }, false,
       diez},
      {"cambio abierto",
       [&] {
         // The backpack has held dvd since the fourth step, so it is emptied first to leave dvd
         // free. The doors are opened because the same swap was refused just before with them
         // shut.
         m.vaciar();
         a.abre();
         return a.reemplazo(A::lupa, A::dvd);
       },
       true, cambiado},
      {"cambio por uno que ya está", [&] { return a.reemplazo(A::pala, A::pila); }, false,
       cambiado},
      {"cambio de uno que no está", [&] { return a.reemplazo(A::lupa, A::destornillador); }, false,
       cambiado},
      {"se saca el primero",
       [&] {
         a.saco(A::pila);
         return true;
       },
       true, sin_pila},
      {"cerrado",
       [&] {
         a.cierra();
         return a.cerrado;
       },
       true, sin_pila},
      {"una lista de once",
       [&] {
         // A list replaces the contents: nine items were in, and the ten of diez take their place
         // in their own order. The second list is too long for the holes and must be refused
         // whole, with those ten untouched.
         return a.meto_articulos({diez.begin(), diez.end()}) &&
                a.meto_articulos({A::dvd, A::pila, A::pala, A::lupa, A::llave, A::agua, A::iman,
                                  A::veneno, A::abrelatas, A::matamoscas, A::destornillador,
                                  A::llave_inglesa});
       },
       false, diez},
      {"una lista repetida",
       [&] {
         // Unlike the list that is too long, one that repeats an id is expected to leave the
         // cupboard empty. The next step shows it can be filled again.
         return a.meto_articulos({A::dvd, A::pila, A::dvd});
       },
       false,
       {}},
      {"la lista del principio",
       [&] {
         return a.meto_articulos({A::dvd, A::pila});
       },
       true,
       {A::dvd, A::pila}},
  };
  for (const paso& p : pasos) {
    EXPECT_EQ(p.hago(), p.da) << p.que;
    en_huecos(p.queda, p.que);
  }
  // Holes: two a shelf at 42 and 56 from the corner, the shelves 7 to 68 down.
  EXPECT_EQ(a.posicion_hueco(0), sf::Vector2f(827.f + 42.f, 856.f + 7.f));
  EXPECT_EQ(a.posicion_hueco(1), sf::Vector2f(827.f + 56.f, 856.f + 7.f));
  // Counting from 0, hole 9 is on shelf 9 / 2 = 4, the last of five, and the remainder of 1 puts
  // it on the right.
  EXPECT_EQ(a.posicion_hueco(9), sf::Vector2f(827.f + 56.f, 856.f + 68.f));
  EXPECT_TRUE(art(A::dvd)->esta_en_armario());
  EXPECT_EQ(art(A::dvd)->armario_origen(), &a);
}

TEST_F(armario_prueba, objetivo_de_lo_que_se_suelta_encima) {
  // Stored items are visible only with the doors open, and a hidden one is no target, as the case
  // with pala shows.
  a.abre();
  for (A id : {A::dvd, A::pila, A::pala}) a.meto(id);
  // dvd at (869, 863), pila at (883, 863), pala at (869, 879); each 8 x 8.
  art(A::pala)->sprite->visible = false;
  // The point comes before the overlap. In the first case the box covers 8 x 8 = 64 of dvd and 7 x
  // 8 = 56 of pila, yet pila wins because the point is in it. In the tie the box covers 3 x 7 = 21
  // of each.
  struct caso {
    sf::Vector2f punto;
    sf::FloatRect caja;
    A objetivo;
  } casos[] = {
      {{884.f, 864.f}, {860.f, 860.f, 30.f, 30.f}, A::pila},  // under the point
      {{880.f, 900.f}, {866.f, 860.f, 10.f, 10.f}, A::dvd},   // covers dvd more
      {{880.f, 900.f}, {874.f, 860.f, 12.f, 10.f}, A::dvd},   // a tie keeps the first hole
      {{880.f, 900.f}, {880.f, 860.f, 10.f, 10.f}, A::pila},
      {{872.f, 882.f}, {868.f, 878.f, 8.f, 8.f}, A::ninguno},  // only the hidden one
      {{600.f, 600.f}, {600.f, 600.f, 10.f, 10.f}, A::ninguno},
  };
  for (const caso& c : casos)
    EXPECT_EQ(a.objetivo_intercambio(c.punto, c.caja), c.objetivo) << c.punto.x << "," << c.punto.y;
}

// The count leaves out the item in hand, so 3 stands for a full backpack of four. With 2 or fewer
// there was a free slot already, and nothing is swapped.
TEST(armario, el_intercambio_solo_con_la_mochila_llena_antes_de_arrastrar) {
  struct caso {
    std::size_t en_mochila;
    A objetivo;
    bool en_ella;
    bool cambia;
  } casos[] = {
      {3, A::dvd, false, true},      {2, A::dvd, false, false}, {0, A::dvd, false, false},
      {3, A::ninguno, false, false}, {3, A::dvd, true, false},  {4, A::dvd, false, false},
  };
  for (const caso& c : casos)
    EXPECT_EQ(armarios::intercambio_permitido(c.en_mochila, c.objetivo, c.en_ella), c.cambia)
        << c.en_mochila << " " << static_cast<int>(c.objetivo) << " " << c.en_ella;
}

// ---------------------------------------------------------------------------
// The suit container.

TEST(contenedor, etiquetas) {
  // The last input and the last result are the same flag, before and after. Dragging keeps it,
  // pointing at a suit that can be put on or taken off sets it, and leaving the suit clears it.
  // M::ninguno as the label means that no new one is shown.
  struct caso {
    const char* que;
    contenedores::entrada_etiqueta e;
    bool quito;
    M muestro;
    bool mostrado;
  } casos[] = {
      // arrastrando, cerrado, sobre traje, cogido, disfrazado, sobre contenedor, mostrado
      {"arrastrando", {true, false, true, false, false, true, true}, false, M::ninguno, true},
      {"cerrado", {false, true, false, false, false, true, false}, false, M::msj_abrir, false},
      {"cerrado, fuera",
       {false, true, false, false, false, false, false},
       false,
       M::ninguno,
       false},
      {"sobre el traje",
       {false, false, true, false, false, true, false},
       true,
       M::msj_poner_traje,
       true},
      {"sobre el traje puesto",
       {false, false, true, true, true, true, false},
       true,
       M::msj_quitar_traje,
       true},
      {"donde colgaba, sin disfraz",
       {false, false, true, true, false, true, false},
       true,
       M::msj_cerrar,
       false},
      {"donde colgaba, ya mostrado",
       {false, false, true, true, false, true, true},
       true,
       M::ninguno,
       true},
      {"fuera del traje",
       {false, false, false, false, false, true, true},
       false,
       M::msj_cerrar,
       false},
      {"fuera de todo", {false, false, false, false, false, false, true}, false, M::ninguno, false},
  };
  for (const caso& c : casos) {
    const contenedores::etiqueta r = contenedores::decido_etiqueta(c.e);
    EXPECT_EQ(r.quito, c.quito) << c.que;
    EXPECT_EQ(r.muestro, c.muestro) << c.que;
    EXPECT_EQ(r.traje_mostrado, c.mostrado) << c.que;
  }
}

// A closed door wins over the suit behind it. The two idle results differ: ninguna is a click off
// the container, nada one on the hanging suit by a character who can't put it on. Once the suit is
// taken, its place acts as door for anyone but the wearer.
TEST(contenedor, que_hace_un_clic) {
  using ac = contenedores::accion_contenedor;
  using J = id_jugador;
  struct caso {
    const char* que;
    bool cerrado, sobre_traje, sobre_contenedor, cogido;
    J activo;
    bool disfrazado;
    ac accion;
  } casos[] = {
      {"fuera", false, false, false, false, J::bastolfo, false, ac::ninguna},
      {"la puerta cerrada", true, false, true, false, J::melonia, false, ac::puerta},
      {"cerrado, donde estaría el traje", true, true, true, false, J::bastolfo, false, ac::puerta},
      {"la puerta abierta", false, false, true, false, J::bastolfo, false, ac::puerta},
      {"se lo pone", false, true, true, false, J::bastolfo, false, ac::pongo_traje},
      {"otro no se lo pone", false, true, true, false, J::pistacho, false, ac::nada},
      {"disfrazado no se pone otro", false, true, true, false, J::bastolfo, true, ac::nada},
      {"se lo quita", false, true, true, true, J::bastolfo, true, ac::quito_traje},
      {"puesto y otro activo: cierra", false, true, true, true, J::melonia, false, ac::puerta},
  };
  for (const caso& c : casos)
    EXPECT_EQ(contenedores::decido_clic(c.cerrado, c.sobre_traje, c.sobre_contenedor, c.cogido,
                                        c.activo, c.disfrazado),
              c.accion)
        << c.que;
}

// The first two corners stay on the hinge at x = 33 while the free edge moves from 62 to 16,
// crossing the hinge between frames 3 (48) and 4 (31). From there the texture comes from the next
// 73 pixels across, with the hinge at 73 + 33 = 106 and the edge at 73, so it runs mirrored.
TEST(contenedor, la_hoja_de_la_puerta_al_girar) {
  constexpr float W = 73.f;
  struct caso {
    unsigned frame;
    float x, dy, bisagra, borde;
  } casos[] = {
      {2, 62.f, 2.f, 33.f, 68.f},
      {3, 48.f, 4.f, 33.f, 68.f},
      {4, 31.f, 5.f, W + 33.f, W},  // past the hinge: the inside of the door
      {5, 16.f, 3.f, W + 33.f, W},
  };
  for (const caso& c : casos) {
    const auto v = contenedores::hoja_puerta(c.frame, W);
    EXPECT_EQ(v[0].position, sf::Vector2f(33.f, 4.f)) << c.frame;
    EXPECT_EQ(v[1].position, sf::Vector2f(33.f, 76.f)) << c.frame;
    // The free edge grows by dy at both ends, which gives the leaf its perspective: in frame 4 it
    // runs from -1 to 81, 82 high against 72 at the hinge.
    EXPECT_EQ(v[2].position, sf::Vector2f(c.x, 4.f - c.dy)) << c.frame;
    EXPECT_EQ(v[3].position, sf::Vector2f(c.x, 76.f + c.dy)) << c.frame;
    EXPECT_EQ(v[0].texCoords, sf::Vector2f(c.bisagra, 4.f)) << c.frame;
    EXPECT_EQ(v[1].texCoords, sf::Vector2f(c.bisagra, 76.f)) << c.frame;
    // The texture rows stay at 4 and 76 in each frame, so the drawing is stretched along the
    // taller edge and not cut.
    EXPECT_EQ(v[2].texCoords, sf::Vector2f(c.borde, 4.f)) << c.frame;
    EXPECT_EQ(v[3].texCoords, sf::Vector2f(c.borde, 76.f)) << c.frame;
  }
}

}  // namespace
