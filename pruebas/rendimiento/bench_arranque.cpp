// Start-up as the player meets it: from the exec of the game to its first
// complete frame on screen (the first opening screen, drawn once everything
// is loaded), beside the minimal SFML program that opens the same window and
// decodes and uploads the same pictures (every picture of the pack, written
// out as files first) and shows one frame. Each start is a fresh process; a
// preloaded library reports the end of each program's first buffer swap and
// ends it there, so both are measured alike from outside their code.
//
// Goal: the game within 1.25 times the minimal program. The ratio of one
// round moves by about 0.05 on a quiet machine and by 0.1 when other builds
// share it; the run fails only above 1.45, a clear regression.
#include <iostream>
#include <stdexcept>
#include <string>

#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 7;
constexpr banco::meta META{1.25, 1.45, "el ruido de una ronda llega a 0,1 con la máquina cargada"};

// Milliseconds from the exec of the program to its first complete frame.
double arranque(const std::vector<std::string>& programa, std::vector<std::string> entorno) {
  entorno.push_back(std::string("LD_PRELOAD=") + VROKZEM_PRIMER_CUADRO);
  entorno.push_back(std::string(banco::AVISA_PRIMER_CUADRO) + "=1");
  const banco::resultado r = banco::ejecuta(programa, entorno);
  banco::exige(r, programa[0]);
  const double ms = banco::ms_hasta_primer_cuadro(r);
  if (ms < 0) throw std::runtime_error(programa[0] + " no llegó a mostrar un cuadro:\n" + r.salida);
  return ms;
}

}  // namespace

int main() {
  try {
    banco::sostengo_pantalla();
    const banco::juego_y_minimo p("bench_arranque");
    const auto de_juego = [&] { return arranque(p.juego(), p.entorno()); };
    const auto de_minimo = [&] { return arranque(p.minimo(), {}); };
    // One start of each first, not counted: the programs and their libraries
    // come into the page cache, as on any start but the very first.
    de_juego();
    de_minimo();
    const banco::comparacion c = banco::alterna(RONDAS, de_juego, de_minimo);
    return banco::informa(
        "Arranque hasta el primer cuadro completo: el juego (real) y un programa SFML mínimo "
        "con la misma ventana y las mismas imágenes (desnudo)",
        "ms", c, META);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
