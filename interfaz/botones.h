#pragma once
// The clickable image of the interface: its frames are a hover strip (frame 0
// at rest, the last one highlighted), it can look inactive, and it tests the
// pointer pixel by pixel or by its rectangle in the interface view.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"
#include "motor/sprite_plus.h"

class boton : public dibujable {
 public:
  // Seconds per frame of a looping hover animation.
  static constexpr float TIEMPO_FRAME_BOTON = 0.25f;
  // Colour an inactive button without an inactive look is drawn with.
  static const sf::Color COLOR_INACTIVO;

  explicit boton(struct_textura const& t);
  // The second texture is the inactive look.
  boton(struct_textura const& t, struct_textura const& apagado);
  ~boton() override;
  boton(const boton&) = delete;
  boton& operator=(const boton&) = delete;

  void inicializo(struct_textura const& t);

  void dibuja() override;
  void run() override;
  // encima: the pointer is already known to be over the button; false tests it.
  void run(bool encima);

  void set_posicion(float x, float y);
  void set_posicion(posicion_ventana p);
  void set_origen_centro();
  void set_origen_0();
  void suma_posicion(float dx, float dy);
  void set_animacion_continua(bool b);
  void reinicia_animacion();

  // The window pixel, mapped into VISTA_INTERFAZ, lies in the sprite's global
  // bounds (left and top edges in, right and bottom out); false while the
  // sprite is hidden.
  bool contiene_pixel(sf::Vector2i pixel) const;
  // The window pixel is over the button: its rectangle or its solid pixels.
  bool encima_de(sf::Vector2i pixel);
  // The pointer of the pass is over it (raton::pixel).
  bool raton_encima();
  // A left click is pending and its press was over the button.
  bool clic_izdo();

  sprite_plus* sprite = nullptr;
  bool animacion_continua = false;
  sprite_plus* sprite_off = nullptr;
  bool activo = true;
  bool prueba_rectangular = false;
};

// A window pixel in VISTA_INTERFAZ coordinates, exact on whole values at
// every window scale.
sf::Vector2f pixel_en_interfaz(sf::Vector2i pixel);

// The hover animation a button plays: highlighted only under the pointer,
// while nothing is dragged, visible and active.
int modo_hover(bool encima, bool arrastrando, bool visible, bool activo, bool continua);

// ---------------------------------------------------------------------------
// The buttons of the interface band.

enum class id_jugador : int;

// The three character buttons. Its own drawing is nothing: the buttons are in
// the scene themselves; it takes the clicks that switch characters.
class botones_jugadores : public dibujable {
 public:
  static constexpr int CAPA = 10000;

  botones_jugadores();
  ~botones_jugadores() override;
  botones_jugadores(const botones_jugadores&) = delete;
  botones_jugadores& operator=(const botones_jugadores&) = delete;

  void dibuja() override;
  // A click on the first active button under the pointer (characters 1, 2, 3
  // in that order) switches to its character.
  void run() override;

  // The button of character 1, 2 or 3; null for anybody else.
  boton* boton_de(id_jugador id) const;

  boton* btn_pistacho = nullptr;
  boton* btn_melonia = nullptr;
  boton* btn_bastolfo = nullptr;
};

namespace botones_players {

extern botones_jugadores* btn_jugs;

// Builds the holder and its buttons; character 1's starts inactive.
void creo();
void activo_boton(id_jugador id);
void desactivo_boton(id_jugador id);

}  // namespace botones_players

// The menu button at the right end of the band: opens the options menu.
class boton_menu : public dibujable {
 public:
  static constexpr int CAPA = 10000;

  boton_menu();
  ~boton_menu() override;
  boton_menu(const boton_menu&) = delete;
  boton_menu& operator=(const boton_menu&) = delete;

  void dibuja() override;
  void run() override;

  boton* btn = nullptr;
};

namespace boton_menu_juego {

extern boton_menu* btn_juego;

void creo();
// The menu button exists and the pointer of the pass is over it, as the
// button stands now (its place, shown or hidden, the window's scale).
bool raton_encima();

}  // namespace boton_menu_juego

// The mission button: opens the mission report; under the pointer, while the
// window has the keyboard focus, its label shows just above it.
class boton_mision_juego : public boton {
 public:
  static constexpr int CAPA = 10000;

  boton_mision_juego();

  void dibuja() override;
  void run() override;

  // Builds the one button on the first call and puts it into the scene.
  static void creo();

  sprite_plus etiqueta;
  bool muestra_etiqueta = false;
};

// The two full-screen menus (interfaz/menus.cpp). Each runs its own loop until
// a choice is made, the window closes or the exit is requested, then carries
// the choice out.
namespace menu_opciones {
// Continue, load (greyed without a saved game), save, new game, music on or
// off, credits and quit. Opened by the band's menu button.
void run();
}  // namespace menu_opciones

namespace menu_salida {
// The total play time blinking, a new game or quitting. Opened by the F key
// and once the game is won.
void run();
}  // namespace menu_salida
