#pragma once
// The world's tables (doors, stairs, items) point at the texture globals,
// which only the game defines. The generator reads those tables at compile
// time only, turning each pointer into its catalogue key, so it never needs
// the globals themselves (nor their graphics context).
#include <string_view>

#include "motor/texturas.h"

namespace generador {

struct registro_textura {
  const struct_textura* textura;
  const char* clave;
};

#define VROKZEM_REGISTRO_TEXTURA(clave, ...) registro_textura{&texturas::clave, #clave},
#define VROKZEM_OTRA_TEXTURA(clave, ...)
inline constexpr registro_textura REGISTROS_TEXTURA[] = {
    VROKZEM_TEXTURAS(VROKZEM_REGISTRO_TEXTURA, VROKZEM_OTRA_TEXTURA, VROKZEM_OTRA_TEXTURA)};
#undef VROKZEM_REGISTRO_TEXTURA
#undef VROKZEM_OTRA_TEXTURA

// The key of the record a table points at; "" for none. For constant
// evaluation only.
consteval const char* clave_de(const struct_textura* t) {
  for (const registro_textura& r : REGISTROS_TEXTURA)
    if (r.textura == t) return r.clave;
  return "";
}

// The catalogue entry of a key; throws for a key it lacks.
const texturas::entrada_textura& entrada_de(std::string_view clave);

}  // namespace generador
