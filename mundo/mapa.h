#pragma once
// The world's map: its size, and the walkable area over it. The engine's
// sprites learn both from here when the map is set up.
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

// The world map, in world pixels: x from 0 to ANCHO_MUNDO, y from 0 to ALTO_MUNDO.
inline constexpr int ANCHO_MUNDO = 2240;
inline constexpr int ALTO_MUNDO = 1200;

// Walkable-area mask over the whole world: opaque pixels are walkable.
extern sf::Sprite SPRITE_CAMINO;

// The walkable-area mask sprite from the catalogue's mask texture; the
// engine's sprites are then bounded by the map and walk on its mask.
void INICIALIZA_CAMINO();

// A point of the world is on an opaque pixel of the walkable-area mask.
bool en_camino(sf::Vector2f p);

// A point lies on the map, edges included (no infinity nor NaN does).
inline bool en_el_mapa(sf::Vector2f p) {
  return p.x >= 0.f && p.x <= ANCHO_MUNDO && p.y >= 0.f && p.y <= ALTO_MUNDO;
}
