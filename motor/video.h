#pragma once
// The window, its two views and the off-screen target of the flashlight pass.
#include <SFML/Graphics.hpp>

#include <stdexcept>

extern sf::RenderWindow& WINDOW;
// Camera on the world.
extern sf::View VISTA_JUEGO;
// The fixed 320x200 screen of the interface.
extern sf::View VISTA_INTERFAZ;
// 320x200 target of the flashlight pass.
extern sf::RenderTexture& RENDER_TEXTURE;
extern bool ACTIVO_SHADER_LINTERNA;

namespace video {

// The window could not be made; start-up says so in one line and ends.
struct sin_ventana : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr unsigned ANCHO = 320;
inline constexpr unsigned ALTO = 200;
// The scale the window starts at.
inline constexpr unsigned ESCALA_INICIAL = 3;

// The 320x200 screen as a view: what both views are made as, whatever size
// the window has (its own default view keeps the size it was made at).
sf::View pantalla();
// Creates the window at scale 3, centred, with its views and the render texture.
void configuro();
// The graphics library turns vertical sync off on every window it makes, as
// the game wants it, and on a display without a swap-control extension (a
// virtual one, many remote ones) it says once a process that it cannot; then
// nothing is missing. From this call on that one line is kept off the
// library's error stream, and every other line of it goes through. Called at
// start; again, it does nothing.
void callo_aviso_sin_sincronia();
// Scale 1, 2 or 3 of the 320x200 screen; re-centres the window.
void cambia_escala(unsigned n);

// Whether the window has the keyboard focus. The window is asked once, when
// configuro() makes it; from then on the focus events of every poll
// (leo_evento_ventana) keep it, since asking the window is a round trip to
// the display server, too dear for every frame.
bool tiene_foco();
void sigo_foco(sf::Event const& e);

}  // namespace video
