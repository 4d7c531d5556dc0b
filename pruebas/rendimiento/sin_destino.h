#pragma once
// A picture decoded and let go: what a bare side does with the walkable area,
// of which the game keeps only the collision mask.
#include <cstdint>

#include "motor/imagen_png.h"

namespace banco {

// Takes the rows and keeps nothing.
class sin_destino : public imagen_png::destino {
 public:
  bool empieza(unsigned, unsigned) override { return true; }
  void recibe(const std::uint8_t*, unsigned, unsigned) override {}
};

}  // namespace banco
