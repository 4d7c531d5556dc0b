// The scene's bookkeeping: layer order, re-layering, visibility, and what a
// run pass sees of drawables added, removed or destroyed while it runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"

namespace {

// Names of the drawables in the order their run is called, so a test can compare a whole pass with
// one list. It is shared by all the tests here, so SetUp must empty it.
std::vector<std::string> registro;

struct marca : dibujable {
  std::string nombre;
  std::function<void()> al_correr;
  // Points at a flag owned by the test and set by the destructor, so destruction can be checked
  // without reading the freed object. The flag must outlive the marca.
  bool* destruido = nullptr;
  explicit marca(std::string n) : nombre(std::move(n)) {}
  ~marca() override {
    if (destruido) *destruido = true;
  }
  void dibuja() override {}
  void run() override {
    registro.push_back(nombre);
    // Runs inside the scene's pass, after the name is recorded, so a test can change the scene
    // while the pass is under way.
    if (al_correr) al_correr();
  }
};

class escena : public ::testing::Test {
 protected:
  escena_juego e;
  void SetUp() override { registro.clear(); }
  std::vector<std::string> orden() {
    std::vector<std::string> v;
    // The cast holds only because these tests insert nothing but marca objects.
    for (dibujable* d : e.en_orden()) v.push_back(static_cast<marca*>(d)->nombre);
    return v;
  }
};

using lista = std::vector<std::string>;

TEST_F(escena, ordena_por_capa_y_por_llegada_dentro_de_la_capa) {
  marca a("a"), b("b"), c("c"), d("d");
  e.inserta(&a, 5);
  e.inserta(&b, 1);
  e.inserta(&c, 5);
  e.inserta(&d);
  // The layers come out as 0, 1, 5, 5: d was given no layer and gets 0, and a precedes c because
  // it arrived first.
  EXPECT_EQ(orden(), (lista{"d", "b", "a", "c"}));
  EXPECT_EQ(a.capa, 5);
  EXPECT_EQ(d.capa, 0);
}

TEST_F(escena, insertar_de_nuevo_solo_hace_visible) {
  marca a("a");
  e.inserta(&a, 3);
  a.visible = false;
  e.inserta(&a, 9);
  EXPECT_TRUE(a.visible);
  EXPECT_EQ(a.capa, 3);
  EXPECT_EQ(e.elementos.size(), 1u);
  e.inserta(nullptr, 2);
  EXPECT_EQ(e.elementos.size(), 1u);
}

TEST_F(escena, cambiar_de_capa_pone_al_final_de_la_capa) {
  marca a("a"), b("b");
  e.inserta(&a, 2);
  e.inserta(&b, 2);
  // Even a change to the layer it already has moves a behind b.
  ASSERT_TRUE(e.cambia_de_capa(&a, 2));
  EXPECT_EQ(orden(), (lista{"b", "a"}));
  marca fuera("fuera");
  EXPECT_FALSE(e.cambia_de_capa(&fuera, 2));
  EXPECT_FALSE(e.contiene(&fuera));
}

TEST_F(escena, capas_pendientes_se_aplican_al_final_de_la_pasada) {
  marca a("a"), b("b");
  e.inserta(&a, 1);
  e.inserta(&b, 7);
  a.al_correr = [&] {
    a.capa = 9;
    // Setting capa alone does not re-sort; this flag asks for it. With a going from 1 to 9 and b
    // on 7, b comes first once the pass ends.
    a.cambio_de_capa_pendiente = true;
  };
  e.run();
  EXPECT_EQ(registro, (lista{"a", "b"}));
  EXPECT_EQ(orden(), (lista{"b", "a"}));
  EXPECT_FALSE(a.cambio_de_capa_pendiente);
}

TEST_F(escena, eliminar_y_destruir) {
  marca a("a");
  e.inserta(&a, 1);
  EXPECT_TRUE(e.elimina(&a));
  EXPECT_FALSE(a.visible);
  EXPECT_FALSE(e.elimina(&a));
  EXPECT_FALSE(e.kill(nullptr));

  bool destruido = false;
  // On the heap because a successful kill deletes it; while kill returns false the test still owns
  // it.
  auto* t = new marca("t");
  t->destruido = &destruido;
  EXPECT_FALSE(e.kill(t));  // not in the scene: not destroyed
  EXPECT_FALSE(destruido);
  e.inserta(t, 4);
  EXPECT_TRUE(e.kill(t));
  EXPECT_TRUE(destruido);
}

TEST_F(escena, ocultar_y_mostrar_respetan_la_capa_cero) {
  marca fijo("fijo"), otro("otro");
  e.inserta(&fijo, 0);
  e.inserta(&otro, 3);
  e.oculta_elementos();
  EXPECT_TRUE(fijo.visible);
  EXPECT_FALSE(otro.visible);
  // Hidden by hand to show that muestra_elementos passes over layer 0 too, and so does not bring
  // it back.
  fijo.visible = false;
  e.muestra_elementos();
  EXPECT_FALSE(fijo.visible);
  EXPECT_TRUE(otro.visible);
}

TEST_F(escena, la_pasada_trabaja_sobre_una_instantanea) {
  marca a("a"), b("b"), nuevo("nuevo"), quieto("quieto");
  quieto.run_suspendido = true;
  e.inserta(&a, 1);
  e.inserta(&quieto, 2);
  e.inserta(&b, 3);
  // Being on layer 1, a runs first, so both changes happen while layers 2 and 3 are still to come.
  a.al_correr = [&] {
    e.inserta(&nuevo, 2);
    e.elimina(&b);
  };
  e.run();
  // b was removed during the pass but is still run; nuevo waits for the next pass.
  EXPECT_EQ(registro, (lista{"a", "b"}));
  registro.clear();
  a.al_correr = nullptr;
  e.run();
  EXPECT_EQ(registro, (lista{"a", "nuevo"}));
}

TEST_F(escena, destruir_durante_la_pasada_espera_al_final) {
  bool destruido = false;
  marca a("a");
  auto* t = new marca("t");
  t->destruido = &destruido;
  e.inserta(&a, 1);
  e.inserta(t, 2);
  a.al_correr = [&] {
    // A kill during the pass succeeds at once but defers the delete, so t must not be touched
    // after run returns.
    EXPECT_TRUE(e.kill(t));
    EXPECT_FALSE(destruido);
  };
  e.run();
  EXPECT_TRUE(destruido);
  EXPECT_EQ(registro, (lista{"a"}));  // a killed drawable is not run
}

TEST_F(escena, posicion_de_la_luz) {
  struct caso {
    std::optional<sf::Vector2f> punto;
    sf::Vector2f esperado;
  };
  // The expected values fit cells of 320 by 200 with y measured upwards: (480, 50) is 160 into its
  // cell, giving 0.5, and 1 - 50/200 gives 0.75.
  const caso casos[] = {
      {std::nullopt, {-1.f, -1.f}},
      {sf::Vector2f(160.f, 100.f), {0.5f, 0.5f}},
      {sf::Vector2f(480.f, 50.f), {0.5f, 0.75f}},  // second cell of the first row
      {sf::Vector2f(640.f, 400.f), {0.f, 1.f}},    // top-left corner of a cell
  };
  for (const caso& c : casos) {
    const sf::Vector2f p = posicion_luz(c.punto);
    EXPECT_FLOAT_EQ(p.x, c.esperado.x);
    EXPECT_FLOAT_EQ(p.y, c.esperado.y);
  }
}

}  // namespace
