// The items of the world built from the game's own pictures: where each
// stands, its layer and flags at the start, and the starting state recorded
// once and restored after play has changed it.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <map>
#include <set>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"

namespace {

using A = id_articulo;

class articulos_mundo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    recursos::libera();
  }
  void SetUp() override {
    vistas::creo();
    articulos::creo();
  }

  static articulo* art(A id) { return articulos::map_articulos.at(id); }
  static float alto(A id) { return art(id)->sprite->tamano_frame.y; }
};

TEST_F(articulos_mundo, cada_articulo_en_su_sitio_capa_y_estado) {
  // 57 items, 1 to 58 without 10.
  std::set<int> ids;
  for (const auto& [id, a] : articulos::map_articulos) {
    ids.insert(static_cast<int>(id));
    EXPECT_EQ(a->id, id);
  }
  std::set<int> esperados;
  for (int i = 1; i <= 58; ++i)
    if (i != 10) esperados.insert(i);
  EXPECT_EQ(ids, esperados);

  // One item for each way an item starts, with its layer from the pictures.
  const float y_estante = articulos::POSICION_MUEBLE_BOTE.y +
                          static_cast<float>(texturas::mueble_bote.textura_frente.getSize().y);
  ASSERT_GT(alto(A::nevera), 0.f) << "the pack's pictures did not load";
  struct caso {
    A id;
    sf::Vector2f posicion;
    float escala;
    bool en_escena;
    int capa;
    bool visible;
  };
  const caso casos[] = {
      // On the ground at its foot, full size.
      {A::nevera, {221, 55}, 1.f, true, static_cast<int>(55 + alto(A::nevera)), true},
      {A::tierra, {516, 677}, 1.f, true, static_cast<int>(677 + alto(A::tierra)), true},
      // Portable, lying in the world at half size.
      {A::pala, {864, 322}, 0.5f, true, static_cast<int>(322 + 0.5f * alto(A::pala)), true},
      // Hidden inside a prop, one layer above it.
      {A::queso, {244, 115}, 0.5f, true, static_cast<int>(55 + alto(A::nevera)) + 1, false},
      {A::laxante, {1488, 1121}, 0.5f, true, static_cast<int>(1081 + alto(A::botiquin)) + 1, false},
      {A::pilas_AAA,
       {1785, 1112},
       0.5f,
       true,
       static_cast<int>(1081 + alto(A::taquilla)) + 1,
       false},
      {A::mando_tv,
       {1620, 537},
       0.5f,
       true,
       static_cast<int>(506 + alto(A::jaula_mando)) + 1,
       false},
      // Hidden where it lies.
      {A::llave, {75, 1152}, 0.5f, true, static_cast<int>(1152 + 0.5f * alto(A::llave)), false},
      {A::moneda_2, {92, 145}, 0.5f, true, static_cast<int>(145 + 0.5f * alto(A::moneda_2)), false},
      // The jar, one above its shelf.
      {A::bote_cumpleanos, {16, 112}, 1.f, true, static_cast<int>(y_estante) + 1, true},
      // Waiting off-screen to enter a backpack, or for the cupboard.
      {A::linterna_on, {-1000, -1000}, 1.f, true, 10050, true},
      {A::cordones_3, {-1000, -1000}, 1.f, true, 10050, true},
      {A::dvd, {-1000, -1000}, 0.5f, true, 10050, true},
      // Not in the scene until play makes them.
      {A::agua, {-1000, -1000}, 1.f, false, 0, true},
      {A::rata_muerta, {-1000, -1000}, 1.f, false, 0, true},
      {A::queso_envenenado, {-1000, -1000}, 1.f, false, 0, true},
      {A::agua_laxante, {-1000, -1000}, 1.f, false, 0, true},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.id));
    articulo* a = art(c.id);
    EXPECT_EQ(a->sprite->get_posicion(), c.posicion);
    EXPECT_EQ(a->sprite->sprite.getScale(), sf::Vector2f(c.escala, c.escala));
    EXPECT_EQ(a->sprite->sprite.getOrigin(), sf::Vector2f(0, 0));
    EXPECT_EQ(ESCENA.contiene(a), c.en_escena);
    if (c.en_escena) {
      EXPECT_EQ(a->capa, c.capa);
    }
    EXPECT_EQ(a->sprite->visible, c.visible);
    EXPECT_FALSE(a->en_vista_interfaz || a->en_mochila || a->arrastrando);
  }
  // The remote is hidden as a whole; the other hidden items only in their sprite.
  EXPECT_FALSE(art(A::mando_tv)->visible);
  EXPECT_TRUE(art(A::queso)->visible);
  EXPECT_EQ(articulos::mueble_bote->capa, static_cast<int>(y_estante));

  // Props are not picked up; eight devices start off or not ready.
  const std::set<A> fijos = {A::pepsi,       A::tierra,          A::piedra,       A::rata_muerta,
                             A::nevera,      A::llave_tuberia,   A::ventana_izda, A::tubo_1_roto,
                             A::tubo_2_roto, A::tubo_3_roto,     A::botiquin,     A::arcade,
                             A::tv,          A::bote_cumpleanos, A::taquilla,     A::espejo_lavabo,
                             A::reloj,       A::jaula_mando};
  const std::set<A> apagados = {A::tv,          A::arcade,      A::mando_tv,    A::taquilla,
                                A::zapatilla_1, A::zapatilla_2, A::zapatilla_3, A::zapatilla_4};
  for (const auto& [id, a] : articulos::map_articulos) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_EQ(a->recogible, !fijos.count(id));
    EXPECT_EQ(a->activo, !apagados.count(id));
    EXPECT_TRUE(a->disponible);
    EXPECT_FALSE(a->usado);
  }
  EXPECT_EQ(art(A::cordones_2)->tag, tag_articulo::cordon);
  EXPECT_EQ(art(A::moneda_1)->tag, tag_articulo::moneda);
  EXPECT_EQ(art(A::reloj)->sprite->modo_animacion, tipo_animacion::continua);
  EXPECT_FLOAT_EQ(art(A::reloj)->sprite->tiempo_frame, 1.f);
  EXPECT_FLOAT_EQ(art(A::llave_tuberia)->sprite->tiempo_frame, 0.2f);
  EXPECT_EQ(art(A::pala)->mensaje_flotante, id_mensaje::msj_pala);
  EXPECT_EQ(art(A::pala)->mensaje_recogida, id_mensaje::msj_pala_recogida);
}

// Everything of an item that the starting record covers.
struct foto {
  sf::Vector2f posicion, escala;
  bool sprite_visible, en_escena, interfaz, sprite_interfaz;
  bool en_mochila, arrastrando, recogible, usado, activo, disponible;
  id_armario armario;
  id_mensaje flotante;
  unsigned frame;
  int capa, modo;
  float tiempo_frame;

  explicit foto(articulo& a)
      : posicion(a.sprite->get_posicion()),
        escala(a.sprite->sprite.getScale()),
        sprite_visible(a.sprite->visible),
        en_escena(ESCENA.contiene(&a)),
        interfaz(a.en_vista_interfaz),
        sprite_interfaz(a.sprite->en_vista_interfaz),
        en_mochila(a.en_mochila),
        arrastrando(a.arrastrando),
        recogible(a.recogible),
        usado(a.usado),
        activo(a.activo),
        disponible(a.disponible),
        armario(a.en_armario),
        flotante(a.mensaje_flotante),
        frame(a.sprite->get_frame_actual()),
        capa(a.capa),
        modo(a.sprite->modo_animacion),
        tiempo_frame(a.sprite->tiempo_frame) {}

  bool operator==(const foto&) const = default;
};

std::map<A, foto> fotos() {
  std::map<A, foto> f;
  for (auto& [id, a] : articulos::map_articulos) f.emplace(id, foto(*a));
  return f;
}

TEST_F(articulos_mundo, el_estado_inicial_se_guarda_y_se_repone) {
  mochilas::creo();
  articulos::guardo_estado_inicial();
  const std::map<A, foto> inicio = fotos();

  // A stretch of play: items picked up and one dragged, the fridge opened,
  // devices switched on, a combination's result made, the clock moved on.
  mochila& m = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  ASSERT_TRUE(m.meto(A::pala));
  ASSERT_TRUE(m.meto(A::queso));
  ASSERT_TRUE(m.meto(A::agua));
  CLIC_IZDO = true;
  m.empiezo_arrastre(0);
  articulo& nevera = *art(A::nevera);
  nevera.usado = true;
  nevera.sprite->set_frame_inicial(1);
  nevera.mensaje_flotante = id_mensaje::ninguno;
  art(A::biberon)->set_es_visible(true);
  art(A::tv)->activo = true;
  art(A::tv)->disponible = false;
  art(A::tv)->sprite->modo_animacion = tipo_animacion::continua;
  art(A::agua)->recogible = false;
  art(A::moneda_1)->usado = true;
  ESCENA.elimina(art(A::moneda_1));
  art(A::dvd)->en_armario = id_armario::comedor;
  art(A::mando_tv)->set_es_visible(true);
  art(A::reloj)->sprite->set_frame_inicial(2);
  art(A::tubo_1_roto)->sprite->set_posicion(10.f, 10.f);
  EXPECT_NE(fotos(), inicio);

  // A new game empties the backpacks, then puts every item back.
  for (auto& [id, mo] : mochilas::map_mochilas) mo->vaciar();
  ARRASTRANDO_SPRITE = false;
  articulos::inicializo();
  const std::map<A, foto> despues = fotos();
  for (const auto& [id, f] : inicio) {
    EXPECT_TRUE(despues.at(id) == f) << "item " << static_cast<int>(id);
    // The item shows exactly when its picture does.
    EXPECT_EQ(art(id)->visible, art(id)->sprite->visible) << "item " << static_cast<int>(id);
  }
  // Water was made in play; it is out of the scene again.
  EXPECT_FALSE(ESCENA.contiene(art(A::agua)));
  EXPECT_EQ(art(A::pala)->capa, static_cast<int>(322 + 0.5f * alto(A::pala)));
}

}  // namespace
