// Apart from the rest of the soak: the X headers define names (None, Status,
// Bool...) that clash with the window library's.
#include "herramientas/aguante/cola_x.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

Bool de_otra_ventana(Display*, XEvent* e, XPointer ventana) {
  return e->xany.window != *reinterpret_cast<const ::Window*>(ventana);
}

}  // namespace

void suelto_eventos_de_otras_ventanas(unsigned long ventana) {
  // The display of the current drawing context is the one the window
  // library shares among its windows and contexts.
  Display* d = glXGetCurrentDisplay();
  if (d == nullptr) return;
  ::Window actual = ventana;
  XEvent e;
  while (XCheckIfEvent(d, &e, de_otra_ventana, reinterpret_cast<XPointer>(&actual))) {
  }
}
