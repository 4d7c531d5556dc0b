#pragma once
// The mail link of the credits picture: the line of the developer's address
// and the strip under it. A click on it opens the desktop's mail client.
#include <SFML/Graphics.hpp>

#include <functional>

class sprite_plus;

namespace animacion {

// What a click on the link does: the desktop's mail client (tests put a
// function of their own).
extern std::function<void()> abre_correo;

// One event for the mail link of a credits picture; true when the link took
// it (a press on it, or the release that completes such a press). Over the
// link the pointer is a hand.
bool procesa_clic_correo(sf::Event const& e, const sprite_plus* creditos, bool& pulsado);

// Whether a point of the credits picture, in its own coordinates, is on the
// mail link (its local width given).
bool en_enlace_correo(sf::Vector2f local, float ancho);

}  // namespace animacion
