// Peak resident memory of the real game over a whole game: the playthrough
// (the whole game played through input only, driven time, at the window's own
// scale) in a fresh process, every picture put off shown, the flashlight's
// shaders compiled, the epilogue played; beside the minimal SFML program that
// opens the same window, decodes with the game's decoder every picture the
// game shows, uploads them, keeps them all and draws one frame (the walkable
// area decoded and not uploaded: the game keeps only its mask). Each is a
// fresh process; a peak moves by less than 0.5% from one run to the next, so
// one round of each tells.
//
// Then where the rest goes: the game's start-up cut short at each of its
// steps, each in a fresh process, gives what each step adds to the peak (the
// window and the libraries, the pack's bytes, the catalogue's textures and
// masks, the sound device and its buffers, the rest of the world, the
// flashlight's shaders and frame); what the whole game adds past the last is
// what play decodes on its way (the sheets put off till their first use).
//
// Goal: the game's peak within 1.1 times the minimal program's. It stood at
// 1.16 (202 against 174 MiB) while the minimal program decoded with the
// graphics library's loader; decoding with the game's own, a band of rows at
// a time, the minimal program holds less (163 MiB) and the game stood at 1.27
// (206 MiB). It now stands between 1.21 and 1.24 (198 to 203 MiB), alone or
// beside the other tests, with which it runs; its peak is at the epilogue,
// whose sheet is made once the allocator has given back what it held free.
// What stays above the minimal program is mostly what the game must hold
// beside its pictures: the sound device (OpenAL Soft makes room for 256
// voices, 8 MiB, whatever it is told), the sound samples in its buffers
// (7 MiB), the graphics driver's shader compiler (7 to 8 MiB from the first
// shader on) and the collision masks (2 MiB); with those the reference would
// stand at 188 MiB, and the game near 1.07 of it.
// The rest is the game's code and graphics objects and what decoding a sheet
// put off holds while it is uploaded. The run fails above 1.3: 10 MiB over
// today's figure, well above the noise of a peak.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "juego/aplicacion.h"
#include "juego/enganches.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/imagen_png.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/shaders.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_sala_llena.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 1;
constexpr banco::meta META{1.1, 1.3, "hoy entre 1,21 y 1,24; un pico varía menos del 1 %"};
constexpr double MIB = 1024.0;

// The steps of the game's start-up, each adding to the ones before.
struct paso {
  const char* nombre;
  const char* que;
};
constexpr paso PASOS[] = {
    {"proceso", "el código y las bibliotecas del juego, sin ventana"},
    {"ventana", "la ventana y los objetos gráficos"},
    {"paquete", "los bytes del paquete"},
    {"catalogo", "las texturas y máscaras del catálogo"},
    {"sonidos", "el dispositivo de sonido y sus búferes"},
    {"mundo", "el resto del mundo (y el paquete soltado)"},
    {"linterna", "los sombreadores de la linterna y un cuadro con ella"},
};

void un_cuadro() {
  WINDOW.clear();
  WINDOW.display();
}

// The child: the game's start-up up to step n (as aplicacion's constructor
// takes it), then one frame.
int arranca_hasta(std::size_t n) {
  preparo_proceso();
  if (n == 0) return 0;
  if (n >= 2) recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  if (n <= 2) {
    video::configuro();
    un_cuadro();
    return 0;
  }
  if (n <= 4) {
    if (n == 4) audio::decodifico_de_antemano();
    engancho_el_juego();
    shaders::cargo();
    video::configuro();
    raton::creo();
    texturas::cargo();
    if (n == 4) audio::cargo();
    un_cuadro();
    return 0;
  }
  aplicacion app;
  if (n >= 6) {
    prueba::lleno_la_sala_oscura();
    vistas::cambio_vista(id_vista::zona_oscura_2);
  }
  app.output();
  if (n >= 6 && !ACTIVO_SHADER_LINTERNA) throw std::runtime_error("La linterna no se encendió");
  return 0;
}

// What the collision masks take: one bit a pixel, each row in whole 64-bit
// words, for every picture the catalogue loads at start.
double mib_de_mascaras() {
  recursos::abre(VROKZEM_PAQUETE);
  double bytes = 0;
  for (const texturas::entrada_textura& e : texturas::CATALOGO) {
    if (e.al_usarse) continue;
    for (const texturas::pieza& p : texturas::piezas(e))
      if (const auto t = imagen_png::tamano(recursos::textura(p.archivo)))
        bytes += 8.0 * ((t->x + 63) / 64) * t->y;
  }
  recursos::libera();
  return bytes / MIB / MIB;
}

double pico(const std::vector<std::string>& programa,
            const std::vector<std::string>& entorno = {}) {
  const banco::resultado r = banco::ejecuta(programa, entorno);
  banco::exige(r, programa[0]);
  return static_cast<double>(r.pico_kib) / MIB;
}

// The whole game, played through by the playthrough test at the window's own
// scale.
double pico_de_la_partida() {
  return pico({VROKZEM_PRUEBAS, std::string("--gtest_filter=") + VROKZEM_RECORRIDO},
              {"VROKZEM_RECORRIDO_ESCALA=3"});
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 2 && std::string(argv[1]) == "--hasta") return arranca_hasta(std::stoul(argv[2]));
    banco::sostengo_pantalla();
    const banco::juego_y_minimo p("bench_memoria", banco::hasta::partida_entera);
    const banco::comparacion c = banco::alterna(
        RONDAS, [&] { return pico_de_la_partida(); }, [&] { return pico(p.minimo()); });
    const int codigo = banco::informa(
        "Pico de memoria residente: el juego en una partida entera (real)",
        "abre la misma ventana, decodifica con el decodificador del juego cada imagen que el "
        "juego muestra, las sube, las guarda todas y muestra un cuadro",
        "MiB", c, META);

    const double ventana = pico({VROKZEM_MINIMO});
    std::cout << "  Dónde va la memoria (MiB de pico):\n"
              << "    programa mínimo: la ventana sola " << ventana << "; sus imágenes "
              << c.mediana_desnudo() - ventana << "\n";
    double antes = ventana;
    for (std::size_t k = 0; k < std::size(PASOS); ++k) {
      const double ahora = pico({banco::yo(), "--hasta", std::to_string(k)});
      std::cout << "    juego hasta «" << PASOS[k].nombre << "»: " << ahora << " (+"
                << ahora - antes << ": " << PASOS[k].que << ")\n";
      antes = ahora;
    }
    std::cout << "    juego, partida entera: " << c.mediana_real() << " (+"
              << c.mediana_real() - antes << ": lo que decodifica al jugar)\n"
              << "    de ello, las máscaras de colisión del catálogo: " << mib_de_mascaras()
              << "\n";
    return codigo;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
