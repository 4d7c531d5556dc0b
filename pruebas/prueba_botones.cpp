// The interface button: when it animates under the pointer, its rectangle
// test, and how an inactive button is drawn. In the running game, the band's
// mission button: its label and its click.
#include <gtest/gtest.h>

#include "interfaz/botones.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "pruebas/prueba_juego_comun.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

TEST(boton, solo_anima_bajo_el_puntero_sin_arrastre_visible_y_activo) {
  using namespace tipo_animacion;
  struct caso {
    bool encima, arrastrando, visible, activo, continua;
    int modo;
  } casos[] = {
      {true, false, true, true, false, una_vez},  {true, false, true, true, true, continua},
      {false, false, true, true, false, ninguna}, {true, true, true, true, false, ninguna},
      {true, false, false, true, false, ninguna}, {true, false, true, false, true, ninguna},
  };
  for (const auto& c : casos)
    EXPECT_EQ(modo_hover(c.encima, c.arrastrando, c.visible, c.activo, c.continua), c.modo);
}

class boton_en_ventana : public prueba_mensajes::ventana {};

TEST_F(boton_en_ventana, el_rectangulo_incluye_los_bordes_izquierdo_y_superior) {
  auto r = prueba_mensajes::registro(20, 10, 2);
  boton b(*r);
  b.prueba_rectangular = true;
  b.set_posicion(100.f, 50.f);
  EXPECT_TRUE(b.contiene_pixel({100, 50}));
  EXPECT_TRUE(b.contiene_pixel({119, 59}));
  EXPECT_FALSE(b.contiene_pixel({120, 55}));
  EXPECT_FALSE(b.contiene_pixel({110, 60}));
  EXPECT_FALSE(b.contiene_pixel({99, 55}));
  video::cambia_escala(3);
  EXPECT_TRUE(b.contiene_pixel({300, 150}));
  EXPECT_FALSE(b.contiene_pixel({299, 150}));
  EXPECT_FALSE(b.contiene_pixel({360, 170}));
  video::cambia_escala(1);
  b.sprite->visible = false;
  EXPECT_FALSE(b.contiene_pixel({110, 55}));
}

TEST_F(boton_en_ventana, bajo_el_puntero_muestra_su_ultimo_cuadro_y_al_salir_el_primero) {
  auto r = prueba_mensajes::registro(20, 10, 3);
  boton b(*r);
  b.prueba_rectangular = true;
  b.set_posicion(100.f, 50.f);
  prueba::pongo_raton({110, 55});
  DELTA_TIME = 0.01f;
  for (int i = 0; i < 3; ++i) b.run();
  EXPECT_EQ(b.sprite->get_frame_actual(), 2u);
  b.activo = false;  // made inactive while hovered: back at rest
  b.run();
  EXPECT_EQ(b.sprite->get_frame_actual(), 0u);
  b.activo = true;
  b.run();
  prueba::pongo_raton({10, 10});
  b.run();
  EXPECT_EQ(b.sprite->get_frame_actual(), 0u);
}

TEST_F(boton_en_ventana, inactivo_sin_aspecto_propio_se_dibuja_gris_y_conserva_su_color) {
  auto r = prueba_mensajes::registro(20, 10, 1, sf::Color::White);
  boton b(*r);
  b.set_posicion(100.f, 50.f);
  b.activo = false;
  WINDOW.setView(VISTA_INTERFAZ);
  WINDOW.clear(sf::Color::Black);
  b.dibuja();
  sf::Texture t;
  ASSERT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
  t.update(WINDOW);
  const sf::Color c = t.copyToImage().getPixel(105, 55);
  EXPECT_NEAR(c.r, 128 * 110 / 255, 2);
  EXPECT_EQ(b.sprite->sprite.getColor(), sf::Color::White);
}

// Under the pointer, with the window focused and nothing dragged, the mission
// button shows its label and a click opens the mission report. Without the
// focus (another window has it) or while an item is dragged: neither. The
// focus is what the poll's focus events say: a frame whose poll brings a
// LostFocus hides the label, one that brings a GainedFocus shows it again.
class mision_en_juego : public prueba_juego::en_juego {
 protected:
  static boton_mision_juego* el_boton() {
    for (const auto& [capa, d] : ESCENA.elementos)
      if (auto* b = dynamic_cast<boton_mision_juego*>(d)) return b;
    return nullptr;
  }
  // One pass of the real loop; the focus event given, when one is, comes in
  // its poll.
  void un_frame(std::optional<sf::Event::EventType> foco = std::nullopt) {
    if (foco)
      jugador_prueba.pasos.push_back({[] { return true; }, {}, prueba_juego::evento_de(*foco)});
    ASSERT_TRUE(app->cuadro());
    ASSERT_TRUE(jugador_prueba.pasos.empty());
  }
};

TEST_F(mision_en_juego, el_boton_de_mision_con_foco_y_sin_arrastre) {
  boton_mision_juego* b = el_boton();
  ASSERT_NE(b, nullptr);
  pongo(id_jugador::bastolfo, id_vista::salida, {606.f, 1172.f});
  cuento_keyframes();
  const sf::FloatRect r = b->sprite->sprite.getGlobalBounds();
  raton_en({r.left + r.width / 2.f, r.top + r.height / 2.f}, VISTA_INTERFAZ);

  un_frame(sf::Event::GainedFocus);
  EXPECT_TRUE(video::tiene_foco());
  EXPECT_TRUE(b->muestra_etiqueta);

  // Dragging: no label, and the click is not the button's.
  ARRASTRANDO_SPRITE = true;
  un_frame();
  EXPECT_FALSE(b->muestra_etiqueta);
  CLIC_IZDO = true;
  un_frame();
  EXPECT_EQ(keyframes, 0);
  ARRASTRANDO_SPRITE = CLIC_IZDO = false;
  un_frame();
  EXPECT_TRUE(b->muestra_etiqueta);

  // Another window takes the focus: the same, until the focus comes back.
  un_frame(sf::Event::LostFocus);
  EXPECT_FALSE(video::tiene_foco());
  EXPECT_FALSE(b->muestra_etiqueta);
  CLIC_IZDO = true;
  un_frame();
  EXPECT_EQ(keyframes, 0);
  CLIC_IZDO = false;
  un_frame();
  EXPECT_FALSE(b->muestra_etiqueta);

  // Focused again: the label, and the click opens the report, and "back to
  // the game" ends it.
  un_frame(sf::Event::GainedFocus);
  EXPECT_TRUE(b->muestra_etiqueta);
  const auto abierto = [this] { return keyframes > 0; };
  const auto volver = [](sf::Event::EventType t) {
    return [t] { return prueba_juego::clic_volver_al_juego(t); };
  };
  jugador_prueba.pasos.push_back({abierto, {}, {}, 3, volver(sf::Event::MouseButtonPressed)});
  jugador_prueba.pasos.push_back({abierto, {}, {}, 0, volver(sf::Event::MouseButtonReleased)});
  CLIC_IZDO = true;
  un_frame();
  EXPECT_GT(keyframes, 0);
  EXPECT_TRUE(jugador_prueba.pasos.empty());
  EXPECT_FALSE(b->muestra_etiqueta);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

}  // namespace
