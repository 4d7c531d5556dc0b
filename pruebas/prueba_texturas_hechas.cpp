/*
 * Counts texture creation and pixel uploads by standing in front of two OpenGL entry points. Each
 * replacement finds the next definition of its own name, then has cuenta run it, time it and add
 * the figures to one shared total. Tests read that total as a snapshot and can subtract two
 * snapshots, since nothing here resets it.
 */
#include "pruebas/prueba_texturas_hechas.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <mutex>

#include "pruebas/rendimiento/banco.h"

namespace {

std::mutex MUTEX;
prueba::texturas_hechas HECHAS;

}  // namespace

namespace prueba {

texturas_hechas hechas_hasta_ahora() {
  const std::lock_guard<std::mutex> l(MUTEX);
  return HECHAS;
}

}  // namespace prueba

namespace {

template <class F>
F del_controlador(const char* nombre) {
  // RTLD_NEXT skips this executable's own definition; a default lookup would find it again and
  // recurse without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

// Runs the driver's call and adds to the count.
template <class F>
void cuenta(F&& llamada, long long hechas, std::int64_t bytes, std::int64_t subidos) {
  const double antes = banco::cpu_del_hilo_ms();
  llamada();
  const double cpu = banco::cpu_del_hilo_ms() - antes;
  // Locked only after the driver returns, so threads don't hold each other up inside it and
  // waiting for the lock stays out of the measured time.
  const std::lock_guard<std::mutex> l(MUTEX);
  HECHAS.cuantas += hechas;
  HECHAS.bytes += bytes;
  HECHAS.bytes_subidos += subidos;
  HECHAS.cpu_ms += cpu;
}

}  // namespace

// The executable's own definitions go before the driver's for every caller,
// the graphics library's too; the driver's are the next ones.
extern "C" __attribute__((visibility("default"))) void glTexImage2D(
    GLenum destino, GLint nivel, GLint formato_interno, GLsizei ancho, GLsizei alto, GLint borde,
    GLenum formato, GLenum tipo, const void* pixeles) {
  using llamada =
      void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
  static const llamada real = del_controlador<llamada>("glTexImage2D");
  const bool nueva = destino == GL_TEXTURE_2D && nivel == 0;
  // The 4ll widens the product: 32768 x 16384 pixels give 2147483648 bytes, one past a 32-bit int.
  const std::int64_t bytes = nueva ? 4ll * ancho * alto : 0;
  // Other targets and levels add only CPU time.
  cuenta([&] { real(destino, nivel, formato_interno, ancho, alto, borde, formato, tipo, pixeles); },
         nueva, bytes, pixeles != nullptr ? bytes : 0);
}

extern "C" __attribute__((visibility("default"))) void glTexSubImage2D(GLenum destino, GLint nivel,
                                                                       GLint x, GLint y,
                                                                       GLsizei ancho, GLsizei alto,
                                                                       GLenum formato, GLenum tipo,
                                                                       const void* pixeles) {
  using llamada =
      void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
  static const llamada real = del_controlador<llamada>("glTexSubImage2D");
  cuenta([&] { real(destino, nivel, x, y, ancho, alto, formato, tipo, pixeles); }, 0, 0,
         4ll * ancho * alto);
}
