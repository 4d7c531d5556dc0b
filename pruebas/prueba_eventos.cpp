// The event poll every loop uses, and the keyboard shortcut table.
#include <gtest/gtest.h>

#include <deque>

#include "motor/globales.h"
#include "motor/teclas.h"

namespace {

sf::Event tecla(sf::Event::EventType tipo, sf::Keyboard::Key k, bool ctrl = false) {
  sf::Event e{};
  e.type = tipo;
  e.key.code = k;
  e.key.control = ctrl;
  return e;
}

sf::Event de_tipo(sf::Event::EventType tipo) {
  sf::Event e{};
  e.type = tipo;
  return e;
}

class eventos : public ::testing::Test {
 protected:
  std::deque<sf::Event> cola;
  void SetUp() override {
    SALIDA_SOLICITADA = false;
    TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
    pon_fuente_eventos([this](sf::Event& e) {
      if (cola.empty()) return false;
      e = cola.front();
      cola.pop_front();
      return true;
    });
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    SALIDA_SOLICITADA = false;
  }
  // Drains the queue through the poll and returns the types that got through.
  std::vector<sf::Event::EventType> drena() {
    std::vector<sf::Event::EventType> v;
    sf::Event e;
    while (leo_evento_ventana(e)) v.push_back(e.type);
    return v;
  }
};

TEST_F(eventos, las_flechas_se_recuerdan_y_el_evento_sigue) {
  cola = {tecla(sf::Event::KeyPressed, sf::Keyboard::Left),
          tecla(sf::Event::KeyPressed, sf::Keyboard::Up),
          tecla(sf::Event::KeyReleased, sf::Keyboard::Left)};
  EXPECT_EQ(drena().size(), 3u);
  EXPECT_FALSE(TECLA_IZQUIERDA);
  EXPECT_TRUE(TECLA_ARRIBA);
}

TEST_F(eventos, perder_el_foco_o_cerrar_suelta_las_flechas) {
  for (auto tipo : {sf::Event::LostFocus, sf::Event::Closed}) {
    cola = {tecla(sf::Event::KeyPressed, sf::Keyboard::Right),
            tecla(sf::Event::KeyPressed, sf::Keyboard::Down), de_tipo(tipo)};
    const auto pasan = drena();
    ASSERT_EQ(pasan.size(), 3u);
    EXPECT_EQ(pasan.back(), tipo);
    EXPECT_FALSE(TECLA_DERECHA);
    EXPECT_FALSE(TECLA_ABAJO);
  }
}

TEST_F(eventos, con_la_salida_pendiente_solo_pasa_el_cierre) {
  TECLA_ARRIBA = true;
  SALIDA_SOLICITADA = true;
  sf::Event clic = de_tipo(sf::Event::MouseButtonPressed);
  cola = {tecla(sf::Event::KeyPressed, sf::Keyboard::Left), clic, de_tipo(sf::Event::Closed),
          tecla(sf::Event::KeyPressed, sf::Keyboard::M)};
  EXPECT_EQ(drena(), (std::vector<sf::Event::EventType>{sf::Event::Closed}));
  EXPECT_FALSE(TECLA_IZQUIERDA);
  EXPECT_FALSE(TECLA_ARRIBA);
}

TEST(atajos, tabla_de_teclas) {
  using K = sf::Keyboard;
  struct caso {
    K::Key k;
    bool ctrl, trucos, arrastrando;
    atajo esperado;
  };
  const caso casos[] = {
      // Always there with Ctrl.
      {K::Num1, true, false, false, atajo::escala_1},
      {K::Num2, true, false, false, atajo::escala_2},
      {K::Num3, true, false, false, atajo::escala_3},
      {K::V, true, false, false, atajo::disfraz},
      {K::Numpad1, true, false, false, atajo::ninguno},
      // Cheats need the telephone code first.
      {K::D, true, false, false, atajo::ninguno},
      {K::D, true, true, false, atajo::modo_dios},
      {K::L, true, true, false, atajo::luz},
      {K::I, true, true, false, atajo::teletransporte_intercambio},
      {K::T, true, true, false, atajo::teletransporte_salida},
      {K::W, true, true, false, atajo::teletransporte_wc},
      {K::M, true, true, false, atajo::prueba_matamoscas},
      {K::P, true, true, false, atajo::prueba_tunel},
      {K::S, true, true, false, atajo::prueba_wilson},
      {K::Y, true, true, false, atajo::prueba_llave_agua},
      {K::R, true, true, false, atajo::prueba_laxante},
      {K::R, true, true, true, atajo::ninguno},
      {K::F, true, false, false, atajo::ninguno},
      {K::F, true, true, false, atajo::menu_salida},
      {K::X, true, true, false, atajo::ninguno},
      // Without Ctrl only M, P and F.
      {K::M, false, false, false, atajo::musica},
      {K::P, false, false, false, atajo::pausa},
      {K::F, false, false, false, atajo::menu_salida},
      {K::D, false, true, false, atajo::ninguno},
      {K::Num1, false, true, false, atajo::ninguno},
  };
  for (const caso& c : casos) {
    sf::Event::KeyEvent t{};
    t.code = c.k;
    t.control = c.ctrl;
    t.shift = true;  // Shift and Alt change nothing
    t.alt = true;
    EXPECT_EQ(atajo_de(t, c.trucos, c.arrastrando), c.esperado)
        << "tecla " << c.k << " ctrl " << c.ctrl << " trucos " << c.trucos;
  }
}

}  // namespace
