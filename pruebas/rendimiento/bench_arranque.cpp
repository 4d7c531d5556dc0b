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
// Goal: the game within 1.1 times the minimal program. With the same work on
// both sides, decoded alike, it stood near 1.15 when the machine was lightly
// loaded and between 1.24 and 1.38 when other builds shared it. The game does
// some of its work beside its main thread, which the minimal program, on one
// thread, does not: while the display is probed (most of it is the graphics
// driver's loading, which the minimal program pays inside its window) the
// pack is read and the sound device opened, and the sounds are decoded on a
// thread of their own. Each thread was weighed on a quiet machine, the game
// started with it refused (its work then done on the main thread) against the
// game with it, some thirty rounds a figure: the probe beside the pack saves
// 14 % of start-up when it is the only thread, and the sounds a further 7 %
// beside it; the background decoded during the probe bought 2 to 3 % and a
// worker decoding the catalogue's small pictures ahead of their upload 4 to
// 6 %, within the noise of one start, and both were folded back into the main
// thread. It stands between 0.97 and 1.04 on a quiet machine (the CPU time of
// all its threads 1.17 to 1.24 times the minimal program's); when other work
// shares the machine the threads overlap less and the real time moves toward
// the CPU time. The breakdown it prints after shows where the game's start
// goes beyond the minimal program's: the display's probe, whose test context
// (some 20 ms) is what lets the game refuse a display it cannot draw on in
// its own words instead of crashing; the world and the saved game's check.
// The ratio of one round moves by about 0.05 on a quiet machine and by 0.15
// when other builds share it; the run fails only above 1.45, the top figure
// seen under load plus that noise.
#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "juego/aplicacion.h"
#include "juego/arranque.h"
#include "juego/enganches.h"
#include "motor/escena.h"
#include "motor/graficos.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 7;
constexpr banco::meta META{1.1, 1.45,
                           "hoy entre 0,97 y 1,04 con la máquina tranquila, de 0,9 a 1,2 cargada; "
                           "el ruido de una ronda llega a 0,15"};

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

// The steps of the game's start-up that take time, as aplicacion's
// constructor takes them, timed in a process of its own: where the game's
// start goes beyond the minimal program's.
struct paso {
  const char* nombre;
  std::function<void()> hace;
};
const paso PASOS[] = {
    {"la sonda de la pantalla (X, GLX y un contexto de prueba) y, a la vez, el paquete, el "
     "dispositivo de sonido y, aparte, los sonidos",
     [] { preparo_antes_de_la_ventana(VROKZEM_PAQUETE); }},
    {"los objetos gráficos (el contexto de OpenGL)", [] { graficos::construyo(); }},
    {"la ventana, los sombreadores y el cursor",
     [] {
       engancho_el_juego();
       shaders::cargo();
       video::configuro();
       raton::creo();
     }},
    {"el catálogo de texturas", [] { texturas::cargo(); }},
    {"los sonidos (lo que queda de cargarlos)", [] { audio::cargo(); }},
    {"el fondo (su decodificación y su subida)", [] { ESCENA.set_fondo(FONDO); }},
};

int pasos() {
  preparo_proceso();
  for (const paso& p : PASOS) {
    const long long t0 = banco::ahora_ns();
    p.hace();
    std::cout << banco::ms_desde(t0) << "\n";
  }
  return 0;
}

// Where the game's start goes: the median of each step over a few starts;
// the rest (the world, the saved game's check, the first frame) is what the
// whole start leaves beyond them.
void desglose(double total) {
  constexpr int VECES = 3;
  std::vector<std::vector<double>> ms(std::size(PASOS));
  for (int k = 0; k < VECES; ++k) {
    const banco::resultado r = banco::ejecuta({banco::yo(), "--pasos"});
    banco::exige(r, "--pasos");
    std::istringstream in(r.salida);
    for (auto& v : ms) v.push_back(0), in >> v.back();
  }
  std::cout << "  Dónde va el arranque del juego (medianas de " << VECES << " arranques, ms):\n";
  double suma = 0;
  for (std::size_t i = 0; i < ms.size(); ++i) {
    std::sort(ms[i].begin(), ms[i].end());
    suma += ms[i][VECES / 2];
    std::cout << "    " << PASOS[i].nombre << ": " << ms[i][VECES / 2] << "\n";
  }
  std::cout << "    el resto (el proceso, el mundo, la partida inicial, el primer cuadro): "
            << total - suma << "\n";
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
        "hilo (el juego sondea la pantalla mientras lee su paquete y abre el dispositivo de "
        "sonido, y decodifica los sonidos en otro hilo)",
        "ms", c, META);
    desglose(c.mediana_real());
    return codigo;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
