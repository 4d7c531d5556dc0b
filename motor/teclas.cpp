/*
 * Looks a key press up in one of two constant tables, chosen by whether Ctrl is held, and returns
 * the action without performing it or keeping any state.
 */
#include "motor/teclas.h"

namespace {

struct fila_atajo {
  sf::Keyboard::Key tecla;
  atajo accion;
  // Read only in the Ctrl search; setting it in a SIN_CTRL row would block nothing.
  bool necesita_trucos;
};

// The first row with the key decides, so a second row for the same key would never be reached.
constexpr fila_atajo CON_CTRL[] = {
    {sf::Keyboard::Num1, atajo::escala_1, false},
    {sf::Keyboard::Num2, atajo::escala_2, false},
    {sf::Keyboard::Num3, atajo::escala_3, false},
    {sf::Keyboard::V, atajo::disfraz, false},
    {sf::Keyboard::D, atajo::modo_dios, true},
    {sf::Keyboard::I, atajo::teletransporte_intercambio, true},
    {sf::Keyboard::L, atajo::luz, true},
    {sf::Keyboard::M, atajo::prueba_matamoscas, true},
    {sf::Keyboard::P, atajo::prueba_tunel, true},
    {sf::Keyboard::R, atajo::prueba_laxante, true},
    {sf::Keyboard::S, atajo::prueba_wilson, true},
    {sf::Keyboard::T, atajo::teletransporte_salida, true},
    {sf::Keyboard::W, atajo::teletransporte_wc, true},
    {sf::Keyboard::Y, atajo::prueba_llave_agua, true},
    {sf::Keyboard::F, atajo::menu_salida, true},
};

constexpr fila_atajo SIN_CTRL[] = {
    {sf::Keyboard::M, atajo::musica, false},
    {sf::Keyboard::P, atajo::pausa, false},
    {sf::Keyboard::F, atajo::menu_salida, false},
};

}  // namespace

atajo atajo_de(sf::Event::KeyEvent const& tecla, bool trucos_activos, bool arrastrando) {
  if (tecla.control) {
    for (const fila_atajo& f : CON_CTRL) {
      if (f.tecla != tecla.code) continue;
      // Refuses instead of searching on: Ctrl+P without cheats gives ninguno, not the pausa of
      // plain P.
      if (f.necesita_trucos && !trucos_activos) return atajo::ninguno;
      if (f.accion == atajo::prueba_laxante && arrastrando) return atajo::ninguno;
      return f.accion;
    }
    return atajo::ninguno;
  }
  // Shift and Alt are not looked at, so Shift+P also gives pausa.
  for (const fila_atajo& f : SIN_CTRL)
    if (f.tecla == tecla.code) return f.accion;
  return atajo::ninguno;
}
