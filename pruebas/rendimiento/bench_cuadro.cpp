// What one frame costs to draw in the fullest room of the game, beside a frame
// of the world's background alone, in the same run and the same window: every
// figure (the three characters, the guards and the cat) in a dark room, the
// flashlight on (the black-and-white pass, the light shader and the second
// pass of what stays in colour), and a modal message up over its backdrop.
// Rounds of one and the other alternate so both meet the same load of the
// machine. It prints the mean and the slowest frame of each and the ratio of
// the means against the target of 2. The flashlight frame draws the room
// twice and the interface twice by design, so on a software renderer the
// ratio sits near the target; the run fails only when it passes 3, a clear
// regression, and says so plainly when it is above the target. Needs a
// display: it runs under con_pantalla.sh.
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <vector>

#include "interfaz/cortinas.h"
#include "interfaz/mensajes.h"
#include "juego/aplicacion.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/raton.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/sprite_plus.h"
#include "motor/video.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_sala_llena.h"

namespace {

constexpr double RAZON_OBJETIVO = 2.0;
constexpr double RAZON_MAXIMA = 3.0;
constexpr int RONDAS = 12;
constexpr int CUADROS_POR_RONDA = 40;

using reloj_real = std::chrono::steady_clock;

struct medida {
  double suma_ms = 0, peor_ms = 0;
  int cuadros = 0;
  double media() const { return cuadros ? suma_ms / cuadros : 0; }
};

// Draws and shows frames, timing each.
void mide(medida& m) {
  for (int k = 0; k < CUADROS_POR_RONDA; ++k) {
    const auto t0 = reloj_real::now();
    ESCENA.dibuja();
    const double ms = std::chrono::duration<double, std::milli>(reloj_real::now() - t0).count();
    m.suma_ms += ms;
    m.peor_ms = std::max(m.peor_ms, ms);
    ++m.cuadros;
  }
}

// The fullest room: every figure in the second dark room with the first
// character, who carries the lit flashlight; a modal message up.
struct sala_llena {
  cortina_ventana fondo;
  mensaje* m = mensajes::map_mensajes.at(id_mensaje::msj_mochila_llena);

  sala_llena() {
    prueba::lleno_la_sala_oscura();
    m->set_centro();
    m->en_vista_interfaz = true;
  }

  void entra() {
    vistas::cambio_vista(id_vista::zona_oscura_2);
    ESCENA.inserta(&fondo, mensajes::CAPA_FONDO);
    ESCENA.inserta(m, mensajes::CAPA_MENSAJE);
    // The light follows the pointer: in the middle of the room (read at once:
    // no poll pass runs here).
    sf::Mouse::setPosition(sf::Vector2i(WINDOW.getSize()) / 2, WINDOW);
    raton::leo_puntero();
  }
  void sale() {
    ESCENA.elimina(&fondo);
    ESCENA.elimina(m);
  }
};

}  // namespace

int main() {
  preparo_proceso();
  recursos::abre(VROKZEM_PAQUETE);
  graficos::preparo();
  aplicacion app;
  app.output();

  sala_llena llena;
  medida de_llena, de_fondo, de_sala_normal;
  for (int ronda = 0; ronda < RONDAS; ++ronda) {
    llena.entra();
    ESCENA.dibuja();  // the first frame after a change is not counted
    if (!ACTIVO_SHADER_LINTERNA) {
      std::cerr << "La linterna no se ha encendido en la sala oscura\n";
      return 1;
    }
    mide(de_llena);
    llena.sale();

    // For reference: a lit room of ordinary play, the scene as it is.
    vistas::cambio_vista(id_vista::cocina);
    ESCENA.dibuja();
    mide(de_sala_normal);

    // The background alone: a lit room, nothing else in the scene.
    std::multimap<int, dibujable*> todo;
    std::swap(todo, ESCENA.elementos);
    vistas::cambio_vista(id_vista::cocina);
    ESCENA.dibuja();
    mide(de_fondo);
    std::swap(todo, ESCENA.elementos);
  }

  const double razon = de_llena.media() / de_fondo.media();
  std::cout << "Cuadro de la sala más llena: media " << de_llena.media() << " ms, el peor "
            << de_llena.peor_ms << " ms; del fondo solo: media " << de_fondo.media()
            << " ms, el peor " << de_fondo.peor_ms << " ms; razón de las medias " << razon
            << " (objetivo " << RAZON_OBJETIVO << ", " << de_llena.cuadros
            << " cuadros de cada); una sala iluminada corriente: media " << de_sala_normal.media()
            << " ms\n";
  if (razon > RAZON_OBJETIVO)
    std::cout << "POR ENCIMA DEL OBJETIVO: el cuadro más lleno cuesta " << razon
              << " veces el del fondo solo (falla por encima de " << RAZON_MAXIMA << ")\n";
  return razon <= RAZON_MAXIMA ? 0 : 1;
}
