#pragma once
// The game's mouse cursor and the pointer in world coordinates.
#include <SFML/Graphics.hpp>

#include <optional>

// Built by raton::creo (an X cursor needs the display, so not before).
extern std::optional<sf::Cursor> CURSOR_RATON;

namespace raton {

// Builds the cursor from the pack image "raton.png" (hot spot at its
// top-left pixel) and installs it on the window.
void creo();
// Every change of the window's cursor goes through these two, so the game
// knows which one shows: its own (the system arrow when the pack had none),
// or another a scene put up (the hand over the credits' mail link).
enum class cursor { juego, otro };
void pon_cursor_juego();
void pon_cursor(const sf::Cursor& c);
cursor cursor_puesto();
// The pointer mapped through VISTA_JUEGO into world coordinates.
sf::Vector2f coordenadas();
// The input flags a mouse event sets. Every loop that reads clicks through
// CLIC_IZDO and SUELTO_BOTON_IZDO (rather than from the events themselves)
// hands each event it polls with leo_evento_ventana to this one function, and
// runs its click handlers only once the poll pass has drained the queue:
// - a left press sets CLIC_IZDO (unless presses are ignored); a move sets
//   MUEVO_RATON; another button's release clears SUELTO_BOTON_IZDO;
// - a left release sets SUELTO_BOTON_IZDO, clears CLIC_IZDO and puts the
//   game's cursor back; but when its press came in the same poll pass (a tap,
//   a fast click) the release is held: the click stays set for that frame's
//   handlers and the release takes effect when the next poll pass begins. A
//   press held across frames (a drag) is released as it comes.
void anoto_evento(sf::Event const& e, bool acepta_pulsacion = true);

// For leo_evento_ventana: a new poll pass applies a held release; an exit
// request or a new event source forgets it.
void nueva_pasada();
void olvido_suelta_retenida();

}  // namespace raton
