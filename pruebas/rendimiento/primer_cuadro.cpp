// Preloaded (LD_PRELOAD) into a program whose start-up is measured, the game
// or the minimal program beside it: when the program's first buffer swap has
// reached the display server (its first complete frame is on screen) and the
// environment names VROKZEM_AVISA_PRIMER_CUADRO, it writes the line
// "primer_cuadro <monotonic nanoseconds>" on its standard output and ends the
// program there. Both sides are measured the same way, from outside their
// code.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "pruebas/rendimiento/banco.h"

namespace {

using intercambio = void (*)(Display*, unsigned long);

}  // namespace

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* pantalla,
                                                                      unsigned long superficie) {
  static const intercambio real = reinterpret_cast<intercambio>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  if (real != nullptr) real(pantalla, superficie);
  if (std::getenv(banco::AVISA_PRIMER_CUADRO) == nullptr) return;
  XSync(pantalla, False);
  char linea[64];
  const int n =
      std::snprintf(linea, sizeof linea, "%s%lld\n", banco::PRIMER_CUADRO, banco::ahora_ns());
  if (n > 0) (void)::write(STDOUT_FILENO, linea, static_cast<std::size_t>(n));
  ::_exit(0);
}
