#pragma once
// The two fragment shaders of the flashlight pass, read from the pack.
#include <SFML/Graphics.hpp>

// Draws the world without hue into the flashlight's off-screen image.
extern sf::Shader& SHADER_BLANCO_NEGRO;
// Shows that image over the colour frame, clear around the light point.
extern sf::Shader& SHADER_LINTERNA;

namespace shaders {

// The radius of the flashlight's circle of light, as a share of the 320x200
// picture's height.
inline constexpr float RADIO_LUZ = 0.2f;

// Reads both sources from the open pack; they are compiled by compilo(). The
// graphics driver's compiler, once it has compiled a first shader, keeps some
// 7 MiB to the end of the process: a game that has not been in the dark yet
// need not pay them.
void cargo();
// Compiles both shaders from the sources cargo() read last, the first time
// only (some 10 ms). Whatever draws a frame with them calls it first.
void compilo();

}  // namespace shaders
