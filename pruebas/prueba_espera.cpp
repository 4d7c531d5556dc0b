// The wait for a key or click, with scripted events on a real window: which
// press and release end it, in the plain and the strict mode, and the presses
// made before its minimum time.
#include "animaciones/animacion.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

using namespace prueba_mensajes;

// Each test loads a script of steps into fuente, calls the wait and looks at what is left: agotado
// tells that the script ran out before the wait ended.
class espera : public ventana {};

TEST_F(espera, termina_con_una_pulsacion_completa_segun_el_modo) {
  const auto A = sf::Keyboard::A, B = sf::Keyboard::B;
  struct caso {
    const char* nombre;
    bool estricto;
    std::vector<paso> pasos;
    bool termina;
  };
  // In the plain mode any key or left button press followed by any such release will do. The
  // strict mode wants the release of the same key or button, and losing the focus forgets the
  // press.
  const std::vector<caso> casos = {
      {"clic", false, {pulsa(), cuadro(), suelta()}, true},
      {"tecla", false, {pulsa_tecla(A), suelta_tecla(A)}, true},
      {"tecla y luego boton", false, {pulsa_tecla(A), suelta()}, true},
      {"boton y luego tecla", false, {pulsa(), suelta_tecla(A)}, true},
      {"otra tecla", false, {pulsa_tecla(A), suelta_tecla(B)}, true},
      {"soltar sin pulsar", false, {suelta(), suelta_tecla(A)}, false},
      {"boton derecho",
       false,
       {pulsa(std::nullopt, sf::Mouse::Right), suelta(std::nullopt, sf::Mouse::Right)},
       false},
      {"estricto: clic", true, {pulsa(), suelta()}, true},
      {"estricto: tecla", true, {pulsa_tecla(A), suelta_tecla(A)}, true},
      {"estricto: tecla y luego boton", true, {pulsa_tecla(A), suelta()}, false},
      {"estricto: otra tecla", true, {pulsa_tecla(A), suelta_tecla(B)}, false},
      {"estricto: pierde el foco", true, {pulsa(), de_tipo(sf::Event::LostFocus), suelta()}, false},
      {"plano: el foco no olvida", false, {pulsa(), de_tipo(sf::Event::LostFocus), suelta()}, true},
  };
  for (const auto& c : casos) {
    SALIDA_SOLICITADA = false;
    // The cases share one fixture, and one whose wait does not end leaves this set for the next.
    fuente.agotado = false;
    fuente.pasos.assign(c.pasos.begin(), c.pasos.end());
    fuente.pasos.push_front(cuadro());  // a frame first: the strict minimum has passed
    fuente.pasos.push_back(pulsa_tecla(sf::Keyboard::Z));  // left unread when the wait ends
    CLIC_IZDO = true;
    // The minimum time also picks the mode: zero is plain, and even one microsecond is strict.
    animacion::espera_tecla_o_clic(c.estricto ? sf::microseconds(1) : sf::Time::Zero);
    EXPECT_EQ(!fuente.agotado, c.termina) << c.nombre;
    if (c.termina) {
      // Only the Z press remains, so the wait ended exactly on the case's last step.
      EXPECT_EQ(fuente.pasos.size(), 1u) << c.nombre;
      EXPECT_FALSE(CLIC_IZDO) << c.nombre;
    }
  }
}

TEST_F(espera, lo_pulsado_antes_del_minimo_no_cuenta) {
  const sf::Time minimo = sf::milliseconds(150);
  paso tarde = pulsa();
  tarde.no_antes_de = sf::milliseconds(200);
  // The first press comes before the 150 ms are up, so its release ends nothing; the press held
  // back to 200 ms counts, and the release after it ends the wait.
  fuente.pasos = {pulsa(), cuadro(), suelta(), tarde, suelta()};
  sf::Clock reloj;
  animacion::espera_tecla_o_clic(minimo);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_GE(reloj.getElapsedTime(), minimo);
  // Two presses and two releases, the frame not being counted; ending on the first release would
  // give 2.
  EXPECT_EQ(fuente.entregados, 4);
}

TEST_F(espera, cerrar_la_ventana_la_termina_y_pide_la_salida) {
  fuente.pasos = {pulsa(), de_tipo(sf::Event::Closed), suelta()};
  animacion::espera_tecla_o_clic(sf::Time::Zero);
  EXPECT_TRUE(SALIDA_SOLICITADA);
  EXPECT_FALSE(fuente.agotado);
  // The release stays unread: the close ends the wait at once, even with a press still waiting for
  // its release.
  EXPECT_EQ(fuente.pasos.size(), 1u);
}

}  // namespace
