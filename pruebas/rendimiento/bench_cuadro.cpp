// One frame of the real loop (aplicacion::cuadro: the input pass, the exit
// check, the game step and the drawing, what run() repeats) in the fullest
// room of the game, beside a frame of the same loop with a plain lit
// background, in the same run and the same window. The fullest room: every
// figure (the three characters, the guards and the cat) in the second dark
// room with the first character, who carries the lit flashlight: the
// black-and-white pass, the light shader and the second pass of what stays in
// colour. The bare side: the kitchen, a lit room, with nothing in the scene
// and the flashlight pass off. The pointer rests in the middle of the window.
// Rounds of one and the other alternate so both meet the same load of the
// machine.
//
// Two figures of each side, from the same rounds: the real time of a frame,
// which the goal is set on (the ratio of the frame rates), and the CPU time
// the whole process spent on it, every thread (the graphics driver rasterizes
// on threads of its own). The work of a frame of the fullest room is about 2
// times the plain background's, as its CPU time shows. The real time's ratio
// moves more: to the work it adds the waits on the display server, which
// copies each finished frame into the window and answers the driver's
// questions, and it loses what the driver's threads overlap on free cores;
// both depend on what else the machine runs.
//
// Goal: the fullest room within 2 times the plain background. The ratio of
// one round moves by a few tenths, more on a loaded machine; the run fails
// only above 2.5, past what was seen and that noise. The figures, with the
// date and machine they were taken on, are in this folder's README.
#include <SFML/Graphics.hpp>

#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_sala_llena.h"
#include "pruebas/rendimiento/banco.h"

namespace {

constexpr banco::meta META{2.0, 2.5, "por encima de lo visto y del ruido de una ronda"};
constexpr int RONDAS = 9;
constexpr int CUADROS_POR_RONDA = 30;

// Passes of the main loop: the mean real milliseconds of one, and the mean
// CPU time of one, every thread of the process.
banco::con_cpu pasadas(aplicacion& app) {
  const long long t0 = banco::ahora_ns();
  const banco::cpu c0 = banco::cpu_propia();
  for (int k = 0; k < CUADROS_POR_RONDA; ++k)
    if (!app.cuadro()) throw std::runtime_error("La ventana se cerró durante la medida");
  const banco::cpu c = banco::cpu_desde(c0);
  return {banco::ms_desde(t0) / CUADROS_POR_RONDA,
          {c.usuario_ms / CUADROS_POR_RONDA, c.sistema_ms / CUADROS_POR_RONDA}};
}

}  // namespace

int main() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  aplicacion app;
  // No hazard may start a scene of its own in the middle of a round.
  MODO_DIOS = true;
  prueba::lleno_la_sala_oscura();
  // The light follows the pointer: in the middle of the room.
  sf::Mouse::setPosition(sf::Vector2i(WINDOW.getSize()) / 2, WINDOW);

  const auto llena = [&] {
    vistas::cambio_vista(id_vista::zona_oscura_2);
    app.output();  // the first frame after a change is not counted
    if (!ACTIVO_SHADER_LINTERNA) throw std::runtime_error("La linterna no se ha encendido");
    return pasadas(app);
  };
  const auto fondo = [&] {
    std::multimap<int, dibujable*> todo;
    std::swap(todo, ESCENA.elementos);
    vistas::cambio_vista(id_vista::cocina);
    // A lit room leaves the flashlight as it finds it: the fullest room's
    // rounds leave it on.
    ACTIVO_SHADER_LINTERNA = false;
    app.output();
    const banco::con_cpu ms = pasadas(app);
    std::swap(todo, ESCENA.elementos);
    if (ACTIVO_SHADER_LINTERNA)
      throw std::runtime_error("La linterna se encendió en el fondo solo");
    return ms;
  };
  try {
    const banco::comparacion c = banco::alterna(RONDAS, llena, fondo);
    return banco::informa(
        "Cuadro del bucle real en la sala más llena (real), en tiempo real: la razón es la de "
        "los cuadros por segundo; la CPU por cuadro es la de todos los hilos del proceso (el "
        "controlador gráfico dibuja en hilos propios): el trabajo de un cuadro",
        "da cuadros del mismo bucle en una sala iluminada sin nada más en la escena y sin la "
        "pasada de la linterna",
        "ms", c, META);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
