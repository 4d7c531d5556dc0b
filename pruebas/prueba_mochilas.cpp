// The backpacks: slots filled, emptied and refused, whole lists, moving items
// between backpacks, and a drag that no rule takes, by its steps and with the
// real pointer on a window.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/mochilas.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using namespace prueba_mensajes;
using A = id_articulo;

constexpr A PRUEBA[] = {A::pala, A::lupa, A::llave, A::agua, A::dvd};

// A window at scale 1 (a window pixel is an interface and a world unit),
// message 21 over a picture of its own, and five items of two 16 x 16 frames.
class mochilas_prueba : public ventana {
 protected:
  static inline std::unique_ptr<struct_textura> dibujo;

  static void SetUpTestSuite() {
    ventana::SetUpTestSuite();
    dibujo = registro(16, 16, 2);
    for (A id : PRUEBA)
      articulos::map_articulos.pon(id, new articulo(id, *dibujo, tag_articulo::ninguno));
  }

  mochila m;
  mensaje* lleno = nullptr;

  void SetUp() override {
    ventana::SetUp();
    lleno = pon_mensaje(id_mensaje::msj_mochila_llena, 200, 100);
    m.propietario = id_jugador::bastolfo;
    DELTA_TIME = 0.f;
  }
  void TearDown() override {
    m.vaciar();
    ESCENA.elimina(&m);
    ARRASTRANDO_SPRITE = CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    ventana::TearDown();
  }

  static articulo* art(A id) { return articulos::map_articulos.at(id); }

  // Runs f and tells whether it showed message 21 (and was let go by a click).
  bool rechaza(const std::function<void()>& f) {
    bool visto = false;
    paso mira = pulsa();
    mira.antes = [&] { visto = ESCENA.contiene(lleno); };
    fuente.pasos = {mira, suelta()};
    f();
    const bool ok = visto && fuente.pasos.empty() && !fuente.agotado;
    fuente.pasos.clear();
    return ok;
  }
  // Runs f and tells whether it showed nothing modal.
  bool sin_rechazo(const std::function<void()>& f) {
    const int antes = fuente.entregados;
    f();
    const bool ok = !fuente.agotado && fuente.entregados == antes;
    fuente.agotado = false;
    SALIDA_SOLICITADA = false;
    return ok;
  }

  // The backpack holds exactly these, each laid out in its slot as a carried item.
  void en_huecos(const std::vector<A>& esperado) {
    const std::vector<A> hay(m.get_items().begin(), m.get_items().end());
    EXPECT_EQ(hay, esperado);
    for (std::size_t i = 0; i < esperado.size(); ++i) {
      const articulo* a = art(esperado[i]);
      EXPECT_TRUE(a->en_mochila);
      EXPECT_FALSE(a->arrastrando);
      EXPECT_TRUE(a->en_vista_interfaz && a->sprite->en_vista_interfaz);
      EXPECT_TRUE(ESCENA.contiene(const_cast<articulo*>(a)));
      EXPECT_EQ(a->capa, articulos::CAPA_INTERFAZ);
      EXPECT_EQ(a->sprite->sprite.getScale(), sf::Vector2f(1.f, 1.f));
      EXPECT_EQ(a->sprite->get_posicion(), sf::Vector2f(4.f + 19.f * static_cast<float>(i), 180.f))
          << "slot " << i;
    }
    EXPECT_EQ(m.huecos_libres(), 4 - static_cast<int>(esperado.size()));
    EXPECT_EQ(m.llena(), esperado.size() == 4);
  }

  // Leaves the pointer at a window pixel; false when the display would not
  // (or another program moved it at once).
  static bool raton_en(sf::Vector2i p) { return prueba::pongo_raton(p) == p; }
};

TEST_F(mochilas_prueba, huecos_meter_sacar_y_llena_rechaza_con_21) {
  enum class op { meto, saco, meto_en_hueco };
  struct caso {
    op o;
    A id;
    std::size_t hueco;
    bool resultado;
    bool rechazo;
    std::vector<A> despues;
  };
  const caso casos[] = {
      {op::meto, A::pala, 0, true, false, {A::pala}},
      {op::meto, A::lupa, 0, true, false, {A::pala, A::lupa}},
      {op::meto, A::pala, 0, false, false, {A::pala, A::lupa}},  // never twice
      {op::meto, A::llave, 0, true, false, {A::pala, A::lupa, A::llave}},
      {op::saco, A::lupa, 0, true, false, {A::pala, A::llave}},  // the rest close up
      {op::saco, A::lupa, 0, false, false, {A::pala, A::llave}},
      {op::meto_en_hueco, A::lupa, 1, true, false, {A::pala, A::lupa, A::llave}},
      {op::meto_en_hueco, A::agua, 9, true, false, {A::pala, A::lupa, A::llave, A::agua}},
      {op::meto, A::dvd, 0, false, true, {A::pala, A::lupa, A::llave, A::agua}},
      // Full comes first: even an item already in is refused with 21.
      {op::meto, A::pala, 0, false, true, {A::pala, A::lupa, A::llave, A::agua}},
  };
  int n = 0;
  for (const caso& c : casos) {
    SCOPED_TRACE(n++);
    bool r = true;
    auto hazlo = [&] {
      switch (c.o) {
        case op::meto:
          r = m.meto(c.id);
          break;
        case op::saco:
          r = m.saco(c.id);
          break;
        case op::meto_en_hueco:
          m.meto_en_hueco(c.id, c.hueco);
          break;
      }
    };
    if (c.rechazo)
      EXPECT_TRUE(rechaza(hazlo));
    else
      EXPECT_TRUE(sin_rechazo(hazlo));
    EXPECT_EQ(r, c.resultado);
    en_huecos(c.despues);
    if (c.o == op::saco && c.resultado) {
      // Out for a drag: following the pointer in the world, above everything.
      const articulo* a = art(c.id);
      EXPECT_FALSE(a->en_mochila);
      EXPECT_TRUE(a->arrastrando);
      EXPECT_FALSE(a->en_vista_interfaz || a->sprite->en_vista_interfaz);
      EXPECT_EQ(a->capa, articulos::CAPA_ARRASTRE);
      EXPECT_EQ(a->sprite->sprite.getScale(), sf::Vector2f(1.f, 1.f));
    }
  }

  // Emptied, the items leave the band but stay in the scene where they are.
  m.vaciar();
  en_huecos({});
  for (A id : {A::pala, A::lupa, A::llave, A::agua}) {
    EXPECT_FALSE(art(id)->en_mochila);
    EXPECT_FALSE(art(id)->en_vista_interfaz);
    EXPECT_EQ(art(id)->capa, articulos::CAPA_INTERFAZ);
  }
}

TEST_F(mochilas_prueba, listas_enteras_al_aplicar_una_partida) {
  struct caso {
    std::list<A> lista;
    bool resultado;
    bool rechazo;
    std::vector<A> despues;
  };
  const caso casos[] = {
      {{A::lupa, A::pala}, true, false, {A::lupa, A::pala}},
      // Five ids: refused at once, nothing changes.
      {{A::pala, A::lupa, A::llave, A::agua, A::dvd}, false, false, {A::lupa, A::pala}},
      // A repeated id leaves the backpack empty.
      {{A::llave, A::agua, A::llave}, false, false, {}},
      {{A::dvd, A::agua, A::llave, A::pala}, true, false, {A::dvd, A::agua, A::llave, A::pala}},
      {{}, true, false, {}},
  };
  int n = 0;
  for (const caso& c : casos) {
    SCOPED_TRACE(n++);
    bool r = false;
    auto hazlo = [&] { r = m.meto_articulos(c.lista); };
    EXPECT_TRUE(c.rechazo ? rechaza(hazlo) : sin_rechazo(hazlo));
    EXPECT_EQ(r, c.resultado);
    en_huecos(c.despues);
  }
  EXPECT_FALSE(art(A::llave)->en_mochila);
}

TEST_F(mochilas_prueba, un_arrastre_que_nadie_toma_vuelve_tras_los_demas) {
  ASSERT_TRUE(m.meto_articulos({A::pala, A::lupa, A::llave}));

  // The second item is picked up with the mouse.
  CLIC_IZDO = SUELTO_BOTON_IZDO = true;
  m.empiezo_arrastre(1);
  EXPECT_TRUE(ARRASTRANDO_SPRITE);
  EXPECT_FALSE(CLIC_IZDO || SUELTO_BOTON_IZDO);
  EXPECT_TRUE(m.arrastrando);
  EXPECT_EQ(m.objeto_en_uso, A::lupa);
  EXPECT_EQ(m.hueco_origen, 1u);
  EXPECT_TRUE(art(A::lupa)->arrastrando);
  EXPECT_EQ(art(A::lupa)->capa, articulos::CAPA_ARRASTRE);
  en_huecos({A::pala, A::llave});

  // A rule that walks the character hides it meanwhile, and gives it back
  // its visibility when the action does not complete.
  m.oculto_objeto_en_uso();
  EXPECT_FALSE(art(A::lupa)->arrastrando);
  EXPECT_FALSE(art(A::lupa)->sprite->visible);
  m.restauro_objeto_en_uso();
  EXPECT_TRUE(art(A::lupa)->sprite->visible && art(A::lupa)->visible);
  art(A::lupa)->arrastrando = true;

  // Dropped where no rule takes it: back in, after the items left.
  SUELTO_BOTON_IZDO = true;
  EXPECT_TRUE(sin_rechazo([&] { m.suelto(); }));
  en_huecos({A::pala, A::llave, A::lupa});
  EXPECT_FALSE(m.arrastrando);
  EXPECT_EQ(m.objeto_en_uso, A::ninguno);
  EXPECT_FALSE(ARRASTRANDO_SPRITE || SUELTO_BOTON_IZDO || CLIC_IZDO);

  // A release with nothing dragged only clears the input flags.
  CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = true;
  m.suelto();
  EXPECT_FALSE(ARRASTRANDO_SPRITE || SUELTO_BOTON_IZDO || CLIC_IZDO);
  en_huecos({A::pala, A::llave, A::lupa});

  // A press beyond the listed items starts nothing.
  CLIC_IZDO = true;
  m.empiezo_arrastre(3);
  EXPECT_FALSE(m.arrastrando);
  EXPECT_TRUE(CLIC_IZDO);
}

TEST_F(mochilas_prueba, arrastre_con_el_raton_sigue_al_puntero_y_vuelve) {
  ASSERT_TRUE(m.meto_articulos({A::pala, A::lupa, A::llave}));
  ESCENA.inserta(&m, mochila::CAPA);
  DELTA_TIME = 0.05f;
  // The middle of slot 1's item, then a spot of the game area.
  const sf::Vector2i hueco_1(4 + 19 + 8, 188);
  const sf::Vector2i suelo(200, 90);
  if (!raton_en(hueco_1)) FAIL() << "the display does not move the pointer";

  // Hovered in its slot, the item plays its strip once; nothing else starts.
  ESCENA.run();
  EXPECT_EQ(art(A::lupa)->sprite->get_frame_actual(), 1u);
  EXPECT_EQ(art(A::pala)->sprite->get_frame_actual(), 0u);
  EXPECT_FALSE(m.arrastrando);

  CLIC_IZDO = true;
  ESCENA.run();
  if (sf::Mouse::getPosition(WINDOW) != hueco_1)
    FAIL() << "the pointer did not stay where the test put it";
  ASSERT_TRUE(m.arrastrando);
  EXPECT_EQ(m.objeto_en_uso, A::lupa);
  EXPECT_EQ(art(A::lupa)->sprite->get_frame_actual(), 0u);

  // It follows the pointer in the world.
  if (!raton_en(suelo)) FAIL() << "the pointer did not stay where the test put it";
  ESCENA.run();
  const sf::Vector2f donde = art(A::lupa)->sprite->get_posicion();
  EXPECT_NEAR(donde.x, 200.f, 0.01f);
  EXPECT_NEAR(donde.y, 90.f, 0.01f);

  SUELTO_BOTON_IZDO = true;
  ESCENA.run();
  en_huecos({A::pala, A::llave, A::lupa});
  EXPECT_FALSE(ARRASTRANDO_SPRITE);

  // Away from the band the items show their first frame again.
  ESCENA.run();
  for (A id : {A::pala, A::llave, A::lupa}) EXPECT_EQ(art(id)->sprite->get_frame_actual(), 0u);
}

TEST_F(mochilas_prueba, las_pruebas_traen_los_articulos_de_otras_mochilas) {
  mochilas::creo();
  mochila& m1 = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  mochila& m2 = *mochilas::map_mochilas.at(id_jugador::melonia);
  mochila& m3 = *mochilas::map_mochilas.at(id_jugador::pistacho);
  ASSERT_TRUE(m1.meto(A::pala));
  ASSERT_TRUE(m2.meto(A::lupa));

  EXPECT_TRUE(sin_rechazo([&] {
    EXPECT_TRUE(mochilas::traigo_a_mochila(m3, {A::lupa, A::pala, A::llave}));
  }));
  EXPECT_EQ(std::vector<A>(m3.get_items().begin(), m3.get_items().end()),
            (std::vector<A>{A::lupa, A::pala, A::llave}));
  EXPECT_TRUE(m1.get_items().empty());
  EXPECT_TRUE(m2.get_items().empty());
  EXPECT_TRUE(art(A::pala)->en_mochila);
  EXPECT_FALSE(art(A::pala)->arrastrando);

  // Room for one, two to bring: refused, and nothing moves.
  ASSERT_TRUE(m1.meto(A::agua));
  EXPECT_TRUE(rechaza([&] { EXPECT_FALSE(mochilas::traigo_a_mochila(m3, {A::agua, A::dvd})); }));
  EXPECT_EQ(m3.get_items().size(), 3u);
  EXPECT_TRUE(m1.contiene(A::agua));

  // The backpacks are the three characters' and the two guards'; only the
  // first character's is in the scene.
  for (id_jugador id : mochilas::PROPIETARIOS) {
    EXPECT_EQ(mochilas::map_mochilas.at(id)->propietario, id);
    EXPECT_EQ(ESCENA.contiene(mochilas::map_mochilas.at(id)), id == id_jugador::bastolfo);
  }
  EXPECT_EQ(mochilas::map_mochilas.size(), 5u);
  for (auto& [id, mo] : mochilas::map_mochilas) mo->vaciar();
}

}  // namespace
