#pragma once
// Every image of the game as a named global, and the record sprites are built
// from. texturas::cargo() fills them all from the resource pack at start-up.
#include <SFML/Graphics.hpp>

#include <cstddef>

// One texture per facing and pose, the size of one frame, and an optional
// table of frames the sprite steps through.
struct struct_textura {
  sf::Texture textura_frente;
  sf::Texture textura_espalda;
  sf::Texture textura_vista_dcha;
  sf::Texture textura_vista_izda;
  sf::Texture textura_dcha;
  sf::Texture textura_izda;
  sf::Texture textura_arriba;
  sf::Texture textura_abajo;
  sf::Texture textura_trepar;
  sf::Vector2f tamano_frame;
  const int* poses = nullptr;
  std::size_t num_poses = 0;
};

namespace texturas {

// The walkable-area mask of the whole world (2240x1200, opaque = walkable).
extern struct_textura camino;

}  // namespace texturas

namespace texturas {

// Loads the whole catalogue from the open pack.
void cargo();

}  // namespace texturas
