// The archive walk over any bytes: it indexes only entries that lie inside
// them, or fails with one of its own texts.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "motor/recursos.h"
#include "pruebas/fuzz/mensajes_recursos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  try {
    const auto indice = recursos::detalle::recorre_archivo(datos, largo);
    if (indice.empty()) std::abort();
    for (const auto& [nombre, entrada] : indice) {
      const auto [inicio, tam] = entrada;
      if (nombre.empty() || inicio % 512 != 0 || inicio > largo || tam > largo - inicio)
        std::abort();
    }
  } catch (const std::runtime_error& e) {
    fuzz::comprueba_mensaje(e.what());
  }
  return 0;
}
