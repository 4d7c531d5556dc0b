#pragma once
// The display lost: the X server gone, or the game's connection to it cut.
// From the moment the display is probed to the end of the run, the game then
// ends on its main thread with one line of its own (graficos::TXT_SIN_VENTANA
// and TXT_PANTALLA_PERDIDA before the window is made,
// TXT_PANTALLA_PERDIDA_EN_PARTIDA after) and exit code 1. Left alone, Xlib
// ends the program from whatever thread meets the loss, running the exit
// handlers while the other threads still work; the graphics driver, meeting
// it while it sets itself up for a display, crashes; and the graphics library
// aborts when it cannot connect.
//
// So Xlib's handler for a lost connection, and the crashes and aborts that
// come with the server gone, say the line and end the game at once on the
// main thread, running nothing else (a thread that met the loss may hold the
// driver's locks); on another thread they leave that thread where it is, for
// good, and the main thread, when it waits for that thread, ends the game
// itself. A crash or an abort with the server still there goes its usual way.

struct _XDisplay;

namespace pantalla_perdida {

// From now on the display lost is met as above. Called by the probe before
// it connects: Xlib may lose the connection while it opens it.
void atiendo();
// The server of that connection is the one whose loss is looked for when
// something crashes or aborts: a copy of the connection is kept for it, to the
// end of the run. Called by the probe once it has connected.
void vigilo(_XDisplay* conexion);
// The window is made: the line says so from now on.
void ventana_hecha();
// Whether a thread other than the main one met the loss, and stays parked.
bool en_otro_hilo();
// On the main thread: says the line and ends the game, exit code 1.
[[noreturn]] void termino();

}  // namespace pantalla_perdida
