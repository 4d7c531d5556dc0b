// Opening the pack as start-up meets it: the first recursos::abre of a fresh
// process (read the file into memory of its own, authenticate it, decrypt it,
// index it) beside the same work done bare in another fresh process: the file
// read into a fresh block of that process's own, taken the cheapest way there
// is (in pages of 2 MiB, as the game takes it, its bytes left unset: a read
// into fresh pages of 4 KiB costs more than all the rest), then HMAC-SHA256
// over it and AES-256-CBC decryption where it lies. On the real pack, and on
// a pack of random bytes made of the same number and sizes of entries
// (incompressible, like the pictures and sounds), so the figure does not hang
// on what the entries hold.
// Rounds alternate the two sides.
//
// Goal: the opening within 1.05 times the bare read and cryptography: what
// the game adds is its index and its checks. A round moves by a few
// milliseconds each side, where a page fault or a descheduling weighs; the
// run fails only above 1.3, where a copy of the pack or another pass over it
// would take it. The figures, with the date and machine they were taken on,
// are in this folder's README.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

#include "motor/recursos.h"
#include "pruebas/rendimiento/banco.h"
#include "pruebas/sella_paquete.h"

namespace {

constexpr int RONDAS = 15;
constexpr banco::meta META{1.05, 1.3,
                           "donde lo llevaría una copia del paquete u otra pasada sobre él"};

// The child: one opening of the pack, or its bare cryptography.
int abre(const char* ruta) {
  const long long t0 = banco::ahora_ns();
  recursos::abre(ruta);
  banco::anota(banco::ms_desde(t0));
  return 0;
}

int desnudo(const char* ruta) {
  const long long t0 = banco::ahora_ns();
  const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) throw std::runtime_error(std::string("No se abre ") + ruta);
  recursos::detalle::memoria bloque(static_cast<std::size_t>(st.st_size));
  for (std::size_t leidos = 0; leidos < bloque.size();) {
    const ssize_t r = ::read(fd, bloque.data() + leidos, bloque.size() - leidos);
    if (r <= 0) throw std::runtime_error(std::string("No se lee ") + ruta);
    leidos += static_cast<std::size_t>(r);
  }
  ::close(fd);
  banco::descifra(bloque);
  banco::anota(banco::ms_desde(t0));
  return 0;
}

// A pack of random bytes with the entries of the real one: the same names and
// sizes in the same order.
paquete_prueba::bytes paquete_parecido(const std::string& real) {
  banco::bytes p = banco::lee_archivo(real);
  const std::size_t largo = banco::descifra(p);
  std::mt19937 azar(20261216);
  paquete_prueba::bytes claro;
  for (const banco::entrada& e : banco::entradas(p, largo)) {
    paquete_prueba::bytes contenido(e.tam);
    for (std::uint8_t& b : contenido) b = static_cast<std::uint8_t>(azar());
    paquete_prueba::entrada(claro, e.nombre, contenido);
  }
  paquete_prueba::cierre(claro);
  return paquete_prueba::sella(claro);
}

int compara(const std::string& titulo, const std::string& ruta) {
  const auto real = [&] { return banco::medida({banco::yo(), "--abre", ruta}); };
  const auto desnudo = [&] { return banco::medida({banco::yo(), "--desnudo", ruta}); };
  return banco::informa(titulo,
                        "lee el archivo a un bloque nuevo suyo (en páginas de 2 MiB, sin limpiar), "
                        "lo autentica con HMAC-SHA256 y lo descifra con AES-256-CBC donde está",
                        "ms", banco::alterna(RONDAS, real, desnudo), META);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string modo = argc > 2 ? argv[1] : "";
    if (modo == "--abre") return abre(argv[2]);
    if (modo == "--desnudo") return desnudo(argv[2]);

    banco::carpeta_temporal carpeta("bench_recursos");
    const std::string parecido = (carpeta.ruta() / "parecido.pak").string();
    paquete_prueba::escribe(parecido, paquete_parecido(VROKZEM_PAQUETE));
    const int con_real = compara("Apertura del paquete real", VROKZEM_PAQUETE);
    const int con_parecido =
        compara("Apertura de un paquete aleatorio con las mismas entradas", parecido);
    return con_real || con_parecido;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
