#pragma once
// The keyboard shortcuts of the main loop as a table: which action a key
// press asks for. Kept apart from the actions so the table can be tested.
#include <SFML/Window/Event.hpp>

enum class atajo {
  ninguno,
  escala_1,
  escala_2,
  escala_3,
  disfraz,
  modo_dios,
  teletransporte_intercambio,
  luz,
  prueba_matamoscas,
  prueba_tunel,
  prueba_laxante,
  prueba_wilson,
  teletransporte_salida,
  teletransporte_wc,
  prueba_llave_agua,
  menu_salida,
  musica,
  pausa,
};

// The action of a key press. With Ctrl, the scale keys and the disguise always
// work and the rest only with the cheats on; without Ctrl only M, P and F.
// Ctrl+R is refused while an item is dragged.
atajo atajo_de(sf::Event::KeyEvent const& tecla, bool trucos_activos, bool arrastrando);
