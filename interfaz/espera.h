#pragma once
// The game's generic wait for a key or click, which modal messages, the pause
// screen, cutscenes and close-ups end with, and the mail link of the credits
// picture it serves. It sits with the interface, under the scenes' namespace
// where every scene calls it; what moves meanwhile is handed in.
#include <SFML/Graphics.hpp>

#include <functional>

class sprite_plus;

namespace animacion {

// The intro's saucer and credits picture while they exist (null otherwise),
// and a pending press on the credits' mail link.
extern sprite_plus* platillo_inicio;
extern sprite_plus* creditos_inicio;
extern bool clic_correo_pulsado;

// Blocks until a key or a left click completes (press and release), accepted
// only once `minimo` has passed; returns at once, or as soon as it happens,
// when the window closes or an exit is requested. Meanwhile the intro saucer,
// `mientras` (when given: one step of whatever else moves, with DELTA_TIME
// set) and the play timer run, the scene is redrawn and the ambience follows;
// nothing else moves. With a minimum or the credits up (strict mode) only a
// release of the pressed key or button ends the wait and key repeat is off.
void espera_tecla_o_clic_mientras(sf::Time minimo, std::function<void()> const& mientras);
void espera_tecla_o_clic(sf::Time minimo);

// Drains the pending events: a close asks for the exit and stops the
// draining. Whether the window is open.
bool procesa_eventos();

// One event for the mail link of a credits picture; true when the link took
// it (a press on it, or the release that completes such a press). A click on
// the link calls abre_correo: the desktop's mail client (tests put a function
// of their own).
extern std::function<void()> abre_correo;
bool procesa_clic_correo(sf::Event const& e, const sprite_plus* creditos, bool& pulsado);

// Whether a point of the credits picture, in its own coordinates, is on the
// mail link (its local width given).
bool en_enlace_correo(sf::Vector2f local, float ancho);

}  // namespace animacion
