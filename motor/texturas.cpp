#include "motor/texturas.h"

#include "motor/collision.h"

namespace texturas {

struct_textura camino;

void cargo() {
  Collision::createTextureAndBitmask(camino.textura_frente, "camino.png");
  camino.tamano_frame = sf::Vector2f(camino.textura_frente.getSize());
}

}  // namespace texturas
