#pragma once
// A picture decoded and let go: what a bare side does with the walkable area,
// of which the game keeps only the collision mask.
#include <cstdint>
#include <span>

#include "motor/imagen_png.h"

namespace banco {

// Takes the rows and keeps nothing.
class sin_destino : public imagen_png::destino {
 public:
  bool empieza(unsigned, unsigned) override { return true; }
  void recibe(const std::uint8_t*, unsigned, unsigned) override {}
};

// The bytes decoded and let go, under the game's limit on a picture's size;
// whether every row was read.
inline bool decodifica_y_suelta(std::span<const std::uint8_t> bytes) {
  sin_destino nada;
  return imagen_png::decodifico(bytes, nada, imagen_png::lado_maximo()) ==
         imagen_png::lectura::hecha;
}

}  // namespace banco
