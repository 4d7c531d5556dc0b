#include "pruebas/prueba_texturas_hechas.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<long long> CUANTAS{0};
std::atomic<std::int64_t> BYTES{0};

}  // namespace

namespace prueba {

texturas_hechas hechas_hasta_ahora() {
  return {CUANTAS.load(), BYTES.load()};
}

}  // namespace prueba

// The executable's own definition goes before the driver's for every caller,
// the graphics library's too; the driver's is the next one.
extern "C" __attribute__((visibility("default"))) void glTexImage2D(
    GLenum destino, GLint nivel, GLint formato_interno, GLsizei ancho, GLsizei alto, GLint borde,
    GLenum formato, GLenum tipo, const void* pixeles) {
  using llamada =
      void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
  static const llamada del_controlador =
      reinterpret_cast<llamada>(dlsym(RTLD_NEXT, "glTexImage2D"));
  del_controlador(destino, nivel, formato_interno, ancho, alto, borde, formato, tipo, pixeles);
  if (destino != GL_TEXTURE_2D || nivel != 0) return;
  ++CUANTAS;
  BYTES += 4ll * ancho * alto;
}
