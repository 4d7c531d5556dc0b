#pragma once
// The application: its constructor loads everything, run() is the frame loop.
#include <SFML/Window/Event.hpp>

#include <functional>
#include <span>

// The world's background picture.
inline constexpr const char* FONDO = "fondo.png";

// What the game loads before its first frame, step by step, in the order
// aplicacion's constructor takes them.
struct paso_de_carga {
  const char* nombre;
  void (*hace)();
};
std::span<const paso_de_carga> pasos_de_carga();
// Of those, the ones that build the world (the walkable area, the background
// and everything in it), as they build it; the pack must be open.
void creo_el_mundo();

// An aplicacion whose loading its maker did itself, step by step.
struct ya_cargada {};

class aplicacion {
 public:
  // Loads the game: every step of pasos_de_carga(), in order.
  aplicacion();
  explicit aplicacion(ya_cargada) {}
  void run();
  void input();
  void eventos_teclado(sf::Event const& e);
  void eventos_raton(sf::Event const& e);
  void eventos_ventana(sf::Event const& e);
  void proceso();
  void output();
  // One pass of the frame loop after the first: the input, the exit check,
  // the game step, the exit check again and the drawing, as run() does them;
  // false once the window is closed.
  bool cuadro();
  void compruebo_salida();

  void preparo_prueba_matamoscas();
  void preparo_prueba_tunel();
  void preparo_prueba_laxante();
  void preparo_prueba_wilson();
  void preparo_prueba_llave_agua();

 private:
  // The start sequence of the first frame; false when run() must return.
  bool secuencia_inicial();
  // The two halves of a pass: DELTA_TIME, the input and the exit check; the
  // game step, the exit check and the drawing. Each false once the window is
  // closed.
  bool entrada_del_cuadro();
  bool resto_del_cuadro();
  // The light shortcut, once per press of L.
  void conmuto_luz();
};

// What the exit check does with a pending exit request.
enum class paso_salida { nada, cierra, pregunta };
paso_salida decido_salida(bool solicitada, bool ventana_abierta, bool sin_guardar, bool terminada);

// The answer to the save-before-quitting question (0 yes, 1 no, 2 none):
// whether the window closes. A yes saves first; a failed save shows the
// refusal through `rechazo` and the game stays.
bool cierro_tras_respuesta(int respuesta, std::function<bool()> const& guarda,
                           std::function<void()> const& rechazo);
