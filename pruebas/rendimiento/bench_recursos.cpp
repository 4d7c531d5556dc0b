// Opening the pack as start-up meets it: the first recursos::abre of a fresh
// process (read the file into memory of our own, authenticate it, decrypt it,
// index it) beside the bare cryptography of the same bytes in another fresh
// process: HMAC-SHA256 over them and AES-256-CBC decryption where they lie,
// the file read beforehand and not counted. On the real pack, and on a pack of
// random bytes made of the same number and sizes of entries (incompressible,
// like the pictures and sounds), so the figure does not hang on what the
// entries hold. Rounds alternate the two sides.
//
// Goal: the opening within 1.15 times the bare cryptography. What the opening
// adds is the read into memory of our own: the kernel clears each fresh page
// (of 2 MiB) and copies the file's cache into it, about 1.1 ms for the game's
// 4 MB pack on this virtual machine, a sixth of the 6.6 ms of cryptography and
// so past the goal by itself. Around it: the index, 0.1 ms; and some 0.1 ms
// of the library's start-up, which in the bare process meets a heap already
// warmed by its untimed read of the file. Reading in pieces hashed as they
// come, clearing the block in one go beforehand, or decrypting in pieces gave
// nothing: the hash is bound by its arithmetic, and the clearing and the copy
// by memory, however they are cut. A second thread reading while this one
// starts the library would hide the read, but here a new thread waits on the
// same processor as the first.
// It stands near 1.2 today on both packs (1.16 to 1.26 from run to run, the
// higher when the machine is busy: the read weighs more), and one round moves
// by 0.1 (a few milliseconds each side, where a page fault or a descheduling
// weighs); the run fails only above 1.6, where a read into pages of 4 KiB
// again (1.9) would take it.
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
constexpr banco::meta META{1.15, 1.6, "hoy cerca de 1,2; el ruido de una ronda llega a 0,1"};

// The child: one opening of the pack, or its bare cryptography.
int abre(const char* ruta) {
  const long long t0 = banco::ahora_ns();
  recursos::abre(ruta);
  banco::anota(banco::ms_desde(t0));
  return 0;
}

int cripto(const char* ruta) {
  banco::bytes p = banco::lee_archivo(ruta);
  const long long t0 = banco::ahora_ns();
  banco::descifra(p);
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
  const auto desnudo = [&] { return banco::medida({banco::yo(), "--cripto", ruta}); };
  return banco::informa(titulo, "ms", banco::alterna(RONDAS, real, desnudo), META);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string modo = argc > 2 ? argv[1] : "";
    if (modo == "--abre") return abre(argv[2]);
    if (modo == "--cripto") return cripto(argv[2]);

    banco::carpeta_temporal carpeta("bench_recursos");
    const std::string parecido = (carpeta.ruta() / "parecido.pak").string();
    paquete_prueba::escribe(parecido, paquete_parecido(VROKZEM_PAQUETE));
    const int con_real = compara(
        "Apertura del paquete real (real) y su criptografía sola (desnudo)", VROKZEM_PAQUETE);
    const int con_parecido = compara(
        "Apertura de un paquete aleatorio con las mismas entradas (real) y su criptografía sola "
        "(desnudo)",
        parecido);
    return con_real || con_parecido;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
