// Start-up as the player meets it: from the exec of the game to its first
// complete frame on screen (the first opening screen, drawn once everything
// is loaded), beside the minimal SFML program that opens the same window,
// decodes with the game's decoder the pictures the game decodes before that
// frame (every picture of the pack but the four sheets it decodes when they
// first show; the walkable area decoded and not uploaded, as the game keeps
// only its mask), uploads and keeps them, and shows one frame. Each start is a
// fresh process; a preloaded library reports the end of each program's first
// buffer swap and ends it there, so both are measured alike from outside their
// code.
//
// Goal: the game within 1.1 times the minimal program. The game does some of
// its work beside its main thread, which the minimal program, on one thread,
// does not: while the display is probed on a thread of its own (most of it is
// the graphics driver's loading, which the minimal program pays inside its
// window) the main thread reads the pack and decodes the pictures it loads
// next, as many as the probe leaves it time for, and the sounds are decoded
// and the sound device opened on another thread while the window is made. The
// driver loads alone: a thread started or a library loaded meanwhile would
// wait for it on the dynamic loader's lock. The game's CPU time is printed too: the goal is in
// real time and assumes cores to spare for those threads.
//
// After the figures, where the game's start goes: the game's own start-up,
// run in a process of this program's in the game's order, each part timed from
// the end of the one before, so that the parts add up to the whole.
//
// The run fails only above its limit: the top ratio seen with other builds
// sharing the machine plus the noise of one round (the README of the
// benchmarks gives the figures).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "juego/aplicacion.h"
#include "juego/arranque.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/run.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 7;
constexpr banco::meta META{
    1.1, 1.45, "por encima de lo visto con la máquina cargada y del ruido de una ronda"};

// Milliseconds from the exec of the program to its first complete frame, and
// the CPU time it spent on all its threads meanwhile.
banco::con_cpu arranque(const std::vector<std::string>& programa,
                        std::vector<std::string> entorno) {
  entorno.push_back(std::string("LD_PRELOAD=") + VROKZEM_PRIMER_CUADRO);
  entorno.push_back(std::string(banco::AVISA_PRIMER_CUADRO) + "=1");
  const banco::resultado r = banco::ejecuta(programa, entorno);
  banco::exige(r, programa[0]);
  const double ms = banco::ms_hasta_primer_cuadro(r);
  if (ms < 0) throw std::runtime_error(programa[0] + " no llegó a mostrar un cuadro:\n" + r.salida);
  return {ms, r.gastado};
}

// Where the game's start goes: the game's own start-up, run here in a process
// of its own in the game's order (its folders, the probe beside the pack and
// the sounds, the graphics objects, each step of the loading, the opening
// sequence up to its first frame), writing the time at the end of each step.
// Each part is the time from the end of the one before, the first from the
// exec: the parts of a start add up to its whole, and so do their means.
constexpr const char* PASO = "paso ";

void apunto(const char* que) {
  char linea[160];
  const int n = std::snprintf(linea, sizeof linea, "%s%lld %s\n", PASO, banco::ahora_ns(), que);
  // Straight to the file: the start ends at the first frame, with no flush.
  if (n > 0) (void)!::write(STDOUT_FILENO, linea, static_cast<std::size_t>(n));
}

int pasos() {
  apunto("el proceso, hasta main");
  preparo_proceso();
  if (auto codigo = preparo_carpetas(carpetas_del_sistema())) return *codigo;
  apunto("las carpetas");
  if (auto motivo = preparo_antes_de_la_ventana(RUTA_ARCHIVOS / "recursos.pak"))
    throw std::runtime_error(*motivo);
  apunto("la sonda de la pantalla y, a la vez, el paquete y las imágenes adelantadas");
  graficos::construyo();
  apunto("los objetos gráficos (el contexto de OpenGL)");
  for (const paso_de_carga& p : pasos_de_carga()) {
    p.hace();
    apunto(p.nombre);
  }
  aplicacion app{ya_cargada{}};
  app.run();
  return 1;  // the preloaded library ends the start at its first frame
}

void desglose(const std::vector<std::string>& entorno, double mediana_del_juego) {
  constexpr int VECES = 5;
  std::vector<std::string> nombres;
  std::vector<double> suma;
  for (int k = 0; k < VECES; ++k) {
    std::vector<std::string> e = entorno;
    e.push_back(std::string("LD_PRELOAD=") + VROKZEM_PRIMER_CUADRO);
    e.push_back(std::string(banco::AVISA_PRIMER_CUADRO) + "=1");
    const banco::resultado r = banco::ejecuta({banco::yo(), "--pasos"}, e);
    banco::exige(r, "--pasos");
    std::vector<std::pair<std::string, double>> marcas;
    std::istringstream in(r.salida);
    for (std::string l; std::getline(in, l);) {
      if (l.rfind(PASO, 0) == 0) {
        std::istringstream campos(l.substr(std::strlen(PASO)));
        double ns = 0;
        campos >> ns;
        std::string que;
        std::getline(campos >> std::ws, que);
        marcas.emplace_back(que, ns);
      } else if (l.rfind(banco::PRIMER_CUADRO, 0) == 0) {
        marcas.emplace_back("la secuencia de inicio, hasta su primer cuadro",
                            std::stod(l.substr(std::strlen(banco::PRIMER_CUADRO))));
      }
    }
    if (suma.empty()) {
      for (const auto& m : marcas) nombres.push_back(m.first);
      suma.assign(marcas.size(), 0);
    }
    if (marcas.size() != suma.size())
      throw std::runtime_error("--pasos no dio todos sus pasos:\n" + r.salida);
    double antes = static_cast<double>(r.inicio_ns);
    for (std::size_t i = 0; i < marcas.size(); ++i) {
      suma[i] += (marcas[i].second - antes) / 1e6;
      antes = marcas[i].second;
    }
  }
  double total = 0;
  for (double x : suma) total += x / VECES;
  std::cout << "  Dónde va el arranque del juego: el suyo, en el orden del juego, en un proceso "
               "propio (medias de "
            << VECES << " arranques, ms; suman " << total << ", el juego en sí "
            << mediana_del_juego << "):\n";
  for (std::size_t i = 0; i < suma.size(); ++i)
    std::cout << "    " << nombres[i] << ": " << suma[i] / VECES << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1 && std::string(argv[1]) == "--pasos") return pasos();
    banco::sostengo_pantalla();
    const banco::juego_y_minimo p("bench_arranque");
    const auto de_juego = [&] { return arranque(p.juego(), p.entorno()); };
    const auto de_minimo = [&] { return arranque(p.minimo(), {}); };
    // One start of each first, not counted: the programs and their libraries
    // come into the page cache, as on any start but the very first.
    de_juego();
    de_minimo();
    const banco::comparacion c = banco::alterna(RONDAS, de_juego, de_minimo);
    const int codigo = banco::informa(
        "Arranque hasta el primer cuadro completo: el juego (real) y un programa SFML mínimo "
        "(desnudo)",
        "abre la misma ventana, decodifica con el decodificador del juego las imágenes que el "
        "juego decodifica antes de su primer cuadro, las sube y muestra un cuadro, todo en un "
        "hilo (el juego sondea la pantalla en otro hilo mientras lee su paquete y decodifica "
        "las imágenes que carga después, y decodifica los sonidos y abre el dispositivo de "
        "sonido en otro mientras hace su ventana)",
        "ms", c, META);
    desglose(p.entorno(), c.mediana_real());
    return codigo;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
