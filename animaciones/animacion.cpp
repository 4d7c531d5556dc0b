/*
 * Wraps the global wait, adding a rat's patrol as callback.
 */
#include "animaciones/animacion.h"

#include "mundo/ratas.h"

namespace animacion {

void espera_tecla_o_clic(sf::Time minimo, rata* r) {
  // The lambda below dereferences r unchecked.
  if (r == nullptr) {
    ::espera_tecla_o_clic(minimo);
    return;
  }
  ::espera_tecla_o_clic(minimo, [r] { r->patrulla(); });
}

}  // namespace animacion
