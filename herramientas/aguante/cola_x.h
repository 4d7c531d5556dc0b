#pragma once
// The display connection's queue, seen from the soak.

// Drops from the queue of the display the window library draws on every
// event of a window other than `ventana`: the library only takes the events
// of its open window, so those of the windows it closed before (the soak
// opens one again each time the game ends) would wait there for ever.
void suelto_eventos_de_otras_ventanas(unsigned long ventana);
