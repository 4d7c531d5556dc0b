#pragma once
// The two fragment shaders of the flashlight pass, read from the pack.
#include <SFML/Graphics.hpp>

// Draws the world without hue into the flashlight's off-screen image.
extern sf::Shader& SHADER_BLANCO_NEGRO;
// Shows that image over the colour frame, clear around the light point.
extern sf::Shader& SHADER_LINTERNA;

namespace shaders {

void cargo();

}  // namespace shaders
