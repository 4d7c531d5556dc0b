#pragma once
// The blocking scenes of the game. For now: the wait for a key or click that
// modal screens, cutscenes and close-ups end with, and the mail link of the
// credits picture it serves.
#include <SFML/Graphics.hpp>

class sprite_plus;
class rata;

namespace animacion {

// The intro's saucer and credits picture while they exist (null otherwise),
// and a pending press on the credits' mail link.
extern sprite_plus* platillo_inicio;
extern sprite_plus* creditos_inicio;
extern bool clic_correo_pulsado;

// Blocks until a key or a left click completes (press and release), accepted
// only once `minimo` has passed; returns at once, or as soon as it happens,
// when the window closes or an exit is requested. Meanwhile the intro saucer,
// the given rat and the play timer run and the scene is redrawn; nothing else
// moves. With a minimum or the credits up (strict mode) only a release of the
// pressed key or button ends the wait and key repeat is off.
void espera_tecla_o_clic(sf::Time minimo, rata* r);
void espera_tecla_o_clic(sf::Time minimo);

// One event for the mail link of a credits picture; true when the link took
// it (a press on it, or the release that completes such a press).
bool procesa_clic_correo(sf::Event const& e, const sprite_plus* creditos, bool& pulsado);

// Whether a point of the credits picture, in its own coordinates, is on the
// mail link (its local width given).
bool en_enlace_correo(sf::Vector2f local, float ancho);

}  // namespace animacion
