#pragma once
// The game's generic wait for a key or click, which modal messages, the pause
// screen, cutscenes and close-ups end with. It knows nothing of what else is
// on screen: a scene that has something moving through every wait (the intro
// its saucer, its credits their mail link) hands it in while it lasts.
#include <SFML/Graphics.hpp>

#include <functional>

// What lives on through every wait while a scene sets it: one step of what
// moves (with DELTA_TIME set), a first look at each event (true when it took
// the event, which the wait then ignores), and whether every wait must be
// strict meanwhile. Any part may be left empty.
struct acompanante_espera {
  std::function<void()> paso;
  std::function<bool(sf::Event const&)> toma_evento;
  std::function<bool()> estricto;
};
// Sets what lives on through the waits; an empty one clears it.
void acompana_las_esperas(acompanante_espera a);

// Blocks until a key or a left click completes (press and release), accepted
// only once `minimo` has passed; returns at once, or as soon as it happens,
// when the window closes or an exit is requested. Meanwhile what lives on
// through the waits, `mientras` (when given: one step of whatever else moves,
// with DELTA_TIME set) and the play timer run, the scene is redrawn and the
// ambience follows; nothing else moves. With a minimum, or while the
// companion asks for it (strict mode), only a release of the pressed key or
// button ends the wait and key repeat is off.
void espera_tecla_o_clic(sf::Time minimo, std::function<void()> const& mientras = nullptr);

// Drains the pending events: a close asks for the exit and stops the
// draining. Whether the window is open.
bool procesa_eventos();
