// The event poll every loop uses, and the keyboard shortcut table.
#include <gtest/gtest.h>

#include <deque>

#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/teclas.h"
#include "motor/video.h"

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

// The window's focus is what the focus events of the poll say, the last one
// winning; the other events leave it as it was, and it is followed even while
// an exit is pending, when the poll lets those events go.
TEST_F(eventos, el_foco_sigue_a_los_eventos_de_foco) {
  const sf::Event pierde = de_tipo(sf::Event::LostFocus), gana = de_tipo(sf::Event::GainedFocus);
  struct caso {
    const char* nombre;
    bool antes, salida_pendiente;
    std::deque<sf::Event> eventos;
    bool despues;
  };
  const caso casos[] = {
      {"lo pierde", true, false, {pierde}, false},
      {"lo gana", false, false, {gana}, true},
      {"lo pierde y lo recobra en la misma pasada",
       true,
       false,
       {pierde, tecla(sf::Event::KeyPressed, sf::Keyboard::Left), gana},
       true},
      {"lo recobra y lo vuelve a perder", false, false, {gana, pierde}, false},
      {"otros eventos no lo tocan",
       true,
       false,
       {tecla(sf::Event::KeyPressed, sf::Keyboard::A), de_tipo(sf::Event::MouseMoved)},
       true},
      {"otros eventos tampoco lo dan", false, false, {de_tipo(sf::Event::MouseEntered)}, false},
      {"lo pierde con la salida pendiente", true, true, {pierde}, false},
      {"lo gana con la salida pendiente", false, true, {gana}, true},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    video::sigo_foco(c.antes ? gana : pierde);
    SALIDA_SOLICITADA = c.salida_pendiente;
    cola = c.eventos;
    drena();
    EXPECT_TRUE(cola.empty());
    EXPECT_EQ(video::tiene_foco(), c.despues);
  }
}

// With the real window: asked once when it is made, then followed from the
// events its poll brings as another window takes the focus and gives it back.
TEST(foco_de_la_ventana, sigue_a_la_ventana_real) {
  video::configuro();
  ASSERT_TRUE(WINDOW.isOpen());
  EXPECT_EQ(video::tiene_foco(), WINDOW.hasFocus());
  const auto drena_la_ventana = [] {
    sf::Event e;
    while (leo_evento_ventana(e)) {
    }
  };
  sf::Window otra(sf::VideoMode(40, 40), "otra ventana");
  otra.requestFocus();
  // Asking the window waits for the display server, so its focus event is in.
  ASSERT_FALSE(WINDOW.hasFocus());
  drena_la_ventana();
  EXPECT_FALSE(video::tiene_foco());
  WINDOW.requestFocus();
  ASSERT_TRUE(WINDOW.hasFocus());
  drena_la_ventana();
  EXPECT_TRUE(video::tiene_foco());
  otra.close();
  WINDOW.close();
}

sf::Event boton(sf::Event::EventType tipo, sf::Mouse::Button b = sf::Mouse::Left) {
  sf::Event e = de_tipo(tipo);
  e.mouseButton.button = b;
  return e;
}

// The mouse flags frame by frame, polled the way every loop that reads clicks
// through the flags polls: the whole queue through raton::anoto_evento, then
// the frame's handlers look at the flags. Each case starts with another
// cursor up (a scene's hand): the left release puts the game's back, in the
// frame its effects show.
TEST_F(eventos, los_botones_del_raton_en_las_banderas) {
  const sf::Event P = boton(sf::Event::MouseButtonPressed),
                  S = boton(sf::Event::MouseButtonReleased),
                  PD = boton(sf::Event::MouseButtonPressed, sf::Mouse::Right),
                  SD = boton(sf::Event::MouseButtonReleased, sf::Mouse::Right),
                  M = de_tipo(sf::Event::MouseMoved);
  struct banderas {
    bool clic, suelto, mueve, cursor_juego;
    bool operator==(const banderas&) const = default;
  };
  struct caso {
    const char* nombre;
    std::vector<std::vector<sf::Event>> pasadas;  // the events of each frame's poll
    std::vector<banderas> tras_cada_pasada;
  };
  const caso casos[] = {
      {"pulsar y soltar en frames distintos",
       {{P}, {}, {S}, {}},
       {{true, false, false, false},
        {true, false, false, false},
        {false, true, false, true},
        {false, true, false, true}}},
      {"clic rapido: la pulsacion cuenta en su frame y la suelta llega despues",
       {{P, S}, {}, {}},
       {{true, false, false, false}, {false, true, false, true}, {false, true, false, true}}},
      {"clic rapido con mas eventos en el frame siguiente",
       {{M, P, S}, {M}},
       {{true, false, true, false}, {false, true, true, true}}},
      {"doble clic en un frame: un clic",
       {{P, S, P, S}, {}},
       {{true, false, false, false}, {false, true, false, true}}},
      {"pulsar, soltar y volver a pulsar: sigue pulsado",
       {{P, S, P}, {}, {S}},
       {{true, false, false, false}, {true, false, false, false}, {false, true, false, true}}},
      {"arrastre: pulsar, mover y soltar",
       {{P}, {M}, {M, S}},
       {{true, false, false, false}, {true, false, true, false}, {false, true, true, true}}},
      {"otro boton", {{PD, SD}}, {{false, false, false, false}}},
      {"otro boton tras una suelta",
       {{P}, {S}, {SD}},
       {{true, false, false, false}, {false, true, false, true}, {false, false, false, true}}},
      {"una suelta sin pulsacion tambien repone el cursor", {{S}}, {{false, true, false, true}}},
  };
  sf::Cursor mano;
  ASSERT_TRUE(mano.loadFromSystem(sf::Cursor::Hand));
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CLIC_IZDO = SUELTO_BOTON_IZDO = MUEVO_RATON = false;
    raton::pon_cursor(mano);
    pon_fuente_eventos([this](sf::Event& e) {
      if (cola.empty()) return false;
      e = cola.front();
      cola.pop_front();
      return true;
    });
    for (std::size_t i = 0; i < c.pasadas.size(); ++i) {
      cola.assign(c.pasadas[i].begin(), c.pasadas[i].end());
      sf::Event e;
      while (leo_evento_ventana(e)) raton::anoto_evento(e);
      const banderas hay{CLIC_IZDO, SUELTO_BOTON_IZDO, MUEVO_RATON,
                         raton::cursor_puesto() == raton::cursor::juego};
      EXPECT_EQ(hay, c.tras_cada_pasada[i])
          << "frame " << i << ": clic " << hay.clic << " suelto " << hay.suelto << " mueve "
          << hay.mueve << " cursor del juego " << hay.cursor_juego;
    }
  }
  CLIC_IZDO = SUELTO_BOTON_IZDO = MUEVO_RATON = false;
  raton::pon_cursor_juego();
}

// A held release never outlives an exit request, nor a change of event source.
TEST_F(eventos, la_suelta_retenida_se_olvida_al_pedir_la_salida) {
  LOGROS_SIN_GUARDAR = true;  // the request leaves the window alone
  cola = {boton(sf::Event::MouseButtonPressed), boton(sf::Event::MouseButtonReleased)};
  sf::Event e;
  while (leo_evento_ventana(e)) raton::anoto_evento(e);
  EXPECT_TRUE(CLIC_IZDO);
  solicita_salida();
  SALIDA_SOLICITADA = false;
  while (leo_evento_ventana(e)) raton::anoto_evento(e);
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_FALSE(SUELTO_BOTON_IZDO);
  LOGROS_SIN_GUARDAR = false;
}

// An exit request drops the pending click, release and arrow keys, and closes
// the window at once only when nothing is left unsaved or the game is won.
TEST(salida_pedida, cierra_al_momento_o_espera_a_la_pregunta) {
  struct caso {
    bool sin_guardar, terminada, cierra;
  };
  const caso casos[] = {
      {false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
  for (const caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.sin_guardar) + std::to_string(c.terminada));
    if (!WINDOW.isOpen()) WINDOW.create(sf::VideoMode(32, 20), "pruebas de salida");
    LOGROS_SIN_GUARDAR = c.sin_guardar;
    PARTIDA_TERMINADA = c.terminada;
    CLIC_IZDO = SUELTO_BOTON_IZDO = TECLA_ARRIBA = TECLA_IZQUIERDA = true;
    solicita_salida();
    EXPECT_TRUE(SALIDA_SOLICITADA);
    EXPECT_FALSE(CLIC_IZDO || SUELTO_BOTON_IZDO || TECLA_ARRIBA || TECLA_IZQUIERDA);
    EXPECT_EQ(!WINDOW.isOpen(), c.cierra);
  }
  SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
  WINDOW.close();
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
