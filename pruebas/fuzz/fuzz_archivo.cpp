// The archive walk over any bytes: it indexes only entries that lie inside
// them, in name order and each name once, or fails with one of its own texts.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "motor/recursos.h"
#include "pruebas/fuzz/mensajes_recursos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  try {
    const auto indice = recursos::detalle::recorre_archivo(datos, largo);
    if (indice.empty()) std::abort();
    std::string_view anterior;
    for (const auto& [nombre, inicio, tam] : indice) {
      if (nombre.empty() || inicio % 512 != 0 || inicio > largo || tam > largo - inicio)
        std::abort();
      // In name order, each name once, and each found by its name.
      if (nombre <= anterior || indice.busca(nombre) == nullptr) std::abort();
      anterior = nombre;
    }
  } catch (const std::runtime_error& e) {
    fuzz::comprueba_mensaje(e.what());
  }
  return 0;
}
