#include "mundo/mapa.h"

#include "motor/collision.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"

sf::Sprite SPRITE_CAMINO;

void INICIALIZA_CAMINO() {
  // The mask is never drawn: its texture holds no pixels, only its collision
  // mask, so the sprite takes the picture's size from the record.
  const sf::Vector2i tam(texturas::camino.tamano_frame);
  SPRITE_CAMINO = sf::Sprite(texturas::camino.textura_frente, sf::IntRect(0, 0, tam.x, tam.y));
  SPRITE_CAMINO.setPosition(0.f, 0.f);
  sprite_plus::tamano_mapa = sf::Vector2f(ANCHO_MUNDO, ALTO_MUNDO);
  sprite_plus::transitable = en_camino;
}

bool en_camino(sf::Vector2f p) {
  return Collision::singlePixelTest(SPRITE_CAMINO, p, 0);
}
