// The whole of recursos::abre. The first byte chooses what the rest is: an
// archive to be sealed with the game's key (even), or the pack file as it is
// (odd). Every entry of an accepted pack is read through lee to its last byte
// and must hold the bytes it was sealed with.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "motor/recursos.h"
#include "pruebas/fuzz/mensajes_recursos.h"
#include "pruebas/sella_paquete.h"

namespace {

// The pack lives in memory; abre reaches it through its /proc path.
const std::string& ruta_paquete(int& fd) {
  static const std::string ruta = [&] {
    fd = ::memfd_create("recursos.pak", 0);
    if (fd < 0) std::abort();
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return ruta;
}

void escribe(int fd, const std::uint8_t* datos, std::size_t largo) {
  if (::ftruncate(fd, 0) != 0) std::abort();
  for (std::size_t hecho = 0; hecho < largo;) {
    const ssize_t n = ::pwrite(fd, datos + hecho, largo - hecho, static_cast<off_t>(hecho));
    if (n <= 0) std::abort();
    hecho += static_cast<std::size_t>(n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  if (largo == 0) return 0;
  static int fd = -1;
  const std::string& ruta = ruta_paquete(fd);
  const paquete_prueba::bytes resto(datos + 1, datos + largo);
  const bool crudo = datos[0] & 1;
  const paquete_prueba::bytes paquete = crudo ? resto : paquete_prueba::sella(resto);
  escribe(fd, paquete.data(), paquete.size());
  try {
    recursos::abre(ruta);
    // Only a sealed archive can pass the tag.
    if (crudo) std::abort();
    for (const auto& [nombre, inicio, tam] :
         recursos::detalle::recorre_archivo(resto.data(), resto.size())) {
      const auto vista = recursos::lee(std::string(nombre));
      if (vista.size() != tam ||
          std::memcmp(vista.data(), resto.data() + inicio, vista.size()) != 0)
        std::abort();
    }
  } catch (const std::runtime_error& e) {
    fuzz::comprueba_mensaje(e.what());
  }
  recursos::libera();
  return 0;
}
