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

// Reads both sources from the open pack; they are compiled by compilo(), after
// start-up (the graphics driver's compiler, once it has compiled a first
// shader, keeps some 7 MiB to the end of the process).
void cargo();
// Compiles both shaders from the sources cargo() read last, the first time
// only, and draws with each out of sight as the frames under the flashlight
// draw with them, so that the driver finishes them then (some 50 ms in all,
// several times that with no shaders of a run before kept on disk) rather
// than on the first frame under the flashlight. The mission report calls it while it is up, where a longer pass
// shows nothing; whatever draws a frame with them calls it first all the same.
void compilo();

}  // namespace shaders
