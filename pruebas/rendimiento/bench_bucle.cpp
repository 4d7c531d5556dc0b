// Frames per second of the game's own frame loop (the input pass, the game
// step and the drawing: aplicacion::cuadro, what run() repeats) standing still
// in the first room, beside the same loop over the first opening screen's
// background alone (nothing else in the scene), in the same run and the same
// window, with the pointer resting in the middle of it. Rounds of one and the
// other alternate so both meet the same load of the machine. It prints both
// rates, what the bare side does, their ratio against the goal of 1.5 and how
// many times a frame asked the display where the pointer is. A frame of the
// room does more than a frame of bare background (the figures, the doors, the
// hotspots, the band), so the ratio sits somewhat above 1, moving by a few
// tenths on a loaded machine. It fails only on a clear regression: a ratio
// above 2.0 (a frame that asks the display at every hover test runs far
// slower) or more than two readings of the pointer a frame. The figures, with
// the date and machine they were taken on, are in this folder's README. Needs
// a display: it runs under con_pantalla.sh.
#include <SFML/Graphics.hpp>

#include <iostream>
#include <map>

#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/video.h"
#include "mundo/vistas.h"

namespace {

constexpr double RAZON_OBJETIVO = 1.5;
constexpr double RAZON_MAXIMA = 2.0;
constexpr double LECTURAS_MAXIMAS = 2.0;
constexpr int RONDAS = 10;
constexpr int CUADROS_POR_RONDA = 100;

struct medida {
  sf::Time tiempo;
  int cuadros = 0;
  unsigned long lecturas = 0;
  double por_segundo() const { return cuadros / tiempo.asSeconds(); }
  double lecturas_por_cuadro() const { return static_cast<double>(lecturas) / cuadros; }
};

// A round of frames of the real loop, timed on the game's own clock (the
// real one: no test source is installed).
void mide(aplicacion& app, medida& m) {
  const unsigned long lecturas = raton::lecturas_de_ventana();
  const sf::Time t0 = tiempo::ahora();
  for (int k = 0; k < CUADROS_POR_RONDA; ++k) app.cuadro();
  m.tiempo += tiempo::ahora() - t0;
  m.cuadros += CUADROS_POR_RONDA;
  m.lecturas += raton::lecturas_de_ventana() - lecturas;
}

}  // namespace

int main() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::construyo();
  aplicacion app;
  // The world as it is built stands in the first room, the first character
  // still; the pointer rests in the middle of the window.
  const id_vista primera = vistas::actual;
  sf::Mouse::setPosition(sf::Vector2i(WINDOW.getSize()) / 2, WINDOW);

  medida de_sala, de_fondo;
  for (int ronda = 0; ronda < RONDAS && WINDOW.isOpen(); ++ronda) {
    vistas::cambio_vista(primera);
    mide(app, de_sala);

    std::multimap<int, dibujable*> todo;
    std::swap(todo, ESCENA.elementos);
    vistas::cambio_vista(id_vista::advertencia);
    mide(app, de_fondo);
    std::swap(todo, ESCENA.elementos);
  }
  if (!WINDOW.isOpen()) {
    std::cerr << "La ventana se cerró durante la medida\n";
    return 1;
  }

  const double razon = de_fondo.por_segundo() / de_sala.por_segundo();
  std::cout << "Bucle de juego en la primera sala, quieto: " << de_sala.por_segundo()
            << " cuadros/s; el mismo bucle con el fondo de la primera pantalla solo: "
            << de_fondo.por_segundo() << " cuadros/s; razón " << razon << " (objetivo "
            << RAZON_OBJETIVO << ", " << de_sala.cuadros << " cuadros de cada); lecturas del "
            << "puntero por cuadro: " << de_sala.lecturas_por_cuadro() << " en la sala, "
            << de_fondo.lecturas_por_cuadro() << " con el fondo\n"
            << "  el lado desnudo da cuadros del mismo bucle con el fondo de la primera pantalla y "
               "nada más en la escena\n";
  if (razon > RAZON_OBJETIVO)
    std::cout << "POR ENCIMA DEL OBJETIVO: un cuadro de la sala cuesta " << razon
              << " veces el del fondo solo (falla por encima de " << RAZON_MAXIMA << ")\n";
  const bool lecturas_bien = de_sala.lecturas_por_cuadro() <= LECTURAS_MAXIMAS &&
                             de_fondo.lecturas_por_cuadro() <= LECTURAS_MAXIMAS;
  if (!lecturas_bien)
    std::cout << "DEMASIADAS LECTURAS DEL PUNTERO: más de " << LECTURAS_MAXIMAS << " por cuadro\n";
  return razon <= RAZON_MAXIMA && lecturas_bien ? 0 : 1;
}
