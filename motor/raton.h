#pragma once
// The game's mouse cursor, the pointer's reading and the input flags a mouse
// event sets.
#include <SFML/Graphics.hpp>

#include <optional>

// Built by raton::creo (an X cursor needs the display, so not before).
extern std::optional<sf::Cursor> CURSOR_RATON;

namespace raton {

// The pack image the cursor is made of.
inline constexpr const char* IMAGEN_CURSOR = "raton.png";

// Builds the cursor from the pack image IMAGEN_CURSOR (hot spot at its
// top-left pixel) and installs it on the window.
void creo();
// Every change of the window's cursor goes through these two, so the game
// knows which one shows: its own (the system arrow when the pack had none),
// or another a scene put up (the hand over the credits' mail link).
enum class cursor { juego, otro };
void pon_cursor_juego();
void pon_cursor(const sf::Cursor& c);
cursor cursor_puesto();

// The pointer is read once for each poll pass of leo_evento_ventana: the last
// mouse event of the pass that carries a position gives it, or else the window
// is asked, once, when the pass first wants it. Every hover test of the pass
// uses that one reading. A click acts where its press happened and a drop
// where its release happened, even when the pointer moved on before the frame
// handled them.
//
// The pointer's window pixel for the pass under way.
sf::Vector2i pixel();
// Where the pending left click acts: the press's own point when it came in
// this pass; a press held on from an earlier pass (or a click flag set by
// hand) acts where the pointer is now.
sf::Vector2i pixel_clic();
// Where the left release of this pass happened; none when none came in it
// (a release flag set by hand).
std::optional<sf::Vector2i> pixel_suelta();
// The window pixel a mouse move or button event carries.
sf::Vector2i pixel_de(sf::Event const& e);
// A window pixel mapped through a view; through VISTA_JUEGO into world
// coordinates; and the pass's pointer in world coordinates.
sf::Vector2f en_vista(sf::Vector2i pixel, const sf::View& v);
sf::Vector2f en_mundo(sf::Vector2i pixel);
sf::Vector2f coordenadas();
// The one place that asks the window where the pointer is: the reading of
// the pass becomes what it answers. Also for whoever moves the real pointer
// between frames without a poll pass (the tests).
sf::Vector2i leo_puntero();
// How many times the window has been asked, since the start.
unsigned long lecturas_de_ventana();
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

// For leo_evento_ventana: a new poll pass forgets the last reading and
// applies a held release; every event polled may give the pointer's position;
// an exit request or a new event source forgets a held release.
void nueva_pasada();
void miro_evento(sf::Event const& e);
void olvido_suelta_retenida();

}  // namespace raton
