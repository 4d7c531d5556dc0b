#pragma once
// The textures the graphics library makes and fills, as the tests count them:
// each texture made or made again has its level 0 set up by glTexImage2D, and
// pixels go into it by glTexSubImage2D; this test program puts both in place
// of the driver's (and calls on to it). A copy of the window into a texture
// is neither.
#include <cstdint>

namespace prueba {

struct texturas_hechas {
  long long cuantas = 0;
  std::int64_t bytes = 0;          // made, at four bytes a pixel
  std::int64_t bytes_subidos = 0;  // filled, at four bytes a pixel
  // The CPU time the calling threads spent in the driver making and filling
  // them: the memory it takes and clears for each, page by page, and the
  // copy of the pixels.
  double cpu_ms = 0;
};

// Those made so far in this process.
texturas_hechas hechas_hasta_ahora();

}  // namespace prueba
