#pragma once
// The display lost: the X server gone. From the moment the display is probed
// to the end of the run, the game then ends with one line of its own
// (graficos::TXT_SIN_VENTANA and TXT_PANTALLA_PERDIDA before the window is
// made, TXT_PANTALLA_PERDIDA_EN_PARTIDA after) and exit code 1, from whichever
// thread meets the loss, running nothing else: no exit handler runs while
// other threads still work, and a thread that met the loss may hold the
// graphics driver's locks.
//
// Xlib meets the loss on a connection in use and calls its handler for it,
// which asks the server too: a connection lost with the server there (memory
// short, the game's client cut off by another) is said in Xlib's own words.
// The graphics driver, meeting it while it sets itself up for a display,
// crashes instead; the graphics library aborts when it cannot connect; and a
// write to a server that is gone raises SIGPIPE. For those, the signal asks
// the server, on a connection kept for that alone, whether it is still there.
// Gone, it is the display lost; there, the signal goes its usual way at once,
// as if nothing had been asked.

struct _XDisplay;

namespace pantalla_perdida {

// From now on the display lost is met as above. Called by the probe before
// it connects: Xlib may lose the connection while it opens it.
void atiendo();
// The connection through which a lost connection, a crash or an abort asks
// whether the server is still there, kept open to the end of the run and used for nothing else
// (an X server resets when its last client leaves: this one stays). Called by
// the probe once it has connected; the connection kept before, if any, is
// let go without a word to its server, which may be gone.
void vigilo(_XDisplay* conexion);
// The window is made: the line says so from now on.
void ventana_hecha();

}  // namespace pantalla_perdida
