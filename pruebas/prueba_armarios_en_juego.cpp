// The cupboard and the suit container in the running game, built from the
// game's pack: a click opens the cupboard with its door turning and shows the
// DVD and the battery, another shuts it; an item dragged from a full backpack
// onto the full cupboard swaps places with the stored one it is dropped on;
// the rescuer opens the container and puts the suit on and takes it off with
// the changing scene. Time is driven by the test.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <functional>
#include <vector>

#include "animaciones/animacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/contenedores.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"

namespace {

using A = id_articulo;

class armarios_en_juego : public prueba::con_aplicacion {
 protected:
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};
  int keyframes = 0;

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    tiempo::pon_fuente(&reloj_prueba);
    pon_fuente_eventos([](sf::Event&) { return false; });
    animacion::al_empezar_keyframe = [this](int) { ++keyframes; };
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  }
  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    jugador* b = jugadores::map_jugadores.at(id_jugador::bastolfo);
    if (b->disfrazado) b->quito_disfraz();
    jugadores::activo = id_jugador::bastolfo;
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    cupboard().vaciar();
    cupboard().cierra();
    articulos::inicializo();
    cupboard().meto(A::dvd);
    cupboard().meto(A::pila);
    contenedores::contenedor_traje->cierra();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    mensajes::elimino_mensaje_flotante();
  }

  static armario& cupboard() { return *armarios::map_armarios.at(id_armario::comedor); }
  static articulo& art(A id) { return *articulos::map_articulos.at(id); }

  static void un_frame() {
    app->proceso();
    app->output();
  }

  // The character, active, standing at p in view v with the camera on him,
  // after a frame that puts him at the layer of his feet.
  static jugador& pongo(id_jugador id, id_vista v, sf::Vector2f p) {
    jugador& j = con_aplicacion::pongo(id, v, p);
    un_frame();
    return j;
  }

  // One frame of the game with a left click on the world point p.
  void clic_en(sf::Vector2f p) {
    keyframes = 0;
    raton_en(p, VISTA_JUEGO);
    CLIC_IZDO = true;
    un_frame();
  }

  static sf::Vector2f centro(const sf::Sprite& s) {
    const sf::FloatRect b = s.getGlobalBounds();
    return {b.left + b.width / 2.f, b.top + b.height / 2.f};
  }
};

TEST_F(armarios_en_juego, el_armario_se_abre_con_el_dvd_y_la_pila_y_se_cierra) {
  armario& a = cupboard();
  jugador& b = pongo(id_jugador::bastolfo, id_vista::comedor, {870.f, 970.f});
  const sf::Vector2f puerta = a.sprite->get_posicion() + sf::Vector2f(10.f, 40.f);

  clic_en(puerta);
  EXPECT_EQ(keyframes, 4);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(827.f + 73.f + 15.f, 956.f));
  EXPECT_FALSE(a.cerrado);
  EXPECT_EQ(a.sprite->get_frame_actual(), 1u);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  for (A id : {A::dvd, A::pila}) {
    EXPECT_TRUE(art(id).sprite->visible) << static_cast<int>(id);
    EXPECT_EQ(art(id).capa, a.capa + 1) << static_cast<int>(id);
  }
  EXPECT_EQ(art(A::dvd).sprite->get_posicion(), sf::Vector2f(827.f + 42.f, 856.f + 7.f));
  EXPECT_EQ(art(A::pila).sprite->get_posicion(), sf::Vector2f(827.f + 56.f, 856.f + 7.f));

  // A click on a stored item is not the cupboard's; anywhere else on it shuts it.
  raton_en(centro(art(A::dvd).sprite->sprite), VISTA_JUEGO);
  EXPECT_FALSE(a.raton_encima());
  clic_en(puerta);
  EXPECT_EQ(keyframes, 4);
  EXPECT_TRUE(a.cerrado);
  EXPECT_EQ(a.sprite->get_frame_actual(), 0u);
  EXPECT_FALSE(art(A::dvd).sprite->visible);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

TEST_F(armarios_en_juego, lo_que_se_suelta_en_el_armario_lleno_cambia_su_sitio_con_lo_guardado) {
  armario& a = cupboard();
  a.abre();
  for (A id : {A::pala, A::lupa, A::abrelatas, A::matamoscas, A::llave_inglesa, A::destornillador,
               A::linterna_off, A::espejo})
    ASSERT_TRUE(a.meto(id));
  ASSERT_TRUE(a.lleno());
  mochila& m = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  for (A id : {A::llave, A::veneno, A::iman, A::tubo_1}) ASSERT_TRUE(m.meto(id));
  jugador& b = pongo(id_jugador::bastolfo, id_vista::comedor, {870.f, 970.f});

  // Press on slot 1, drag to the DVD's hole, let go.
  raton_en(centro(art(A::veneno).sprite->sprite), VISTA_INTERFAZ);
  CLIC_IZDO = true;
  un_frame();
  ASSERT_TRUE(ARRASTRANDO_SPRITE);
  raton_en(centro(art(A::dvd).sprite->sprite), VISTA_JUEGO);
  un_frame();
  SUELTO_BOTON_IZDO = true;
  un_frame();

  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(915.f, 956.f));
  EXPECT_EQ(a.get_items().front(), A::veneno);
  EXPECT_EQ(art(A::veneno).en_armario, id_armario::comedor);
  EXPECT_EQ(art(A::veneno).sprite->get_posicion(), a.posicion_hueco(0));
  EXPECT_TRUE(art(A::veneno).sprite->visible);
  EXPECT_EQ(std::vector<A>(m.get_items().begin(), m.get_items().end()),
            (std::vector<A>{A::llave, A::dvd, A::iman, A::tubo_1}));
  EXPECT_EQ(art(A::dvd).en_armario, id_armario::ninguno);
  EXPECT_TRUE(art(A::dvd).en_mochila);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

TEST_F(armarios_en_juego, sin_el_dvd_se_guarda_otra_cosa_en_el_armario) {
  armario& a = cupboard();
  a.abre();
  mochila& m = *mochilas::map_mochilas.at(id_jugador::bastolfo);
  ASSERT_TRUE(m.meto(A::dvd));  // taken from its shelf: the battery moves up
  ASSERT_TRUE(m.meto(A::veneno));
  EXPECT_EQ(art(A::pila).sprite->get_posicion(), a.posicion_hueco(0));
  jugador& b = pongo(id_jugador::bastolfo, id_vista::comedor, {870.f, 970.f});

  raton_en(centro(art(A::veneno).sprite->sprite), VISTA_INTERFAZ);
  CLIC_IZDO = true;
  un_frame();
  ASSERT_TRUE(ARRASTRANDO_SPRITE);
  raton_en(a.sprite->get_posicion() + sf::Vector2f(50.f, 30.f), VISTA_JUEGO);
  un_frame();
  keyframes = 0;
  SUELTO_BOTON_IZDO = true;
  un_frame();

  EXPECT_EQ(keyframes, 9);  // a step in, the reach to the shelf and back, a step back
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(915.f, 956.f));
  EXPECT_TRUE(b.sprite->visible);
  EXPECT_EQ(std::vector<A>(a.get_items().begin(), a.get_items().end()),
            (std::vector<A>{A::pila, A::veneno}));
  EXPECT_EQ(art(A::veneno).sprite->get_posicion(), a.posicion_hueco(1));
  EXPECT_TRUE(art(A::veneno).sprite->visible);
  EXPECT_FALSE(art(A::veneno).en_mochila);
  EXPECT_EQ(std::vector<A>(m.get_items().begin(), m.get_items().end()), (std::vector<A>{A::dvd}));
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
}

TEST_F(armarios_en_juego, el_rescatador_se_pone_y_se_quita_el_traje) {
  contenedor& c = *contenedores::contenedor_traje;
  jugador& b = pongo(id_jugador::bastolfo, id_vista::contenedor_traje, {260.f, 960.f});
  const sf::Vector2f puerta = c.sprite->get_posicion() + sf::Vector2f(10.f, 40.f);

  clic_en(puerta);
  EXPECT_EQ(keyframes, 4);
  EXPECT_EQ(b.sprite->get_posicion(), sf::Vector2f(120.f + 73.f + 16.f, 856.f + 80.f + 8.f));
  EXPECT_FALSE(c.cerrado);
  EXPECT_EQ(c.sprite->get_frame_actual(), 1u);
  EXPECT_TRUE(c.sprite_traje->visible);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);  // the open door is saved with the game

  // While he changes, the cabinet stays on screen: only the hanging suit
  // goes, from the second cell on.
  struct visto {
    bool cabina, traje;
    bool operator==(const visto&) const = default;
  };
  std::vector<visto> vistos;
  struct espia : animacion::dibujo_local {
    std::function<void()> mira;
    void dibuja() override { mira(); }
  } ojo;
  ojo.mira = [&] {
    const visto v{c.sprite->visible, c.sprite_traje->visible};
    if (vistos.empty() || !(vistos.back() == v)) vistos.push_back(v);
  };
  animacion::en_escena en(ojo, 5000);
  LOGROS_SIN_GUARDAR = false;
  const sf::Vector2f traje = centro(c.sprite_traje->sprite);
  clic_en(traje);
  EXPECT_EQ(keyframes, 4);
  EXPECT_EQ(vistos, (std::vector<visto>{{true, true}, {true, false}, {true, true}}));
  EXPECT_TRUE(b.disfrazado);
  EXPECT_TRUE(c.traje_cogido);
  EXPECT_EQ(b.sprite->texturas, &texturas::disfrazado);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);

  // A click on the worn suit takes it off again.
  LOGROS_SIN_GUARDAR = false;
  clic_en(traje);
  EXPECT_EQ(keyframes, 4);
  EXPECT_FALSE(b.disfrazado);
  EXPECT_FALSE(c.traje_cogido);
  EXPECT_TRUE(LOGROS_SIN_GUARDAR);
  EXPECT_TRUE(c.sprite->visible);
  EXPECT_FALSE(c.cerrado);

  clic_en(puerta);
  EXPECT_TRUE(c.cerrado);
  EXPECT_FALSE(c.sprite_traje->visible);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

}  // namespace
