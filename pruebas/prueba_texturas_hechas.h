#pragma once
// The textures the graphics library makes, as the tests count them: each
// texture made or made again has its level 0 filled by glTexImage2D, which
// this test program puts in place of the driver's (and calls on to it). A
// texture filled later (glTexSubImage2D, a copy of the window) is not one
// made.
#include <cstdint>

namespace prueba {

struct texturas_hechas {
  long long cuantas = 0;
  std::int64_t bytes = 0;  // at four bytes a pixel
};

// Those made so far in this process.
texturas_hechas hechas_hasta_ahora();

}  // namespace prueba
