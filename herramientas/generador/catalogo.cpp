/*
 * Finds a key's catalogue entry by linear search, returning a reference into CATALOGO and throwing
 * std::logic_error when none matches.
 */
#include "herramientas/generador/catalogo.h"

#include <stdexcept>
#include <string>

const texturas::entrada_textura& generador::entrada_de(std::string_view clave) {
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    if (e.clave == clave) return e;
  throw std::logic_error("una tabla del mundo apunta a una textura fuera del catálogo: " +
                         std::string(clave));
}
